/*
 * MsgLineStore keeps the newest 501 message lines and writes each one to a dated file under
 * DebugMessage. A level-1 message calls the store's beep function, whether it comes through
 * AddMessage or ShowMessage. Lines() gives the kept lines oldest first, and CopyText joins lines
 * for the clipboard. Each test that writes runs inside a ScratchDir, so the log files do not land
 * in the real working directory.
 */
#include "foundation/msglist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/debuglog.h"
#include "tests/support/scratchdir.h"

namespace {

TEST(MsgLineStore, KeepsTheNewest501Lines) {
    ScratchDir dir;
    MsgLineStore store;
    // AddMessage answers 1 for each line taken.
    for (int i = 1; i <= 501; ++i) EXPECT_EQ(store.AddMessage(std::to_string(i), 0), 1);
    EXPECT_EQ(store.Lines().front(), "1");

    // The 502nd line pushes out the oldest, "1".
    store.AddMessage("502", 0);
    auto lines = store.Lines();
    ASSERT_EQ(lines.size(), 501u);
    EXPECT_EQ(lines.front(), "2");
    EXPECT_EQ(lines.back(), "502");
}

TEST(MsgLineStore, BeepsOncePerWarningWhicheverCallIsUsed) {
    ScratchDir dir;
    int beeps = 0;
    MsgLineStore store([&] { ++beeps; });
    store.AddMessage("OK - quiet", 0);
    store.ShowMessage("OK - quiet", 0);
    EXPECT_EQ(beeps, 0);
    // Level 1 beeps and level 0 does not, whichever call is used.
    store.AddMessage("FAIL - loud", 1);
    EXPECT_EQ(beeps, 1);
    store.ShowMessage("FAIL - loud", 1);
    EXPECT_EQ(beeps, 2);
}

TEST(MsgLineStore, WritesEveryLineUnchangedToTheDebugLog) {
    ScratchDir dir;
    MsgLineStore store;
    store.AddMessage("SUCCESS - 100% done", 0);
    // The log file is named after the first ten characters of the time stamp text.
    std::ifstream log("DebugMessage/Msg_" + GetTimeStampText(0).substr(0, 10) + ".txt");
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    // The message starts at column 27, after the line's time stamp prefix. The % sign comes
    // through as written.
    EXPECT_EQ(line.substr(27), "SUCCESS - 100% done");
    EXPECT_EQ(store.Lines(), std::vector<std::string>{"SUCCESS - 100% done"});
}

TEST(MsgLineStore, CopyTextEndsEveryLineWithCrLf) {
    EXPECT_EQ(MsgLineStore::CopyText({"a", "b", "c"}), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(MsgLineStore::CopyText({}), "");
}

TEST(MsgLineStore, ConcurrentReportersKeepWholeLines) {
    ScratchDir dir;
    MsgLineStore store;
    std::vector<std::thread> reporters;
    for (int t = 0; t < 4; ++t)
        reporters.emplace_back([&store, t] {
            for (int i = 0; i < 300; ++i) store.AddMessage("worker " + std::to_string(t), 0);
        });
    for (auto& reporter : reporters) reporter.join();
    auto lines = store.Lines();
    // 4 × 300 = 1200 lines arrive, but only 501 are kept, and each is one worker's line whole.
    EXPECT_EQ(lines.size(), 501u);
    for (const auto& line : lines) EXPECT_EQ(line.rfind("worker ", 0), 0u) << line;
}

TEST(MsgList, TheProcessListExistsBeforeAnyWindow) {
    ScratchDir dir;
    // The global list exists without any window and can take messages at once.
    ASSERT_NE(g_pMsgView, nullptr);
    EXPECT_EQ(g_pMsgView->ShowMessage("OK - headless", 0), 1);
}

}  // namespace
