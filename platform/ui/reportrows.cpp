/*
 * Keeps every row's packed texts and CSV line as pieces of two byte arenas, with each row holding
 * offsets and sizes into them. A change is packed into the scratch block and line first. It is
 * then stored over the old piece when that piece ends its arena, or appended, with the abandoned
 * bytes counted as dropped. m_linesInOrder says whether the line arena is exactly the rows' lines
 * in list order, which CsvLines relies on. Once dropped bytes outgrow both the slack and the live
 * bytes, LayOut copies the live pieces into a fresh arena.
 */
#include "platform/ui/reportrows.h"

#include <algorithm>

namespace ui {

namespace {

// Bytes left behind that never call for a new layout, so that small lists are not laid out
// again on every change.
constexpr std::size_t kSlack = std::size_t{64} << 10;

}  // namespace

// Answers the offset the piece starts at; rows keep offsets, not pointers, because an append may
// reallocate the bytes.
std::size_t ReportRows::Arena::Append(std::string_view piece) {
    const std::size_t at = bytes.size();
    bytes.append(piece);
    return at;
}

// Only a piece that ends the arena is overwritten in place, even by a longer one; any other stays
// as a gap counted as dropped, and the new piece goes to the end.
std::size_t ReportRows::Arena::Replace(std::size_t at, std::size_t size, std::string_view piece) {
    if (at + size == bytes.size()) {
        bytes.resize(at);
        bytes.append(piece);
        return at;
    }
    dropped += size;
    return Append(piece);
}

// Example: with 10,000 live bytes, 70,000 dropped is wasteful since it exceeds 65,536; with
// 200,000 live bytes, 150,000 dropped is not.
bool ReportRows::Arena::Wasteful() const { return dropped > std::max(kSlack, Live()); }

void ReportRows::Arena::Drop(std::size_t at, std::size_t size) {
    if (at + size == bytes.size())
        bytes.resize(at);
    else
        dropped += size;
}

// Points into both arenas without copying, so it is invalid once either changes; the line is
// shortened by two bytes to leave out its CR LF.
PackedTexts ReportRows::Texts(std::size_t row) const {
    const Row& entry = m_rows[row];
    return {m_texts.bytes.data() + entry.textsAt,
            {m_lines.bytes.data() + entry.lineAt, entry.lineSize - 2u}};
}

void ReportRows::Insert(std::size_t at, std::span<const std::string_view> texts) {
    PackedTexts::Pack(
        texts.size(), [&](std::size_t i) { return texts[i]; }, m_block, m_line);
    Row entry;
    AppendPacked(entry, m_texts, m_lines);
    // A row inserted anywhere but the end gets its line after the lines of rows that follow it in
    // the list.
    m_linesInOrder = m_linesInOrder && at == m_rows.size();
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

void ReportRows::SetText(std::size_t row, std::size_t column, std::string_view text) {
    // These views lie in the arenas; packing into the scratch strings instead keeps them valid
    // while the new texts are built.
    const PackedTexts texts = Texts(row);
    if (column >= texts.size()) return;
    PackedTexts::Pack(
        texts.size(), [&](std::size_t i) { return i == column ? text : texts[i]; }, m_block,
        m_line);
    Store(row);
    LayOutWhenWasteful();
}

void ReportRows::AppendPacked(Row& entry, Arena& texts, Arena& lines) const {
    entry.textsAt = texts.Append(m_block);
    entry.textsSize = static_cast<std::uint32_t>(m_block.size());
    entry.lineAt = lines.Append(m_line);
    entry.lineSize = static_cast<std::uint32_t>(m_line.size());
}

void ReportRows::Store(std::size_t row) {
    Row& entry = m_rows[row];
    // The last row's line ends the arena while the lines are in order: it is replaced in place.
    m_linesInOrder = m_linesInOrder && row + 1 == m_rows.size();
    // The texts arena has no order to keep, so its piece may move to the end freely.
    entry.textsAt = m_texts.Replace(entry.textsAt, entry.textsSize, m_block);
    entry.textsSize = static_cast<std::uint32_t>(m_block.size());
    entry.lineAt = m_lines.Replace(entry.lineAt, entry.lineSize, m_line);
    entry.lineSize = static_cast<std::uint32_t>(m_line.size());
}

void ReportRows::Erase(std::size_t row) {
    const Row& entry = m_rows[row];
    // Removing the last row of an in-order arena just shrinks it; any other row leaves its line's
    // bytes between the others.
    m_linesInOrder = m_linesInOrder && row + 1 == m_rows.size();
    m_texts.Drop(entry.textsAt, entry.textsSize);
    m_lines.Drop(entry.lineAt, entry.lineSize);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    LayOutWhenWasteful();
}

void ReportRows::Clear() {
    m_rows.clear();
    m_texts = {};
    m_lines = {};
    m_linesInOrder = true;
}

template <class PackRow>
void ReportRows::Repack(PackRow pack) {
    // The new arenas are filled while pack still reads each row's old texts from the current ones,
    // which are replaced only after the last row.
    Arena texts;
    Arena lines;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        pack(Texts(row));
        AppendPacked(m_rows[row], texts, lines);
    }
    m_texts = std::move(texts);
    m_lines = std::move(lines);
    m_linesInOrder = true;
}

void ReportRows::InsertColumn(std::size_t column) {
    Repack([&](const PackedTexts& texts) {
        // A column past the texts appends the empty text: {a, b} with column 5 becomes {a, b, ""};
        // {a, b, c} with column 1 becomes {a, "", b, c}.
        const std::size_t at = std::min(column, texts.size());
        PackedTexts::Pack(
            texts.size() + 1,
            [&](std::size_t i) { return i == at ? std::string_view() : texts[i < at ? i : i - 1]; },
            m_block, m_line);
    });
}

void ReportRows::EraseColumn(std::size_t column) {
    Repack([&](const PackedTexts& texts) {
        // A column past the texts keeps them all; {a, b, c} without column 1 packs texts 0 and 2
        // as {a, c}.
        const std::size_t count = column < texts.size() ? texts.size() - 1 : texts.size();
        PackedTexts::Pack(
            count, [&](std::size_t i) { return texts[i < column ? i : i + 1]; }, m_block, m_line);
    });
}

void ReportRows::ClearTexts() {
    // Each row keeps its data, check mark and mark.
    Repack([&](const PackedTexts&) {
        PackedTexts::Pack(
            0, [](std::size_t) { return std::string_view(); }, m_block, m_line);
    });
}

void ReportRows::Reorder(const std::vector<int>& newOrder) {
    std::vector<Row> rows;
    rows.reserve(newOrder.size());
    // Only Row entries are copied; the two layouts below then put the bytes in the new order and
    // discard dropped ones.
    for (int old : newOrder) rows.push_back(m_rows[static_cast<std::size_t>(old)]);
    m_rows = std::move(rows);
    LayOut(m_texts, &Row::textsAt, &Row::textsSize);
    LayOutLines();
}

std::string_view ReportRows::CsvLines() {
    // An out-of-order arena may hold dropped lines and the rows in another order.
    if (!m_linesInOrder) LayOutLines();
    return m_lines.bytes;
}

// Copies the rows' pieces of one arena into a new one in list order, leaving out what was
// dropped.
void ReportRows::LayOut(Arena& arena, std::size_t Row::*at, std::uint32_t Row::*size) {
    // Reserves the live byte count, which the rows' pieces add up to; offsets change, sizes stay.
    Arena laid;
    laid.bytes.reserve(arena.Live());
    for (Row& entry : m_rows)
        entry.*at = laid.Append({arena.bytes.data() + entry.*at, entry.*size});
    arena = std::move(laid);
}

void ReportRows::LayOutLines() {
    LayOut(m_lines, &Row::lineAt, &Row::lineSize);
    m_linesInOrder = true;
}

void ReportRows::LayOutWhenWasteful() {
    // Each arena is judged on its own; laying out the texts leaves the lines' order as it was.
    if (m_texts.Wasteful()) LayOut(m_texts, &Row::textsAt, &Row::textsSize);
    if (m_lines.Wasteful()) LayOutLines();
}

}  // namespace ui
