// Text tables and the tokenizer they read with.
#include "foundation/script/texttable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/codepage.h"
#include "foundation/script/tokenizer.h"
#include "tests/support/gameinstallation.h"

namespace {

// rowCount is one past the highest row number read, or 0 when no row is read. A row of 4294967295
// therefore gives 4294967296, which is why the field is 64-bit.
struct ParseCase {
    const char* name;
    const char* text;
    std::uint64_t rowCount;
    std::map<std::uint32_t, std::string> rows;  // rows not listed read as empty
};

TEST(CTextTable, ParsesRowLines) {
    // Several cases show what the parser accepts. '=' must stand between blanks, a ';' starts a
    // comment, a negative or non-numeric row number skips only its own line, and numbers beyond 32
    // bits are refused while a leading '+' is accepted.
    const ParseCase cases[] = {
        {"rows out of order leave gaps",
         "5 = \"five\"\r\n2 = \"two\"\r\n",
         6,
         {{5, "five"}, {2, "two"}}},
        {"inner quotes are kept", "7 = \"say \"hello\" now\"\r\n", 8, {{7, "say \"hello\" now"}}},
        {"an empty quoted text", "7 = \"\"\n", 8, {}},
        {"a row without a text still counts", "7 =\n", 8, {}},
        {"a single quote runs to the line end", "3 = \"open ended\r\n", 4, {{3, "open ended"}}},
        {"tabs stand for blanks", "4\t=\t\"tab\"\n", 5, {{4, "tab"}}},
        {"comments with and without a blank", "; 1 = \"x\"\n;2 = \"y\"\n", 0, {}},
        {"'=' touching the number or the quote", "5= \"x\"\n6 =\"y\"\n", 0, {}},
        {"the later of two lines wins", "3 = \"first\"\n3 = \"second\"\n", 4, {{3, "second"}}},
        {"a negative row skips only its line", "-1 = \"bad\"\n2 = \"good\"\n", 3, {{2, "good"}}},
        {"a one-word line does not swallow the next row", "word\n1 = \"one\"\n", 2, {{1, "one"}}},
        {"a row number that is no number", "abc = \"x\"\n12x = \"y\"\n1 = \"z\"\n", 2, {{1, "z"}}},
        {"a row number past 32 bits is refused",
         "4294967296 = \"x\"\n99999999999 = \"y\"\n0 = \"z\"\n",
         1,
         {{0, "z"}}},
        {"every 32-bit row number is a row",
         "70000 = \"mid\"\n4294967295 = \"top\"\n+3 = \"three\"\n",
         4294967296,
         {{3, "three"}, {70000, "mid"}, {4294967295, "top"}}},
        {"no line break at the end", "0 = \"last\"", 1, {{0, "last"}}},
    };
    for (const ParseCase& c : cases) {
        CTextTable table;
        table.Parse(c.text, "test");
        EXPECT_EQ(table.RowCount(), c.rowCount) << c.name;
        // The named rows, every row of a small table and the rows around its end.
        std::set<std::uint32_t> probes{1000, 4294967294, 4294967295};
        for (std::uint32_t row = 0; row < 10; ++row) probes.insert(row);
        for (const auto& [row, text] : c.rows) probes.insert({row - 1, row, row + 1});
        for (std::uint32_t row : probes) {
            auto expected = c.rows.find(row);
            // Every probed row that is not listed must read as empty text.
            EXPECT_EQ(table.GetText(row), expected == c.rows.end() ? "" : expected->second)
                << c.name << ", row " << row;
        }
    }
}

TEST(CTextTable, ConvertsTheGameCodePage) {
    CTextTable table;
    // Parse converts the text from the game's code page to UTF-8.
    table.Parse("1 = \"\xC7\xD1\xBA\xB9\"\n2 = \"ab\xFF\xC7\xD1\"\n", "test");
    EXPECT_EQ(table.GetText(1), "\xED\x95\x9C\xEB\xB3\xB5");
    // A byte that is no character is kept, the rest converted.
    EXPECT_EQ(table.GetText(2), CodePage::ToUtf8KeepingBytes("ab\xFF\xC7\xD1"));
    // Converting back to the game code page must restore the original bytes, including the byte
    // that was kept unconverted.
    EXPECT_EQ(CodePage::ToGame(table.GetText(2)), "ab\xFF\xC7\xD1");
}

TEST(CTextTable, SetTextAndClearRowStayInsideTheTable) {
    CTextTable table;
    table.Parse("2 = \"two\"\n", "test");
    // Parsing row 2 gives the table three rows. Rows 0 to 2 can be set, but row 3 lies outside the
    // table and SetText refuses it.
    EXPECT_TRUE(table.SetText(1, "one"));
    EXPECT_EQ(table.GetText(1), "one");
    EXPECT_FALSE(table.SetText(3, "three"));
    table.ClearRow(2);
    EXPECT_EQ(table.GetText(2), "");
    // FreeRows drops every row, so the count returns to 0.
    table.FreeRows();
    EXPECT_EQ(table.RowCount(), 0u);
}

TEST(CTextTables, LoadsTheGeneratedTablesAndLabelsTheLogonForm) {
    GameInstallation installation;
    // Load is called without a path, so the working directory is switched to the installation for
    // the rest of the test.
    CurrentDir in(installation.Dir());
    CTextTables tables;
    ASSERT_TRUE(tables.Load());
    EXPECT_EQ(tables.Msg.GetText(0), "OK - Server info '%s' loaded.");
    EXPECT_EQ(tables.KorvixLog.GetText(100), "Logon");
    std::map<int, std::string> labels;
    // The callback receives each control ID with its label text. The labels are collected in a map
    // so they can be checked by ID.
    SetLogonFormTexts(tables.Resource, [&](int id, const std::string& text) { labels[id] = text; });
    EXPECT_EQ(labels[1161], "The Torvane Server Operator Tool");
    EXPECT_EQ(labels[1163], "Version 2004/9/10");

    CTextTable missing;
    // A missing file makes Load return false and leaves every row reading as empty text.
    EXPECT_FALSE(missing.Load("Data/Text_Nothing_Eng.txt"));
    EXPECT_EQ(missing.GetText(0), "");
}

TEST(CTokenizer, QuotedTextsAndTokensFollowEachOther) {
    CTokenizer tokens;
    // NextQuoted answers the quoted text and its length, where "" gives an empty text of length 0.
    // NextToken answers nullptr once the text is used up.
    ASSERT_TRUE(tokens.OpenText("word \"\" \"b\" c"));
    EXPECT_STREQ(tokens.NextToken(), "word");
    std::size_t length = 99;
    EXPECT_STREQ(tokens.NextQuoted(length), "");
    EXPECT_EQ(length, 0u);
    EXPECT_STREQ(tokens.NextQuoted(length), "b");
    EXPECT_EQ(length, 1u);
    EXPECT_STREQ(tokens.NextToken(), "c");
    EXPECT_EQ(tokens.NextToken(), nullptr);
}

TEST(CTokenizer, TrailingSeparatorsGiveOneEmptyToken) {
    CTokenizer tokens;
    // The trailing "\r\n" yields one empty token before nullptr. Empty text cannot be opened at
    // all.
    ASSERT_TRUE(tokens.OpenText("a b\r\n"));
    EXPECT_STREQ(tokens.NextToken(), "a");
    EXPECT_STREQ(tokens.NextToken(), "b");
    EXPECT_STREQ(tokens.NextToken(), "");
    EXPECT_EQ(tokens.NextToken(), nullptr);
    EXPECT_FALSE(CTokenizer().OpenText(""));
}

TEST(CTokenizer, SkipLineKeywordsAndRewind) {
    CTokenizer tokens;
    // Keywords are matched without regard to case, so "ALPHA" gets index 0. A token that is no
    // keyword gets -1.
    tokens.SetKeywords({"alpha", "=", "\xB0\xA1"});
    ASSERT_TRUE(tokens.OpenText("ALPHA rest of line\n= \xB0\xA1 \xB0\xC1\n"));
    int index = -2;
    EXPECT_STREQ(tokens.NextKeyword(index), "ALPHA");
    EXPECT_EQ(index, 0);
    // SkipLine leaves the rest of the line as the current token.
    EXPECT_TRUE(tokens.SkipLine());
    EXPECT_STREQ(tokens.CurrentToken(), "rest of line");
    tokens.NextKeyword(index);
    EXPECT_EQ(index, 1);
    // Mark records the position before the two-byte keyword. RestartAt(nullptr) returns there, and
    // Rewind goes back to the start of the text.
    tokens.Mark();
    tokens.NextKeyword(index);
    EXPECT_EQ(index, 2);
    tokens.NextKeyword(index);
    EXPECT_EQ(index, -1);
    ASSERT_TRUE(tokens.RestartAt(nullptr));
    EXPECT_STREQ(tokens.NextToken(), "=");
    ASSERT_TRUE(tokens.Rewind());
    EXPECT_STREQ(tokens.NextToken(), "ALPHA");
}

}  // namespace
