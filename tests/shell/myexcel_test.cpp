// The bulk creation page's workbook on .xls files written by another language's library.
#include "shell/kit/myexcel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratchdir.h"
#include "tests/support/workbookfile.h"

namespace {

using Cell = CMyExcel::Cell;

// Two sheets in the layout the bulk creation page reads: a header row, texts, numbers, dates
// and gaps.
constexpr const char* kAccounts = R"(sheet Accounts
1 1 text id
1 2 text level
1 3 text joined
2 1 text 기사단원
2 2 number 60
2 3 date 2024-02-29
3 1 text archer
3 3 datetime 2023-12-31 23:59:59
4 2 number 1.25
sheet Characters
1 1 text name
2 1 number 7
)";

// This workbook has one sheet only, so a second sheet cannot be selected in it.
constexpr const char* kSingle = R"(sheet Only
1 1 text single
)";

// Each test gets a fresh scratch directory and its own CMyExcel.
class MyExcel : public testing::Test {
protected:
    ScratchDir m_dir;
    CMyExcel m_excel;
};

TEST_F(MyExcel, ReadsTheCellsAndRangeOfEachSheet) {
    // MakeWorkbook writes the described sheets to a file and returns its path. Open returns 1 on
    // success and 0 on failure.
    ASSERT_EQ(m_excel.Open(MakeWorkbook("accounts.xls", kAccounts).string()), 1);
    struct Case {
        int sheet;
        int row;
        int column;
        // A text cell is expected as std::string, a number as double, and a gap as the empty
        // Cell{}.
        Cell value;
    };
    // Dates and date-times come back as text. (1,3,2) and (1,4,1) are gaps inside the used range,
    // and (2,2,2) lies past the range of sheet 2.
    const std::vector<Case> cases = {
        {1, 1, 1, std::string("id")},
        {1, 2, 1, std::string("기사단원")},
        {1, 2, 2, 60.0},
        {1, 2, 3, std::string("2024-02-29")},
        {1, 3, 3, std::string("2023-12-31 23:59:59")},
        {1, 3, 2, Cell{}},
        {1, 4, 1, Cell{}},
        {1, 4, 2, 1.25},
        {2, 1, 1, std::string("name")},
        {2, 2, 1, 7.0},
        {2, 2, 2, Cell{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sheet " << c.sheet << " row " << c.row << " column "
                                        << c.column);
        // GetCell reads the selected sheet, so each case selects its sheet first.
        ASSERT_EQ(m_excel.SelectSheet(c.sheet), 1);
        EXPECT_EQ(m_excel.GetCell(c.row, c.column), c.value);
    }
    // Each pair is a sheet's last used row and column: Accounts reaches row 4 and column 3, and
    // Characters reaches row 2 and column 1.
    const std::vector<std::pair<int, int>> ranges = {{4, 3}, {2, 1}};
    for (int sheet = 1; sheet <= 2; ++sheet) {
        ASSERT_EQ(m_excel.SelectSheet(sheet), 1);
        int lastRow = -1;
        int lastColumn = -1;
        m_excel.GetUsedRange(&lastRow, &lastColumn);
        EXPECT_EQ(std::make_pair(lastRow, lastColumn), ranges[sheet - 1]) << sheet;
    }
}

TEST_F(MyExcel, ASecondWorkbookReplacesTheFirstAndAMissingSheetSelectsNone) {
    ASSERT_EQ(m_excel.Open(MakeWorkbook("accounts.xls", kAccounts).string()), 1);
    ASSERT_EQ(m_excel.SelectSheet(2), 1);
    ASSERT_EQ(m_excel.Open(MakeWorkbook("single.xls", kSingle).string()), 1);
    // The new workbook has no sheet 2, so SelectSheet returns 0 and leaves no sheet selected. With
    // no sheet selected the range reads as 0,0 and every cell is empty.
    EXPECT_EQ(m_excel.SelectSheet(2), 0);
    int lastRow = -1;
    int lastColumn = -1;
    m_excel.GetUsedRange(&lastRow, &lastColumn);
    EXPECT_EQ(std::make_pair(lastRow, lastColumn), std::make_pair(0, 0));
    EXPECT_EQ(m_excel.GetCell(1, 1), Cell{});
    // Sheet 1 now means the new workbook's sheet, so the cell reads "single" and not "id" from the
    // first workbook.
    ASSERT_EQ(m_excel.SelectSheet(1), 1);
    EXPECT_EQ(m_excel.GetCell(1, 1), Cell{std::string("single")});
}

TEST_F(MyExcel, FilesThatAreNoWorkbooksDoNotOpen) {
    // Calling Close on an object that was never opened must not fail.
    CMyExcel neverOpened;
    neverOpened.Close();
    // A file that does not exist returns 0, and afterwards no sheet can be selected.
    EXPECT_EQ(m_excel.Open("missing.xls"), 0);
    EXPECT_EQ(m_excel.SelectSheet(1), 0);
    m_excel.Close();
}

}  // namespace
