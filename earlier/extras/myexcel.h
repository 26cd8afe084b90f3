// The workbook helper as the earlier edition has it: an in-process workbook session that
// also writes values (kept in memory), reads ranges and merged cells, caches the used range
// and saves the workbook or its active sheet as .xlsx or CSV.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "earlier/extras/sheetcontent.h"
#include "platform/workbook/mergedcells.h"
#include "shell/kit/myexcel.h"

namespace Earlier {

class CMyExcel : public ::CMyExcel {
public:
    // The save formats this build writes.
    static constexpr int kXlsxFormat = 51;
    static constexpr int kCsvFormat = 6;
    // A range value, the cache or a save of more than this many cells is refused rather than
    // built.
    static constexpr long long kMaxRangeCells = 1 << 20;

    struct CellArray {
        int rows = 0;
        int columns = 0;
        std::vector<Cell> cells;  // row by row
        const Cell& At(int row, int column) const {
            return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
        }
    };
    // One cell's value, or an array for a range of more than one cell.
    using RangeValue = std::variant<Cell, CellArray>;
    // Whether the cells of a range lie in merged areas: all, none, some (kMixed), or no
    // answer without a workbook (kUnknown).
    enum class Merged { kNo, kYes, kMixed, kUnknown };

    // Opens the workbook with its first sheet active and finds its merged cells (a file
    // whose merged-cell records cannot be read keeps none, with a debug-log line).
    int Open(const std::string& path);
    // Makes the sheet the active one.
    int SelectSheet(int number);
    // From the cache once LoadCache has run (empty outside it), else the written or read value.
    Cell GetCell(int row, int column);

    // Starts the workbook session when there is none; relative save names go to this folder.
    int SetDefaultFilePath(const std::string& folder);
    // Caches the active sheet's used range; 0, with no cache, when no workbook is open or the
    // range is larger than kMaxRangeCells.
    int LoadCache();
    // Each does nothing with no workbook open. A format other than kXlsxFormat and
    // kCsvFormat, or more than kMaxRangeCells cells to save, is refused with a debug-log line;
    // the workbook is closed either way.
    void SaveSheetAsAndClose(const std::string& file, int format);
    void SaveWorkbookAsAndClose(const std::string& file, int format);
    void CloseWithoutSaving();
    // Writes the text into every cell of the range of the active sheet. 1.
    int SetRangeValue(std::string_view first, std::string_view last, std::string_view value);
    RangeValue GetRangeValue(std::string_view first, std::string_view last);
    Merged GetRangeMergeCells(std::string_view first, std::string_view last);
    Merged GetCellMergeCells(int row, int column);

    // 1 A, 26 Z, 27 AA, 703 AAA; "" for 0 or less.
    static std::string ColumnNumberToLetters(int number);
    // The number of the leading letters, case-blind: AB and "ab12" 28, "1A" 0. A name too
    // long for an int answers the value its letters reached before that.
    static int ColumnLettersToNumber(std::string_view text);

private:
    struct RangeWrite {
        platform::CellArea area;
        std::string value;
    };

    // The range between two cell names ("A1", "D12"), either corner first; none when a name
    // is not a cell.
    static std::optional<platform::CellArea> Area(std::string_view first, std::string_view last);
    // True when a value of that many cells may be built; otherwise a debug-log line says what
    // was refused.
    static bool Buildable(long long cells, const std::string& what);
    Cell ValueAt(int row, int column);
    // The sheet's name and extent as saved, without its values: its used range widened to every
    // cell written.
    SheetContent Extent(int sheet);
    // Fills the values of that extent.
    void Fill(SheetContent& content, int sheet);
    void Save(const std::string& file, int format, bool wholeWorkbook);
    void ForgetWorkbook();
    void CloseAndQuit();

    std::optional<std::string> m_session;  // the default folder while a session runs
    bool m_open = false;
    int m_activeSheet = 0;
    std::optional<RangeValue> m_cache;
    std::map<int, std::vector<RangeWrite>> m_writes;  // by sheet, in the order written
    platform::MergedCells m_merged;
};

}  // namespace Earlier
