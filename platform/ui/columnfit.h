// The widths below which a report list's column cannot be read: its title whole, and a date
// or time whole.
#pragma once

#include <string_view>

class QHeaderView;
class QTreeView;

namespace ui {

// The width of a header section that shows its title whole.
int TitleWidth(const QHeaderView& header, std::string_view title);
// The width of a cell that shows the text whole.
int CellWidth(const QTreeView& view, std::string_view text);
// Whether the text is a date, with or without its time ("2010-03-05 14:37:00", "03/05/10").
bool IsDateText(std::string_view text);

}  // namespace ui
