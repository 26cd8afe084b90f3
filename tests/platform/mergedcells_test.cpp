// The merged-cell scan of .xls workbooks written by another language's spreadsheet library,
// and what it says about files it cannot read.
#include "platform/workbook/mergedcells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/workbook/workbookreader.h"
#include "tests/support/filebytes.h"
#include "tests/support/scratchdir.h"
#include "tests/support/workbookfile.h"

namespace {

using platform::CellArea;

// Three sheets: two merged areas, none, one spanning a single row. Enough values follow for
// the workbook stream to need several sectors.
std::string Book() {
    std::string book = "sheet Merged\n1 1 merge 2 3 title\n5 2 merge 9 2 side\n";
    for (int row = 20; row < 400; ++row) book += std::to_string(row) + " 1 number 7\n";
    book += "sheet Plain\n1 1 text a\nsheet 한글\n3 4 merge 3 6 wide\n";
    return book;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class MergedCellsTest : public testing::Test {
protected:
    ScratchDir m_dir;
};

TEST_F(MergedCellsTest, FindsEachSheetsMergedAreas) {
    const auto path = MakeWorkbook("book.xls", Book());
    platform::MergedCells merged = platform::ScanMergedCells(Bytes(ReadBytes(path)));
    EXPECT_EQ(merged.error, "");
    // The file lists a sheet's areas in an order of its own.
    for (auto& areas : merged.sheets)
        std::sort(areas.begin(), areas.end(), [](const CellArea& a, const CellArea& b) {
            return a.firstRow < b.firstRow;
        });
    const std::vector<std::vector<CellArea>> expected = {
        {{1, 2, 1, 3}, {5, 9, 2, 2}}, {}, {{3, 3, 4, 6}}};
    EXPECT_EQ(merged.sheets, expected);

    platform::WorkbookReader reader;
    ASSERT_TRUE(reader.Open(path.string()));
    EXPECT_EQ(reader.SheetCount(), 3);
    EXPECT_EQ(reader.SheetName(3), "한글");
    EXPECT_EQ(reader.SheetName(4), "");
}

TEST_F(MergedCellsTest, AFileItCannotReadGivesAReasonAndNoAreas) {
    const std::string book = ReadBytes(MakeWorkbook("book.xls", Book()));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string wrongSectors = book;
    wrongSectors[0x1E] = 10;
    std::string noAllocationTable = book;
    std::fill_n(noAllocationTable.begin() + 0x2C, 4, '\0');
    const Case cases[] = {
        {"empty", "", "not a compound document"},
        {"not a document", std::string(600, 'x'), "not a compound document"},
        {"cut after the header", book.substr(0, 600), "past the end of the file"},
        {"cut in the middle", book.substr(0, book.size() / 2), "past the end of the file"},
        {"unknown sector size", wrongSectors, "unknown sector sizes"},
        {"no allocation table", noAllocationTable, "a chain links to sector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::MergedCells merged = platform::ScanMergedCells(Bytes(c.bytes));
        EXPECT_NE(merged.error.find(c.reason), std::string::npos) << merged.error;
        EXPECT_TRUE(merged.sheets.empty());
    }
}

}  // namespace
