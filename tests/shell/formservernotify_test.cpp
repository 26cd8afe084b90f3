// The server notice form on the whole frame: "Check Text", and notices sent to two stand-in
// world managers on a tick the test moves.
#include "shell/tools/formservernotify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/editctrl.h"
#include "platform/ui/progressctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "shell/serverops/noticeclock.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/standinserver.h"

namespace {

using C = CFormServerNotify;

// Once installed in NoticeClock this is the only tick the form sees, and it moves only when a test
// adds to it.
std::uint32_t g_tick = 0;
std::uint32_t FakeTick() { return g_tick; }

// World 1's world manager answers the handshake; world 2's never acknowledges it.
class ServerNotify : public ShellFixture {
protected:
    void SetUp() override {
        // Put into its mode before the form exists, so the refusing server holds back its
        // acknowledgement from the first handshake on.
        ASSERT_EQ(refusing.Control("mode 2 2 drop"), "ok");
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        // Installed before the frame is set up, so the form reads the test's tick from its first
        // timer on.
        NoticeClock::SetTick(&FakeTick);
        ShellFixture::SetUp();
        form = ToolFormOf<CFormServerNotify>(ToolKey::kServerNotify);
        ASSERT_NE(form, nullptr);
    }
    // Undoes SetUp in reverse: the frame goes first while the tick is still installed, then the
    // tick function is cleared.
    void TearDown() override {
        ShellFixture::TearDown();
        NoticeClock::SetTick(nullptr);
    }

    // First column of every row of the frame's message view, in list order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List())) lines.push_back(row[0]);
        return lines;
    }
    // Moves the tick on a second at a time, letting the form's timer run, until it is idle.
    bool RunUntilIdle() {
        // At most 60 seconds of the test's tick; each round pumps messages for two timer periods
        // so the timer can run before the tick moves on by 1000 ms, and the result is false if the
        // form is still running after that.
        for (int second = 0; second < 60 && form->IsRunning(); ++second) {
            ui::PumpingSleep(2 * C::kTimerMs);
            g_tick += 1000;
        }
        return !form->IsRunning();
    }

    // Both servers are declared before installation, which reads their ports; the port order gives
    // the first world answering and the second refusing.
    StandInServer answering{"worldmanager"};
    StandInServer refusing{"worldmanager"};
    GameInstallation installation{"--world-manager-ports " + std::to_string(answering.Port()) +
                                  "," + std::to_string(refusing.Port())};
    CurrentDir in{installation.Dir()};
    C* form = nullptr;
};

// Check Text cuts each line at 128 bytes in the game's code page and ends every kept line with
// \r\n: 150 'a's keep 128, and 70 double-byte characters keep 64.
TEST_F(ServerNotify, CheckTextCutsEveryLineToWhatOnePacketCarries) {
    struct Case {
        const char* name;
        std::string text;
        std::string checked;
    };
    std::string hangul70;
    std::string hangul64;
    // Each 가 takes three bytes in this UTF-8 source, which is why the expected cut below uses 63 *
    // 3.
    for (int i = 0; i < 70; ++i) hangul70 += "가";
    for (int i = 0; i < 64; ++i) hangul64 += "가";
    // With a leading 'a' only 63 double-byte characters fit, since a 64th would need bytes 128 and
    // 129; blank lines are dropped and empty text stays empty.
    const std::vector<Case> cases = {
        {"long single-byte line", std::string(150, 'a'), std::string(128, 'a') + "\r\n"},
        {"double-byte characters", hangul70, hangul64 + "\r\n"},
        {"double-byte character across the cut", "a" + hangul70,
         'a' + hangul64.substr(0, 63 * 3) + "\r\n"},
        {"empty lines", "one\r\n\r\n\r\ntwo", "one\r\ntwo\r\n"},
        {"nothing", "", ""},
        {"a line that fits", "안녕 world\r\n", "안녕 world\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetItemText(C::IDC_NOTICE, c.text);
        form->Item(C::IDC_CHECK_TEXT).Click();
        EXPECT_EQ(form->GetItemText(C::IDC_NOTICE), c.checked);
    }
    // None of these cases beeps.
    EXPECT_EQ(driver.Beeps(), 0);

    // The text from the emoji on is dropped and one beep is given.
    form->SetItemText(C::IDC_NOTICE, "keep 😀 lost");
    form->Item(C::IDC_CHECK_TEXT).Click();
    EXPECT_EQ(form->GetItemText(C::IDC_NOTICE), "keep \r\n");
    EXPECT_EQ(driver.Beeps(), 1);
}

// Check All checks both worlds and turns its text to Uncheck; the delay is set to 1 and only part
// of the notice is selected.
TEST_F(ServerNotify, SendsTheSelectedLinesToEveryCheckedWorldAndNamesTheWorldThatFailed) {
    ui::ReportList& list = form->List(C::IDC_WORLD_LIST);
    ASSERT_EQ(ui::TestDriver::Rows(list).size(), 2u);
    form->Item(C::IDC_CHECK_ALL).Click();
    EXPECT_EQ(form->GetItemText(C::IDC_CHECK_ALL), "Uncheck");
    EXPECT_TRUE(list.GetItemCheck(0) && list.GetItemCheck(1));
    form->SetItemText(C::IDC_DELAY, "1");
    form->SetItemText(C::IDC_NOTICE, "not this one\r\nHello\r\n\r\n공지 사항");
    form->Edit(C::IDC_NOTICE).SetSel(13);  // from "Hello" to the end

    // While sending, the inputs that shape the run are disabled but the world list stays enabled,
    // and calling OnAutoNotify again starts nothing new.
    form->Item(C::IDC_AUTO_NOTIFY).Click();
    ASSERT_TRUE(form->IsRunning());
    for (int id : {C::IDC_CHECK_ALL, C::IDC_DELAY, C::IDC_AUTO_NOTIFY, C::IDC_NOTICE, C::IDC_CHECK_TEXT})
        EXPECT_FALSE(form->Item(id).IsEnabled()) << id;
    EXPECT_TRUE(form->Item(C::IDC_WORLD_LIST).IsEnabled());
    form->OnAutoNotify();  // pressed again while sending: nothing happens

    // The tick stands still until both handshakes went as far as they go.
    ASSERT_TRUE(ui::PumpingWait([&] {
        return list.GetItemText(0, 2) == "Receive S2SCONNECTION_ACK." &&
               list.GetItemText(1, 2) == "Wait S2SCONNECTION_ACK.";
    }, 10000)) << list.GetItemText(0, 2) << " / " << list.GetItemText(1, 2);
    // Only now does the tick move, which lets Brisa's wait run out.
    ASSERT_TRUE(RunUntilIdle());

    // The second column counts lines sent: Aurelia got both selected lines, Brisa none plus an
    // overtime error.
    EXPECT_EQ(ui::TestDriver::Rows(list),
              (std::vector<std::vector<std::string>>{{"Aurelia", "2", "OK - end."},
                                                     {"Brisa", "", "ERROR - Overtime."}}));
    EXPECT_EQ(form->Progress(C::IDC_PROGRESS).GetPos(), 2);  // of 4: Brisa got none
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    // The failure line names the world and how many of its lines went out, and no success line
    // appears anywhere.
    EXPECT_EQ(messages.back(),
              "FAIL - Send notification to Brisa, 0/2 lines sent. ERROR - Overtime.");
    for (const std::string& line : messages) EXPECT_NE(line, "SUCCESS - Send all notification.");
    EXPECT_TRUE(form->Item(C::IDC_AUTO_NOTIFY).IsEnabled());

    // The answering server saw the handshake and then one record per selected non-blank line;
    // neither the unselected first line nor the blank line was sent.
    const std::string exact =
        "ok 2,2,00050800000d00 8,16,0548656c6c6f00 8,16,09b0f8c1f620bbe7c7d700";
    EXPECT_TRUE(WaitUntil([&] { return answering.Control("received") == exact; }))
        << answering.Control("received");
    // The refusing server received the handshake alone.
    EXPECT_EQ(refusing.Control("received"), "ok 2,2,01050800000d00");
}

TEST_F(ServerNotify, SendingAllLinesEverywhereSaysSuccess) {
    // Only the first world, Aurelia, is checked, with no delay between lines.
    form->List(C::IDC_WORLD_LIST).SetItemCheck(0, true);
    form->SetItemText(C::IDC_DELAY, "0");
    form->SetItemText(C::IDC_NOTICE, "one\r\ntwo\r\n");
    form->Item(C::IDC_AUTO_NOTIFY).Click();
    // Waits in real time, since this test never moves the tick.
    ASSERT_TRUE(ui::PumpingWait([&] { return !form->IsRunning(); }, 10000));
    // Both lines reached the only checked world, so the run ends with the success line and
    // progress 2.
    EXPECT_EQ(Messages().back(), "SUCCESS - Send all notification.");
    EXPECT_EQ(form->Progress(C::IDC_PROGRESS).GetPos(), 2);
    EXPECT_TRUE(WaitUntil([&] {
        return answering.Control("received") == "ok 2,2,00050800000d00 8,16,036f6e6500 8,16,0374776f00";
    }));
}

// Each case fails before any connection: no world checked, a notice of blank lines only, or a
// checked world missing from the loaded script; the form stays idle and only the last case beeps.
TEST_F(ServerNotify, PreparationFailuresLeaveTheFormIdle) {
    struct Case {
        const char* name;
        bool checkSecondWorld;
        std::string notice;
        const char* script;  // the script in use when the notice is sent
        std::string line;
        int beeps;
    };
    const std::vector<Case> cases = {
        {"no world checked", false, "text", "Torvane", "There are no Checked Server.", 0},
        {"no text", true, "\r\n\r\n", "Torvane", "There are no Message for Notify.", 0},
        {"world gone from the script in use", true, "text", "World1",
         "FAIL - Get Brisa Scripter list of the Target Server. Need check Scripter.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own script, so the World1 script of the last case cannot reach the
        // earlier ones.
        ASSERT_TRUE(theApp.m_ServerInfo.Load(std::string("Data\\ServerInfo\\") + c.script));
        // Row 0 is never checked in this test, so the second world's check alone decides.
        form->List(C::IDC_WORLD_LIST).SetItemCheck(1, c.checkSecondWorld);
        form->SetItemText(C::IDC_NOTICE, c.notice);
        const int beeps = driver.Beeps();
        form->Item(C::IDC_AUTO_NOTIFY).Click();
        EXPECT_FALSE(form->IsRunning());
        EXPECT_EQ(Messages().back(), c.line);
        EXPECT_EQ(driver.Beeps() - beeps, c.beeps);
        EXPECT_TRUE(form->Item(C::IDC_AUTO_NOTIFY).IsEnabled());
    }
    // Neither server was connected to in any case.
    EXPECT_EQ(answering.Stat("connections") + refusing.Stat("connections"), 0);
}

}  // namespace
