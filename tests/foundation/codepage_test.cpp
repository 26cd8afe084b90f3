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

// 0xFF is no byte of CP949, nor is a lead byte without its second byte.
TEST(CodePage, KeepsOnlyTheBytesItCannotConvertAndGivesThemBack) {
    struct Case {
        const char* name;
        std::string game;
        std::string converted;  // what converts, the kept bytes left out
        int kept;
    };
    const std::vector<Case> cases = {
        {"a byte of no character after Hangul", "pw" + kHangulGame + "\xFF", "pw" + kHangulUtf8, 1},
        {"half a character at the end", "ab\xC7", "ab", 1},
        {"bytes between characters", kHangulGame + "\xFF\xFF" + kHangulGame,
         kHangulUtf8 + kHangulUtf8, 2},
        {"nothing to keep", kHangulGame, kHangulUtf8, 0},
        // The system's converter steps over this unassigned pair before it reports it.
        {"an unassigned pair at the end", "ab\xA2\xE8", "ab", 2},
        {"an unassigned pair between characters", "a\xA2\xE8" "b\n", "ab\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string utf8 = CodePage::ToUtf8KeepingBytes(c.game);
        EXPECT_EQ(CodePage::HasKeptBytes(utf8), c.kept > 0);
        // Each kept byte is three bytes of the console's text, the rest converted.
        EXPECT_EQ(utf8.size(), c.converted.size() + 3 * static_cast<std::size_t>(c.kept));
        EXPECT_EQ(CodePage::ToGame(utf8), c.game);
        EXPECT_EQ(CodePage::ToGameFitting(utf8, c.game.size()), c.game);
    }
    // Texts that differ in a kept byte stay different.
    EXPECT_NE(CodePage::ToUtf8KeepingBytes("h\xFE"), CodePage::ToUtf8KeepingBytes("h\xFF"));
    // A peer that takes UTF-8 gets the characters in UTF-8 and the kept byte as itself.
    EXPECT_EQ(
        CodePage::WithOriginalBytes(CodePage::ToUtf8KeepingBytes("pw" + kHangulGame + "\xFF")),
        "pw" + kHangulUtf8 + "\xFF");
    // A fitted text takes a kept byte whole or not at all.
    EXPECT_EQ(CodePage::ToGameFitting(CodePage::ToUtf8KeepingBytes("a\xFF" + kHangulGame), 3),
              "a\xFF");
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
