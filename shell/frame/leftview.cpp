/*
 * Builds the tool tree and decides, on each selection change, which tool form the form pane shows.
 * The constructor publishes g_pLeftView, fills the tree in kTreeOrder with captions from the tool
 * table, and routes selection changes to OnSelChanged. While nobody is logged on, every selection
 * is pulled back to the root and the logon form. Otherwise the selected entry's form is shown only
 * when MayOpen allows it for the operator's level and the system UI language. SwitchTo swaps pane
 * child ids as forms trade places.
 */
#include "shell/frame/leftview.h"

#include "platform/locale/uilanguage.h"
#include "platform/ui/panes.h"
#include "foundation/loggedoperator.h"
#include "shell/kit/toolkeys.h"

CLeftView* g_pLeftView = nullptr;

namespace {

// The entries under the root, top to bottom; 0 is a spacer between groups.
constexpr int kTreeOrder[] = {
    0, ToolKey::kServerStatus, ToolKey::kMonitor, ToolKey::kServerNotify,
    ToolKey::kNotifyScheduler, ToolKey::kExpDropEvent, 0, ToolKey::kAccountEditor,
    ToolKey::kCharEditor, ToolKey::kItemEditor, ToolKey::kStorage, 0, ToolKey::kGuildEditor,
    ToolKey::kGuildAcademy, ToolKey::kGuildTournament, 0, ToolKey::kKingdomQuest,
    ToolKey::kEventEditor, ToolKey::kLogViewer, 0, ToolKey::kReportViewer, 0,
    ToolKey::kStatistics, 0, ToolKey::kOpManager,
};

}  // namespace

CLeftView::CLeftView(QWidget* parent, ui::FormPane& formPane, std::span<const ToolEntry> tools,
                     const LoggedOperator& loggedOn)
    : m_tools(tools),
      m_loggedOn(loggedOn),
      m_tree(std::make_unique<ui::TreeCtrl>(0, parent)), m_formPane(formPane) {
    g_pLeftView = this;
    BuildTree();
    m_tree->SetNotifySink([this](const ui::Notify& notify) {
        if (notify.event == ui::Event::SelChange) OnSelChanged();
    });
}

CLeftView::~CLeftView() {
    // The sink goes first so that no notification reaches a view being destroyed.
    m_tree->SetNotifySink(nullptr);
    if (g_pLeftView == this) g_pLeftView = nullptr;
}

void CLeftView::BuildTree() {
    m_tree->DeleteAllItems();
    const ToolEntry* logon = FindTool(m_tools, ToolKey::kLogon);
    // The root row carries the logon key, so selecting it opens the logon form.
    m_root = m_tree->InsertItem(logon ? logon->caption : "", nullptr, ToolKey::kLogon);
    for (int key : kTreeOrder) {
        const ToolEntry* entry = FindTool(m_tools, key);
        // A key the tool table lacks still gets a row, with an empty caption.
        m_tree->InsertItem(entry ? entry->caption : "", m_root, static_cast<std::uintptr_t>(key));
    }
    m_tree->Expand(m_root);
}

ui::TreeItem CLeftView::FindItemByKey(int key) const {
    // Only direct children of the root are searched; key 0 finds the first spacer.
    for (ui::TreeItem item = m_tree->GetChildItem(m_root); item; item = m_tree->GetNextSiblingItem(item))
        if (KeyOf(item) == key) return item;
    return nullptr;
}

int CLeftView::KeyOf(ui::TreeItem item) const { return static_cast<int>(m_tree->GetItemData(item)); }

void CLeftView::SelectTool(int key) {
    m_tree->SelectItem(key == ToolKey::kLogon ? m_root : FindItemByKey(key));
}

void CLeftView::OnSelChanged() {
    if (m_loggedOn.level == LoggedOperator::kNobody) {
        m_tree->SetFocus();
        m_tree->SelectItem(m_root);
        SwitchTo(ToolKey::kLogon);
        return;
    }
    ui::TreeItem item = m_tree->GetSelectedItem();
    if (!item) return;
    const ToolEntry* entry = FindTool(m_tools, KeyOf(item));
    // An entry the level or language forbids keeps its selection, but the pane keeps the current
    // form.
    if (!entry || !MayOpen(*entry, m_loggedOn.level, platform::SystemUiLanguage())) return;
    if (entry->selectsWorld)
        if (CToolForm* form = CToolForm::ByKey(entry->key)) form->OnWorldSelection();
    SwitchTo(entry->key);
}

// The form on view holds the pane's child id; the one it replaces takes the target's old id.
void CLeftView::SwitchTo(int key) {
    CToolForm* target = CToolForm::ByKey(key);
    ui::Form* current = m_formPane.Current();
    // Nothing changes for an unknown key or for the form already shown.
    if (!target || target == current) return;
    // Example: if the target's id is 3 and the current form has kPaneChildId, the target ends with
    // kPaneChildId and the current form with 3.
    int targetId = target->ChildId();
    m_formPane.ShowForm(*target);
    target->SetChildId(kPaneChildId);
    if (current) current->SetChildId(targetId);
}
