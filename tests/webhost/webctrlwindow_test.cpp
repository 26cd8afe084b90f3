// The browser host window against a loopback HTTP peer: what its texts send, showing and
// hiding, the place its site gives it, its focus, the page's events reaching the event sink,
// the class registration; and the site's fixed answers.
#include "earlier/extras/webhost/webctrlwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/httprecorder.h"

namespace {

using namespace webhost;
using Request = HttpRecorder::Request;

// The content type expected on each POST that a creation text's query part makes.
constexpr const char* kForm = "application/x-www-form-urlencoded";

void EnsureApplication() {
    static QApplication* app = [] {
        // The overwrite flag 0 keeps a platform that the environment already sets.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The browser engine shares its drawing contexts, which must be asked for first.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // These are static, since QApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "webhost";
        static char* argv[] = {name, nullptr};
        // Created once per process on the first call and never deleted; later calls do nothing
        // more.
        return new QApplication(argc, argv);
    }();
    (void)app;
}

class WebCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        // Each test registers the class again, because AWindowNeedsItsRegisteredClass ends with it
        // unregistered.
        ASSERT_TRUE(RegisterWebCtrl());
    }

    // Handles the browser's events until the condition holds; false after a minute (a
    // browser process that does not start at all).
    static bool WaitUntil(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= limit) return false;
            // Each round handles events for at most 50 ms before the condition is checked again.
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }
    // The request for the path, once it has come.
    std::optional<Request> WaitForPath(const std::string& path) {
        std::optional<Request> found;
        WaitUntil([&] {
            for (const Request& request : m_peer.Requests())
                if (request.path == path) found = request;
            return found.has_value();
        });
        return found;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const Request& request : m_peer.Requests())
            if (request.path != "/favicon.ico") paths.push_back(request.path);
        return paths;
    }
    std::unique_ptr<WebCtrlWindow> Window(const std::string& text) {
        return WebCtrlWindow::Create(WebCtrlWindow::kClassName, text, nullptr);
    }

    // A fresh loopback HTTP peer for each test; the helpers read its recorded requests.
    HttpRecorder m_peer;
};

TEST_F(WebCtrlTest, TheCreationTextIsPostedAfterItsQuestionMark) {
    // Everything after the question mark becomes the form body, and the path keeps only the part
    // before it.
    const auto window = Window(m_peer.Origin() + "/page?x=1&y=2");
    ASSERT_TRUE(window);
    const auto request = WaitForPath("/page");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->contentType, kForm);
    EXPECT_EQ(request->body, "x=1&y=2");
}

TEST_F(WebCtrlTest, ATextWithoutQuestionMarkIsAPlainGet) {
    const auto window = Window(m_peer.Origin() + "/first");
    ASSERT_TRUE(window);
    // With no question mark, the new URL is fetched with a GET and an empty body.
    window->SetText(m_peer.Origin() + "/plain");
    const auto request = WaitForPath("/plain");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->body, "");
    EXPECT_EQ(window->Host()->windowTitle().toStdString(), m_peer.Origin() + "/first")
        << "setting the text navigates without changing the window's text";
}

// A text the window ignores sends nothing: the first request the peer sees is the one that
// follows it.
TEST_F(WebCtrlTest, TextsOverTheLimitAndEmptyUrlsSendNothing) {
    const std::string origin = m_peer.Origin() + "/";
    // The padding makes longest exactly kMaxText characters, which the assertion pins at 255.
    const std::string longest = origin + std::string(WebCtrlWindow::kMaxText - origin.size(), 'a');
    ASSERT_EQ(longest.size(), 255u);
    // One character over the limit, so creation sends no request.
    const auto window = Window(longest + "b");
    ASSERT_TRUE(window);
    // First a URL that is empty before its question mark, then two empty navigations; none of the
    // three may reach the peer.
    window->SetText("?x=1");
    window->Navigate("");
    window->Navigate2(nullptr, "x=1", "");
    window->SetText(longest);
    // The expected path is the slash plus the padding of a's that longest was given.
    ASSERT_TRUE(WaitForPath('/' + std::string(longest.size() - origin.size(), 'a')));
    EXPECT_EQ(Paths(),
              std::vector<std::string>{'/' + std::string(longest.size() - origin.size(), 'a')});
}

TEST_F(WebCtrlTest, UserMessagesHideAndShowTheBrowser) {
    const auto window = Window("");
    ASSERT_TRUE(window);
    // The host is shown explicitly, because isVisible also needs every ancestor shown.
    window->Host()->show();
    QWidget* browser = window->Browser();
    EXPECT_TRUE(browser->isVisible()) << "shown at creation";
    window->Message(WebCtrlWindow::kHideMessage);
    EXPECT_FALSE(browser->isVisible());
    window->Message(WebCtrlWindow::kShowMessage);
    EXPECT_TRUE(browser->isVisible());
}

TEST_F(WebCtrlTest, TheBrowserTakesThePlaceItsSiteGivesAndNotTheHostsSize) {
    const auto window = Window("");
    ASSERT_TRUE(window);
    QWidget* host = window->Host();
    EXPECT_EQ(window->Browser()->geometry(), host->rect()) << "the host's client area at first";
    host->resize(300, 200);
    host->show();
    // The rect is given as left, top, right, bottom. {10, 20, 210, 120} gives width 210 - 10 = 200
    // and height 120 - 20 = 100.
    window->Site().SetObjectRects({10, 20, 210, 120});
    EXPECT_EQ(window->Browser()->geometry(), QRect(10, 20, 200, 100));
    host->resize(640, 480);
    // Lets the resize events be delivered before the geometry is checked again.
    QApplication::processEvents();
    EXPECT_EQ(window->Browser()->geometry(), QRect(10, 20, 200, 100)) << "a resize moves nothing";
    // A rect covering the whole host puts the browser back on host->rect().
    window->Site().SetObjectRects({0, 0, 640, 480});
    EXPECT_EQ(window->Browser()->geometry(), host->rect());
}

TEST_F(WebCtrlTest, TheBrowserTakesTheFocusWhenMadeAndOnUIActivate) {
    QWidget top;
    auto* other = new QLineEdit(&top);
    const auto window = WebCtrlWindow::Create(WebCtrlWindow::kClassName, "", &top);
    ASSERT_TRUE(window);
    top.show();
    // Focus only settles in an active window, so the test waits for activation first.
    ASSERT_TRUE(WaitUntil([&] { return top.isActiveWindow(); }));
    EXPECT_TRUE(window->Browser()->hasFocus()) << "made with the focus";
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    // UIActivate takes the focus back from the line edit.
    window->Site().UIActivate();
    EXPECT_TRUE(window->Browser()->hasFocus());
}

TEST_F(WebCtrlTest, AWindowWhoseParentWentFirstGoesQuietly) {
    auto parent = std::make_unique<QWidget>();
    auto window = WebCtrlWindow::Create(WebCtrlWindow::kClassName, "", parent.get());
    ASSERT_TRUE(window);
    // Deleting the parent deletes its child widgets, the host among them; resetting the window
    // afterwards must still work.
    parent.reset();
    EXPECT_EQ(window->Host(), nullptr) << "the host went with its parent";
    window.reset();
}

TEST_F(WebCtrlTest, ThePagesEventsReachTheSinkUntilUnadvised) {
    int loads = 0;
    const auto window = Window(m_peer.Origin() + "/first");
    ASSERT_TRUE(window);
    // Counts finished loads, so each wait below knows a whole page load went through.
    QObject::connect(window->Browser()->page(), &QWebEnginePage::loadFinished,
                     [&loads] { ++loads; });
    const WebBrowserEventSink& sink = window->Site().EventSink();
    ASSERT_TRUE(WaitUntil([&] { return loads == 1; }));
    EXPECT_GE(sink.Taken(), 2u) << "the load's start and end at least";
    window->Site().UnadviseEvents();
    // After UnadviseEvents, the count must stay put through a second full load.
    const std::size_t taken = sink.Taken();
    window->SetText(m_peer.Origin() + "/second");
    ASSERT_TRUE(WaitUntil([&] { return loads == 2; }));
    EXPECT_EQ(sink.Taken(), taken);
}

TEST_F(WebCtrlTest, AWindowNeedsItsRegisteredClass) {
    EXPECT_TRUE(RegisterWebCtrl()) << "registering twice is fine";
    // A window is made only for its registered class name.
    EXPECT_FALSE(WebCtrlWindow::Create("Other32", "", nullptr));
    EXPECT_TRUE(UnregisterWebCtrl());
    // A second unregistration fails, and after it, creation fails even with the right name.
    EXPECT_FALSE(UnregisterWebCtrl());
    EXPECT_FALSE(Window(m_peer.Origin() + "/never"));
}

TEST(WebBrowserSite, AnswersWithItsFixedCodes) {
    struct Case {
        SiteMethod method;
        Result answer;
    };
    // Answer is called without a site object, so each code depends only on the method.
    const Case cases[] = {
        {SiteMethod::kGetContainer, Result::kNoInterface},
        {SiteMethod::kShowObject, Result::kOk},
        {SiteMethod::kOnShowWindow, Result::kOk},
        {SiteMethod::kRequestNewObjectLayout, Result::kNotImplemented},
        {SiteMethod::kCanInPlaceActivate, Result::kOk},
        {SiteMethod::kOnInPlaceActivate, Result::kOk},
        {SiteMethod::kOnUIActivate, Result::kOk},
        {SiteMethod::kOnInPlaceDeactivate, Result::kOk},
        {SiteMethod::kOnPosRectChange, Result::kOk},
        {SiteMethod::kScroll, Result::kNotImplemented},
        {SiteMethod::kTranslateAccelerator, Result::kOk},
        {SiteMethod::kSetStatusText, Result::kNotImplemented},
        {SiteMethod::kOnControlInfoChanged, Result::kNotImplemented},
        {SiteMethod::kGetTypeInfo, Result::kNotImplemented},
        {SiteMethod::kInvoke, Result::kMemberNotFound},
    };
    for (const Case& c : cases) {
        // Names a failing case by its method's number.
        SCOPED_TRACE(static_cast<int>(c.method));
        EXPECT_EQ(WebBrowserSite::Answer(c.method), c.answer);
    }
}

TEST(WebBrowserSite, EachInterfaceHasItsPart) {
    struct Case {
        Interface iid;
        SitePart part;
    };
    const Case cases[] = {
        {Interface::kUnknown, SitePart::kClientSite},
        {Interface::kOleWindow, SitePart::kClientSite},
        {Interface::kOleClientSite, SitePart::kClientSite},
        {Interface::kOleInPlaceSite, SitePart::kInPlaceSite},
        {Interface::kOleInPlaceUIWindow, SitePart::kInPlaceFrame},
        {Interface::kOleInPlaceFrame, SitePart::kInPlaceFrame},
        {Interface::kOleControlSite, SitePart::kControlSite},
        {Interface::kDispatch, SitePart::kDispatch},
    };
    for (const Case& c : cases) {
        SitePart part = SitePart::kNone;
        // Each listed interface succeeds and names the part of the site that answers it.
        EXPECT_EQ(WebBrowserSite::QueryInterface(c.iid, &part), Result::kOk);
        EXPECT_EQ(part, c.part);
    }
    // Preset to a real part, to show that an unknown interface resets it to kNone.
    SitePart part = SitePart::kDispatch;
    EXPECT_EQ(WebBrowserSite::QueryInterface(Interface::kOther, &part), Result::kNoInterface);
    EXPECT_EQ(part, SitePart::kNone);

    std::int32_t ids[2] = {5, 6};
    // Every id asked for is set to -1, whatever it held, and no name is known.
    EXPECT_EQ(WebBrowserSite::GetIDsOfNames(ids, 2), Result::kUnknownName);
    EXPECT_EQ(ids[0], -1);
    EXPECT_EQ(ids[1], -1);

    // A QWidget needs the application, and this plain TEST has no fixture to create one.
    EnsureApplication();
    QWidget host;
    const WebBrowserSite site(&host);
    const WindowContext context = site.GetWindowContext({0, 0, 300, 200});
    EXPECT_EQ(context.frame, SitePart::kInPlaceFrame);
    EXPECT_FALSE(context.documentWindow);
    EXPECT_EQ(context.position, (Rect{0, 0, 300, 200}));
    // The clip rectangle equals the position rectangle that was passed in.
    EXPECT_EQ(context.clip, context.position);
    EXPECT_EQ(context.info.size, 20u);
    EXPECT_FALSE(context.info.mdiApp);
    // The frame window is the host widget's address as an integer.
    EXPECT_EQ(context.info.frameWindow, reinterpret_cast<std::uintptr_t>(&host));
    EXPECT_EQ(context.info.accelerators, 0u);
    EXPECT_EQ(context.info.acceleratorCount, 0u);
}

TEST(WebBrowserEventSink, TakesEveryEventAndChangesNothing) {
    EXPECT_EQ(WebBrowserEventSink::QueryInterface(Interface::kDispatch), Result::kOk);
    EXPECT_EQ(WebBrowserEventSink::QueryInterface(Interface::kUnknown), Result::kOk);
    // The sink answers only the dispatch and unknown interfaces of the three asked for.
    EXPECT_EQ(WebBrowserEventSink::QueryInterface(Interface::kOleClientSite), Result::kNoInterface);
    EXPECT_EQ(WebBrowserEventSink::GetTypeInfoCount(), Result::kNotImplemented);
    std::int32_t id = 0;
    // One id, set to -1 just as the site's GetIDsOfNames does.
    EXPECT_EQ(WebBrowserEventSink::GetIDsOfNames(&id, 1), Result::kUnknownName);
    EXPECT_EQ(id, -1);
    const int parameters = 0;
    EXPECT_EQ(WebBrowserEventSink::Invoke(&parameters), Result::kOk);
    // A null parameter pointer is the one Invoke here that fails.
    EXPECT_EQ(WebBrowserEventSink::Invoke(nullptr), Result::kInvalidArgument);
}

}  // namespace
