/*
 * Adds an in-memory write log, a used-range cache, merged-cell answers and file saving to the base
 * workbook session. Open reads the workbook through the base class and scans the same file's bytes
 * for merged areas. SetRangeValue appends to a per-sheet log that ValueAt searches, newest first,
 * before asking the base reader, so reads and saves see written values without the opened file
 * changing. LoadCache snapshots the active sheet for GetCell, and Save gathers every sheet's
 * extent, checks the total against kMaxRangeCells, then fills and writes. ForgetWorkbook resets
 * all of this state, and CloseAndQuit also drops the session folder.
 */
#include "earlier/extras/myexcel.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/debuglog.h"

namespace Earlier {
namespace {

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A cell name's row and column ("B12": 12, 2); none for anything else.
std::optional<std::pair<int, int>> CellName(std::string_view name) {
    // ColumnLettersToNumber reads these same leading letters, so column is their number and
    // letters marks where the row digits start: "B12" gives letters 1, column 2 and digits "12".
    std::size_t letters = 0;
    while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters])))
        ++letters;
    const int column = CMyExcel::ColumnLettersToNumber(name);
    // No letters ("12") or no digits after them ("B") give no cell.
    if (letters == 0 || letters == name.size() || column < 1) return std::nullopt;
    long long row = 0;
    for (char c : name.substr(letters)) {
        // Any non-digit after the letters, as in "B1x", rejects the name; the limit check keeps
        // row small enough for one more digit, and the final check rejects anything past INT_MAX.
        if (c < '0' || c > '9' || row > INT_MAX / 10) return std::nullopt;
        row = row * 10 + (c - '0');
    }
    // Row 0, as in "A0", is not a cell.
    if (row < 1 || row > INT_MAX) return std::nullopt;
    return std::pair{static_cast<int>(row), column};
}

}  // namespace

// Bijective base 26: the decrement makes A to Z the digits 1 to 26. For 28: 27 gives 'B' and
// leaves 1, which gives 'A' and leaves 0; reversed, "AB".
std::string CMyExcel::ColumnNumberToLetters(int number) {
    std::string letters;
    while (number > 0) {
        --number;
        letters += static_cast<char>('A' + number % 26);
        number /= 26;
    }
    return {letters.rbegin(), letters.rend()};
}

int CMyExcel::ColumnLettersToNumber(std::string_view text) {
    int number = 0;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        const int digit = c - 'A' + 1;
        // Stops before number * 26 + digit would pass INT_MAX, keeping the value reached so far.
        if (number > (INT_MAX - digit) / 26) break;
        number = number * 26 + digit;
    }
    return number;
}

// Either corner order gives the same area: "D12" and "A1" make rows 1 to 12, columns 1 to 4.
std::optional<platform::CellArea> CMyExcel::Area(std::string_view first, std::string_view last) {
    const auto a = CellName(first);
    const auto b = CellName(last);
    if (!a || !b) return std::nullopt;
    return platform::CellArea{std::min(a->first, b->first), std::max(a->first, b->first),
                              std::min(a->second, b->second), std::max(a->second, b->second)};
}

// The limit is 1 << 20, 1048576 cells; a count equal to it is still built.
bool CMyExcel::Buildable(long long cells, const std::string& what) {
    if (cells <= kMaxRangeCells) return true;
    DebugMsg("ERROR - Workbook %s: %lld cells are more than %lld", what.c_str(), cells,
             kMaxRangeCells);
    return false;
}

// Any earlier workbook with its writes, cache and merged cells is dropped first, so a failed open
// leaves no workbook open.
int CMyExcel::Open(const std::string& path) {
    ForgetWorkbook();
    if (!::CMyExcel::Open(path) || !::CMyExcel::SelectSheet(1)) return 0;
    m_open = true;
    m_activeSheet = 1;
    // The merged areas come from the file's bytes, read apart from the base reader; a scan error
    // is logged, but the open still answers 1.
    m_merged = platform::ScanMergedCells(FileBytes(path));
    if (!m_merged.error.empty())
        DebugMsg("ERROR - Workbook merged cells of '%s': %s", path.c_str(), m_merged.error.c_str());
    return 1;
}

int CMyExcel::SelectSheet(int number) {
    if (!::CMyExcel::SelectSheet(number)) return 0;
    m_activeSheet = number;
    return 1;
}

// While a cache is loaded it alone answers, so writes made after LoadCache are not seen until it
// runs again. A one-cell used range caches a single Cell, which answers only for row 1, column 1.
CMyExcel::Cell CMyExcel::GetCell(int row, int column) {
    if (!m_cache) return ValueAt(row, column);
    if (const auto* one = std::get_if<Cell>(&*m_cache))
        return row == 1 && column == 1 ? *one : Cell{};
    const auto& array = std::get<CellArray>(*m_cache);
    if (row < 1 || column < 1 || row > array.rows || column > array.columns) return {};
    return array.At(row, column);
}

// Searched newest first, so the last write covering the cell wins over earlier writes and over the
// file's value.
CMyExcel::Cell CMyExcel::ValueAt(int row, int column) {
    const auto writes = m_writes.find(m_activeSheet);
    if (writes != m_writes.end()) {
        for (auto write = writes->second.rbegin(); write != writes->second.rend(); ++write)
            if (write->area.Holds(row, column)) return write->value;
    }
    return ::CMyExcel::GetCell(row, column);
}

int CMyExcel::SetDefaultFilePath(const std::string& folder) {
    m_session = folder;
    return 1;
}

// The cache is dropped before anything else, so a refusal leaves GetCell reading live values. A
// used range of 12 rows by 4 columns names "D12", and A1:D12 is read.
int CMyExcel::LoadCache() {
    m_cache.reset();
    if (!m_open) return 0;
    int lastRow = 0, lastColumn = 0;
    GetUsedRange(&lastRow, &lastColumn);
    const std::string last = ColumnNumberToLetters(lastColumn) + std::to_string(lastRow);
    // The product is taken in long long so a large used range cannot overflow before the check.
    if (!Buildable(static_cast<long long>(lastRow) * lastColumn, "range A1:" + last)) return 0;
    m_cache = GetRangeValue("A1", last);
    return 1;
}

// Only the log grows: the whole area becomes one entry, expanded later by reads and saves. An
// unreadable range or no open workbook is logged, and the answer is 1 either way.
int CMyExcel::SetRangeValue(std::string_view first, std::string_view last,
                            std::string_view value) {
    const auto area = Area(first, last);
    if (!m_open || !area) {
        DebugMsg("ERROR - Workbook range %.*s:%.*s cannot be written", static_cast<int>(first.size()),
                 first.data(), static_cast<int>(last.size()), last.data());
        return 1;
    }
    m_writes[m_activeSheet].push_back({*area, std::string(value)});
    return 1;
}

// One cell answers a Cell; more builds a CellArray row by row, so "A1" to "B3" gives 3 rows by 2
// columns, six values, each through ValueAt so written values show.
CMyExcel::RangeValue CMyExcel::GetRangeValue(std::string_view first, std::string_view last) {
    const auto area = Area(first, last);
    if (!m_open || !area) return Cell{};
    const long long rows = area->lastRow - area->firstRow + 1;
    const long long columns = area->lastColumn - area->firstColumn + 1;
    if (rows * columns == 1) return ValueAt(area->firstRow, area->firstColumn);
    if (!Buildable(rows * columns, "range " + std::string(first) + ":" + std::string(last)))
        return Cell{};
    CellArray array{static_cast<int>(rows), static_cast<int>(columns), {}};
    for (int row = area->firstRow; row <= area->lastRow; ++row)
        for (int column = area->firstColumn; column <= area->lastColumn; ++column)
            array.cells.push_back(ValueAt(row, column));
    return array;
}

CMyExcel::Merged CMyExcel::GetRangeMergeCells(std::string_view first, std::string_view last) {
    const auto area = Area(first, last);
    // The active sheet's zero-based index into the scanned lists; it is used only once a workbook
    // is known to be open.
    const auto sheet = static_cast<std::size_t>(m_activeSheet - 1);
    if (!m_open || !area) return Merged::kUnknown;
    // A sheet the scan did not list has no merged areas.
    if (sheet >= m_merged.sheets.size()) return Merged::kNo;
    const auto& merged = m_merged.sheets[sheet];
    // Count the range's cells that merged areas cover, area by area (areas never overlap).
    long long covered = 0;
    // Each overlap is the clamped row span times the clamped column span: merged B2:C3 against
    // A1:C2 overlaps row 2 and columns 2 to 3, 2 of 6 cells, so kMixed.
    for (const platform::CellArea& m : merged) {
        const long long rows = std::min(m.lastRow, area->lastRow) - std::max(m.firstRow, area->firstRow) + 1;
        const long long columns = std::min(m.lastColumn, area->lastColumn) -
                                  std::max(m.firstColumn, area->firstColumn) + 1;
        if (rows > 0 && columns > 0) covered += rows * columns;
    }
    const long long cells = static_cast<long long>(area->lastRow - area->firstRow + 1) *
                            (area->lastColumn - area->firstColumn + 1);
    return covered == 0 ? Merged::kNo : covered >= cells ? Merged::kYes : Merged::kMixed;
}

CMyExcel::Merged CMyExcel::GetCellMergeCells(int row, int column) {
    // Row 5, column 3 becomes the one-cell range C5:C5; zero or negative coordinates have no cell
    // name.
    if (row < 1 || column < 1) return Merged::kUnknown;
    const std::string name = ColumnNumberToLetters(column) + std::to_string(row);
    return GetRangeMergeCells(name, name);
}

// Selects the sheet as a side effect, which Save undoes afterwards. A write to F20 on a sheet used
// to D12 widens the extent to 20 rows by 6 columns.
SheetContent CMyExcel::Extent(int sheet) {
    SelectSheet(sheet);
    SheetContent content;
    content.name = Reader().SheetName(sheet);
    GetUsedRange(&content.rows, &content.columns);
    for (const RangeWrite& write : m_writes[sheet]) {
        content.rows = std::max(content.rows, write.area.lastRow);
        content.columns = std::max(content.columns, write.area.lastColumn);
    }
    return content;
}

// Appends row by row, the order SheetContent::At indexes, so content.cells must start empty.
void CMyExcel::Fill(SheetContent& content, int sheet) {
    SelectSheet(sheet);
    for (int row = 1; row <= content.rows; ++row)
        for (int column = 1; column <= content.columns; ++column)
            content.cells.push_back(ValueAt(row, column));
}

void CMyExcel::Save(const std::string& file, int format, bool wholeWorkbook) {
    std::filesystem::path path(file);
    // A relative name joins the session folder when one is set; an absolute name, or no session,
    // is used as given.
    if (path.is_relative() && m_session && !m_session->empty()) path = *m_session / path;
    if (format != kXlsxFormat && format != kCsvFormat) {
        DebugMsg("ERROR - Workbook save as '%s': file format %d cannot be written here",
                 path.c_str(), format);
        return;
    }
    const int active = m_activeSheet;
    // CSV, or a sheet save, takes only the active sheet; only a whole-workbook xlsx save takes
    // sheets 1 through the reader's count.
    std::vector<int> numbers{active};
    if (format == kXlsxFormat && wholeWorkbook) {
        numbers.clear();
        for (int sheet = 1; sheet <= Reader().SheetCount(); ++sheet) numbers.push_back(sheet);
    }
    // Every extent first, so that a save too large to build builds nothing. The sum stops
    // once past the limit, before it could overflow.
    std::vector<SheetContent> sheets;
    long long cells = 0;
    for (int sheet : numbers) {
        sheets.push_back(Extent(sheet));
        cells += static_cast<long long>(sheets.back().rows) * sheets.back().columns;
        if (cells > kMaxRangeCells) break;
    }
    // After an early break sheets is shorter than numbers, but cells is then past the limit and
    // nothing is filled; otherwise the two match index by index.
    if (Buildable(cells, "save as '" + path.string() + "'")) {
        for (std::size_t at = 0; at < sheets.size(); ++at) Fill(sheets[at], numbers[at]);
        std::string error;
        const bool written = format == kXlsxFormat ? WriteXlsx(path.string(), sheets, error)
                                                   : WriteCsv(path.string(), sheets.front(), error);
        if (!written) DebugMsg("ERROR - Workbook save: %s", error.c_str());
    }
    // Extent and Fill select each saved sheet, so the sheet active before the save is selected
    // again whether or not anything was written.
    SelectSheet(active);
}

void CMyExcel::SaveSheetAsAndClose(const std::string& file, int format) {
    if (!m_open) return;
    // A refused or failed save does not stop the close that follows.
    Save(file, format, false);
    CloseAndQuit();
}

void CMyExcel::SaveWorkbookAsAndClose(const std::string& file, int format) {
    if (!m_open) return;
    Save(file, format, true);
    CloseAndQuit();
}

void CMyExcel::CloseWithoutSaving() {
    if (m_open) CloseAndQuit();
}

// Keeps the session folder, which Open, calling this first, must not lose.
void CMyExcel::ForgetWorkbook() {
    Close();
    m_open = false;
    m_activeSheet = 0;
    m_cache.reset();
    m_writes.clear();
    m_merged = {};
}

// The closing operations quit the session as well, as the spreadsheet application quits.
void CMyExcel::CloseAndQuit() {
    // Unlike ForgetWorkbook alone, this drops the folder, so later relative save names are used as
    // given.
    ForgetWorkbook();
    m_session.reset();
}

}  // namespace Earlier
