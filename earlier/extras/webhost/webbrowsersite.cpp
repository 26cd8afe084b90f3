/*
 * Implements the browser site over a Qt web engine view: the static answers stand for the site's
 * replies to the browser, while the other methods act on the view itself. CreateBrowser places the
 * view on the host's client rectangle, then connects the page's signals so that each one only
 * raises the event sink's count. DestroyBrowser disconnects them before deleting the view. The
 * methods that touch the view need it made, so they belong between CreateBrowser and
 * DestroyBrowser.
 */
#include "earlier/extras/webhost/webbrowsersite.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

namespace webhost {
namespace {

// Rect is right- and bottom-exclusive: {10, 20, 110, 70} becomes a 100 by 50 rectangle at (10,
// 20), and ToRect turns it back.
QRect ToQRect(const Rect& rect) {
    return {QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top)};
}

Rect ToRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

Result WebBrowserSite::QueryInterface(Interface iid, SitePart* part) {
    // Several interfaces share a part: unknown, window and client site all map to the client site,
    // the UI window and the frame to the frame.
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
    // Methods not listed, such as kScroll or kSetMenu, answer kNotImplemented.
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
    // Every one of the count ids is set before the failure is answered, so the caller sees -1
    // rather than leftovers.
    for (int i = 0; i < count; ++i) ids[i] = -1;
    return Result::kUnknownName;
}

WindowContext WebBrowserSite::GetWindowContext(const Rect& client) const {
    WindowContext context;
    context.position = client;
    context.clip = client;
    context.info.frameWindow = GetWindow();
    return context;
}

void WebBrowserSite::CreateBrowser() {
    m_browser = new QWebEngineView(m_host);
    // The host's rect starts at 0, 0 in its own coordinates, so the view covers the whole host
    // when made.
    m_browser->setGeometry(ToQRect(GetWindowContext(ToRect(m_host->rect())).position));
    AdviseEvents();
    Show(true);
    UIActivate();
}

void WebBrowserSite::DestroyBrowser() {
    UnadviseEvents();
    // The QPointer is null if the host already deleted the view, and deleting null does nothing.
    delete m_browser.data();
}

void WebBrowserSite::Show(bool show) { m_browser->setVisible(show); }

void WebBrowserSite::UIActivate() {
    m_browser->activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

void WebBrowserSite::SetObjectRects(const Rect& rect) { m_browser->setGeometry(ToQRect(rect)); }

template <typename Signal>
void WebBrowserSite::Advise(Signal signal) {
    // The lambda takes none of the signal's arguments, which Qt allows, and captures this, so each
    // connection is kept for UnadviseEvents to cut before the site or view goes.
    m_advised.push_back(QObject::connect(m_browser->page(), signal, [this] { m_sink.Take(); }));
}

// The page's notifications, not its requests: a request left to a receiver that does nothing
// could be answered differently than one nobody receives.
void WebBrowserSite::AdviseEvents() {
    Advise(&QWebEnginePage::loadStarted);
    Advise(&QWebEnginePage::loadProgress);
    Advise(&QWebEnginePage::loadFinished);
    Advise(&QWebEnginePage::urlChanged);
    Advise(&QWebEnginePage::titleChanged);
    Advise(&QWebEnginePage::linkHovered);
    Advise(&QWebEnginePage::visibleChanged);
    Advise(&QWebEnginePage::geometryChangeRequested);
    Advise(&QWebEnginePage::windowCloseRequested);
}

void WebBrowserSite::UnadviseEvents() {
    for (const QMetaObject::Connection& connection : m_advised) QObject::disconnect(connection);
    // Clearing the list lets AdviseEvents connect afresh without stale handles piling up.
    m_advised.clear();
}

Result WebBrowserEventSink::GetIDsOfNames(std::int32_t* ids, int count) {
    return WebBrowserSite::GetIDsOfNames(ids, count);
}

Result WebBrowserEventSink::QueryInterface(Interface iid) {
    // The sink answers only for dispatch and unknown.
    return iid == Interface::kDispatch || iid == Interface::kUnknown ? Result::kOk
                                                                      : Result::kNoInterface;
}

}  // namespace webhost
