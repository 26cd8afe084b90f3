// The bulk creation page's workbook: one .xls file opened read-only, read sheet by sheet and
// cell by cell.
#pragma once

#include <string>

#include "platform/workbook/workbookreader.h"

class CMyExcel {
public:
    using Cell = platform::WorkbookReader::Cell;

    CMyExcel() = default;
    ~CMyExcel() { Close(); }
    CMyExcel(const CMyExcel&) = delete;
    CMyExcel& operator=(const CMyExcel&) = delete;

    // Closes the open workbook first. 1 open; 0 when the file cannot be read as a workbook
    // (the reason goes to the debug log).
    int Open(const std::string& path);
    // Sheet number from 1. 1 selected; 0, with no sheet selected, when the workbook has fewer.
    int SelectSheet(int number);
    // Row and column of the selected sheet's last used cell; 0 and 0 without a selected sheet.
    void GetUsedRange(int* lastRow, int* lastColumn);
    // The cell's value (row and column from 1); empty cells are empty.
    Cell GetCell(int row, int column);
    // Does nothing when no workbook is open.
    void Close() { m_reader.Close(); }

protected:
    platform::WorkbookReader& Reader() { return m_reader; }

private:
    platform::WorkbookReader m_reader;
};
