// A report list: columns with width and alignment, rows of column texts with item data and
// an optional check box, full-row selection, a selection mark, and a click-sortable header.
// It keeps its rows in a model of its own, so that tens of thousands of rows stay fast.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/packedtexts.h"

class QTreeView;

namespace ui {

class ReportModel;

class ReportList : public Control {
public:
    ReportList(const ControlSpec& spec, QWidget* parent);
    ~ReportList() override;

    // Columns.
    int InsertColumn(int column, std::string_view name, Align align = Align::Left, int width = 100);
    bool DeleteColumn(int column);
    void DeleteAllColumns();
    int GetColumnCount() const;
    std::string GetColumnName(int column) const;
    int GetColumnWidth(int column) const;
    Align GetColumnAlign(int column) const;
    // Never narrower than the column's title. A column grows to show the cells it is given
    // whole, up to the width of kWidestFit average characters, and never narrows by itself.
    void SetColumnWidth(int column, int width);
    static constexpr int kWidestFit = 48;

    // Rows: InsertItem answers the new row's index (a row past the end is appended).
    int InsertItem(int row, std::string_view text);
    int AddRow(std::span<const std::string> texts);
    int AddRow(std::initializer_list<std::string> texts) { return AddRow(std::span(texts.begin(), texts.size())); }
    bool SetItemText(int row, int column, std::string_view text);
    std::string GetItemText(int row, int column) const;
    // A row's column texts without a copy, valid until the list changes (one per column).
    PackedTexts RowTexts(int row) const;
    // Every row's CSV line with its CR LF, in list order, valid until the list changes.
    std::string_view CsvLines();
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const;
    void SetItemData(int row, std::uintptr_t data);
    std::uintptr_t GetItemData(int row) const;
    void SetItemCheck(int row, bool checked);
    bool GetItemCheck(int row) const;

    // Selection.
    void SetItemSelected(int row, bool selected);
    bool IsItemSelected(int row) const;
    int GetSelectedCount() const;
    std::vector<int> GetSelectedRows() const;
    void ClearSelection();
    // The row the keyboard acts from; -1 when none.
    int GetSelectionMark() const;
    void SetSelectionMark(int row);
    void EnsureVisible(int row);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    // Whether the vertical scroll position is at its limit (also when nothing scrolls).
    bool IsScrolledToEnd() const;

    // In-place editing of a column: a click on one of its cells opens an edit over the cell,
    // inset pixels in from its left edge, with the cell's text, the cell blank meanwhile. Enter
    // or leaving the edit stores the text, an empty one too, and a text that differs fires
    // Changed with the row and column; Escape keeps the old text.
    void EditColumnInPlace(int column, int inset);
    // The row of the cell being edited in place; -1 when none is.
    int EditedRow() const;
    // The text colour of a column's cells, and of its cells in marked rows.
    void SetColumnColors(int column, std::uint32_t colour, std::uint32_t markedColour);
    void SetItemMarked(int row, bool marked);
    bool IsItemMarked(int row) const;
    // The colour the cell's text is drawn in; the system's text colour when its column has none.
    std::uint32_t GetItemTextColor(int row, int column) const;

    // Puts the rows into a new order: newOrder[i] is the old index of the row now at i.
    void Reorder(const std::vector<int>& newOrder);

    // What a sorter remembers between clicks on this list's header.
    struct SortMemo {
        int lastColumn = -1;
        bool lastAscending = false;
    };
    SortMemo& Sorting() { return m_sorting; }

    // As the user's actions: click a cell, double-click it, click a column header, press a key.
    void ClickCell(int row, int column);
    void DoubleClickCell(int row, int column);
    void ClickColumn(int column);
    void PressKey(Key key, bool ctrl = false);
    // Scrolls to the last rows and reports the scroll, even when the list was there already.
    void ScrollToEnd();
    // Types the text into the open in-place edit and ends it with the key: Enter stores it,
    // Escape keeps the old text, any other key moves the focus away, which stores it. False
    // when no edit is open.
    bool TypeInCell(std::string_view text, Key end);

protected:
    // A list shown in a view of the subclass's own.
    ReportList(const ControlSpec& spec, QTreeView* view);
    QTreeView* View() const;
    // Every cell can be edited in place from now on; an edit that ends empty keeps the text.
    void AllowCellEdits();

private:
    void FitCells(int row, int first, int last);
    std::unique_ptr<ReportModel> m_model;
    SortMemo m_sorting;
};

}  // namespace ui
