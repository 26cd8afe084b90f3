// The day's fallback file: whole lines, one file a day, and lines from many threads that
// never mix.
#include "earlier/db/dailyfallbackfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/earlier/fallbackfolder.h"

namespace {

// The folder fixes the clock, so both lines carry the same stamp and the file name carries kDate.
// The first line keeps its trailing space and its own line end and gets no second one. The second
// line has no line end, so one is added.
TEST(DailyFallbackFile, AppendsEachLineAfterTheDateAndTimeWithALineEnd) {
    FallbackFolder folder;
    const DailyFallbackFile file("GameLog");
    EXPECT_TRUE(file.Append("1, 2 \n"));
    EXPECT_TRUE(file.Append("no line end"));
    EXPECT_EQ(FallbackFolder::Text("GameLog_2010-03-05.txt"),
              "2010-03-05 14:37:09> 1, 2 \n2010-03-05 14:37:09> no line end\n");
}

TEST(DailyFallbackFile, AFileThatCannotBeOpenedAnswersFalse) {
    FallbackFolder folder;
    // A folder made under the day's file name keeps the file from being opened for writing, so
    // Append has to answer false.
    std::filesystem::create_directory("AccountLog_2010-03-05.txt");
    EXPECT_FALSE(DailyFallbackFile("AccountLog").Append("1, 2 \n"));
}

// Lines of many lengths, some far beyond a stream's buffer, written at once from several
// threads: every line arrives whole and on its own.
TEST(DailyFallbackFile, LinesFromManyThreadsNeverMix) {
    FallbackFolder folder;
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    auto lineOf = [](int thread, int line) {
        return std::to_string(thread) + " " + std::to_string(line) + " " +
               std::string(static_cast<std::size_t>(line * 97 % 9000),
                           static_cast<char>('a' + thread)) +
               "\n";
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &lineOf] {
            // Each thread builds its own object on the same log name, so lines must stay apart
            // across objects as well as within one.
            const DailyFallbackFile file("GameLog");
            for (int i = 0; i < kLines; ++i) EXPECT_TRUE(file.Append(lineOf(t, i)));
        });
    for (std::thread& thread : threads) thread.join();

    std::istringstream text(FallbackFolder::Text("GameLog_2010-03-05.txt"));
    std::set<std::pair<int, int>> seen;
    const std::string prefix = std::string(FallbackFolder::kStamp) + "> ";
    for (std::string line; std::getline(text, line);) {
        // rfind(prefix, 0) == 0 means the line starts with the stamp. ASSERT stops at the first
        // bad line, since the lines after it could not be parsed sensibly.
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line.substr(0, 40);
        std::istringstream parts(line.substr(prefix.size()));
        int t = -1, i = -1;
        parts >> t >> i;
        // The expected line is rebuilt from the two numbers read back, so a line cut short or
        // lengthened fails here.
        ASSERT_EQ(line.substr(prefix.size()) + "\n", lineOf(t, i))
            << "thread " << t << " line " << i;
        seen.emplace(t, i);
    }
    // The set keys are (thread, line) pairs, so reaching 8 * 200 = 1600 shows that every line
    // arrived.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
