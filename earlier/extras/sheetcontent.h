// One worksheet's values as a saved file takes them, and the two file formats this build can
// write: an .xlsx workbook (every sheet) and a CSV file (one sheet).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/workbook/workbookreader.h"

namespace Earlier {

struct SheetContent {
    std::string name;
    int rows = 0;
    int columns = 0;
    std::vector<platform::WorkbookReader::Cell> cells;  // row by row

    const platform::WorkbookReader::Cell& At(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
    }
};

// False, with the reason in error, when the file could not be written.
bool WriteXlsx(const std::string& path, std::span<const SheetContent> sheets, std::string& error);
bool WriteCsv(const std::string& path, const SheetContent& sheet, std::string& error);

}  // namespace Earlier
