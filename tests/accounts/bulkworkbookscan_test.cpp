// The bulk creation workbook scan: keyword rules, capacities, the experience table, and the
// cells it refuses with their lines.
#include "accounts/chareditor/bulkworkbookscan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/msglist.h"

namespace {

using Grid = std::vector<std::vector<std::string>>;

class BulkScan : public ::testing::Test {
protected:
    // Scans the grid as sheet 1 with the given used range (by default the grid's own).
    void Scan(const Grid& grid, int lastRow = 0, int lastColumn = 0) {
        // The widest row gives the default last used column.
        std::size_t columns = 0;
        for (const auto& row : grid) columns = std::max(columns, row.size());
        // Rows and columns are 1-based. A row past the grid's end, or a column past a short row's
        // end, reads as an empty text, the way an empty cell of a sheet reads. For example, with
        // {{"eof"}}, cell(1, 2) gives "".
        const BulkWorkbookScan::CellText cell = [&grid](int row, int column) -> std::string {
            if (static_cast<std::size_t>(row) > grid.size()) return {};
            const auto& cells = grid[static_cast<std::size_t>(row - 1)];
            return static_cast<std::size_t>(column) <= cells.size()
                       ? cells[static_cast<std::size_t>(column - 1)]
                       : std::string();
        };
        // The name given here is the one the scan's lines print, as in "SUCCESS - book.xls Data
        // Read".
        BulkWorkbookScan scan("book.xls", book, *lines);
        // A zero range argument means the grid's own size is used.
        scan.ReadKeywordRows(cell, lastRow ? lastRow : static_cast<int>(grid.size()),
                             lastColumn ? lastColumn : static_cast<int>(columns));
    }
    std::vector<std::string> Lines() const { return lines->Lines(); }
    // Starts the next scan afresh.
    void Reset() {
        book = {};
        // Emplacing the optional builds a fresh line store in place, so no line from the previous
        // scan carries over.
        lines.emplace();
    }

    BulkWorkbook book;
    std::optional<MsgLineStore> lines{std::in_place};
};

// kTotal allows 5 of each kind of row, so capacity never cuts off the shorter test grids.
const std::vector<std::string> kTotal = {"total", "5", "5", "5", "5"};
const std::vector<std::string> kEof = {"eof"};

// Columns 6, 12, 13 and 15 (level, experience, money, map) come from the arguments, and column 5
// takes the name. The position is always 100, 200.
std::vector<std::string> CharRow(std::string level, std::string exp, std::string money,
                                 std::string map = "", std::string name = "Knight01") {
    return {"char", "acc01", "0", "1",   name, level, "1",   "1",  "0",
            "0",    "0",     exp, money, "0",  map,   "100", "200"};
}

TEST_F(BulkScan, ReadsEveryKindOfRowWhereverItsKeywordStands) {
    // The table is indexed by level minus one, so index 9 is level 10. The first character's
    // experience "0" then takes 4242.
    book.levelExp[9] = 4242;
    // The grid has a comment row, a row whose keyword follows an empty cell and a "-", an item, a
    // modify, a server and an accauto row, and an acc row after eof. The last one is never read.
    Scan({{";", "a comment"},
          kTotal,
          {"", "-", "acc", "tester01", "pw", "Tester One", "3"},
          CharRow("10", "0", "5000000000"),
          CharRow("2", "77", "1", "Eld", "Knight02"),
          {"item", "8", "5"},
          {"modify", "Old", "New", "10", "-1", "9", "2"},
          {"server", "7"},
          {"accauto"},
          kEof,
          {"acc", "never", "read", "x", "0"}});
    ASSERT_EQ(book.accounts.size(), 1u);
    EXPECT_EQ(book.accounts[0].id, "tester01");
    EXPECT_EQ(book.accounts[0].name, "Tester One");
    EXPECT_EQ(book.accounts[0].authority, 3);
    ASSERT_EQ(book.characters.size(), 2u);
    const BulkCharacterRow& first = book.characters[0];
    EXPECT_EQ(first.experience, 4242);   // from the table
    EXPECT_EQ(first.money, 5000000000);  // whole, not cut to 32 bits
    // An empty map cell gives Rou at 5943, 9775 instead of the row's own position 100, 200.
    EXPECT_EQ(first.map, "Rou");
    EXPECT_EQ(first.x, 5943u);
    EXPECT_EQ(first.y, 9775u);
    EXPECT_EQ(book.characters[1].experience, 77);
    EXPECT_EQ(book.characters[1].map, "Eld");
    EXPECT_EQ(book.characters[1].x, 100u);
    ASSERT_EQ(book.items.size(), 1u);
    EXPECT_EQ(book.items[0].second, 5);
    ASSERT_EQ(book.modifies.size(), 1u);
    EXPECT_EQ(book.modifies[0].experience, 4242);
    EXPECT_EQ(book.modifies[0].money, 9);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SUCCESS - book.xls Data Read"});
}

TEST_F(BulkScan, CommentKeepsTheColumnAndTheLastUsedColumnIsNeverReached) {
    // Row 3 continues at column 3, so its "acc" at column 1 is never looked at.
    Scan({{"total", "1", "0", "0", "0"},
          {"", "", ";"},
          {"acc", "x", "y", "z", "0"},
          kEof});
    EXPECT_TRUE(book.accounts.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"FAIL - book.xls Data Read Error"});

    // Behind two empty cells the next column is the last used one: the row ends there, and
    // the scan runs past the last row without a line.
    Reset();
    // With the used range of 1 row and 3 columns, the "eof" in column 3 is never read as a
    // keyword.
    Scan({{"", "", "eof"}}, 1, 3);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(BulkScan, EndsAtCapacityUnknownKeywordOrLastRow) {
    // Without a total row every capacity is zero, so the very first acc row is already too many.
    Scan({{"acc", "a", "b", "c", "0"}});
    EXPECT_EQ(Lines(), std::vector<std::string>{"ERROR - Too Many Account Data."});

    Reset();
    Scan({{"total", "1", "0", "0", "0"}, {"acc", "a", "b", "c", "0"}, {"acc", "d", "e", "f", "0"}});
    EXPECT_EQ(book.accounts.size(), 1u);
    EXPECT_EQ(Lines(), std::vector<std::string>{"ERROR - Too Many Account Data."});

    Reset();
    // Keywords are matched case-sensitively. "Acc" is unknown and ends the scan with a read error,
    // so the valid acc row after it is never read.
    Scan({{"total", "1", "0", "0", "0"}, {"Acc", "a"}, {"acc", "d", "e", "f", "0"}});
    EXPECT_TRUE(book.accounts.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"FAIL - book.xls Data Read Error"});

    Reset();
    // A grid without an eof row stops at the last used row and adds no line, not even the success
    // line.
    Scan({{"total", "1", "0", "0", "0"}, {"acc", "a", "b", "c", "0"}});
    EXPECT_EQ(book.accounts.size(), 1u);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(BulkScan, ASecondTotalRowKeepsTheFirstOnesCountsAndRows) {
    // The second total row only adds its line. The capacity stays at the first row's 2, so both
    // acc rows are kept.
    Scan({{"total", "2", "0", "0", "0"},
          {"acc", "a", "b", "c", "0"},
          {"total", "1", "0", "0", "0"},
          {"acc", "d", "e", "f", "0"},
          kEof});
    EXPECT_EQ(book.accounts.size(), 2u);
    EXPECT_EQ(book.capacities.accounts, 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "FAIL - Row 3: a second 'total' row is ignored; the counts of the first "
                           "one stay.",
                           "SUCCESS - book.xls Data Read"}));
}

TEST_F(BulkScan, EveryRefusedCellHasItsLineAndLeavesItsRowOut) {
    struct Case {
        std::vector<std::string> row;
        std::string line;
    };
    // 19 bytes is one more than the 18 allowed for an account ID.
    const std::string longest19(19, 'i');
    const Case cases[] = {
        {{"acc", longest19, "pw", "n", "0"},
         "FAIL - Row 2 Column 2 (AccID): '" + longest19 +
             "' is longer than 18 bytes; the acc row is left out."},
        {{"acc", "id", std::string(17, 'p'), "n", "0"},
         "FAIL - Row 2 Column 3 (AccPW): '" + std::string(17, 'p') +
             "' is longer than 16 bytes; the acc row is left out."},
        {{"acc", "id", "pw", std::string(21, 'n'), "0"},
         "FAIL - Row 2 Column 4 (Name): '" + std::string(21, 'n') +
             "' is longer than 20 bytes; the acc row is left out."},
        {{"acc", "id", "pw", "n", "256"},
         "FAIL - Row 2 Column 5 (AuthID): '256' is outside 0 to 255; the acc row is left out."},
        {CharRow("0", "0", "0"),
         "FAIL - Row 2 Column 6 (Level): '0' is outside 1 to 150; the char row is left out."},
        {CharRow("151", "0", "0"),
         "FAIL - Row 2 Column 6 (Level): '151' is outside 1 to 150; the char row is left out."},
        {CharRow("1.5", "0", "0"),
         "FAIL - Row 2 Column 6 (Level): '1.5' is not a whole number; the char row is left out."},
        {CharRow("1", "0", "-1"),
         "FAIL - Row 2 Column 13 (Money): '-1' is outside 0 to 9223372036854775807; the char row "
         "is left out."},
        {CharRow("1", "0", "1E+20"),
         "FAIL - Row 2 Column 13 (Money): '1E+20' is not a whole number; the char row is left "
         "out."},
        {CharRow("1", "0", "99999999999999999999"),
         "FAIL - Row 2 Column 13 (Money): '99999999999999999999' is outside 0 to "
         "9223372036854775807; the char row is left out."},
        {CharRow("1", "0", "0", std::string(16, 'm')),
         "FAIL - Row 2 Column 15 (Map): '" + std::string(16, 'm') +
             "' is longer than 15 bytes; the char row is left out."},
        {CharRow("1", "0", "0", "", std::string(21, 'c')),
         "FAIL - Row 2 Column 5 (ChrID): '" + std::string(21, 'c') +
             "' is longer than 20 bytes; the char row is left out."},
        {{"char", "a", "0", "0", "n", "1", "29"},
         "FAIL - Row 2 Column 7 (class): '29' is outside 0 to 28; the char row is left out."},
        {{"modify", std::string(41, 'o'), "new", "1", "0", "0", "0"},
         "FAIL - Row 2 Column 2 (OldID): '" + std::string(41, 'o') +
             "' is longer than 40 bytes; the modify row is left out."},
        {{"modify", "old", "new", "200", "0", "0", "0"},
         "FAIL - Row 2 Column 4 (Level): '200' is outside 1 to 150; the modify row is left out."},
        {{"item", "2x", "1"},
         "FAIL - Row 2 Column 2 (Item): '2x' is not a whole number; the item row is left out."},
    };
    // Each case is scanned alone between kTotal and kEof. A refused row leaves the book empty,
    // while the scan still ends with its success line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Reset();
        Scan({kTotal, c.row, kEof});
        EXPECT_TRUE(book.accounts.empty() && book.characters.empty() && book.items.empty() &&
                    book.modifies.empty());
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.line, "SUCCESS - book.xls Data Read"}));
    }
}

TEST_F(BulkScan, CellsWithoutDigitsReadAsZero) {
    // Index 0 is level 1's entry.
    book.levelExp[0] = 55;
    // "x", "-", "abc" and " +" contain no digits and so read as 0. An experience of 0 then takes
    // level 1's entry of the table.
    Scan({kTotal, {"item", "x", "-"}, CharRow("1", "abc", " +"), kEof});
    ASSERT_EQ(book.items.size(), 1u);
    EXPECT_EQ(book.items[0].first, 0);
    EXPECT_EQ(book.items[0].second, 0);
    ASSERT_EQ(book.characters.size(), 1u);
    EXPECT_EQ(book.characters[0].experience, 55);  // 0 takes the level's entry
    EXPECT_EQ(book.characters[0].money, 0);
}

TEST_F(BulkScan, TwoBadCellsOfOneRowGiveTwoLines) {
    // The first row gives two lines, one for level 0 and one for experience 1.5, and is left out.
    // With the success line that makes 3 lines, and only the second row is kept.
    Scan({kTotal, CharRow("0", "1.5", "0"), CharRow("3", "0", "0"), kEof});
    EXPECT_EQ(book.characters.size(), 1u);
    EXPECT_EQ(Lines().size(), 3u);
}

}  // namespace
