#include "platform/ui/inplacecelleditor.h"

#include <QLineEdit>

namespace ui {

QWidget* InPlaceCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    m_editedColumn = index.column();
    m_editedRow = index.row();
    m_left = option.rect.left();
    m_right = option.rect.right() - 1;
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void InPlaceCellEditor::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    m_editedColumn = -1;
    m_editedRow = -1;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void InPlaceCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (!text.isEmpty()) model->setData(index, text, Qt::EditRole);
}

void InPlaceCellEditor::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    editor->setGeometry(m_left, option.rect.top(), m_right - m_left + 1, option.rect.height());
}

}  // namespace ui
