// A tree of text entries with item data; one entry is selected at a time.
#pragma once

#include <cstdint>

#include "platform/ui/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// An entry of the tree; null for none.
using TreeItem = QTreeWidgetItem*;

class TreeCtrl : public Control {
public:
    TreeCtrl(int id, QWidget* parent);

    // Appends an entry as the last child of parent (null: a top-level entry).
    TreeItem InsertItem(std::string_view text, TreeItem parent, std::uintptr_t data);
    void DeleteAllItems();
    TreeItem GetRootItem() const;
    TreeItem GetChildItem(TreeItem item) const;
    TreeItem GetNextSiblingItem(TreeItem item) const;
    TreeItem GetParentItem(TreeItem item) const;
    std::string GetItemText(TreeItem item) const;
    std::uintptr_t GetItemData(TreeItem item) const;
    void Expand(TreeItem item);
    // Selects the entry; the tree raises SelChange when the selection changes.
    void SelectItem(TreeItem item);
    TreeItem GetSelectedItem() const;
    // The width that shows every expanded entry whole, frame included.
    int EntriesWidth() const;

private:
    QTreeWidget* Tree() const;
};

}  // namespace ui
