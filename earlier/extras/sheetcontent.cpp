/*
 * Writes SheetContent values with libxlsxwriter as an .xlsx workbook, one worksheet per entry in
 * order, or as comma-separated text for one sheet. Both walk the cells row by row from 1, 1 to
 * rows, columns and report failure through error.
 */
#include "earlier/extras/sheetcontent.h"

#include <xlsxwriter.h>

#include <fstream>

#include "shell/kit/sortlist.h"

namespace Earlier {

bool WriteXlsx(const std::string& path, std::span<const SheetContent> sheets, std::string& error) {
    // workbook_new only prepares the book in memory; the file is produced by workbook_close at the
    // end.
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) {
        error = "'" + path + "' cannot be made";
        return false;
    }
    for (const SheetContent& sheet : sheets) {
        // A name the format does not allow (too long, a reserved character, twice) gives the
        // sheet the library's own name rather than losing its values.
        lxw_worksheet* target = workbook_add_worksheet(book, sheet.name.c_str());
        if (!target) target = workbook_add_worksheet(book, nullptr);
        for (int row = 1; row <= sheet.rows; ++row) {
            for (int column = 1; column <= sheet.columns; ++column) {
                const auto& cell = sheet.At(row, column);
                // The library counts rows and columns from 0, the content from 1.
                const auto r = static_cast<lxw_row_t>(row - 1);
                const auto c = static_cast<lxw_col_t>(column - 1);
                // Only numbers and text are written; a cell holding anything else is left blank.
                if (const auto* number = std::get_if<double>(&cell))
                    worksheet_write_number(target, r, c, *number, nullptr);
                else if (const auto* text = std::get_if<std::string>(&cell))
                    worksheet_write_string(target, r, c, text->c_str(), nullptr);
            }
        }
    }
    // workbook_close writes and frees the book whether or not it succeeds, so book is not touched
    // again.
    const lxw_error closed = workbook_close(book);
    if (closed == LXW_NO_ERROR) return true;
    error = "'" + path + "' was not written: " + lxw_strerror(closed);
    return false;
}

bool WriteCsv(const std::string& path, const SheetContent& sheet, std::string& error) {
    std::string text;
    for (int row = 1; row <= sheet.rows; ++row) {
        for (int column = 1; column <= sheet.columns; ++column) {
            // Fields are separated by commas and every row, the last too, ends in CRLF; binary
            // mode keeps those bytes as they are.
            if (column > 1) text += ',';
            text += ::CSortList::CsvField(platform::CellText(sheet.At(row, column)));
        }
        text += "\r\n";
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // A failed open or write leaves the stream failed after close, which this test catches.
    if (out) return true;
    error = "'" + path + "' was not written";
    return false;
}

}  // namespace Earlier
