// Edits one cell of a list in place: an edit over the cell, held between the cell's left
// edge (or an inset from it) and its right edge - 1 whatever the view does with it, the cell
// drawn blank meanwhile. Enter or leaving the edit stores a text that is not empty (or any
// text, when empty ones are stored too) and hands the focus back to the list; Escape keeps the
// old one.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {

class InPlaceCellEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The column being edited; -1 while none is.
    int EditedColumn() const { return m_editedColumn; }
    int EditedRow() const { return m_editedRow; }
    // The bounds the edit of a column keeps (view coordinates).
    int EditLeft() const { return m_left; }
    int EditRight() const { return m_right; }
    // The edit starts that many pixels right of the cell's left edge.
    void SetInset(int inset) { m_inset = inset; }
    // An edit that ends with an empty text stores it.
    void StoreEmptyTexts() { m_storesEmpty = true; }
    // The open edit; null when none is.
    QLineEdit* OpenEdit() const { return m_edit; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool IsEdited(const QModelIndex& index) const {
        return index.column() == m_editedColumn && index.row() == m_editedRow;
    }

private:
    int m_inset = 0;
    bool m_storesEmpty = false;
    mutable QPointer<QLineEdit> m_edit;
    mutable int m_editedColumn = -1;
    mutable int m_editedRow = -1;
    mutable int m_left = 0;
    mutable int m_right = 0;
};

}  // namespace ui
