// The rows of a report list: each row's texts, item data, check mark and mark. The texts of all
// rows lie in one arena and the rows' CSV lines, each with its CR LF, in another. Rows added at the
// end, the last row changed and a new order keep the lines in list order with nothing between
// them, so that an export writes them as they lie; other changes leave the old bytes behind until
// they outweigh the rows, and the arenas are then laid out anew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/packedtexts.h"

namespace ui {

class ReportRows {
public:
    std::size_t size() const { return m_rows.size(); }
    PackedTexts Texts(std::size_t row) const;
    std::uintptr_t Data(std::size_t row) const { return m_rows[row].data; }
    void SetData(std::size_t row, std::uintptr_t data) { m_rows[row].data = data; }
    bool Checked(std::size_t row) const { return m_rows[row].checked; }
    void SetChecked(std::size_t row, bool checked) { m_rows[row].checked = checked; }
    bool Marked(std::size_t row) const { return m_rows[row].marked; }
    void SetMarked(std::size_t row, bool marked) { m_rows[row].marked = marked; }

    // The row indexes are the caller's to check; a column past a row's texts changes nothing.
    void Insert(std::size_t at, std::span<const std::string_view> texts);
    void SetText(std::size_t row, std::size_t column, std::string_view text);
    void Erase(std::size_t row);
    void Clear();
    // Every row gets an empty text at column, loses its text at column, or loses all its texts.
    void InsertColumn(std::size_t column);
    void EraseColumn(std::size_t column);
    void ClearTexts();
    // newOrder[i] is the old index of the row now at i; it must be a permutation.
    void Reorder(const std::vector<int>& newOrder);

    // Every row's CSV line with its CR LF, in list order; valid until the rows change.
    std::string_view CsvLines();

private:
    // Bytes of many rows, counting those of rows changed or gone until the next layout.
    struct Arena {
        std::string bytes;
        std::size_t dropped = 0;

        std::size_t Append(std::string_view piece);
        // Puts piece in place of the size bytes at `at`: where they were when they end the
        // arena, so that a row filled text by text at the end leaves nothing behind.
        std::size_t Replace(std::size_t at, std::size_t size, std::string_view piece);
        void Drop(std::size_t at, std::size_t size);
        std::size_t Live() const { return bytes.size() - dropped; }
        // More left behind than the rows hold.
        bool Wasteful() const;
    };
    struct Row {
        std::size_t textsAt = 0;
        std::size_t lineAt = 0;
        std::uint32_t textsSize = 0;
        std::uint32_t lineSize = 0;
        std::uintptr_t data = 0;
        bool checked = false;
        bool marked = false;
    };

    // Appends the packed block and line to the arenas and points the row at them.
    void AppendPacked(Row& entry, Arena& texts, Arena& lines) const;
    // Stores the packed block and line for the row, replacing its old ones.
    void Store(std::size_t row);
    // Packs every row anew: pack(texts) packs the new texts of a row into the scratch block and
    // line.
    template <class PackRow>
    void Repack(PackRow pack);
    void LayOut(Arena& arena, std::size_t Row::*at, std::uint32_t Row::*size);
    void LayOutLines();
    void LayOutWhenWasteful();

    std::vector<Row> m_rows;
    Arena m_texts;
    Arena m_lines;
    bool m_linesInOrder = true;
    // Where a row is packed before it is stored: its new texts may lie in the arenas.
    std::string m_block;
    std::string m_line;
};

}  // namespace ui
