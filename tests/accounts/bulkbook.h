// Bulk creation workbooks for the tests: sheet-1 rows written as workbook cells by the
// spreadsheet library of another language, and read back as the page reads them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/chareditor/bulkworkbookscan.h"
#include "shell/kit/myexcel.h"
#include "tests/support/workbookfile.h"

using BulkCells = std::vector<std::vector<std::string>>;

// The description makeworkbook.py reads: the rows on sheet 1 (cells that look like numbers as
// numbers, the others as texts), then an experience table on sheet 2 where level n has n * 100.
inline std::string BulkBookDescription(const BulkCells& rows) {
    std::string description = "sheet Rows\n";
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& cell = rows[r][c];
            if (cell.empty()) continue;
            const bool number = cell.find_first_not_of("-0123456789.") == std::string::npos;
            description += std::to_string(r + 1) + " " + std::to_string(c + 1) +
                           (number ? " number " : " text ") + cell + "\n";
        }
    description += "sheet Exp\n";
    for (int level = 1; level <= 150; ++level)
        description += std::to_string(level) + " 2 number " + std::to_string(level * 100) + "\n";
    return description;
}

// Writes the workbook name in the current directory and reads it into book.
inline void ReadBulkBook(const std::string& name, const BulkCells& rows, BulkWorkbook& book,
                         MsgList& messages) {
    const std::string path = MakeWorkbook(name, BulkBookDescription(rows)).string();
    CMyExcel excel;
    ASSERT_EQ(excel.Open(path), 1);
    const auto cell = [&excel](int row, int column) {
        return platform::CellText(excel.GetCell(row, column));
    };
    BulkWorkbookScan scan(path, book, messages);
    ASSERT_EQ(excel.SelectSheet(2), 1);
    scan.ReadLevelExp(cell);
    ASSERT_EQ(excel.SelectSheet(1), 1);
    int lastRow = 0, lastColumn = 0;
    excel.GetUsedRange(&lastRow, &lastColumn);
    scan.ReadKeywordRows(cell, lastRow, lastColumn);
}
