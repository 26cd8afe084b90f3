#include "foundation/codepage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// "한글" (Korean for "Korean script") in CP949 and in UTF-8.
const std::string kHangulGame = "\xC7\xD1\xB1\xDB";
const std::string kHangulUtf8 = "\xED\x95\x9C\xEA\xB8\x80";

TEST(CodePage, RoundTripsTheGamesText) {
    EXPECT_EQ(CodePage::ToUtf8(kHangulGame), kHangulUtf8);
    EXPECT_EQ(CodePage::ToGame(kHangulUtf8), kHangulGame);
    EXPECT_EQ(CodePage::ToUtf8("plain ascii"), "plain ascii");
    EXPECT_EQ(CodePage::ToUtf8(""), "");
}

TEST(CodePage, RejectsWhatItCannotConvert) {
    EXPECT_FALSE(CodePage::ToUtf8("\xC7"));              // half a character
    EXPECT_FALSE(CodePage::ToGame("\xFF\xFE"));          // not UTF-8
    EXPECT_FALSE(CodePage::ToGame("\xF0\x9F\x98\x80"));  // an emoji: no place in the code page
}

TEST(CodePage, FittingNeverSplitsACharacter) {
    struct Case {
        std::string utf8;
        std::size_t maxBytes;
        std::string game;
    };
    const std::vector<Case> cases = {
        {"abc" + kHangulUtf8, 7, "abc" + kHangulGame},
        {"abc" + kHangulUtf8, 6, "abc\xC7\xD1"},
        {"abc" + kHangulUtf8, 4, "abc"},
        {"abc" + kHangulUtf8, 0, ""},
        {"ab\xF0\x9F\x98\x80"
         "cd",
         10, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::ToGameFitting(c.utf8, c.maxBytes), c.game)
            << c.utf8 << " in " << c.maxBytes;
}

TEST(CodePage, TakesAsciiAsItIsOnlyInACodePageThatKeepsIt) {
    EXPECT_EQ(CodePage::ToGameFitting("plain ascii", 5), "plain");
    // A code page in which ASCII letters are not single bytes: its texts go through iconv.
    CodePage::SetGameCodePage("UTF-16LE");
    EXPECT_EQ(CodePage::ToUtf8(std::string("A\0B\0", 4)), "AB");
    EXPECT_EQ(CodePage::ToGame("AB"), std::string("A\0B\0", 4));
    CodePage::SetGameCodePage("CP949");
    EXPECT_EQ(CodePage::ToUtf8("AB"), "AB");
}

TEST(CodePage, ConvertsOnManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> failures(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 2000; ++i)
                if (CodePage::ToUtf8(kHangulGame) != kHangulUtf8)
                    ++failures[static_cast<std::size_t>(t)];
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
}

}  // namespace
