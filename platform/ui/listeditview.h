// A report list whose every cell is edited in place: one row selected at a time, the
// selection drawn across the whole row to the list's right edge, each column's text inset
// and aligned by its header and cut with "..." when it does not fit, a focus frame around
// the current row.
#pragma once

#include <string>

#include "platform/ui/reportlist.h"

namespace ui {

class InPlaceCellEditor;

class ListEditView : public ReportList {
public:
    // Pixels between a column's edges and its text.
    static constexpr int kInset = 6;

    ListEditView(const ControlSpec& spec, QWidget* parent);

    // The column whose cell holds x (view coordinates); -1 past the last column.
    int ColumnAt(int x) const;
    // Starts editing the row's cell under x, as a click there does; false (no edit) when x
    // lies past the last column.
    bool BeginEdit(int row, int x);
    // The column being edited; -1 while none is.
    int EditedColumn() const;
    const InPlaceCellEditor& Editor() const { return *m_editor; }
    // The text a cell is drawn with in its column's width less the insets.
    std::string DisplayText(int row, int column) const;

private:
    InPlaceCellEditor* m_editor;
};

}  // namespace ui
