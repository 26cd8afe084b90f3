// Feeds arbitrary sheets to the bulk creation workbook scan: lines are rows, tabs part cells,
// and the first byte moves the used range that the scan is told around the cells given.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/chareditor/bulkworkbookscan.h"
#include "foundation/msglist.h"
#include "fuzz/fuzzsetup.h"

namespace {

// Splits text into rows at each newline and cells at each tab, always giving at least one row of
// one cell; a\tb\nc gives {a, b} and {c}, and a trailing newline adds an empty row.
std::vector<std::vector<std::string>> Cells(std::string_view text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (char c : text) {
        if (c == '\n')
            rows.emplace_back(1);
        else if (c == '\t')
            rows.back().emplace_back();
        else
            rows.back().back() += c;
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    if (size == 0) return 0;
    // The first byte only picks the shift; the sheet is the bytes after it.
    const auto rows = Cells(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    // The used range may stop short of the cells or reach past them.
    const int shift = data[0] % 5 - 2;
    const int lastRow = std::max(1, static_cast<int>(rows.size()) + shift);
    const int lastColumn = std::max(1, static_cast<int>(columns) + shift);
    const BulkWorkbookScan::CellText cell = [&rows](int row, int column) -> std::string {
        // Rows and columns count from 1; anything outside the split text reads as empty.
        if (row < 1 || column < 1 || static_cast<std::size_t>(row) > rows.size()) return {};
        const auto& cells = rows[static_cast<std::size_t>(row - 1)];
        return static_cast<std::size_t>(column) <= cells.size()
                   ? cells[static_cast<std::size_t>(column - 1)]
                   : std::string();
    };
    BulkWorkbook book;
    MsgLineStore lines;
    BulkWorkbookScan scan("fuzz.xls", book, lines);
    scan.ReadLevelExp(cell);
    scan.ReadKeywordRows(cell, lastRow, lastColumn);
    const auto fits = [](std::size_t count, std::int32_t capacity) {
        return count <= static_cast<std::size_t>(std::max(capacity, 0));
    };
    // A trap marks the input as a crash when the scan kept more rows of any kind than the
    // workbook's capacity, a negative capacity counting as zero.
    if (!fits(book.accounts.size(), book.capacities.accounts) ||
        !fits(book.characters.size(), book.capacities.characters) ||
        !fits(book.items.size(), book.capacities.items) ||
        !fits(book.modifies.size(), book.capacities.modifies))
        __builtin_trap();
    // Each kept character must also have a level from 1 to kLevels and a name of at most 80 bytes.
    for (const BulkCharacterRow& row : book.characters)
        if (row.level < 1 || row.level > BulkWorkbook::kLevels || row.name.size() > 80)
            __builtin_trap();
    return 0;
}
