/*
 * Adapts the workbook reader to the 1/0 results the bulk creation page expects, and logs reader
 * errors to the debug log.
 */
#include "shell/kit/myexcel.h"

#include "foundation/debuglog.h"

int CMyExcel::Open(const std::string& path) {
    if (m_reader.Open(path)) return 1;
    DebugMsg("ERROR - Workbook open: %s", m_reader.ErrorText().c_str());
    return 0;
}

int CMyExcel::SelectSheet(int number) { return m_reader.SelectSheet(number) ? 1 : 0; }

void CMyExcel::GetUsedRange(int* lastRow, int* lastColumn) {
    if (m_reader.GetUsedRange(lastRow, lastColumn)) return;
    DebugMsg("ERROR - Workbook used range: %s", m_reader.ErrorText().c_str());
    *lastRow = 0;
    *lastColumn = 0;
}

CMyExcel::Cell CMyExcel::GetCell(int row, int column) { return m_reader.GetCell(row, column); }
