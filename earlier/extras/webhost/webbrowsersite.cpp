#include "earlier/extras/webhost/webbrowsersite.h"

namespace webhost {

Result WebBrowserSite::QueryInterface(Interface iid, SitePart* part) {
    switch (iid) {
        case Interface::kUnknown:
        case Interface::kOleWindow:
        case Interface::kOleClientSite: *part = SitePart::kClientSite; break;
        case Interface::kOleInPlaceSite: *part = SitePart::kInPlaceSite; break;
        case Interface::kOleInPlaceUIWindow:
        case Interface::kOleInPlaceFrame: *part = SitePart::kInPlaceFrame; break;
        case Interface::kOleControlSite: *part = SitePart::kControlSite; break;
        case Interface::kDispatch: *part = SitePart::kDispatch; break;
        case Interface::kOther: *part = SitePart::kNone; return Result::kNoInterface;
    }
    return Result::kOk;
}

Result WebBrowserSite::Answer(SiteMethod method) {
    switch (method) {
        case SiteMethod::kGetContainer: return Result::kNoInterface;
        case SiteMethod::kShowObject:
        case SiteMethod::kOnShowWindow:
        case SiteMethod::kCanInPlaceActivate:
        case SiteMethod::kOnInPlaceActivate:
        case SiteMethod::kOnUIActivate:
        case SiteMethod::kOnInPlaceDeactivate:
        case SiteMethod::kOnPosRectChange:
        case SiteMethod::kTranslateAccelerator: return Result::kOk;
        case SiteMethod::kInvoke: return Result::kMemberNotFound;
        default: return Result::kNotImplemented;
    }
}

Result WebBrowserSite::GetIDsOfNames(std::int32_t* ids, int count) {
    for (int i = 0; i < count; ++i) ids[i] = -1;
    return Result::kUnknownName;
}

WindowContext WebBrowserSite::GetWindowContext(const Rect& client) const {
    WindowContext context;
    context.position = client;
    context.clip = client;
    context.info.frameWindow = m_host;
    return context;
}

Result WebBrowserEventSink::QueryInterface(Interface iid) {
    return iid == Interface::kDispatch || iid == Interface::kUnknown ? Result::kOk
                                                                      : Result::kNoInterface;
}

}  // namespace webhost
