/*
 * Wraps the FreeXL library as a read-only reader with one selected worksheet at a time. Open keeps
 * the library handle only for readable, unprotected workbooks. SelectSheet makes a sheet active
 * and caches its row and column counts, which GetUsedRange reports and GetCell uses as bounds.
 * Calls go Open, then SelectSheet, then GetUsedRange or GetCell; each failure goes through Fail,
 * which stores the text ErrorText returns. Close, also run by the destructor and by a new Open,
 * releases the handle and clears the selection.
 */
#include "platform/workbook/workbookreader.h"

#include <freexl.h>

#include <array>
#include <cstdio>

namespace platform {
namespace {

std::string OpenError(int code, const std::string& path) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND: return "'" + path + "' is missing or cannot be read";
        case FREEXL_INSUFFICIENT_MEMORY: return "out of memory reading '" + path + "'";
        default: return "'" + path + "' is not a readable workbook (error " + std::to_string(code) + ")";
    }
}

}  // namespace

WorkbookReader::~WorkbookReader() { Close(); }

bool WorkbookReader::Open(const std::string& path) {
    Close();
    const void* handle = nullptr;
    const int opened = freexl_open(path.c_str(), &handle);
    // If the info query fails, protection stays plain and the workbook is kept.
    unsigned protection = FREEXL_BIFF_PLAIN;
    if (opened == FREEXL_OK) freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection);
    if (opened != FREEXL_OK || protection != FREEXL_BIFF_PLAIN) {
        // The library wants its handle closed whatever the open answered.
        if (handle) freexl_close(handle);
        return Fail(opened != FREEXL_OK ? OpenError(opened, path)
                                        : "'" + path + "' is protected by a password");
    }
    m_handle = handle;
    // Only a successful open clears an earlier error.
    m_error.clear();
    return true;
}

bool WorkbookReader::SelectSheet(int number) {
    // Cleared first, so every failing path below leaves no sheet selected.
    m_sheetSelected = false;
    if (!m_handle) return Fail("no workbook is open");
    const int count = SheetCount();
    if (number < 1 || number > count)
        return Fail("the workbook has no sheet " + std::to_string(number) + " (it has " +
                    std::to_string(count) + ")");
    // FreeXL numbers sheets from 0.
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(number - 1)) !=
            FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns) != FREEXL_OK)
        return Fail("sheet " + std::to_string(number) + " cannot be read");
    m_sheetSelected = true;
    return true;
}

// Example: a sheet of 0 rows and 0 columns answers 1, 1; one of 12 rows and 5 columns answers 12,
// 5.
bool WorkbookReader::GetUsedRange(int* lastRow, int* lastColumn) {
    if (!m_sheetSelected) return Fail("no sheet is selected");
    *lastRow = m_rows == 0 ? 1 : static_cast<int>(m_rows);
    *lastColumn = m_columns == 0 ? 1 : static_cast<int>(m_columns);
    return true;
}

WorkbookReader::Cell WorkbookReader::GetCell(int row, int column) {
    if (!m_sheetSelected) {
        Fail("no sheet is selected");
        return {};
    }
    // Cells outside the cached dimensions answer empty without touching ErrorText; row 0 or row
    // m_rows + 1 is such a cell.
    if (row < 1 || column < 1 || static_cast<unsigned>(row) > m_rows ||
        static_cast<unsigned>(column) > m_columns)
        return {};
    FreeXL_CellValue value{};
    if (freexl_get_cell_value(m_handle, static_cast<unsigned>(row - 1),
                              static_cast<unsigned short>(column - 1), &value) != FREEXL_OK) {
        Fail("cell at row " + std::to_string(row) + ", column " + std::to_string(column) +
             " cannot be read");
        return {};
    }
    // Integers become doubles; text and the three date and time kinds come as the library's text;
    // any other type is empty.
    switch (value.type) {
        case FREEXL_CELL_INT: return static_cast<double>(value.value.int_value);
        case FREEXL_CELL_DOUBLE: return value.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // A null text pointer gives an empty string.
            return value.value.text_value ? std::string(value.value.text_value) : std::string();
        default: return {};
    }
}

int WorkbookReader::SheetCount() const {
    unsigned count = 0;
    // Without a handle, or when the query fails, the count stays 0.
    if (m_handle) freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
    return static_cast<int>(count);
}

std::string WorkbookReader::SheetName(int number) const {
    const char* name = nullptr;
    // The range check comes first; with no workbook open SheetCount is 0, so the library is never
    // asked with a null handle.
    if (number < 1 || number > SheetCount() ||
        freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(number - 1), &name) !=
            FREEXL_OK ||
        !name)
        return {};
    return name;
}

void WorkbookReader::Close() {
    if (m_handle) freexl_close(m_handle);
    m_handle = nullptr;
    m_sheetSelected = false;
    m_rows = 0;
    m_columns = 0;
}

// Returns false so callers can end with return Fail(...).
bool WorkbookReader::Fail(const std::string& text) {
    m_error = text;
    return false;
}

std::string CellText(const WorkbookReader::Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<double>(&cell)) {
        std::array<char, 32> digits{};
        // %.15G keeps 15 significant digits and drops trailing zeros: 0.1 + 0.2 gives "0.3" and
        // 1e20 gives "1E+20"; 32 bytes hold any such result.
        std::snprintf(digits.data(), digits.size(), "%.15G", *number);
        return digits.data();
    }
    return {};
}

}  // namespace platform
