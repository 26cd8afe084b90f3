/*
 * Gates window creation on a registration flag, then builds a host widget without a layout whose
 * site makes the browser view and loads the window text as the first page. The text is a URL, with
 * optional form data after its first '?' posted under a form-urlencoded content type. Show and
 * hide messages toggle the view.
 */
#include "earlier/extras/webhost/webctrlwindow.h"

#include <QStringList>
#include <QUrl>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>
#include <QWidget>

namespace webhost {
namespace {

bool g_registered = false;

constexpr const char* kFormHeader = "Content-Type: application/x-www-form-urlencoded";

}  // namespace

bool RegisterWebCtrl() {
    g_registered = true;
    return true;
}

bool UnregisterWebCtrl() {
    // Answers whether a registration was removed, so a second call answers false.
    const bool was = g_registered;
    g_registered = false;
    return was;
}

std::unique_ptr<WebCtrlWindow> WebCtrlWindow::Create(const std::string& className,
                                                     const std::string& text, QWidget* parent) {
    // Unregistered, or any other class name, makes no window.
    if (!g_registered || className != kClassName) return nullptr;
    std::unique_ptr<WebCtrlWindow> window(new WebCtrlWindow(parent));
    window->m_host->setWindowTitle(QString::fromStdString(text));
    window->NavigateWithPost(text);
    return window;
}

// The host has no layout, so that resizing it leaves the browser be.
WebCtrlWindow::WebCtrlWindow(QWidget* parent) : m_host(new QWidget(parent)), m_site(m_host) {
    m_site.CreateBrowser();
}

WebCtrlWindow::~WebCtrlWindow() {
    // The view and its connections go before the host that parents the view.
    m_site.DestroyBrowser();
    delete m_host.data();
}

void WebCtrlWindow::Message(unsigned message) {
    if (message == kShowMessage)
        m_site.Show(true);
    else if (message == kHideMessage)
        m_site.Show(false);
}

void WebCtrlWindow::NavigateWithPost(const std::string& text) {
    // Text longer than kMaxText loads nothing.
    if (text.size() > kMaxText) return;
    const std::size_t question = text.find('?');
    const std::string url = text.substr(0, question);
    const std::string formData = question == std::string::npos ? "" : text.substr(question + 1);
    Navigate2(&url, formData, kFormHeader);
}

void WebCtrlWindow::Navigate2(const std::string* url, const std::string& formData,
                              const std::string& header) {
    if (!url || url->empty()) return;
    // fromUserInput also accepts text without a scheme, such as a bare host name.
    QWebEngineHttpRequest request(QUrl::fromUserInput(QString::fromStdString(*url)));
    if (!formData.empty()) {
        request.setMethod(QWebEngineHttpRequest::Post);
        request.setPostData(QByteArray(formData.data(), static_cast<qsizetype>(formData.size())));
    }
    // Header text is CRLF-separated "Name: value" lines; a line without a colon, or starting with
    // one, is skipped.
    for (const QString& line : QString::fromStdString(header).split("\r\n", Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.setHeader(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
    }
    Browser()->load(request);
}

}  // namespace webhost
