#include "shell/frame/leftview.h"

#include "platform/locale/uilanguage.h"
#include "platform/ui/panes.h"
#include "foundation/operatorsession.h"
#include "shell/kit/toolform.h"

CLeftView* g_pLeftView = nullptr;

namespace {

constexpr ToolTreeItem kToolTable[] = {
    {0, "<The Torvane Server>", 1},
    {5, "", 0},
    {5, "Server service status", 2},
    {5, "Monitor", 3},
    {5, "Server notify", 4},
    {5, "Server notify scheduler", 5},
    {5, "   ", 6},
    {5, "", 0},
    {5, "Account editor", 7},
    {5, "Character editor", 8},
    {5, "Item editor", 9},
    {5, "Storage", 10},
    {5, "", 0},
    {5, "Guild Data", 11},
    {5, "Guild Academy Data", 12},
    {5, "Guild Tournament", 19},
    {5, "", 0},
    {5, "Kingdom Quest Editor", 13},
    {5, "   ", 14},
    {5, "Log viewer", 15},
    {5, "", 0},
    {5, "Report/Prison viewer", 16},
    {5, "", 0},
    {5, "Statistics", 17},
    {5, "", 0},
    {5, "OP Manager", 18},
    {-1, "\xEB\x81\x9D", 0},
};

constexpr int kEnglishUS = 1033;
constexpr std::uint8_t kEngineer = 5;

// Inserts the rows of one level under parent, recursing into deeper rows; answers the row
// after the last one it took.
const ToolTreeItem* InsertLevel(ui::TreeCtrl& tree, const ToolTreeItem* row, ui::TreeItem parent) {
    const int level = row->level;
    ui::TreeItem last = nullptr;
    while (row->level != -1) {
        if (row->level == level) {
            last = tree.InsertItem(row->name, parent, reinterpret_cast<std::uintptr_t>(row));
            ++row;
        } else if (row->level > level) {
            row = InsertLevel(tree, row, last);
        } else {
            break;
        }
    }
    return row;
}

}  // namespace

CLeftView::CLeftView(QWidget* parent, ui::FormPane& formPane)
    : m_tree(std::make_unique<ui::TreeCtrl>(0, parent)), m_formPane(formPane) {
    g_pLeftView = this;
    BuildTree();
    m_tree->SetNotifySink([this](const ui::Notify& notify) {
        if (notify.event == ui::Event::SelChange) OnSelChanged();
    });
}

CLeftView::~CLeftView() {
    m_tree->SetNotifySink(nullptr);
    if (g_pLeftView == this) g_pLeftView = nullptr;
}

void CLeftView::BuildTree() {
    m_tree->DeleteAllItems();
    InsertLevel(*m_tree, kToolTable, nullptr);
    m_root = m_tree->GetRootItem();
    m_tree->Expand(m_root);
}

ui::TreeItem CLeftView::FindItemByKey(int key) const {
    for (ui::TreeItem item = m_tree->GetChildItem(m_root); item; item = m_tree->GetNextSiblingItem(item))
        if (reinterpret_cast<const ToolTreeItem*>(m_tree->GetItemData(item))->key == key) return item;
    return nullptr;
}

bool CLeftView::Allows(int key, std::uint8_t level, int uiLanguage) {
    if (level == OperatorSession::kNobody) return key == 1;
    switch (key) {
        case 1:
        case 3: return true;
        case 2: return !(level > 1 && uiLanguage == kEnglishUS);
        case 6:
        case 14: return level == 0;
        case 17:
        case 18: return level <= 1;
        default: return key >= 4 && key <= 19 && level != kEngineer;
    }
}

bool CLeftView::SelectsWorld(int key) {
    return key == 7 || key == 8 || key == 9 || key == 13 || key == 14 || key == 15;
}

void CLeftView::OnSelChanged() {
    if (OperatorSession::byLevel == OperatorSession::kNobody) {
        m_tree->SetFocus();
        m_tree->SelectItem(m_root);
        SwitchTo(1);
        return;
    }
    ui::TreeItem item = m_tree->GetSelectedItem();
    if (!item) return;
    int key = reinterpret_cast<const ToolTreeItem*>(m_tree->GetItemData(item))->key;
    if (key < 1 || key > 19 || !Allows(key, OperatorSession::byLevel, platform::SystemUiLanguage()))
        return;
    if (SelectsWorld(key))
        if (CToolForm* form = CToolForm::ByKey(key)) form->OnWorldSelection();
    SwitchTo(key);
}

// The form on view holds the pane's child id; the one it replaces takes the target's old id.
void CLeftView::SwitchTo(int key) {
    CToolForm* target = CToolForm::ByKey(key);
    ui::Form* current = m_formPane.Current();
    if (!target || target == current) return;
    int targetId = target->ChildId();
    m_formPane.ShowForm(*target);
    target->SetChildId(kPaneChildId);
    if (current) current->SetChildId(targetId);
}
