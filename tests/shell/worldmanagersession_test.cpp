// The editor pages' World Manager session against the stand-in World Manager of the generated
// installation's first world.
#include "shell/serverops/worldmanagersession.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QPushButton>
#include <string>
#include <utility>

#include "foundation/msglist.h"
#include "foundation/packet.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/serverinfoscript.h"
#include "tests/support/standinserver.h"

namespace {

// A guild data change stands for any page's command.
constexpr Netcmd kCommand = MakeNetcmd(10, 36);
const std::string kIntroduction = "2,2,00050800000d00";

// Queues a left click on button the way the window system hands a person's click over: it
// waits in the window system's queue until the UI thread next takes user input.
void QueueClick(QWidget& button) {
    const QPoint centre = button.rect().center();
    QWindow* window = button.window()->windowHandle();
    const QPointF local = button.mapTo(button.window(), centre);
    const QPointF global = button.mapToGlobal(centre);
    for (auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                              std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, local, global, held, Qt::LeftButton, type);
}

class WorldManagerSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(script.Load("Data\\ServerInfo\\Torvane")); }
    void TearDown() override { session.Close(); }
    bool Connect(std::vector<std::uint8_t> body) {
        return session.Connect(script, 0, kCommand, std::move(body));
    }
    bool Shown(const std::string& line) {
        return ui::PumpingWait(
            [&] {
                for (const std::string& shown : lines.Lines())
                    if (shown == line) return true;
                return false;
            },
            5000);
    }
    // packets: what the stand-in received, in order, as its "received" reply lists them. The
    // replies are handled on this thread, so it keeps working while it waits.
    bool Received(const std::string& packets) {
        const std::string expected = packets.empty() ? "ok" : "ok " + packets;
        return ui::PumpingWait([&] { return server.Control("received") == expected; }, 5000);
    }

    ui::TestDriver driver;
    StandInServer server;
    // World 1's manager listens ten ports above the installation's port base.
    GameInstallation installation{"--port-base " + std::to_string(server.Port() - 10)};
    CurrentDir in{installation.Dir()};
    CServerInfo script;
    MsgLineStore lines;
    CTextTable msg;
    CWorldManagerSession session{msg, lines};
};

TEST_F(WorldManagerSession, SendsThePendingCommandOnceAcceptedAndReconnectsForTheNext) {
    std::vector<std::uint8_t> body{1, 2, 3};
    ASSERT_TRUE(Connect(body));
    body[0] = 9;  // the page changes after the action: the command sent is the copy
    ASSERT_TRUE(Received(kIntroduction + " 10,36,010203"));
    EXPECT_TRUE(Shown("< World Manage Server is Connected, Waiting response. >"));

    ASSERT_TRUE(Connect({4}));
    ASSERT_TRUE(Received(kIntroduction + " 10,36,010203 " + kIntroduction + " 10,36,04"));
    EXPECT_TRUE(ui::PumpingWait([&] { return server.Stat("open") == 1; }, 5000))
        << "the first connection was closed";
    EXPECT_EQ(server.Stat("connections"), 2);
}

// A page's button connects, waits for the ready notice and sends its command; the operator
// clicks it again meanwhile. The second click must wait for the first action, not drop the
// connection that action waits on.
TEST_F(WorldManagerSession, AClickDuringTheReadyWaitIsTakenAfterTheFirstActionEnded) {
    QPushButton apply("Apply");
    std::vector<std::string> steps;
    std::string sent;
    std::uint8_t clicks = 0;
    QObject::connect(&apply, &QPushButton::clicked, [&] {
        const std::uint8_t click = ++clicks;
        const std::string name = std::to_string(click);
        steps.push_back("start " + name);
        sent += (sent.empty() ? "" : " ") + kIntroduction + " 10,36,0" + name;
        const bool done = Connect({click}) && Received(sent);
        steps.push_back((done ? "sent " : "failed ") + name + " on connection " +
                        std::to_string(server.Stat("connections")));
    });
    apply.show();
    QueueClick(apply);
    QueueClick(apply);
    QApplication::processEvents();  // as the console's own event loop does, user input included

    EXPECT_EQ(steps, (std::vector<std::string>{"start 1", "sent 1 on connection 1", "start 2",
                                               "sent 2 on connection 2"}));
}

TEST_F(WorldManagerSession, ARefusedIntroductionSendsNoCommandAndKeepsTheConnection) {
    ASSERT_EQ(server.Control("mode 2 2 raw 05030800070000"), "ok");  // (2,3), reference 0, error 7
    ASSERT_TRUE(Connect({1}));
    EXPECT_TRUE(Shown("Receive S2SCONNECTION Error=7"));
    EXPECT_TRUE(Received(kIntroduction));
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(WorldManagerSession, AnswersHeartbeatsAndIgnoresPacketsNoPageServes) {
    ASSERT_TRUE(Connect({1}));
    ASSERT_TRUE(Received(kIntroduction + " 10,36,01"));
    ASSERT_EQ(server.Control("packet 10 99 0102"), "ok");
    ASSERT_EQ(server.Control("packet 2 4"), "ok");
    EXPECT_TRUE(Shown("Receive - NC_MISC_HEARTBEAT_REQ - OK"));
    EXPECT_TRUE(Received(kIntroduction + " 10,36,01 2,5,-"));
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(WorldManagerSession, ASilentServerIsClosedWithoutALine) {
    ASSERT_EQ(server.Control("mode 2 1 drop"), "ok");
    EXPECT_FALSE(Connect({1}));
    EXPECT_EQ(lines.Lines().back(), "< World Manage Server is Connected, Waiting response. >");
    EXPECT_FALSE(session.IsConnected());
    EXPECT_TRUE(Received("")) << "nothing was sent";
}

TEST_F(WorldManagerSession, AWorldMissingFromTheScriptSendsNothing) {
    EXPECT_FALSE(session.Connect(script, 5, kCommand, {1}));
    EXPECT_TRUE(Shown("FAIL - Get Scripter List of Target Server, Check Scripter."));
    EXPECT_EQ(server.Stat("connections"), 0);
}

}  // namespace
