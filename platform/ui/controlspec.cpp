/*
 * Splits text into its non-empty pieces and turns a report list's column specification into column
 * entries, cutting entries at ';' and then their pieces at ','.
 */
#include "platform/ui/controlspec.h"

#include <cstdlib>

namespace ui {

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Testing start <= size lets the piece after the last separator be taken; "a;;b" gives "a" and
    // "b", because the empty piece between the two separators fails end > start.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<ColumnSpec> ParseColumnSpec(std::string_view text) {
    std::vector<ColumnSpec> columns;
    for (const auto& entry : SplitNonEmpty(text, ';')) {
        auto pieces = SplitNonEmpty(entry, ',');
        if (pieces.empty()) continue;
        ColumnSpec column;
        column.name = pieces[0];
        if (pieces.size() > 1) column.width = std::atoi(pieces[1].c_str());
        if (pieces.size() > 2) {
            int align = std::atoi(pieces[2].c_str());
            // Any value other than 1 or 2, including 0 or a piece without digits, gives left.
            column.align = align == 1 ? Align::Center : align == 2 ? Align::Right : Align::Left;
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace ui
