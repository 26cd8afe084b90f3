/*
 * Records in mutable members which cell has an open edit and the bounds it gets. With that record,
 * paint leaves the cell blank and updateEditorGeometry holds the edit in place whatever rect the
 * view passes later. createEditor sets the record and destroyEditor clears it.
 */
#include "platform/ui/inplacecelleditor.h"

namespace ui {

QWidget* InPlaceCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    m_editedColumn = index.column();
    m_editedRow = index.row();
    m_left = option.rect.left() + m_inset;
    // For a cell spanning x 100 to 199 with inset 6, the edit spans 106 to 198, a width of 93.
    m_right = option.rect.right() - 1;
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // QPointer turns null by itself if the edit is deleted some other way.
    m_edit = edit;
    return edit;
}

void InPlaceCellEditor::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (!IsEdited(index)) QStyledItemDelegate::paint(painter, option, index);
}

void InPlaceCellEditor::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    m_editedColumn = -1;
    m_editedRow = -1;
    m_edit = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void InPlaceCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // An empty text leaves the model unchanged unless StoreEmptyTexts was called.
    if (!text.isEmpty() || m_storesEmpty) model->setData(index, text, Qt::EditRole);
}

void InPlaceCellEditor::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    editor->setGeometry(m_left, option.rect.top(), m_right - m_left + 1, option.rect.height());
}

}  // namespace ui
