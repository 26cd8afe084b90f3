#include "shell/frame/mainframe.h"

#include <algorithm>

#include "foundation/debuglog.h"
#include "foundation/loggedoperator.h"
#include "shell/kit/toolkeys.h"
#include "shell/serverops/worldmanagersession.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 750;
constexpr int kTreeWidth = 180;
constexpr int kFormPaneHeight = 550;
constexpr int kMsgPaneHeight = 150;

}  // namespace

CMainFrame::CMainFrame(std::span<const ToolEntry> tools, ConsoleContext& context)
    : m_tools(tools), m_context(context) {
    m_frame.Resize(kWidth, kHeight);
    // A change the World Manager takes must still reach its database, or the operator must be
    // told it did not, while the message list can still say so.
    m_frame.OnClose(&CWorldManagerSession::SettleAllOwed);
}

// The forms and views go before the frame's window, which owns their widgets' parents.
CMainFrame::~CMainFrame() {
    CToolForm::SetBuilder(nullptr);
    m_forms.clear();
    m_msgView.reset();
    m_leftView.reset();
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

bool CMainFrame::LoadFrame() {
    g_pMainFrame = this;
    m_frame.SetWindowText(Title());
    BuildMenu();
    m_frame.CreateStatusBar();

    m_outer = std::make_unique<ui::Splitter>(ui::Splitter::Orientation::Horizontal, m_frame.Widget());
    m_inner = std::make_unique<ui::Splitter>(ui::Splitter::Orientation::Vertical, m_outer->Widget());
    m_formPane = std::make_unique<ui::FormPane>(m_inner->Widget());
    m_leftView = std::make_unique<CLeftView>(m_outer->Widget(), *m_formPane, m_tools,
                                             m_context.loggedOn);
    m_msgView = std::make_unique<CMsgView>(m_inner->Widget());
    // The tree is at least as wide as its widest entry in the console's font.
    const int treeWidth = std::max(kTreeWidth, m_leftView->Tree().EntriesWidth());
    m_outer->AddPane(m_leftView->Tree().Widget(), treeWidth);
    m_outer->AddPane(m_inner->Widget(), kWidth - treeWidth);
    m_inner->AddPane(m_formPane->Widget(), kFormPaneHeight);
    m_inner->AddPane(m_msgView->Widget(), kMsgPaneHeight);
    // A taller window shows more of the form; the message list keeps its height.
    m_inner->SetGrowingPane(0);
    m_frame.SetCentralWidget(m_outer->Widget());
    m_frame.SetPanes({m_leftView->Tree().Widget(), m_formPane->Widget(), m_msgView->Widget()});

    m_rightView.Create(m_formPane->Widget(), CLeftView::kPaneChildId);
    m_formPane->Add(m_rightView);
    m_formPane->ShowForm(m_rightView);

    if (m_tools.empty() || m_tools.front().key != ToolKey::kLogon) return false;
    CToolForm::SetBuilder([this](int key) { return BuildForm(key); });
    if (!BuildForm(ToolKey::kLogon)) return false;
    // What the whole console works from is loaded, in table order, as soon as the frame has
    // shown: the logon form appears without waiting for the operator database. The forms that
    // show it are built on first use.
    m_frame.RunWhenIdle([this] {
        for (const ToolEntry& entry : m_tools)
            if (entry.loadAtStart) entry.loadAtStart(m_context);
    });
    return true;
}

CToolForm* CMainFrame::BuildForm(int key) {
    const ToolEntry* entry = FindTool(m_tools, key);
    if (!entry) return nullptr;
    auto form = entry->create(m_context);
    if (!form) {
        DebugLog(1, "Msg", "The tool form %s could not be created.", entry->className);
        return nullptr;
    }
    form->Create(m_formPane->Widget(), entry->childId);
    m_formPane->Add(*form);
    CToolForm* built = m_forms.emplace_back(std::move(form)).get();
    built->InitialUpdate();
    // A form first used after a logon follows the operator's level like those built before.
    if (entry->writes && m_context.loggedOn.level != LoggedOperator::kNobody)
        built->ApplyOperatorLevel(m_context.loggedOn.level);
    return built;
}

void CMainFrame::BuildMenu() {
    m_frame.SetMenu({
        {"&File", {{ID_LOG_OUT, "Log Out"}, {0}, {ui::StdCommand::Exit, "E&xit"}}},
        {"&Edit",
         {{ui::StdCommand::Cut, "Cu&t\tCtrl+X"},
          {ui::StdCommand::Copy, "&Copy\tCtrl+C"},
          {ui::StdCommand::Paste, "&Paste\tCtrl+V"}}},
        {"&View", {{ui::StdCommand::ViewStatusBar, "&Status"}, {ID_CLEAR_MSG, "Clear Msg"}}},
        {"&Help", {{ui::StdCommand::About, "Korvix Info(&A)..."}}},
    });
    m_frame.OnCommand(ID_CLEAR_MSG, [this] { OnClearMsg(); });
}

void CMainFrame::OnClearMsg() { m_msgView->Clear(); }
