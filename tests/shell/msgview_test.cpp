// The message list on screen: its limit, beeps, copying and lines from worker threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/desktop.h"
#include "platform/ui/uithread.h"
#include "tests/shell/shellfixture.h"

namespace {

// Start-up's own lines (the game data load, the menu-authority read) are cleared first.
class MsgView : public ShellFixture {
protected:
    // SetUp clears only after the fixture's own start-up has run, and it records the driver's beep
    // count at that point so that later checks count only this test's beeps.
    void SetUp() override {
        ShellFixture::SetUp();
        frame->MsgView().Clear();
        beepsAtStart = driver.Beeps();
    }
    // The driver's counter is not reset here, so the beeps are taken as the difference from the
    // count saved in SetUp.
    int Beeps() const { return driver.Beeps() - beepsAtStart; }

    int beepsAtStart = 0;
};

TEST_F(MsgView, KeepsTheNewest501LinesAndShowsTextsUnchanged) {
    for (int i = 1; i <= 502; ++i)
        ASSERT_EQ(g_pMsgView->AddMessage("line " + std::to_string(i), 0), 1);
    ui::ReportList& list = frame->MsgView().List();
    ASSERT_EQ(list.GetItemCount(), 501);
    EXPECT_EQ(list.GetItemText(0, 0), "line 2");
    EXPECT_EQ(list.GetItemText(500, 0), "line 502");
    // The text holds "%" and "%s", so the check shows that ShowMessage stores it as given and does
    // not treat it as a format string.
    g_pMsgView->ShowMessage("OK - 100% done %s", 0);
    EXPECT_EQ(list.GetItemText(500, 0), "OK - 100% done %s");
    EXPECT_EQ(list.GetColumnName(0), "Message");
    EXPECT_EQ(list.GetColumnWidth(0), 1500);
}

// A second argument of 1 marks a warning line and 0 a plain one. AddMessage and ShowMessage each
// beep once for a warning line.
TEST_F(MsgView, WarningLinesBeepOnceEach) {
    g_pMsgView->AddMessage("plain", 0);
    EXPECT_EQ(Beeps(), 0);
    g_pMsgView->AddMessage("FAIL - one", 1);
    g_pMsgView->ShowMessage("FAIL - two", 1);
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(MsgView, CtrlCCopiesTheSelectedLinesTopToBottom) {
    frame->MsgView().Clear();  // start-up may have reported already
    for (const char* line : {"a", "x", "b", "c"}) g_pMsgView->AddMessage(line, 0);
    ui::ReportList& list = frame->MsgView().List();
    ui::SetClipboardText("old");
    // The second argument of PressKey is Ctrl. Ctrl+C with no row selected must leave the
    // clipboard as it was.
    list.PressKey(ui::Key::C, true);
    EXPECT_EQ(ui::ClipboardText(), "old");  // nothing selected
    // The rows are selected out of order (3, 0, 2) and row 1 ("x") is left out, so the copied text
    // shows that the copy follows row order.
    for (int row : {3, 0, 2}) list.SetItemSelected(row, true);
    // Neither C without Ctrl nor Ctrl with another key may copy anything.
    list.PressKey(ui::Key::C, false);
    list.PressKey(ui::Key::Down, true);
    EXPECT_EQ(ui::ClipboardText(), "old");
    list.PressKey(ui::Key::C, true);
    // Every copied line ends in CRLF, the last one included.
    EXPECT_EQ(ui::ClipboardText(), "a\r\nb\r\nc\r\n");
}

TEST_F(MsgView, ClearMsgEmptiesTheList) {
    g_pMsgView->AddMessage("one", 0);
    frame->Frame().Command(CMainFrame::ID_CLEAR_MSG);
    EXPECT_EQ(frame->MsgView().List().GetItemCount(), 0);
}

// Four threads add 25 lines each. The wait keeps the UI thread pumping until all four have
// finished or the limit of 20000 runs out.
TEST_F(MsgView, WorkersAddLinesWhileTheUiThreadWaitsForThem) {
    frame->MsgView().Clear();
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w, &done] {
            for (int i = 0; i < 25; ++i) g_pMsgView->AddMessage("worker " + std::to_string(w), 0);
            ++done;
        });
    EXPECT_TRUE(ui::PumpingWait([&] { return done == 4; }, 20000));
    // The threads are joined only after the wait, when each has already finished its loop.
    for (auto& worker : workers) worker.join();
    // The 100 lines stay under the 501-line limit, so none are dropped.
    EXPECT_EQ(frame->MsgView().List().GetItemCount(), 100);
}

}  // namespace
