/*
 * Exercises the debug log and its companions against files in the working folder: the per-day,
 * per-name logs under DebugMessage, the hourly assertion and exit files, and the time and error
 * texts. A fixed clock set through LogClock::Set makes file names and stamps known in advance, and
 * the fixture clears it after each test. The trouble fixture installs a report hook that collects
 * the log's own error lines, so a test can count how often a write failure is told. Each line read
 * back is split into its six-digit number, its time and its message.
 */
#include "foundation/debuglog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/assertclass.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/localtime.h"
#include "tests/support/scratchdir.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::filesystem::path TodaysMsgLog() {
    return std::filesystem::path("DebugMessage") /
           ("Msg_" + GetTimeStampText(0).substr(0, 10) + ".txt");
}

// The message part of a debug-log line: after "NNNNNN YYYY-MM-DD HH:MM:SS ".
std::string MessageOf(const std::string& line) { return line.substr(27); }

// The time FixedTime hands the log once LogClock::Set installs it; tests set it before logging and
// may move it between lines.
std::time_t g_fixedTime;
std::time_t FixedTime() { return g_fixedTime; }

class DebugLogTest : public testing::Test {
protected:
    void TearDown() override { LogClock::Set(nullptr); }
    ScratchDir m_dir;
};

TEST_F(DebugLogTest, WritesMessagesUnchangedAndCutsLongOnes) {
    struct Case {
        std::string message;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"100% done", "100% done"},
        {"%s %d %n", "%s %d %n"},
        {std::string(2000, 'x'), std::string(1023, 'x')},
        {std::string(1023, 'y'), std::string(1023, 'y')},
    };
    // Each message goes through "%s", so its percent signs reach the log as data. The longest
    // message kept is 1023 characters, so 2000 x's are cut to 1023 and 1023 y's pass whole.
    for (const auto& c : cases) DebugLog(1, "Msg", "%s", c.message.c_str());

    auto lines = ReadLines(TodaysMsgLog());
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(MessageOf(lines[i]), cases[i].logged);
}

TEST_F(DebugLogTest, LineHasNumberTimeAndGoesToTheNamedLog) {
    g_fixedTime = LocalTime(2010, 5, 1, 13, 4, 5);
    LogClock::Set(FixedTime);
    // An empty log name writes to the Msg log, and level 0 writes nothing.
    DebugLog(1, "", "first");
    DebugLog(0, "Msg", "never written");
    DebugLog(1, "Other", "second");

    auto msg = ReadLines("DebugMessage/Msg_2010-05-01.txt");
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].substr(6), " 2010-05-01 13:04:05 first");
    auto other = ReadLines("DebugMessage/Other_2010-05-01.txt");
    ASSERT_EQ(other.size(), 1u);
    // The line number is shared by all logs: the Other line gets the Msg line's number plus one,
    // wrapping at 65536.
    EXPECT_EQ(std::stoi(other[0].substr(0, 6)), (std::stoi(msg[0].substr(0, 6)) + 1) % 65536);
}

TEST_F(DebugLogTest, ARemovedLogIsMadeAgainByTheNextLine) {
    DebugMsg("before");
    std::filesystem::remove_all("DebugMessage");
    DebugMsg("after");
    auto lines = ReadLines(TodaysMsgLog());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(MessageOf(lines[0]), "after");
}

// A renamed log keeps the lines of its second; a line of a later second makes the file anew.
TEST_F(DebugLogTest, ARenamedLogIsMadeAgainWithinASecond) {
    DebugMsg("before");
    std::filesystem::rename(TodaysMsgLog(), "DebugMessage/kept.txt");
    const std::time_t renamed = std::time(nullptr);
    while (std::time(nullptr) == renamed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    DebugMsg("after");
    ASSERT_EQ(ReadLines(TodaysMsgLog()).size(), 1u);
    EXPECT_EQ(MessageOf(ReadLines(TodaysMsgLog())[0]), "after");
    EXPECT_EQ(MessageOf(ReadLines("DebugMessage/kept.txt")[0]), "before");
}

TEST_F(DebugLogTest, LineNumberWrapsAfter65535) {
    DebugMsg("start");
    int first = std::stoi(ReadLines(TodaysMsgLog()).back().substr(0, 6));
    // One line is already written with number first, so 65536 more lines wrap the counter once.
    // The last line then carries first's number again, and index 65536 - first carries 000000; for
    // first = 5 that is index 65531.
    for (int i = 0; i < 65536; ++i) DebugMsg("x");
    auto lines = ReadLines(TodaysMsgLog());
    ASSERT_EQ(lines.size(), 65537u);
    EXPECT_EQ(lines.back().substr(0, 6), lines.front().substr(0, 6));
    EXPECT_EQ(lines[static_cast<std::size_t>(65536 - first)].substr(0, 6), "000000");
}

TEST_F(DebugLogTest, ConcurrentWritersNeverMixLines) {
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 2000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            // Thread t writes 100 + 50·t copies of letter 'a' + t, so thread 2 writes 200 'c's. A
            // line mixed from two writers fails the letter or length check. The 16000 lines stay
            // under 65536, so no number may repeat.
            std::string body(100 + t * 50, static_cast<char>('a' + t));
            for (int i = 0; i < kLinesEach; ++i) DebugMsg("%s", body.c_str());
        });
    for (auto& writer : writers) writer.join();

    auto lines = ReadLines(TodaysMsgLog());
    ASSERT_EQ(lines.size(), std::size_t{kThreads * kLinesEach});
    std::vector<bool> seen(65536);
    for (const auto& line : lines) {
        std::string message = MessageOf(line);
        char letter = message.front();
        EXPECT_EQ(message, std::string(100 + (letter - 'a') * 50, letter));
        int number = std::stoi(line.substr(0, 6));
        EXPECT_FALSE(seen[static_cast<std::size_t>(number)]) << "number " << number << " twice";
        seen[static_cast<std::size_t>(number)] = true;
    }
}

std::vector<std::string> g_troubles;
void NoteTrouble(const std::string& line) { g_troubles.push_back(line); }

// The debug log when it cannot write: whole lines or none, and one line that says so.
class DebugLogTrouble : public DebugLogTest {
protected:
    // Installs NoteTrouble as the report hook for the test's life; the destructor puts back a null
    // hook.
    DebugLogTrouble() {
        g_troubles.clear();
        SetDebugLogTroubleReport(&NoteTrouble);
    }
    ~DebugLogTrouble() override { SetDebugLogTroubleReport(nullptr); }
};

TEST_F(DebugLogTrouble, AFolderItCannotMakeIsToldOnceUntilALineIsWrittenAgain) {
    // A file where the folder belongs: what a read-only folder does to the log, even for root.
    std::ofstream("DebugMessage") << "not a folder";
    DebugMsg("lost one");
    DebugMsg("lost two");
    // Two lost lines give a single report.
    ASSERT_EQ(g_troubles.size(), 1u);
    EXPECT_TRUE(g_troubles[0].starts_with("ERROR - The debug log " + TodaysMsgLog().string() +
                                          " cannot be written ("))
        << g_troubles[0];

    std::filesystem::remove("DebugMessage");
    DebugMsg("written");
    // A line written again is not reported, but it lets the next failure be told again.
    EXPECT_EQ(g_troubles.size(), 1u);
    std::filesystem::remove_all("DebugMessage");
    std::ofstream("DebugMessage") << "not a folder";
    DebugMsg("lost again");
    EXPECT_EQ(g_troubles.size(), 2u) << "told again after a line was written";
    std::filesystem::remove("DebugMessage");
    DebugMsg("last");
    std::vector<std::string> messages;
    for (const std::string& line : ReadLines(TodaysMsgLog())) messages.push_back(MessageOf(line));
    // Only "last" survives: "written" went into the folder that remove_all deleted, and the other
    // lines were never written.
    EXPECT_EQ(messages, std::vector<std::string>{"last"});
}

TEST_F(DebugLogTrouble, AFullDiskLeavesNoHalfLine) {
    DebugMsg("first");
    {
        // The limit leaves only 40 more bytes, fewer than either 100-character line needs, so both
        // are lost whole and reported once. Leaving the block lifts the limit for "next".
        FileSizeLimit full(std::filesystem::file_size(TodaysMsgLog()) + 40);
        DebugMsg("%s", std::string(100, 'x').c_str());
        DebugMsg("%s", std::string(100, 'y').c_str());
    }
    DebugMsg("next");
    std::vector<std::string> messages;
    for (const std::string& line : ReadLines(TodaysMsgLog())) messages.push_back(MessageOf(line));
    EXPECT_EQ(messages, (std::vector<std::string>{"first", "next"}));
    EXPECT_EQ(g_troubles.size(), 1u);
}

TEST_F(DebugLogTest, AssertionsGoToTheFileOfTheirHour) {
    g_fixedTime = LocalTime(2010, 5, 1, 13, 59, 59);
    LogClock::Set(FixedTime);
    g_AssertClass.ac_AssertFail("bad count", 7);
    // One second later is 14:00:00, a new hour, so this assertion goes to the next hour's file;
    // its two values show as [3/4].
    g_fixedTime += 1;
    g_AssertClass.ac_AssertFail("bad size", 3, 4);

    EXPECT_EQ(ReadLines("Assert2010050113.txt"),
              std::vector<std::string>{"13:59:59 : AssertClass::ac_AssertFail : bad count[7]"});
    EXPECT_EQ(ReadLines("Assert2010050114.txt"),
              std::vector<std::string>{"14:00:00 : AssertClass::ac_AssertFail : bad size[3/4]"});
}

TEST_F(DebugLogTest, FatalExitWritesItsLineAndEndsWithAFailureCode) {
    g_fixedTime = LocalTime(2010, 5, 1, 9, 0, 1);
    LogClock::Set(FixedTime);
    // EXPECT_EXIT runs FatalExit in a child process; the exit log it writes in the working folder
    // is still there for the parent to read.
    EXPECT_EXIT(FatalExit("handler twice"), testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EQ(ReadLines("ExitLog2010050109.txt"),
              std::vector<std::string>{"09:00:01 : AssertClass::ac_AssertFail : handler twice"});
}

TEST(TimeTexts, HaveTheirShapes) {
    g_fixedTime = LocalTime(2010, 5, 1, 13, 4, 5);
    LogClock::Set(FixedTime);
    EXPECT_EQ(GetTimeStampText(0), "2010-05-01 13:04:05 ");
    EXPECT_EQ(GetFileTimeStampText(0), "2010-05-01 PM 010405");
    g_fixedTime = LocalTime(2010, 5, 1, 0, 30, 0);
    // The file stamp uses a 12-hour clock with AM or PM, so 00:30 shows as hour 12 AM.
    EXPECT_EQ(GetFileTimeStampText(0), "2010-05-01 AM 123000");
    // TimeTexts does not use the fixture, so it clears the clock itself.
    LogClock::Set(nullptr);
}

TEST(ErrorTexts, KnownAndUnknownCodes) {
    EXPECT_EQ(GetErrorText(ENOENT, 0), "No such file or directory");
    EXPECT_EQ(GetErrorText(ENOENT, 1), "No such file or directory\r\n");
    // An unknown code gives "ErrorCode=" and the number, and a second argument of 1 appends CRLF.
    EXPECT_EQ(GetErrorText(98765, 0), "ErrorCode=98765");
    EXPECT_EQ(GetErrorText(98765, 1), "ErrorCode=98765\r\n");
    errno = EACCES;
    // Code 0 takes the text of the current errno.
    EXPECT_EQ(GetErrorText(0, 0), "Permission denied");
}

}  // namespace
