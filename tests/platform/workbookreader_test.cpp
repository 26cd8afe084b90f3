/*
 * Tests WorkbookReader on .xls files that MakeWorkbook builds from a text layout: sheet lines,
 * each followed by "row column kind value" lines. A reader must be opened, and a sheet chosen with
 * SelectSheet (numbered from 1), before GetCell or GetUsedRange answer. GetCell returns a Cell,
 * which CellText turns into text. The tests cover every cell kind, used ranges, a refused sheet
 * number clearing the choice, reopening and closing, files that are not workbooks, and how
 * CellText writes numbers.
 */
#include "platform/workbook/workbookreader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/filebytes.h"
#include "tests/support/scratchdir.h"
#include "tests/support/workbookfile.h"

namespace fs = std::filesystem;
using platform::CellText;
using platform::WorkbookReader;
using Cell = WorkbookReader::Cell;

namespace {

// Four sheets: values of every kind, a long column, an empty sheet and one whose last used
// cell is a formatted cell without a value.
constexpr const char* kBook = R"(sheet Keywords
1 1 text name
1 2 text 운영자 캐릭터
2 1 number 42
2 2 number 1.5
2 3 number -7
3 1 date 2024-03-05
3 2 datetime 2024-03-05 15:04:05
4 4 number 123456789012
sheet Levels
1 2 number 100
150 2 number 9999999999
sheet Empty
sheet Formatted
2 2 text x
5 7 blank
)";

// A one-sheet book that the reopen test loads over kBook.
constexpr const char* kOtherBook = R"(sheet Only
1 1 text other
)";

class WorkbookReaderTest : public testing::Test {
protected:
    void SetUp() override { m_book = MakeWorkbook("book.xls", kBook); }

    ScratchDir m_dir;
    fs::path m_book;
    // One reader serves every case in a test, so each test also checks which state carries over
    // between calls.
    WorkbookReader m_reader;
};

TEST_F(WorkbookReaderTest, ReadsEveryKindOfCellOnEverySheet) {
    struct Case {
        int sheet;
        int row;
        int column;
        Cell value;
        std::string text;
    };
    // Numbers come back as doubles, while date and datetime cells come back as their text. Row or
    // column 0, cells outside the used range and the blank formatted cell of sheet 4 all give an
    // empty Cell.
    const std::vector<Case> cases = {
        {1, 1, 1, std::string("name"), "name"},
        {1, 1, 2, std::string("운영자 캐릭터"), "운영자 캐릭터"},
        {1, 2, 1, 42.0, "42"},
        {1, 2, 2, 1.5, "1.5"},
        {1, 2, 3, -7.0, "-7"},
        {1, 3, 1, std::string("2024-03-05"), "2024-03-05"},
        {1, 3, 2, std::string("2024-03-05 15:04:05"), "2024-03-05 15:04:05"},
        {1, 4, 4, 123456789012.0, "123456789012"},
        {1, 1, 3, Cell{}, ""},    // empty inside the used range
        {1, 5, 1, Cell{}, ""},    // below it
        {1, 1, 200, Cell{}, ""},  // right of it
        {1, 0, 1, Cell{}, ""},
        {1, 1, 0, Cell{}, ""},
        {2, 1, 2, 100.0, "100"},
        {2, 150, 2, 9999999999.0, "9999999999"},
        {2, 149, 2, Cell{}, ""},
        {3, 1, 1, Cell{}, ""},
        {4, 2, 2, std::string("x"), "x"},
        {4, 5, 7, Cell{}, ""},
    };
    ASSERT_TRUE(m_reader.Open(m_book.string())) << m_reader.ErrorText();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sheet " << c.sheet << " row " << c.row << " column "
                                        << c.column);
        ASSERT_TRUE(m_reader.SelectSheet(c.sheet));
        const Cell value = m_reader.GetCell(c.row, c.column);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(CellText(value), c.text);
    }
}

TEST_F(WorkbookReaderTest, TellsTheLastUsedCellOfEachSheet) {
    struct Case {
        int sheet;
        int lastRow;
        int lastColumn;
    };
    // The empty sheet reports row 1, column 1. The blank formatted cell at row 5, column 7 counts
    // toward sheet 4's range though it holds no value.
    const std::vector<Case> cases = {{1, 4, 4}, {2, 150, 2}, {3, 1, 1}, {4, 5, 7}};
    ASSERT_TRUE(m_reader.Open(m_book.string()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        ASSERT_TRUE(m_reader.SelectSheet(c.sheet));
        int lastRow = 0;
        int lastColumn = 0;
        ASSERT_TRUE(m_reader.GetUsedRange(&lastRow, &lastColumn));
        EXPECT_EQ(lastRow, c.lastRow);
        EXPECT_EQ(lastColumn, c.lastColumn);
    }
}

TEST_F(WorkbookReaderTest, AMissingSheetLeavesNoneSelected) {
    ASSERT_TRUE(m_reader.Open(m_book.string()));
    // 5 is one past the four sheets. Sheet 1 is chosen first each time, so the refusal must clear
    // a choice that was valid.
    for (int number : {5, 0, -1}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(m_reader.SelectSheet(1));
        EXPECT_FALSE(m_reader.SelectSheet(number));
        EXPECT_FALSE(m_reader.ErrorText().empty());
        int lastRow = 0;
        int lastColumn = 0;
        EXPECT_FALSE(m_reader.GetUsedRange(&lastRow, &lastColumn));
        EXPECT_EQ(m_reader.GetCell(1, 1), Cell{});
    }
}

TEST_F(WorkbookReaderTest, OpeningAnotherWorkbookClosesTheFirst) {
    const fs::path other = MakeWorkbook("other.xls", kOtherBook);
    ASSERT_TRUE(m_reader.Open(m_book.string()));
    ASSERT_TRUE(m_reader.SelectSheet(4));
    // Opening other.xls drops the sheet chosen in book.xls, so GetUsedRange fails until a sheet is
    // chosen again. Sheet 2 does not exist in the one-sheet book.
    ASSERT_TRUE(m_reader.Open(other.string()));
    int lastRow = 0;
    int lastColumn = 0;
    EXPECT_FALSE(m_reader.GetUsedRange(&lastRow, &lastColumn));
    EXPECT_FALSE(m_reader.SelectSheet(2));
    ASSERT_TRUE(m_reader.SelectSheet(1));
    EXPECT_EQ(m_reader.GetCell(1, 1), Cell{std::string("other")});
    m_reader.Close();
    // A second Close on a closed reader is expected to change nothing.
    m_reader.Close();
    EXPECT_FALSE(m_reader.IsOpen());
    EXPECT_FALSE(m_reader.SelectSheet(1));
}

TEST_F(WorkbookReaderTest, RefusesFilesThatAreNoWorkbooks) {
    const std::string whole = ReadBytes(m_book);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The last two cases cut a valid workbook, one to its first 512-byte sector and one to half
    // its size.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"text file", "name,level\nhero,10\n"},
        {"first sector only", whole.substr(0, 512)},
        {"half a workbook", whole.substr(0, whole.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("bad.xls", c.bytes);
        EXPECT_FALSE(m_reader.Open("bad.xls"));
        EXPECT_FALSE(m_reader.IsOpen());
        // Each refusal leaves the reader closed and names the file in ErrorText; a missing file is
        // named the same way.
        EXPECT_NE(m_reader.ErrorText().find("bad.xls"), std::string::npos) << m_reader.ErrorText();
    }
    EXPECT_FALSE(m_reader.Open("missing.xls"));
    EXPECT_NE(m_reader.ErrorText().find("missing.xls"), std::string::npos);
}

TEST(CellText, WritesNumbersTheWayATextReaderExpects) {
    struct Case {
        Cell cell;
        std::string text;
    };
    // At most 15 significant digits are written, so 0.1 + 0.2 shows as 0.3 and 1/3 as fifteen 3s.
    // Very large and very small values switch to exponent form with a two-digit exponent, while
    // 4294967296 (2 to the 32) stays whole. Text cells are kept as they are, leading zeros
    // included.
    const std::vector<Case> cases = {
        {0.0, "0"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {4294967296.0, "4294967296"},
        {std::string("0042"), "0042"},
        {Cell{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CellText(c.cell), c.text);
}

}  // namespace
