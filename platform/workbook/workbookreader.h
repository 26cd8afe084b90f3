// Reads a spreadsheet workbook (.xls) read-only: one worksheet at a time, cell by cell.
#pragma once

#include <string>
#include <variant>

namespace platform {

class WorkbookReader {
public:
    // Empty, a number or a text. Dates and times arrive as texts, "YYYY-MM-DD",
    // "YYYY-MM-DD hh:mm:ss" or "hh:mm:ss".
    using Cell = std::variant<std::monostate, double, std::string>;

    WorkbookReader() = default;
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Closes the open workbook first. False when the file is missing, unreadable, not a
    // workbook or protected by a password.
    bool Open(const std::string& path);
    // Makes sheet number (from 1) the one read. False, with no sheet selected, when the
    // workbook has fewer sheets or none is open.
    bool SelectSheet(int number);
    // Row and column (from 1) of the selected sheet's last used cell. A sheet without used
    // cells answers row 1, column 1, the way spreadsheet programs do. False when no sheet is
    // selected.
    bool GetUsedRange(int* lastRow, int* lastColumn);
    // The value of the cell at row and column (from 1); empty outside the used range.
    Cell GetCell(int row, int column);
    // Nothing happens when no workbook is open.
    void Close();

    // The open workbook's number of sheets (0 without one) and a sheet's name (number from
    // 1; empty when there is no such sheet).
    int SheetCount() const;
    std::string SheetName(int number) const;

    bool IsOpen() const { return m_handle != nullptr; }
    // Why the last failing call failed.
    const std::string& ErrorText() const { return m_error; }

private:
    bool Fail(const std::string& text);

    const void* m_handle = nullptr;
    bool m_sheetSelected = false;
    unsigned m_rows = 0;
    unsigned short m_columns = 0;
    std::string m_error;
};

// A cell as text, as a reader that takes every cell as text sees it: numbers with up to 15
// significant digits and no trailing zeros ("1", "1.5", "1E+20"), empty cells as "".
std::string CellText(const WorkbookReader::Cell& cell);

}  // namespace platform
