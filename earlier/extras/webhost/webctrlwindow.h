// The "WebCtrl32" window: a host window with a web browser embedded in it, navigated to the
// window's creation text and to every text set on it, the part of a text after "?" posted as
// form data. The browser keeps its place when the host is resized; its site places it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "earlier/extras/webhost/webbrowsersite.h"

class QWebEngineView;

namespace webhost {

// Registers the window class "WebCtrl32" for the process; true when it is registered
// (already or now).
bool RegisterWebCtrl();
// True when the class was registered and is not any more.
bool UnregisterWebCtrl();

class WebCtrlWindow {
public:
    static constexpr const char* kClassName = "WebCtrl32";
    static constexpr std::size_t kMaxText = 255;
    // The user messages that show and hide the browser.
    static constexpr unsigned kShowMessage = 0x0400 + 1;
    static constexpr unsigned kHideMessage = 0x0400 + 2;

    // A window of the class, navigated to text; none when the class is not registered.
    static std::unique_ptr<WebCtrlWindow> Create(const std::string& className,
                                                 const std::string& text, QWidget* parent);
    ~WebCtrlWindow();
    WebCtrlWindow(const WebCtrlWindow&) = delete;
    WebCtrlWindow& operator=(const WebCtrlWindow&) = delete;

    // Navigates to the text; the window's own text stays as it was.
    void SetText(const std::string& text) { NavigateWithPost(text); }
    // kShowMessage and kHideMessage; every other message changes nothing.
    void Message(unsigned message);

    // A text longer than kMaxText is ignored; after a "?" comes the form data.
    void NavigateWithPost(const std::string& text);
    // Nothing happens without a URL and nothing is sent for an empty one; the form data is
    // posted only when there is some, the header ("Name: value" lines) sent only when given.
    void Navigate2(const std::string* url, const std::string& formData, const std::string& header);
    void Navigate(const std::string& url) { Navigate2(&url, {}, {}); }

    QWidget* Host() const { return m_host; }
    QWebEngineView* Browser() const { return m_site.Browser(); }
    WebBrowserSite& Site() { return m_site; }

private:
    explicit WebCtrlWindow(QWidget* parent);

    // The host dies with its parent, which may go before the window does.
    QPointer<QWidget> m_host;
    WebBrowserSite m_site;
};

}  // namespace webhost
