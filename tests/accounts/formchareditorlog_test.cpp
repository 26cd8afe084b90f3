// The game-log page: the description decoder by type, the search condition, and searches,
// row texts and saving on the sandbox's game log.
#include <fstream>
#include <sstream>

#include "shell/kit/formatgamelogrow.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formhelpers.h"
#include "tests/accounts/chareditorfixture.h"
#include "tests/foundation/dbtest.h"

namespace {

using Log = CFormCharEditorLog;

// A row whose fields all hold different values, so each expected text shows which field went to
// which conversion.
GameLogRow Row(int type) {
    GameLogRow row;
    row.type = type;
    row.charNo = 7;
    row.mapName = "Rou";
    row.x = 11;
    row.y = 12;
    row.targetCharNo = 21;
    row.targetId = 22;
    row.itemKey = 5000000001;
    row.int1 = 1;
    row.int2 = 2;
    row.int3 = 0;
    row.bigInt1 = 5000000009;
    return row;
}

// Builds a one-entry table keyed 1000 + type, the same keying the sandbox test uses, and formats
// the row through it.
std::string Describe(int type, const std::string& format, const GameLogRow& row) {
    CTextTable table;
    table.Parse(std::to_string(1000 + type) + " = \"" + format + "\"\n", "test");
    return FormatGameLogRow(table, row);
}

// Each type picks its own fields. Type 10 gives map, x, y and bigInt1. Type 280's last number, 8,
// is bigInt1 - itemKey (5000000009 - 5000000001). Type 66 shows Success for a nonzero int3, and
// type 602 gives AGREE for int1 1 and FORCE for int1 2. When a format does not fit the type's
// arguments, the text is the format, kept as written, followed by the arguments.
TEST(FormatGameLogRow, FillsEachTypesArgumentsInOrder) {
    auto with = [](int type, auto change) {
        GameLogRow row = Row(type);
        change(row);
        return row;
    };
    // Parts of a packed date-time: 7 in bits 0-7, 3 in 8-12, 9 in 13-18, 20 in 19-24, 33 above.
    const std::int32_t packed = 7 | 3 << 8 | 9 << 13 | 20 << 19 | 33 << 25;
    // The place texts of storage slots 1 and 2, which type 76 shows.
    const std::string slot1 = GetStoragePosText(1, 0), slot2 = GetStoragePosText(2, 0);
    struct Case {
        const char* name;
        GameLogRow row;
        std::string format, text;
    } cases[] = {
        {"no arguments", Row(17), "Revived.", "Revived."},
        {"place and 64-bit money", Row(10), "%s (%d, %d) %I64d", "Rou (11, 12) 5000000009"},
        {"place, target, id", Row(20), "%s %d %d %d %d %d", "Rou 11 12 21 22 1"},
        {"unknown killer", Row(25), "%s %d %d %d %d", "? 0 0 1 2"},
        {"mob of the low 16 bits", with(42, [](GameLogRow& r) { r.int1 = 0x10005; }), "%s %d %d %s",
         "Rou 11 12 " + GetMobText(5)},
        {"skill of the low 16 bits", with(52, [](GameLogRow& r) { r.int1 = 0x20003; }),
         "%s %d %d %s %d %d", "Rou 11 12 " + GetSkillText(3) + " 2 0"},
        {"packed date parts", with(57, [&](GameLogRow& r) { r.int3 = packed; }),
         "%d %d %d-%d-%d %d:%d %I64d %d", "22 1 7-3-9 20:33 5000000001 2"},
        {"success", with(66, [](GameLogRow& r) { r.int3 = 4; }), "%s %d %d %d %d %s",
         "Rou 11 12 1 2 Success"},
        {"failure", Row(66), "%s %d %d %d %d %s", "Rou 11 12 1 2 Failed"},
        {"item name", Row(69), "%I64d %s %d",
         "5000000001 " + std::string(GetItemNameText(22)) + " 1"},
        {"two storage places", Row(76), "%I64d %s %s", "5000000001 " + slot1 + " " + slot2},
        {"guild and character", Row(140), "%d %d %d %I64d", "22 7 1 5000000009"},
        {"money difference", Row(280), "%d %I64d %I64d %I64d", "1 5000000001 5000000009 8"},
        {"agreed divorce", with(602, [](GameLogRow& r) { r.int1 = 1; }), "%s %d %d", "AGREE 7 21"},
        {"forced divorce", with(602, [](GameLogRow& r) { r.int1 = 2; }), "%s %d %d", "FORCE 7 21"},
        {"empty description row", Row(26), "", ""},
        {"a row with too few conversions is not used as a format", Row(26), "%s %s",
         "%s %s Rou 11 12"},
        {"a text conversion for a number is refused", Row(56), "%s %d %d %s",
         "%s %d %d %s Rou 11 12 1"},
        {"a number conversion for a text is refused", Row(26), "%d %d %d", "%d %d %d Rou 11 12"},
    };
    // The row's type selects both the table key and the argument order.
    for (const Case& c : cases) EXPECT_EQ(Describe(c.row.type, c.format, c.row), c.text) << c.name;
}

// With an empty table, some types give UNDONE, guild types give GUILD-UNDONE, and any other type,
// negatives included, is named with its number.
TEST(FormatGameLogRow, TypesWithoutADescriptionSayWhy) {
    const CTextTable none;
    for (auto [type, text] : {std::pair{320, "UNDONE"},
                              {110, "UNDONE"},
                              {500, "UNDONE"},
                              {143, "GUILD-UNDONE"},
                              {163, "GUILD-UNDONE"},
                              {99, "UNKNOWNED LOG TYPE=99"},
                              {-4, "UNKNOWNED LOG TYPE=-4"}})
        EXPECT_EQ(FormatGameLogRow(none, Row(type)), text) << type;
}

// allDates 1 drops the dates even when they are invalid. The end day is included by comparing with
// the next day: 2026-02-28 becomes < 2026-03-01. An invalid end date gives no condition at all.
// The second group counts only together with the first, and filter 9 adds nothing.
TEST(GameLogSearch, ConditionOfDatesAndTypes) {
    auto search = [](int all, ui::DateTime start, ui::DateTime end, int f1, int f2) {
        Log::Search s;
        s.allDates = all;
        s.start = start;
        s.end = end;
        s.filter1 = f1;
        s.filter2 = f2;
        return Log::SearchCondition(42, s);
    };
    const ui::DateTime feb{2026, 2, 20}, endFeb{2026, 2, 28}, bad{2026, 13, 1};
    const std::string join = "(nType>=10)AND(nType<=11)OR(nType=16)";
    const std::string item = "(nType>=69)AND(nType<=92)OR(nType=190)OR(nType=282)";
    EXPECT_EQ(search(1, bad, bad, 0, 0), "(nCharNo=42)") << "the dates are not used";
    EXPECT_EQ(search(0, feb, endFeb, 0, 0),
              "(nCharNo=42) AND (dDate>='2026-02-20') AND (dDate<'2026-03-01')");
    EXPECT_EQ(search(0, feb, bad, 0, 0), std::nullopt);
    EXPECT_EQ(search(1, feb, feb, 0, 2), "(nCharNo=42)") << "the second group needs the first";
    EXPECT_EQ(search(1, feb, feb, 1, 0), "(nCharNo=42)AND(" + join + ")");
    EXPECT_EQ(search(1, feb, feb, 1, 2), "(nCharNo=42)AND((" + join + ")OR(" + item + "))");
    EXPECT_EQ(search(1, feb, feb, 9, 2), "(nCharNo=42)") << "Etc limits nothing";
    // A single group gives its own AND clause. Group 0 gives an empty string.
    EXPECT_EQ(Log::BuildTypeFilter(7), "AND((nType BETWEEN 55 AND 56))");
    EXPECT_EQ(Log::BuildTypeFilter(8), "AND((nType BETWEEN 600 AND 608))");
    EXPECT_EQ(Log::BuildTypeFilter(0), "");
}

// Fixture with the page, an open game-log connection and a new character whose log rows the tests
// insert.
class CharEditorLog : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        log = &form->Sheet().log;
        DbTest::Open(gameLog, "kvx_gamelog1");
        charNo = GameDbTest::NewCharacter(world, "lg");
    }
    // Other tests count the sandbox's log rows: this test's rows go again.
    void TearDown() override {
        EXPECT_TRUE(gameLog.Execute("DELETE FROM tGameLog WHERE nCharNo = %u", charNo));
        gameLog.CloseCursor();
        CharEditorFixture::TearDown();
    }
    // x, y and int1 match the values in Description's row, so the expected description texts are
    // equal.
    void Add(const char* date, int type, const char* map = "Rou") {
        ASSERT_TRUE(
            gameLog.Execute("INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nInt1) "
                            "VALUES ('%s', %u, %d, '%s', 10, 20, 3)",
                            date, charNo, type, map));
        gameLog.CloseCursor();
    }
    // Sets the check box, both dates and both combos, then clicks Search.
    void Search(int all, ui::DateTime start, ui::DateTime end, int filter1, int filter2) {
        log->Item(Log::IDC_ALL_DATES).SetCheck(all);
        log->DateTime(Log::IDC_START).SetTime(start);
        log->DateTime(Log::IDC_END).SetTime(end);
        log->Combo(Log::IDC_FILTER).Choose(filter1);
        log->Combo(Log::IDC_OR_FILTER).Choose(filter2);
        log->Item(Log::IDC_SEARCH).Click();
    }
    std::vector<std::vector<std::string>> Rows() const {
        return ui::TestDriver::Rows(log->List(Log::IDC_RESULTS));
    }
    // Formats, through the application's game-log table, the same values that Add writes.
    std::string Description(int type) const {
        GameLogRow row;
        row.type = type;
        row.mapName = "Rou";
        row.x = 10;
        row.y = 20;
        row.int1 = 3;
        return FormatGameLogRow(theApp.m_TextTables.GameLog, row);
    }

    CDBObject gameLog;
    Log* log = nullptr;
    std::uint32_t charNo = 0;
};

// From 3-2 to 3-4, the row at 3-4 23:59:59 is found. The rows at 3-1 23:59:59 and 3-5 00:00:00 are
// not. The last line reports the count of 3.
TEST_F(CharEditorLog, SearchesTheWholeEndDayAndJoinsTheTypeGroupsWithOr) {
    Add("2001-03-01 23:59:59", 26);
    Add("2001-03-02 00:00:00", 11);
    Add("2001-03-04 23:59:59", 26);
    Add("2001-03-05 00:00:00", 26);
    Add("2001-03-03 08:00:00", 56);
    LoadCharNo(charNo);
    Search(0, {2001, 3, 2}, {2001, 3, 4}, 0, 0);
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                          {"1", "2001-03-02 00:00:00", "Leave zone", Description(11)},
                          {"2", "2001-03-04 23:59:59", "Move", Description(26)},
                          {"3", "2001-03-03 08:00:00", "Level up", Description(56)}}));
    EXPECT_EQ(Lines().back(), FormatRow(Msg(14), {3LL}));
    EXPECT_EQ(Description(26), "Rou (10, 20)");

    // Over every date, the two groups together match only this character's type-11 row.
    Search(1, {2001, 3, 2}, {2001, 3, 4}, 5, 1);  // Move or Join, every date
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0][2], "Leave zone");

    LoadCharNo(charNo);
    EXPECT_TRUE(Rows().empty()) << "a load empties the results";
}

// Type 99 has no name and shows as "(099)". A click shows the row's date and description joined by
// ", ", and End moves to the last row.
TEST_F(CharEditorLog, ShowsAClickedRowAndSavesTheListQuoted) {
    Add("2001-03-02 10:00:00", 26);
    Add("2001-03-02 11:00:00", 99);
    LoadCharNo(charNo);
    Search(1, {2001, 3, 2}, {2001, 3, 2}, 0, 0);
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1][2], "(099)");
    EXPECT_EQ(Rows()[1][3], "UNKNOWNED LOG TYPE=99");
    log->List(Log::IDC_RESULTS).ClickCell(0, 3);
    EXPECT_EQ(log->GetItemText(Log::IDC_ROW_TEXT), "2001-03-02 10:00:00, Rou (10, 20)");
    log->List(Log::IDC_RESULTS).PressKey(ui::Key::End);
    EXPECT_EQ(log->GetItemText(Log::IDC_ROW_TEXT), "2001-03-02 11:00:00, UNKNOWNED LOG TYPE=99");

    // After two saves the file holds the two lines once, with CRLF ends. Only the description that
    // contains commas is quoted.
    for (int twice = 0; twice < 2; ++twice) log->Item(Log::IDC_SAVE).Click();
    EXPECT_EQ(Lines().back(), "SUCCESS - Write to File, char_log.csv");
    std::ifstream file("char_log.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(),
              "1, 2001-03-02 10:00:00, Move, \"Rou (10, 20)\"\r\n"
              "2, 2001-03-02 11:00:00, (099), UNKNOWNED LOG TYPE=99\r\n");
}

// A description that does not fit its type keeps its format text, so any '%' left in the result
// marks a sandbox row whose conversions do not fit its type's arguments.
TEST_F(CharEditorLog, EverySandboxDescriptionFitsItsTypesArguments) {
    const CTextTable& texts = theApp.m_TextTables.GameLog;
    int described = 0;
    for (int type = 0; type < 1000; ++type) {
        if (texts.GetText(static_cast<std::uint32_t>(type) + 1000).empty()) continue;
        ++described;
        EXPECT_EQ(FormatGameLogRow(texts, Row(type)).find('%'), std::string::npos) << type;
    }
    EXPECT_GT(described, 100);
}

}  // namespace
