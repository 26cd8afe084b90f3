// The earlier edition's workbook helper on real .xls files: column names, the used-range
// cache, range values with writes kept in memory, merged cells, and the saved files read
// back (an .xlsx unzipped and its sheet XML read, a CSV file as text).
#include "earlier/extras/myexcel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/foundation/dbtest.h"
#include "tests/support/filebytes.h"
#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"
#include "tests/support/workbookfile.h"

namespace {

namespace fs = std::filesystem;
using Earlier::CMyExcel;
using Cell = CMyExcel::Cell;
using Merged = CMyExcel::Merged;

// The first sheet's last used cell is D12; A1:B2 is merged.
constexpr const char* kBook = R"(sheet Data
1 1 merge 2 2 head
3 1 number 42
3 2 text 운영
12 4 text last
sheet Second
1 1 text other
)";

// A sheet whose used range, A1:IV5000, is larger than a range value may be.
constexpr const char* kWideBook = R"(sheet Wide
1 1 text first
5000 256 text far
)";

// One member of the .xlsx file, read with another language's zip library.
std::string ZipMember(const fs::path& zip, const std::string& member) {
    // The archive path and member name are passed as arguments to the sandbox's Python, whose
    // zipfile module writes the member's bytes to standard output.
    const std::string command = std::string(Sandbox::kPython) +
                                " -c 'import sys, zipfile; sys.stdout.buffer.write("
                                "zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' '" +
                                zip.string() + "' '" + member + "'";
    // A pipe that fails to open or a missing member leaves the text empty, and the callers' find
    // checks then fail with the empty text shown.
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reading continues until fread returns 0 at the end of the child's output.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Each test starts from kBook opened afresh; Open answers 1 on success.
class MyExcelTest : public testing::Test {
protected:
    void SetUp() override {
        m_book = MakeWorkbook("book.xls", kBook);
        ASSERT_EQ(m_excel.Open(m_book.string()), 1);
    }

    // Members are destroyed in reverse order, so the workbook helper goes before the scratch
    // folder.
    ScratchDir m_dir;
    fs::path m_book;
    CMyExcel m_excel;
};

// Columns count in base 26 with no zero digit: 27 = 1 × 26 + 1 is AA, and 703 = 26² + 26 + 1 is
// AAA.
TEST(MyExcelColumns, NumbersAndLettersConvertBothWays) {
    struct Case {
        int number;
        const char* letters;
    };
    const Case cases[] = {{1, "A"},     {26, "Z"},    {27, "AA"},  {52, "AZ"},
                          {53, "BA"},   {703, "AAA"}, {16384, "XFD"}, {INT_MAX, "FXSHRXW"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        EXPECT_EQ(CMyExcel::ColumnNumberToLetters(c.number), c.letters);
        EXPECT_EQ(CMyExcel::ColumnLettersToNumber(c.letters), c.number);
    }
    EXPECT_EQ(CMyExcel::ColumnNumberToLetters(0), "");
    EXPECT_EQ(CMyExcel::ColumnNumberToLetters(-5), "");
    // Lower case is accepted and reading stops at the first digit: a = 1, b = 2, so 1 × 26 + 2 =
    // 28. A leading digit gives 0.
    EXPECT_EQ(CMyExcel::ColumnLettersToNumber("ab12"), 28);
    EXPECT_EQ(CMyExcel::ColumnLettersToNumber("1A"), 0);
    EXPECT_EQ(CMyExcel::ColumnLettersToNumber(""), 0);
    // Past the int range the letters stop where the value still fitted.
    EXPECT_EQ(CMyExcel::ColumnLettersToNumber("FXSHRXX"), 82595524);
    // 321272406 is six Zs (26 + 26² + … + 26⁶); a seventh would pass INT_MAX.
    EXPECT_EQ(CMyExcel::ColumnLettersToNumber("ZZZZZZZZ"), 321272406);
}

TEST_F(MyExcelTest, TheCacheHoldsTheUsedRangeFromA1) {
    // Before LoadCache, GetCell reads the sheet including writes kept in memory.
    m_excel.SetRangeValue("E1", "E1", "beyond");
    EXPECT_EQ(m_excel.GetCell(1, 5), Cell{std::string("beyond")});
    ASSERT_EQ(m_excel.LoadCache(), 1);
    EXPECT_EQ(m_excel.GetCell(12, 4), Cell{std::string("last")});
    EXPECT_EQ(m_excel.GetCell(3, 1), Cell{42.0});
    // The cache's range comes from the file's used range, which the earlier write to E1 did not
    // widen.
    EXPECT_EQ(m_excel.GetCell(1, 5), Cell{}) << "E1 lies outside A1:D12";
    EXPECT_EQ(m_excel.GetCell(13, 1), Cell{});
    m_excel.SetRangeValue("A3", "A3", "new");
    EXPECT_EQ(m_excel.GetCell(3, 1), Cell{42.0}) << "the cache keeps what it read";
}

TEST_F(MyExcelTest, ACacheLargerThanTheLimitIsRefusedAndCellsComeFromTheSheet) {
    ASSERT_EQ(m_excel.Open(MakeWorkbook("wide.xls", kWideBook).string()), 1);
    EXPECT_EQ(m_excel.LoadCache(), 0);
    EXPECT_TRUE(
        DbTest::DebugLogHas("Workbook range A1:IV5000: 1280000 cells are more than 1048576"));
    EXPECT_EQ(m_excel.GetCell(5000, 256), Cell{std::string("far")});
    EXPECT_EQ(m_excel.GetCell(1, 1), Cell{std::string("first")});
}

TEST_F(MyExcelTest, RangesAnswerOneValueOrAnArrayWithTheWritesOverTheFile) {
    // The value is written to each of the four cells B3, B4, C3 and C4, replacing the file's text
    // at B3.
    EXPECT_EQ(m_excel.SetRangeValue("B3", "C4", "w"), 1);
    const auto one = m_excel.GetRangeValue("A3", "A3");
    EXPECT_EQ(std::get<Cell>(one), Cell{42.0});
    // The corners are put in order as A3:C4, giving 2 rows and 3 columns, and At counts from 1, so
    // At(1, 1) is A3.
    const auto range = m_excel.GetRangeValue("C4", "A3");  // either corner first
    const auto& array = std::get<CMyExcel::CellArray>(range);
    ASSERT_EQ(array.rows, 2);
    ASSERT_EQ(array.columns, 3);
    EXPECT_EQ(array.At(1, 1), Cell{42.0});
    EXPECT_EQ(array.At(1, 2), Cell{std::string("w")});
    EXPECT_EQ(array.At(2, 3), Cell{std::string("w")});
    EXPECT_EQ(array.At(2, 1), Cell{});
    // That range spans 16384 × 1048576 cells, and the refusal answers an empty Cell instead of an
    // array.
    EXPECT_EQ(std::get<Cell>(m_excel.GetRangeValue("A1", "XFD1048576")), Cell{})
        << "a range too large to build is refused";
    EXPECT_EQ(std::get<Cell>(m_excel.GetRangeValue("1A", "B2")), Cell{});
}

TEST_F(MyExcelTest, MergedCellsComeFromTheFilesRecords) {
    // A range exactly covering the merge gives kYes, a range partly covering it gives kMixed, and
    // one with no merged cell gives kNo.
    EXPECT_EQ(m_excel.GetRangeMergeCells("A1", "B2"), Merged::kYes);
    EXPECT_EQ(m_excel.GetRangeMergeCells("A1", "C2"), Merged::kMixed);
    EXPECT_EQ(m_excel.GetRangeMergeCells("C3", "D4"), Merged::kNo);
    EXPECT_EQ(m_excel.GetCellMergeCells(2, 2), Merged::kYes);
    EXPECT_EQ(m_excel.GetCellMergeCells(3, 1), Merged::kNo);
    ASSERT_EQ(m_excel.SelectSheet(2), 1);
    EXPECT_EQ(m_excel.GetCellMergeCells(1, 1), Merged::kNo);
    m_excel.CloseWithoutSaving();
    // With no workbook open, merge queries answer kUnknown.
    EXPECT_EQ(m_excel.GetCellMergeCells(1, 1), Merged::kUnknown);
}

TEST_F(MyExcelTest, AWorkbookSavedAsXlsxHoldsEverySheetWithItsWrites) {
    m_excel.SetRangeValue("F2", "F2", "written");
    m_excel.SaveWorkbookAsAndClose((m_dir.path() / "out.xlsx").string(), CMyExcel::kXlsxFormat);
    const fs::path out = m_dir.path() / "out.xlsx";
    const std::string workbook = ZipMember(out, "xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"Data\""), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("name=\"Second\""), std::string::npos) << workbook;
    const std::string sheet = ZipMember(out, "xl/worksheets/sheet1.xml");
    // The in-memory write to F2 widens the saved dimension from D12 to F12.
    EXPECT_NE(sheet.find("<dimension ref=\"A1:F12\"/>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"A3\"><v>42</v></c>"), std::string::npos) << sheet;
    const std::string strings = ZipMember(out, "xl/sharedStrings.xml");
    for (const char* text : {"head", "운영", "last", "written"})
        EXPECT_NE(strings.find(std::string(">") + text + "<"), std::string::npos) << text;
    // Texts on the second sheet are saved as shared-string cells too.
    EXPECT_NE(ZipMember(out, "xl/worksheets/sheet2.xml").find("<c r=\"A1\" t=\"s\">"),
              std::string::npos);
    EXPECT_EQ(m_excel.LoadCache(), 0) << "the workbook is closed";
}

TEST_F(MyExcelTest, TheActiveSheetSavedAsCsvGoesToTheDefaultFolder) {
    // The default folder is accepted before it exists; the save below needs it to exist by then.
    ASSERT_EQ(m_excel.SetDefaultFilePath((m_dir.path() / "saved").string()), 1);
    fs::create_directory(m_dir.path() / "saved");
    m_excel.SetRangeValue("B1", "B1", "a,b");
    // Switching away and back makes sheet 1 active again, and its write to B1 survives the switch.
    m_excel.SelectSheet(2);
    m_excel.SelectSheet(1);
    m_excel.SaveSheetAsAndClose("out.csv", CMyExcel::kCsvFormat);
    // Each row has four fields because the used range ends in column D. The field a,b is quoted
    // for its comma, and lines end in CRLF.
    std::string expected = "head,\"a,b\",,\r\n,,,\r\n42,운영,,\r\n";
    // Rows 4 through 11 are empty: eight lines of three commas each.
    for (int row = 4; row < 12; ++row) expected += ",,,\r\n";
    expected += ",,,last\r\n";
    EXPECT_EQ(ReadBytes(m_dir.path() / "saved" / "out.csv"), expected);
}

TEST_F(MyExcelTest, AFormatThatCannotBeWrittenIsRefusedAndTheWorkbookStillCloses) {
    m_excel.SaveWorkbookAsAndClose("out.xls", 56);
    EXPECT_FALSE(fs::exists("out.xls"));
    EXPECT_TRUE(DbTest::DebugLogHas("file format 56 cannot be written here"));
    // LoadCache answering 0 shows the workbook closed even though the save was refused.
    EXPECT_EQ(m_excel.LoadCache(), 0);
}

// Writes at A1 and XFD1048576 widen a sheet to about 1.7e10 cells; the wide book's own used
// range is above the limit too.
TEST_F(MyExcelTest, ASaveLargerThanTheLimitWritesNoFileAndStillCloses) {
    struct Case {
        const char* file;
        const char* book;
        bool wholeWorkbook;
        int format;
    };
    const Case cases[] = {{"corners.xlsx", kBook, true, CMyExcel::kXlsxFormat},
                          {"corners.csv", kBook, false, CMyExcel::kCsvFormat},
                          {"wide.xlsx", kWideBook, true, CMyExcel::kXlsxFormat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each save closes the workbook, so every case opens a fresh copy.
        ASSERT_EQ(m_excel.Open(MakeWorkbook("save.xls", c.book).string()), 1);
        if (c.book == kBook) {
            m_excel.SetRangeValue("A1", "A1", "first");
            m_excel.SetRangeValue("XFD1048576", "XFD1048576", "last");
        }
        const fs::path out = m_dir.path() / c.file;
        if (c.wholeWorkbook)
            m_excel.SaveWorkbookAsAndClose(out.string(), c.format);
        else
            m_excel.SaveSheetAsAndClose(out.string(), c.format);
        EXPECT_FALSE(fs::exists(out));
        // Only the log's prefix with the target path is checked; the reason after it differs
        // between cases.
        EXPECT_TRUE(DbTest::DebugLogHas("Workbook save as '" + out.string() + "': "));
        EXPECT_EQ(m_excel.GetCellMergeCells(1, 1), Merged::kUnknown) << "the workbook is closed";
    }
}

// Without an opened workbook, each call answers its empty value and writes no file.
TEST(MyExcelClosed, NothingHappensWithoutAWorkbook) {
    ScratchDir dir;
    CMyExcel excel;
    EXPECT_EQ(excel.LoadCache(), 0);
    excel.SaveSheetAsAndClose("a.csv", CMyExcel::kCsvFormat);
    excel.SaveWorkbookAsAndClose("b.xlsx", CMyExcel::kXlsxFormat);
    excel.CloseWithoutSaving();
    EXPECT_FALSE(fs::exists("a.csv"));
    EXPECT_FALSE(fs::exists("b.xlsx"));
    EXPECT_EQ(std::get<Cell>(excel.GetRangeValue("A1", "B2")), Cell{});
    EXPECT_EQ(excel.GetRangeMergeCells("A1", "B2"), Merged::kUnknown);
}

}  // namespace
