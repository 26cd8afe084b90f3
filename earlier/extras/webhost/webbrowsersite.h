// The browser host window's site: the fixed answers it gives the browser it hosts, and the
// rule of its event sink, which reacts to nothing. The view is embedded directly, so these
// answers are all that remains of the site's conversation with the browser.
#pragma once

#include <cstdint>

namespace webhost {

// The result codes the site answers with.
enum class Result : std::uint32_t {
    kOk = 0,
    kNotImplemented = 0x80004001,
    kNoInterface = 0x80004002,
    kInvalidArgument = 0x80070057,
    kUnknownName = 0x80020006,
    kMemberNotFound = 0x80020003,
};

// What the browser asks the site for.
enum class Interface {
    kUnknown,
    kOleWindow,
    kOleClientSite,
    kOleInPlaceSite,
    kOleInPlaceUIWindow,
    kOleInPlaceFrame,
    kOleControlSite,
    kDispatch,
    kOther,
};

// The site's parts, each answering for the interfaces QueryInterface names.
enum class SitePart { kClientSite, kInPlaceSite, kInPlaceFrame, kControlSite, kDispatch, kNone };

// The site's methods whose answer does not depend on their arguments.
enum class SiteMethod {
    kGetContainer,
    kShowObject,
    kOnShowWindow,
    kRequestNewObjectLayout,
    kCanInPlaceActivate,
    kOnInPlaceActivate,
    kOnUIActivate,
    kOnInPlaceDeactivate,
    kOnPosRectChange,
    kScroll,
    kDiscardUndoState,
    kTranslateAccelerator,
    kSetMenu,
    kSetStatusText,
    kEnableModeless,
    kOnControlInfoChanged,
    kLockInPlaceActive,
    kGetTypeInfoCount,
    kGetTypeInfo,
    kInvoke,
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

// What the site tells the browser of its frame.
struct FrameInfo {
    std::uint32_t size = 20;
    bool mdiApp = false;
    std::uintptr_t frameWindow = 0;
    std::uintptr_t accelerators = 0;
    std::uint32_t acceleratorCount = 0;
};

struct WindowContext {
    SitePart frame = SitePart::kInPlaceFrame;
    bool documentWindow = false;
    Rect position;
    Rect clip;
    FrameInfo info;
};

class WebBrowserSite {
public:
    explicit WebBrowserSite(std::uintptr_t hostWindow) : m_host(hostWindow) {}

    // The part that answers for the interface; kNone (with kNoInterface) for any other.
    static Result QueryInterface(Interface iid, SitePart* part);
    static Result Answer(SiteMethod method);
    // Knows no names: each id is set to -1.
    static Result GetIDsOfNames(std::int32_t* ids, int count);

    std::uintptr_t GetWindow() const { return m_host; }
    // The host's client rectangle as position and clip, and the host as the frame window.
    WindowContext GetWindowContext(const Rect& client) const;

private:
    std::uintptr_t m_host;
};

// The browser's event sink: it takes every event and changes nothing.
class WebBrowserEventSink {
public:
    static Result QueryInterface(Interface iid);
    static Result GetTypeInfoCount() { return Result::kNotImplemented; }
    static Result GetTypeInfo() { return Result::kNotImplemented; }
    static Result GetIDsOfNames(std::int32_t* ids, int count) {
        return WebBrowserSite::GetIDsOfNames(ids, count);
    }
    // kOk with an event's parameter block, kInvalidArgument without one.
    static Result Invoke(const void* parameters) {
        return parameters ? Result::kOk : Result::kInvalidArgument;
    }
};

}  // namespace webhost
