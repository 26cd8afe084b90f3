// The browser host window's site: it makes, places, shows, focuses and removes the browser
// view in its host and connects the page's signals to its event sink, which reacts to nothing.
// The view is embedded directly, so the site's fixed answers are all that remains of its
// conversation with the browser.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWebEngineView>
#include <cstddef>
#include <cstdint>
#include <vector>

class QWidget;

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

// The browser's event sink: it takes every event and changes nothing but its count of them.
class WebBrowserEventSink {
public:
    static Result QueryInterface(Interface iid);
    static Result GetTypeInfoCount() { return Result::kNotImplemented; }
    static Result GetTypeInfo() { return Result::kNotImplemented; }
    // As the site: it knows no names.
    static Result GetIDsOfNames(std::int32_t* ids, int count);
    // kOk with an event's parameter block, kInvalidArgument without one.
    static Result Invoke(const void* parameters) {
        return parameters ? Result::kOk : Result::kInvalidArgument;
    }

    void Take() { ++m_taken; }
    std::size_t Taken() const { return m_taken; }

private:
    std::size_t m_taken = 0;
};

class WebBrowserSite {
public:
    explicit WebBrowserSite(QWidget* host) : m_host(host) {}
    WebBrowserSite(const WebBrowserSite&) = delete;
    WebBrowserSite& operator=(const WebBrowserSite&) = delete;

    // The part that answers for the interface; kNone (with kNoInterface) for any other.
    static Result QueryInterface(Interface iid, SitePart* part);
    static Result Answer(SiteMethod method);
    // Knows no names: each id is set to -1.
    static Result GetIDsOfNames(std::int32_t* ids, int count);

    std::uintptr_t GetWindow() const { return reinterpret_cast<std::uintptr_t>(m_host); }
    // The host's client rectangle as position and clip, and the host as the frame window.
    WindowContext GetWindowContext(const Rect& client) const;

    // Makes the browser view in the host on the window context's position, then connects its
    // events, shows it and gives it the focus.
    void CreateBrowser();
    // Disconnects the events and removes the view.
    void DestroyBrowser();
    // Shows or hides the view.
    void Show(bool show);
    // Gives the view the keyboard focus, activating its window.
    void UIActivate();
    // Places the view on the rectangle of the host (right and bottom exclusive). Nothing else
    // moves or sizes it: a resize of the host leaves it be.
    void SetObjectRects(const Rect& rect);
    // Connects the page's signals to the event sink; UnadviseEvents disconnects them.
    void AdviseEvents();
    void UnadviseEvents();

    QWebEngineView* Browser() const { return m_browser; }
    const WebBrowserEventSink& EventSink() const { return m_sink; }

private:
    template <typename Signal>
    void Advise(Signal signal);

    QWidget* m_host;
    // The view dies with the host, which may go before the site does.
    QPointer<QWebEngineView> m_browser;
    WebBrowserEventSink m_sink;
    std::vector<QMetaObject::Connection> m_advised;
};

}  // namespace webhost
