/*
 * Tests serverlib's CServerString and its code-page converters. They cover capacity growing in
 * 48-character steps and carrying over to copies, appending and joining with text and numbers, and
 * comparison and case changes that keep double-byte characters whole. Further tests cover clamping
 * positions past the end, number and printf-style formatting, termination when the whole buffer is
 * written, and conversion between the game code page and UTF-16. Game builds the Korean test text
 * from UTF-8 and throws if it cannot be converted.
 */
#include "earlier/serverlib/serverstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/codepage.h"

using serverlib::CServerString;

namespace {

std::string Game(const char* utf8) { return CodePage::ToGame(utf8).value(); }

TEST(ServerStringTest, CapacityGrowsInStepsOf48) {
    struct Case {
        std::size_t length;
        std::size_t capacity;
    };
    // Capacity is (length / 48 + 1) * 48, leaving room for the terminator. For example, 47
    // characters give 48, but 48 characters give 96.
    for (const Case& c : {Case{0, 48}, Case{47, 48}, Case{48, 96}, Case{95, 96}, Case{96, 144}}) {
        CServerString text;
        text.Assign(std::string(c.length, 'a').c_str());
        EXPECT_EQ(text.GetLength(), c.length);
        EXPECT_EQ(text.GetCapacity(), c.capacity) << c.length << " characters";
    }
    const CServerString source(std::string(100, 'c').c_str());
    const CServerString copy(source);
    // 100 characters give 144, and a copy takes the same capacity.
    EXPECT_EQ(source.GetCapacity(), 144u);
    EXPECT_EQ(copy.GetCapacity(), 144u);
}

TEST(ServerStringTest, AppendKeepsTheTextWhenTheBufferGrows) {
    // 40 + 20 = 60 characters no longer fit in 48, so the buffer grows to 96 and the first 40 are
    // carried over.
    CServerString text(std::string(40, 'a').c_str());
    text.Append(std::string(20, 'b').c_str());
    EXPECT_EQ(std::string(text.GetData()), std::string(40, 'a') + std::string(20, 'b'));
    EXPECT_EQ(text.GetLength(), 60u);
    EXPECT_EQ(text.GetCapacity(), 96u);

    // Appending the string to itself doubles it, and the second half equals the first.
    text.Append(text);
    EXPECT_EQ(text.GetLength(), 120u);
    EXPECT_EQ(std::string(text.GetData()).substr(60), std::string(text.GetData()).substr(0, 60));

    CServerString joined = CServerString("left ") + text + " right";
    // 5 + 120 + 6 = 131.
    EXPECT_EQ(joined.GetLength(), 131u);
    EXPECT_EQ(std::string(joined.GetData()).substr(0, 6), "left a");
    EXPECT_TRUE(CServerString("n=") + 7 == "n=7");
    // A number on either side of the operator is joined as decimal text.
    EXPECT_TRUE(-7 + CServerString(" left") == "-7 left");
    EXPECT_TRUE("x" + CServerString("y") == "xy");
}

TEST(ServerStringTest, CompareWithAndWithoutCase) {
    struct Case {
        std::string left;
        std::string right;
        bool caseSensitive;
        bool equal;
    };
    const Case cases[] = {
        {"ABC", "abc", false, true},
        {"ABC", "abc", true, false},
        {"ABC", "ABC", true, true},
        {"ABC", "ABD", false, false},
        {"ABC", "ABCD", false, false},
        {Game("한글ABC"), Game("한글abc"), false, true},
        {Game("한글ABC"), Game("한글abc"), true, false},
        // 갂 and 갵 differ only in a trail byte that looks like 'A' and 'a'.
        {Game("갂"), Game("갵"), false, false},
        {Game("갂"), Game("갂"), true, true},
    };
    for (const Case& c : cases) {
        const CServerString left(c.left.c_str());
        const CServerString right(c.right.c_str());
        EXPECT_EQ(left.Compare(right, c.caseSensitive), c.equal) << c.left << " / " << c.right;
    }
    EXPECT_TRUE(CServerString("abc") == "abc");
    // The == and != operators compare with case.
    EXPECT_TRUE("abc" != CServerString("ABC"));
}

TEST(ServerStringTest, CaseChangesLeaveDoubleByteCharactersWhole) {
    // The trail byte of 갵 is skipped and left as it is, while the ASCII letters change.
    CServerString upper((Game("갵") + "ab").c_str());
    upper.MakeUpper();
    EXPECT_EQ(std::string(upper.GetData()), Game("갵") + "AB");

    CServerString lower((Game("갂") + "AB").c_str());
    lower.MakeLower();
    EXPECT_EQ(std::string(lower.GetData()), Game("갂") + "ab");
}

TEST(ServerStringTest, PositionsPastTheEndAreClamped) {
    struct Case {
        std::size_t n;
        const char* right;
    };
    // Right keeps the last n characters, or the whole text when n reaches its length.
    for (const Case& c : {Case{0, ""}, Case{2, "ef"}, Case{6, "abcdef"}, Case{100, "abcdef"}}) {
        CServerString text("abcdef");
        text.Right(c.n);
        EXPECT_STREQ(text.GetData(), c.right) << "Right(" << c.n << ")";
        EXPECT_EQ(text.GetLength(), std::strlen(c.right));
    }
    for (const std::size_t at : {std::size_t{6}, std::size_t{48}, std::size_t{100000}}) {
        CServerString text("abcdef");
        text.Truncate(at);
        EXPECT_STREQ(text.GetData(), "abcdef") << "Truncate(" << at << ")";
    }
    CServerString text("abcdef");
    text.Truncate(3);
    EXPECT_STREQ(text.GetData(), "abc");
    EXPECT_EQ(text.GetLength(), 3u);
    EXPECT_EQ(text.GetAt(2), 'c');
    EXPECT_EQ(text.GetAt(3), '\0');
    EXPECT_EQ(text.GetAt(1000), '\0');
    // Writing past the length returns the given character but leaves the text unchanged.
    EXPECT_EQ(text.SetAt(5, 'x'), 'x');
    EXPECT_STREQ(text.GetData(), "abc");
    // A terminator written inside the text shortens the length to match.
    text.SetAt(1, '\0');
    EXPECT_EQ(text.GetLength(), 1u);
}

TEST(ServerStringTest, NumbersAndFormatting) {
    EXPECT_STREQ(CServerString(255, true).GetData(), "ff");
    EXPECT_STREQ(CServerString(255, false).GetData(), "255");
    // In hex, -1 appears as its 32-bit pattern.
    EXPECT_STREQ(CServerString(-1, true).GetData(), "ffffffff");
    EXPECT_STREQ(CServerString(-42, false).GetData(), "-42");

    const std::string longText(5000, 'x');
    CServerString text;
    text.Format("%s-%d", longText.c_str(), 7);
    EXPECT_EQ(text.GetLength(), 5002u);
    // 5002 characters give 5002 / 48 = 104, then (104 + 1) * 48 = 5040.
    EXPECT_EQ(text.GetCapacity(), 5040u);
    EXPECT_EQ(std::string(text.GetData()), longText + "-7");

    // The argument points inside the text's own buffer, at "xx-7". The result shows it is read
    // before the buffer is overwritten.
    text.Format("%s|%s", "ab", text.GetData() + 4998);
    EXPECT_STREQ(text.GetData(), "ab|xx-7");
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    // Clear empties the text but keeps the grown buffer.
    EXPECT_EQ(text.GetCapacity(), 5040u);
}

TEST(ServerStringTest, TextWrittenOverTheWholeBufferStaysTerminated) {
    CServerString text;
    // All 48 bytes are written with no terminator. RecountLength stops at the capacity, and Append
    // then grows the buffer and terminates the text.
    std::memset(text.GetData(), 'z', text.GetCapacity());
    text.RecountLength();
    EXPECT_EQ(text.GetLength(), 48u);
    text.Append("!");
    EXPECT_EQ(std::string(text.GetData()), std::string(48, 'z') + "!");
}

TEST(ServerStringTest, ConvertersCarryKoreanTextBothWays) {
    const std::u16string wide = u"토르바네 서버 ABC";
    const std::string narrow = Game("토르바네 서버 ABC");
    EXPECT_EQ(serverlib::NarrowToWide(narrow), wide);
    const std::optional<CServerString> back = serverlib::WideToNarrow(wide);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->GetData()), narrow);

    // Past the size of the shared buffers of old, and both results held at once.
    std::u16string longWide;
    std::string longNarrow;
    // 700 repetitions give 1400 UTF-16 units and 2100 game bytes, since each Hangul syllable takes
    // two bytes.
    for (int i = 0; i < 700; ++i) {
        longWide += u"한a";
        longNarrow += Game("한a");
    }
    const std::optional<std::u16string> longResult = serverlib::NarrowToWide(longNarrow);
    const std::optional<CServerString> longBack = serverlib::WideToNarrow(longWide);
    EXPECT_EQ(longResult, longWide);
    ASSERT_TRUE(longBack);
    EXPECT_EQ(std::string(longBack->GetData()), longNarrow);

    EXPECT_FALSE(serverlib::NarrowToWide("\xC7"));         // a lead byte without its trail
    EXPECT_FALSE(serverlib::WideToNarrow(u"a\xD800"));     // half a surrogate pair
    EXPECT_FALSE(serverlib::WideToNarrow(u"\U0001F600"));  // not in the game's code page
    // Empty input converts to an empty result, not to a failure.
    EXPECT_EQ(serverlib::NarrowToWide(""), u"");
}

}  // namespace
