// The tool tree: one entry per tool form of the tool table, in the tree's own order with
// spacers between groups, and the gate that decides whether choosing an entry puts its form
// into the form pane.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/ui/treectrl.h"
#include "shell/kit/tooltable.h"

struct LoggedOperator;
namespace ui {
class FormPane;
}

class CLeftView {
public:
    // The child id of the form on view in the form pane.
    static constexpr int kPaneChildId = 59648;

    // The tree lets only the logged-on operator open a form, and only those of its level.
    CLeftView(QWidget* parent, ui::FormPane& formPane, std::span<const ToolEntry> tools,
              const LoggedOperator& loggedOn);
    ~CLeftView();

    ui::TreeCtrl& Tree() { return *m_tree; }
    ui::TreeItem Root() const { return m_root; }
    // The first entry directly under the root whose row has the key; null when none.
    ui::TreeItem FindItemByKey(int key) const;

    // Selects the entry of the key as the operator's click would.
    void SelectTool(int key);

private:
    void BuildTree();
    void OnSelChanged();
    void SwitchTo(int key);
    int KeyOf(ui::TreeItem item) const;

    std::span<const ToolEntry> m_tools;
    const LoggedOperator& m_loggedOn;
    std::unique_ptr<ui::TreeCtrl> m_tree;
    ui::FormPane& m_formPane;
    ui::TreeItem m_root = nullptr;
};

extern CLeftView* g_pLeftView;
