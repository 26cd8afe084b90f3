// The tool tree: one entry per tool form from its table, and the authority gate that
// decides whether choosing an entry puts its form into the form pane.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/treectrl.h"

namespace ui {
class FormPane;
}

struct ToolTreeItem {
    int level;         // 0 the root, 5 an entry under it, -1 ends the table
    const char* name;
    int key;           // 1 to 19 a tool form, 0 a spacer
};

class CLeftView {
public:
    // The child id of the form on view in the form pane.
    static constexpr int kPaneChildId = 59648;

    CLeftView(QWidget* parent, ui::FormPane& formPane);
    ~CLeftView();

    ui::TreeCtrl& Tree() { return *m_tree; }
    ui::TreeItem Root() const { return m_root; }
    // The first entry directly under the root whose row has the key; null when none.
    ui::TreeItem FindItemByKey(int key) const;

    // Whether an operator of that level may open the form of the key, on a system whose
    // user-interface language is uiLanguage (nobody logged on reaches only the logon form).
    static bool Allows(int key, std::uint8_t level, int uiLanguage);
    // Whether the tree runs the form's world-selection handler before showing it.
    static bool SelectsWorld(int key);

private:
    void BuildTree();
    void OnSelChanged();
    void SwitchTo(int key);

    std::unique_ptr<ui::TreeCtrl> m_tree;
    ui::FormPane& m_formPane;
    ui::TreeItem m_root = nullptr;
};

extern CLeftView* g_pLeftView;
