/*
 * Shows a flat, multi-column list in a QTreeView backed by ReportModel, which holds the column
 * descriptions and the rows' packed texts together with their check, mark and data values.
 * ReportList changes the model only through its reset, insert, remove, layout and dataChanged
 * calls, so the view's rows, selection and current row stay in step, and it widens columns through
 * FitCells as texts arrive. User clicks, keys and scrolling, and the scripted ClickCell,
 * DoubleClickCell, PressKey and ScrollToEnd, all reach the owning window as Notify events through
 * Fire.
 */
#include "platform/ui/reportlist.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeView>

#include "platform/ui/colors.h"
#include "platform/ui/columnfit.h"
#include "platform/ui/inplacecelleditor.h"
#include "platform/ui/qtext.h"
#include "platform/ui/reportrows.h"

namespace ui {

// The rows and columns behind the view, kept as the console's own UTF-8 texts.
class ReportModel : public QAbstractTableModel {
public:
    struct Column {
        std::string name;
        Align align;
        // What a cell of the column needs beside its text's width (margins, a check box); -1
        // until a cell of it was measured.
        int padding = -1;
        // The text colour of the column's cells and of its cells in marked rows; none: the
        // system's.
        std::optional<std::uint32_t> colour = {}, markedColour = {};
    };
    // Set from the spec's CheckBoxes flag; only column 0 gets a check box.
    bool checkBoxes = false;
    // Makes every cell editable in the flags, yet an edit starts only through an explicit edit()
    // call, because the view has no edit triggers.
    bool cellEdits = false;
    // The column edited in place by a click, with its editor; -1 none.
    int clickEditColumn = -1;
    // Set by EditColumnInPlace, where it also becomes the view's delegate; null until then.
    InPlaceCellEditor* cellEditor = nullptr;
    // Told of a cell that an in-place edit gave another text.
    std::function<void(int row, int column)> cellChanged;
    std::vector<Column> columns;
    ReportRows rows;
    // A quick upper bound of a text's width, which lets FitCells skip measuring most cells.
    TextWidthBound textWidth;

    // A cell's padding depends on its place, as the check box is in column 0.
    void ForgetPaddings() {
        for (Column& column : columns) column.padding = -1;
    }

    // The colour of a cell's text; none when its column keeps the system's.
    std::optional<std::uint32_t> TextColour(std::size_t row, std::size_t column) const {
        const Column& of = columns[column];
        // A marked row takes markedColour; either colour may be empty, and the system colour
        // applies then.
        return rows.Marked(row) ? of.markedColour : of.colour;
    }

    int rowCount(const QModelIndex& parent) const override {
        // A flat list: only the invisible root has rows or columns.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto row = static_cast<std::size_t>(index.row());
        const auto column = static_cast<std::size_t>(index.column());
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                // A column beyond the texts stored for the row reads as empty, because PackedTexts
                // gives an empty view past its size.
                return ToQ(rows.Texts(row)[column]);
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(AlignmentOf(columns[column].align));
            case Qt::CheckStateRole:
                // Only column 0 has a check state, and only when the list has check boxes.
                if (checkBoxes && column == 0) return rows.Checked(row) ? Qt::Checked : Qt::Unchecked;
                return {};
            case Qt::ForegroundRole:
                if (const auto colour = TextColour(row, column)) return ToQColor(*colour);
                return {};
            default:
                return {};
        }
    }

    // An edited cell takes the text its editor hands over: whether an empty text is handed over
    // is the editor's choice.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role == Qt::EditRole && cellEdits) {
            const std::string text = FromQ(value.toString());
            const auto row = static_cast<std::size_t>(index.row());
            const auto column = static_cast<std::size_t>(index.column());
            // An unchanged text is accepted without dataChanged or cellChanged, so an edit that
            // kept the text brings no Changed event.
            if (rows.Texts(row)[column] == text) return true;
            rows.SetText(row, column, text);
            emit dataChanged(index, index);
            if (cellChanged) cellChanged(index.row(), index.column());
            return true;
        }
        // Otherwise the only change stored is a check toggle in column 0 of a list with check
        // boxes.
        if (role != Qt::CheckStateRole || !checkBoxes || index.column() != 0) return false;
        rows.SetChecked(static_cast<std::size_t>(index.row()),
                        value.toInt() == static_cast<int>(Qt::Checked));
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (checkBoxes && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
        if (cellEdits) flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Vertical headers and sections past the last column get nothing.
        if (orientation != Qt::Horizontal || section >= static_cast<int>(columns.size())) return {};
        const Column& column = columns[static_cast<std::size_t>(section)];
        if (role == Qt::DisplayRole) return ToQ(column.name);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(column.align));
        return {};
    }

    void Reset(const std::function<void()>& change) {
        // A reset makes the view forget its selection and current row, which is why only column
        // changes and whole-list clears go through here.
        beginResetModel();
        change();
        endResetModel();
    }

    void RowsChanged(int first, int last) {
        // Repaints every column of the rows first to last.
        emit dataChanged(index(first, 0), index(last, columnCount({}) - 1));
    }

    // newOrder[i] is the old index of the row that moves to i; selection and current row follow.
    void ApplyOrder(const std::vector<int>& newOrder) {
        emit layoutAboutToBeChanged();
        // Inverts the permutation: for newOrder {2,0,1}, newIndexOf becomes {1,2,0}, so old row 0
        // now sits at 1.
        std::vector<int> newIndexOf(newOrder.size());
        for (std::size_t i = 0; i < newOrder.size(); ++i)
            newIndexOf[static_cast<std::size_t>(newOrder[i])] = static_cast<int>(i);
        rows.Reorder(newOrder);
        // The persistent indexes, which include the selection and the current row, are moved to
        // where their rows went, between the two layout signals.
        QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const auto& index : before)
            after.push_back(this->index(newIndexOf[static_cast<std::size_t>(index.row())], index.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

    // A row of one text per column: the given texts, then empty ones.
    void InsertRow(int at, std::span<const std::string_view> texts) {
        std::vector<std::string_view> row(columns.size());
        // Texts beyond the column count are dropped and missing ones stay empty; with no columns
        // the row holds no texts.
        std::copy_n(texts.begin(), std::min(texts.size(), row.size()), row.begin());
        beginInsertRows({}, at, at);
        rows.Insert(static_cast<std::size_t>(at), row);
        endInsertRows();
    }

    void RemoveRow(int at) {
        beginRemoveRows({}, at, at);
        rows.Erase(static_cast<std::size_t>(at));
        endRemoveRows();
    }

private:
    static Qt::Alignment AlignmentOf(Align align) {
        // Every cell is centred vertically; only the horizontal part follows the column's
        // alignment.
        Qt::Alignment horizontal = align == Align::Center  ? Qt::AlignHCenter
                                   : align == Align::Right ? Qt::AlignRight
                                                           : Qt::AlignLeft;
        return horizontal | Qt::AlignVCenter;
    }
};

namespace {

Key KeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        // Both the main Return key and the keypad's Enter report Enter; keys without an entry in
        // Key report Other.
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_PageUp: return Key::PageUp;
        case Qt::Key_PageDown: return Key::PageDown;
        case Qt::Key_End: return Key::End;
        case Qt::Key_Home: return Key::Home;
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_Delete: return Key::Delete;
        case Qt::Key_C: return Key::C;
        case Qt::Key_S: return Key::S;
        case Qt::Key_T: return Key::T;
        default: return Key::Other;
    }
}

// Reports every key press to the list's window before the view moves its selection, and
// keeps the view's own copy shortcut from taking Ctrl+C away from the window.
class KeyFilter : public QObject {
public:
    KeyFilter(ReportList& list, QObject* parent) : QObject(parent), m_list(list) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Events other than key presses pass to the view untouched.
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        Notify details;
        details.key = KeyOf(key->key());
        details.ctrl = key->modifiers() & Qt::ControlModifier;
        m_list.Fire(Event::KeyDown, details);
        // Returning true stops only the copy sequence; every other key still reaches the view
        // after the window has seen it.
        return key->matches(QKeySequence::Copy);
    }

private:
    ReportList& m_list;
};

}  // namespace

// Creates the view under parent and hands it to the other constructor, which sets it up.
ReportList::ReportList(const ControlSpec& spec, QWidget* parent)
    : ReportList(spec, new QTreeView(parent)) {}

ReportList::ReportList(const ControlSpec& spec, QTreeView* view)
    : Control(spec.id, spec.kind, view), m_model(std::make_unique<ReportModel>()) {
    // Set before the view gets the model, so the first painting already asks for check states.
    m_model->checkBoxes = spec.flags & Flag::CheckBoxes;
    view->setModel(m_model.get());
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode((spec.flags & Flag::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
    // No user gesture starts an edit; an editor opens only from the click handler or ClickCell,
    // for a cell in clickEditColumn.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns keep their own widths instead of the last one filling the view.
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsClickable(true);
    view->header()->setHidden(spec.flags & Flag::NoHeader);
    // The filter is a child of the view and is deleted with it.
    view->installEventFilter(new KeyFilter(*this, view));
    // Columns from the spec are appended in order, each through the same path as a later
    // InsertColumn.
    for (const auto& column : ParseColumnSpec(spec.columns))
        InsertColumn(GetColumnCount(), column.name, column.align, column.width);

    QObject::connect(view->header(), &QHeaderView::sectionClicked,
                     [this](int column) { ClickColumn(column); });
    QObject::connect(view, &QTreeView::clicked, [this](const QModelIndex& index) {
        Notify details;
        details.row = index.row();
        details.column = index.column();
        Fire(Event::ItemClick, details);
        // With clickEditColumn at -1 no column matches, so a click never opens an editor.
        if (index.column() == m_model->clickEditColumn) View()->edit(index);
    });
    QObject::connect(view, &QTreeView::doubleClicked, [this](const QModelIndex& index) {
        Notify details;
        details.row = index.row();
        details.column = index.column();
        Fire(Event::DblClick, details);
    });
    // Fires for any selection change, whether made by the user or by SetItemSelected,
    // ClearSelection or ClickCell.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [this] { Fire(Event::SelChange); });
    // Fires on every move of the vertical scroll bar, whether by the user or by the program,
    // except the move that ScrollToEnd makes.
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged,
                     [this] { Fire(Event::EndScroll); });
}

// The view goes while the model it shows still exists.
ReportList::~ReportList() { DeleteWidget(); }

QTreeView* ReportList::View() const { return static_cast<QTreeView*>(Widget()); }

void ReportList::AllowCellEdits() { m_model->cellEdits = true; }

int ReportList::InsertColumn(int column, std::string_view name, Align align, int width) {
    // A column outside 0..count goes to the nearer end, and the returned value tells where it
    // went: with 3 columns, asking for 7 inserts at 3.
    column = std::clamp(column, 0, GetColumnCount());
    m_model->Reset([&] {
        // The column's description and every row's texts gain the column within one reset, so the
        // view never sees them disagree.
        m_model->columns.insert(m_model->columns.begin() + column, {std::string(name), align});
        m_model->rows.InsertColumn(static_cast<std::size_t>(column));
        m_model->ForgetPaddings();
    });
    // The width is set after the reset, once the header has a section for the new column.
    SetColumnWidth(column, width);
    return column;
}

bool ReportList::DeleteColumn(int column) {
    if (column < 0 || column >= GetColumnCount()) return false;
    m_model->Reset([&] {
        m_model->columns.erase(m_model->columns.begin() + column);
        m_model->rows.EraseColumn(static_cast<std::size_t>(column));
        m_model->ForgetPaddings();
    });
    return true;
}

void ReportList::DeleteAllColumns() {
    m_model->Reset([&] {
        m_model->columns.clear();
        m_model->rows.ClearTexts();
    });
}

int ReportList::GetColumnCount() const { return static_cast<int>(m_model->columns.size()); }

std::string ReportList::GetColumnName(int column) const {
    if (column < 0 || column >= GetColumnCount()) return {};
    return m_model->columns[static_cast<std::size_t>(column)].name;
}

int ReportList::GetColumnWidth(int column) const { return View()->header()->sectionSize(column); }

Align ReportList::GetColumnAlign(int column) const {
    if (column < 0 || column >= GetColumnCount()) return Align::Left;
    return m_model->columns[static_cast<std::size_t>(column)].align;
}

// A column is never narrower than its title.
void ReportList::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount()) return;
    QHeaderView* header = View()->header();
    // The title's width is a floor, so asking for a width of 0 gives exactly the title's width.
    header->resizeSection(column, std::max(width, TitleWidth(*header, GetColumnName(column))));
}

// A column grows to show the widest cell it is given whole, up to a cap, so that a few long
// texts do not push the others out of sight. A cell is measured only when the quick bound of
// its text does not show that it fits, and a column grows to that bound rather than to the
// measured width, so that the cells as wide as one measured (dates, keys, numbers of as many
// digits) fit by their bound: filling a long list measures few cells.
void ReportList::FitCells(int row, int first, int last) {
    QTreeView* view = View();
    QHeaderView* header = view->header();
    TextWidthBound& bound = m_model->textWidth;
    bound.Use(view->font());
    // The cap is kWidestFit average characters of the view's font.
    const int cap = kWidestFit * bound.AverageCharWidth();
    const PackedTexts texts = RowTexts(row);
    for (int column = first; column <= last; ++column) {
        const std::string_view text = texts[static_cast<std::size_t>(column)];
        const int width = header->sectionSize(column);
        // Empty cells need no room, and a column already at or past the cap never grows here.
        if (text.empty() || width >= cap) continue;
        // Worked case: a column 80 wide, a text bound of 60 and no padding yet means the cell is
        // measured; if it measures 70 with a text advance of 58, padding becomes 12 and wanted is
        // max(70, 72) = 72, which fits; a later text with bound 60 then needs no measuring, as 60
        // + 12 <= 80.
        int& padding = m_model->columns[static_cast<std::size_t>(column)].padding;
        const int textBound = bound.Of(text);
        if (padding >= 0 && textBound + padding <= width) continue;
        const int needed = view->sizeHintForIndex(m_model->index(row, column)).width();
        // The padding is whatever the view adds around the text, never below 0, and it is kept for
        // the column until ForgetPaddings.
        padding = std::max(0, needed - view->fontMetrics().horizontalAdvance(ToQ(text)));
        const int wanted = std::max(needed, textBound + padding);
        // Columns only ever grow here, and never past the cap.
        if (wanted > width) header->resizeSection(column, std::min(wanted, cap));
    }
}

int ReportList::InsertItem(int row, std::string_view text) {
    row = std::clamp(row, 0, GetItemCount());
    m_model->InsertRow(row, std::span(&text, 1));
    // Only column 0 holds text, so only column 0 is fitted.
    FitCells(row, 0, 0);
    return row;
}

int ReportList::AddRow(std::span<const std::string> texts) {
    std::vector<std::string_view> views(texts.begin(), texts.end());
    int row = GetItemCount();
    m_model->InsertRow(row, views);
    // With no columns the range is empty and nothing is fitted.
    FitCells(row, 0, GetColumnCount() - 1);
    return row;
}

bool ReportList::SetItemText(int row, int column, std::string_view text) {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return false;
    m_model->rows.SetText(static_cast<std::size_t>(row), static_cast<std::size_t>(column), text);
    // SetText bypasses setData, so the change is announced here and no Changed event fires.
    m_model->RowsChanged(row, row);
    FitCells(row, column, column);
    return true;
}

std::string ReportList::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return {};
    return std::string(m_model->rows.Texts(static_cast<std::size_t>(row))[static_cast<std::size_t>(column)]);
}

PackedTexts ReportList::RowTexts(int row) const {
    // Unlike the other getters, a bad row throws std::out_of_range instead of giving an empty
    // value.
    if (row < 0 || row >= GetItemCount()) throw std::out_of_range("no such list row");
    return m_model->rows.Texts(static_cast<std::size_t>(row));
}

std::string_view ReportList::CsvLines() { return m_model->rows.CsvLines(); }

bool ReportList::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount()) return false;
    m_model->RemoveRow(row);
    return true;
}

void ReportList::DeleteAllItems() {
    // A reset, so the selection and the current row are dropped along with the rows.
    m_model->Reset([&] { m_model->rows.Clear(); });
}

int ReportList::GetItemCount() const { return static_cast<int>(m_model->rows.size()); }

void ReportList::SetItemData(int row, std::uintptr_t data) {
    if (row >= 0 && row < GetItemCount()) m_model->rows.SetData(static_cast<std::size_t>(row), data);
}

std::uintptr_t ReportList::GetItemData(int row) const {
    // A missing row gives 0, the same as a row whose data is 0.
    if (row < 0 || row >= GetItemCount()) return 0;
    return m_model->rows.Data(static_cast<std::size_t>(row));
}

void ReportList::SetItemCheck(int row, bool checked) {
    if (row < 0 || row >= GetItemCount()) return;
    m_model->rows.SetChecked(static_cast<std::size_t>(row), checked);
    m_model->RowsChanged(row, row);
}

bool ReportList::GetItemCheck(int row) const {
    return row >= 0 && row < GetItemCount() && m_model->rows.Checked(static_cast<std::size_t>(row));
}

void ReportList::SetItemSelected(int row, bool selected) {
    if (row < 0 || row >= GetItemCount()) return;
    auto flags = (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                 QItemSelectionModel::Rows;
    View()->selectionModel()->select(m_model->index(row, 0), flags);
}

bool ReportList::IsItemSelected(int row) const {
    return row >= 0 && row < GetItemCount() && View()->selectionModel()->isRowSelected(row, {});
}

int ReportList::GetSelectedCount() const {
    return static_cast<int>(View()->selectionModel()->selectedRows().size());
}

std::vector<int> ReportList::GetSelectedRows() const {
    std::vector<int> rows;
    for (const auto& index : View()->selectionModel()->selectedRows()) rows.push_back(index.row());
    // Sorted ascending, whatever order the selection model lists them in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ReportList::ClearSelection() { View()->selectionModel()->clearSelection(); }

int ReportList::GetSelectionMark() const {
    QModelIndex current = View()->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ReportList::SetSelectionMark(int row) {
    if (row < 0 || row >= GetItemCount()) {
        // NoUpdate moves the current row without touching the selection; a row out of range leaves
        // no current row at all.
        View()->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    View()->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void ReportList::EnsureVisible(int row) {
    if (row >= 0 && row < GetItemCount())
        View()->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

int ReportList::GetTopIndex() const {
    if (GetItemCount() == 0) return 0;
    // The row under a point just inside the viewport's top-left corner is the first one on view; 0
    // when that point hits no row.
    QModelIndex top = View()->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int ReportList::GetCountPerPage() const {
    // Row height comes from row 0, or from the font height plus 4 when there is no row to size;
    // for example, a 200-pixel viewport with 18-pixel rows gives 11, and the result is never below
    // 1.
    int rowHeight = View()->sizeHintForRow(0);
    if (rowHeight <= 0) rowHeight = View()->fontMetrics().height() + 4;
    return std::max(1, View()->viewport()->height() / rowHeight);
}

bool ReportList::IsScrolledToEnd() const {
    const QScrollBar* bar = View()->verticalScrollBar();
    // Also true when every row fits and the bar's range is 0 to 0.
    return bar->value() == bar->maximum();
}

void ReportList::Reorder(const std::vector<int>& newOrder) {
    // newOrder must be a permutation of 0..count-1; a wrong size, an index out of range or a
    // repeat such as {0,0,1} makes the call do nothing.
    if (newOrder.size() != m_model->rows.size()) return;
    std::vector<bool> seen(newOrder.size());
    for (int old : newOrder) {
        if (old < 0 || static_cast<std::size_t>(old) >= seen.size() || seen[static_cast<std::size_t>(old)]) return;
        seen[static_cast<std::size_t>(old)] = true;
    }
    m_model->ApplyOrder(newOrder);
}

void ReportList::ClickCell(int row, int column) {
    // For a row out of range, cell is false and nothing is selected, but ItemClick still fires
    // with that row.
    const bool cell = row >= 0 && row < GetItemCount();
    if (cell) {
        // ClearAndSelect with Rows makes this row the only selected one and the current one, as a
        // user click would.
        View()->selectionModel()->setCurrentIndex(
            m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    Notify details;
    details.row = row;
    details.column = column;
    Fire(Event::ItemClick, details);
    if (cell && column == m_model->clickEditColumn) View()->edit(m_model->index(row, column));
}

void ReportList::EditColumnInPlace(int column, int inset) {
    // Turns on edits in the model; the editor becomes the delegate for every column and is a child
    // of the view.
    AllowCellEdits();
    auto* editor = new InPlaceCellEditor(View());
    editor->SetInset(inset);
    editor->StoreEmptyTexts();
    View()->setItemDelegate(editor);
    m_model->cellEditor = editor;
    m_model->clickEditColumn = column;
    // The editor's changes reach setData, which calls this only when the text differs, so it
    // becomes a Changed event for that cell.
    m_model->cellChanged = [this](int row, int changed) {
        Notify details;
        details.row = row;
        details.column = changed;
        Fire(Event::Changed, details);
    };
}

int ReportList::EditedRow() const {
    // -1 while no in-place editor has been set up.
    return m_model->cellEditor ? m_model->cellEditor->EditedRow() : -1;
}

bool ReportList::TypeInCell(std::string_view text, Key end) {
    QLineEdit* edit = m_model->cellEditor ? m_model->cellEditor->OpenEdit() : nullptr;
    // false when no editor was set up or none is open.
    if (!edit) return false;
    edit->setText(ToQ(text));
    // Enter or Escape end the edit as a real key press would; any other key ends it through a
    // focus-out sent to the editor.
    if (end == Key::Enter || end == Key::Escape) {
        QKeyEvent press(QEvent::KeyPress, end == Key::Enter ? Qt::Key_Return : Qt::Key_Escape,
                        Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        // Enter stores the text through a queued call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    } else {
        QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(edit, &leave);
    }
    return true;
}

void ReportList::SetColumnColors(int column, std::uint32_t colour, std::uint32_t markedColour) {
    if (column < 0 || column >= GetColumnCount()) return;
    ReportModel::Column& of = m_model->columns[static_cast<std::size_t>(column)];
    of.colour = colour;
    of.markedColour = markedColour;
    // Every row repaints, as any row can show the column.
    if (GetItemCount() > 0) m_model->RowsChanged(0, GetItemCount() - 1);
}

void ReportList::SetItemMarked(int row, bool marked) {
    if (row < 0 || row >= GetItemCount()) return;
    m_model->rows.SetMarked(static_cast<std::size_t>(row), marked);
    m_model->RowsChanged(row, row);
}

bool ReportList::IsItemMarked(int row) const {
    return row >= 0 && row < GetItemCount() && m_model->rows.Marked(static_cast<std::size_t>(row));
}

std::uint32_t ReportList::GetItemTextColor(int row, int column) const {
    // Cells out of range report the system's window text colour, as do cells of columns without a
    // colour.
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return SystemColor(SysColor::WindowText);
    return m_model->TextColour(static_cast<std::size_t>(row), static_cast<std::size_t>(column))
        .value_or(SystemColor(SysColor::WindowText));
}

void ReportList::DoubleClickCell(int row, int column) {
    // Unlike ClickCell, this changes neither the selection nor the current row and opens no
    // editor.
    Notify details;
    details.row = row;
    details.column = column;
    Fire(Event::DblClick, details);
}

void ReportList::ClickColumn(int column) {
    Notify details;
    details.column = column;
    Fire(Event::ColumnClick, details);
}

void ReportList::PressKey(Key key, bool ctrl) {
    // Only the window hears the key; the view's selection does not move.
    Notify details;
    details.key = key;
    details.ctrl = ctrl;
    Fire(Event::KeyDown, details);
}

void ReportList::ScrollToEnd() {
    QScrollBar* bar = View()->verticalScrollBar();
    // Blocks the bar's valueChanged so the constructor's connection does not fire as well, leaving
    // exactly one EndScroll.
    const QSignalBlocker quiet(bar);
    bar->setValue(bar->maximum());
    Fire(Event::EndScroll);
}

}  // namespace ui
