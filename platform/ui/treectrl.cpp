/*
 * Wraps a single-column, headerless Qt tree widget whose items serve directly as entry handles.
 * Each entry keeps its text in column 0 and its data in the item's user role. The navigation and
 * reading methods accept a null item and answer null, empty text or 0 for it.
 */
#include "platform/ui/treectrl.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/ui/qtext.h"

namespace ui {

TreeCtrl::TreeCtrl(int id, QWidget* parent) : Control(id, Kind::Tree, new QTreeWidget(parent)) {
    Tree()->setHeaderHidden(true);
    Tree()->setColumnCount(1);
    Tree()->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(Tree(), &QTreeWidget::currentItemChanged,
                     [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         // Qt passes both the new and the old current item; only a real change
                         // raises SelChange.
                         if (current != previous) Fire(Event::SelChange);
                     });
}

QTreeWidget* TreeCtrl::Tree() const { return static_cast<QTreeWidget*>(Widget()); }

TreeItem TreeCtrl::InsertItem(std::string_view text, TreeItem parent, std::uintptr_t data) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree());
    item->setText(0, ToQ(text));
    // The data is widened to qulonglong here and narrowed back to uintptr_t in GetItemData.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return item;
}

void TreeCtrl::DeleteAllItems() { Tree()->clear(); }
// This is null when the tree is empty, because topLevelItem answers null for an index out of
// range.
TreeItem TreeCtrl::GetRootItem() const { return Tree()->topLevelItem(0); }

TreeItem TreeCtrl::GetChildItem(TreeItem item) const {
    return item && item->childCount() > 0 ? item->child(0) : nullptr;
}

TreeItem TreeCtrl::GetNextSiblingItem(TreeItem item) const {
    if (!item) return nullptr;
    QTreeWidgetItem* parent = item->parent();
    if (!parent) {
        // Top-level entries have no parent item, so their order comes from the tree itself; past
        // the last entry, topLevelItem gives null.
        int index = Tree()->indexOfTopLevelItem(item);
        return Tree()->topLevelItem(index + 1);
    }
    int index = parent->indexOfChild(item);
    return index + 1 < parent->childCount() ? parent->child(index + 1) : nullptr;
}

TreeItem TreeCtrl::GetParentItem(TreeItem item) const { return item ? item->parent() : nullptr; }
std::string TreeCtrl::GetItemText(TreeItem item) const { return item ? FromQ(item->text(0)) : std::string(); }

std::uintptr_t TreeCtrl::GetItemData(TreeItem item) const {
    return item ? static_cast<std::uintptr_t>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

void TreeCtrl::Expand(TreeItem item) {
    if (item) item->setExpanded(true);
}

void TreeCtrl::SelectItem(TreeItem item) {
    if (item) Tree()->setCurrentItem(item);
}

TreeItem TreeCtrl::GetSelectedItem() const { return Tree()->currentItem(); }

int TreeCtrl::EntriesWidth() const {
    // sizeHintForColumn is called through the QAbstractItemView base, where it is public, and the
    // call still reaches the tree's override. The frame is counted on both sides: a hint of 180
    // with a frame of 1 gives 182.
    const QAbstractItemView* view = Tree();
    return view->sizeHintForColumn(0) + 2 * Tree()->frameWidth();
}

}  // namespace ui
