// Edits one cell of a list in place: an edit over the cell, held between the cell's left
// edge and its right edge - 1 whatever the view does with it. Enter stores a text that is not
// empty and hands the focus back to the list; Escape, or an empty text, keeps the old one.
#pragma once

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

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    mutable int m_editedColumn = -1;
    mutable int m_editedRow = -1;
    mutable int m_left = 0;
    mutable int m_right = 0;
};

}  // namespace ui
