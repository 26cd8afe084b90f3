// Finds the merged cell areas of each worksheet of an .xls workbook by scanning the file's
// own merged-cell records (the reader library does not offer them).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A rectangle of cells, rows and columns from 1, both ends included.
struct CellArea {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool Holds(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const CellArea&) const = default;
};

struct MergedCells {
    // One list per worksheet, in the workbook's sheet order.
    std::vector<std::vector<CellArea>> sheets;
    // Empty when the scan succeeded; otherwise what was claimed and what was found.
    std::string error;
};

MergedCells ScanMergedCells(std::span<const std::uint8_t> file);

}  // namespace platform
