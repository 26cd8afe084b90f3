/*
 * Builds the in-place-edited report list from a QTreeView subclass that paints whole rows itself
 * and a delegate derived from InPlaceCellEditor. ListEditRows fills each row and has the delegate
 * paint every cell, dropping the highlight while the editor reports an edited column. The delegate
 * draws each cell's text inset by kInset and shortened with MakeShortString to fit. An edit starts
 * on a click on a selected cell, the edit key or BeginEdit; when it ends, the selection and
 * current index are cleared.
 */
#include "platform/ui/listeditview.h"

#include <QFocusEvent>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include "platform/ui/inplacecelleditor.h"
#include "platform/ui/qtext.h"
#include "platform/ui/shorttext.h"

namespace ui {
namespace {

// MakeShortString measures each candidate text through the callback, which converts it back to a
// QString for the font metrics.
std::string ShortText(const QFontMetrics& metrics, const QString& text, int width) {
    return MakeShortString(FromQ(text), width,
                           [&metrics](std::string_view t) { return metrics.horizontalAdvance(ToQ(t)); });
}

// Draws a cell's text only: the row's background is the view's.
class ListEditDelegate : public InPlaceCellEditor {
public:
    using InPlaceCellEditor::InPlaceCellEditor;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The open edit covers this cell, so nothing is drawn under it.
        if (IsEdited(index)) return;
        // A column 100 pixels wide leaves 88 for the text.
        const QRect box = option.rect.adjusted(ListEditView::kInset, 0, -ListEditView::kInset, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Only the horizontal part of the model's alignment is kept; text is always centred
        // vertically on a single line.
        const auto align = static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt());
        painter->save();
        // drawRow clears the selected state while a cell is edited, so the text then takes the
        // normal colour.
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected
                                                 ? QPalette::HighlightedText
                                                 : QPalette::Text));
        painter->drawText(box, static_cast<int>((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                                                Qt::TextSingleLine),
                          ToQ(ShortText(option.fontMetrics, text, box.width())));
        painter->restore();
    }
    // A cell shows its text whole when the column holds the text and the insets.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The height stays the base class's; the width is the text plus both insets, so a 50-pixel
        // text asks for 62.
        QSize size = InPlaceCellEditor::sizeHint(option, index);
        size.setWidth(option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) +
                      2 * ListEditView::kInset);
        return size;
    }
};

// Fills a row from its first column to the list's right edge - 2, highlighted while it is
// selected and no cell is being edited, and frames the current row while the list has the
// focus. Focus moving to or from the edit of a cell repaints nothing.
class ListEditRows : public QTreeView {
public:
    using QTreeView::QTreeView;
    // drawRow dereferences the editor, so it must be set before the first paint.
    void SetEditor(const InPlaceCellEditor* editor) { m_editor = editor; }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        QRect row = option.rect;
        // The fill starts at the first column's left edge.
        row.setLeft(visualRect(index.siblingAtColumn(0)).left());
        // When the columns end short of the viewport, the fill reaches its width - 2: in a
        // 400-pixel viewport, up to 398.
        if (row.right() < viewport()->width()) row.setRight(viewport()->width() - 2);
        const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
        // No highlight while any cell is edited.
        const bool highlighted = selected && m_editor->EditedColumn() < 0;
        painter->fillRect(row, option.palette.color(highlighted ? QPalette::Highlight : QPalette::Base));
        // Every column is painted through the delegate with the row's highlighted state, so text
        // colour matches the fill.
        for (int column = 0; column < model()->columnCount(index.parent()); ++column) {
            QStyleOptionViewItem cell = option;
            cell.rect = visualRect(index.siblingAtColumn(column));
            cell.state.setFlag(QStyle::State_Selected, highlighted);
            itemDelegate()->paint(painter, cell, index.siblingAtColumn(column));
        }
        // The frame goes only around the current row, and only while the view itself has the
        // focus.
        if (currentIndex().row() == index.row() && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = row;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
        }
    }
    void focusInEvent(QFocusEvent* event) override {
        QTreeView::focusInEvent(event);
        // The whole viewport is repainted so the frame appears at once.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QTreeView::focusOutEvent(event);
        const QWidget* next = QApplication::focusWidget();
        // No repaint when the focus moves to a widget inside the view, such as a cell's edit.
        if (!next || !isAncestorOf(next)) viewport()->update();
    }

private:
    const InPlaceCellEditor* m_editor = nullptr;
};

}  // namespace

ListEditView::ListEditView(const ControlSpec& spec, QWidget* parent)
    : ReportList(spec, new ListEditRows(parent)), m_editor(new ListEditDelegate(View())) {
    AllowCellEdits();
    static_cast<ListEditRows*>(View())->SetEditor(m_editor);
    View()->setItemDelegate(m_editor);
    View()->setSelectionMode(QAbstractItemView::SingleSelection);
    View()->setAlternatingRowColors(false);
    // A click on an already selected cell or the platform's edit key starts an edit.
    View()->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // An edit that ends leaves no row selected or current.
    QObject::connect(m_editor, &QAbstractItemDelegate::closeEditor, View(), [view = View()] {
        // closeEditor is sent for every end of an edit; the view as context object drops the
        // connection with the view.
        view->clearSelection();
        view->setCurrentIndex({});
    });
}

// Section positions are in viewport coordinates, so horizontal scrolling is taken into account.
// With sections at 0–99 and 100–249, x 100 gives 1, and x 250 or a negative x gives -1.
int ListEditView::ColumnAt(int x) const {
    const QHeaderView* header = View()->header();
    for (int column = 0; column < header->count(); ++column) {
        const int left = header->sectionViewportPosition(column);
        if (x >= left && x < left + header->sectionSize(column)) return column;
    }
    return -1;
}

bool ListEditView::BeginEdit(int row, int x) {
    const int column = ColumnAt(x);
    // Bad input returns before the current index is touched.
    if (column < 0 || row < 0 || row >= GetItemCount()) return false;
    const QModelIndex cell = View()->model()->index(row, column);
    View()->setCurrentIndex(cell);
    // edit opens the editor whatever the edit triggers allow.
    View()->edit(cell);
    return true;
}

int ListEditView::EditedColumn() const { return m_editor->EditedColumn(); }

std::string ListEditView::DisplayText(int row, int column) const {
    // Uses the same measuring and width as the delegate's paint, so the result matches what is
    // drawn.
    return ShortText(View()->fontMetrics(), ToQ(GetItemText(row, column)),
                     View()->header()->sectionSize(column) - 2 * kInset);
}

}  // namespace ui
