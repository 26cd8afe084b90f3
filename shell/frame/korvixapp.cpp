/*
 * Runs the console's start-up and shutdown, and implements the message and shell hooks the forms
 * call. InitInstance wires the debug log's trouble report and names the program. It then builds
 * the frame over the tool table and the shared context, loads the text tables, and builds and
 * shows the frame with focus in the logon form's operator ID. FrameShell routes the forms'
 * requests to the tree, the frame's title and the forms already built.
 */
#include "shell/frame/korvixapp.h"

#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/startuporder.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/uithread.h"
#include "shell/frame/aboutbox.h"
#include "shell/frame/korvixicon.h"
#include "shell/kit/toolkeys.h"
#include "shell/tools/formmain.h"

// init_priority places this object's construction among the static objects by
// StartupOrder::kApplication.
CKorvixApp theApp __attribute__((init_priority(StartupOrder::kApplication)));

namespace {

// The thread whose line the debug log lost may hold locks the UI thread waits for: its report
// reaches the message list later.
void ShowDebugLogTrouble(const std::string& line) {
    // The line is captured by value because the lambda runs later, on the UI thread.
    ui::PostToUi([line] { g_pMsgView->AddMessage(line, 1); });
}

}  // namespace

bool CKorvixApp::InitInstance() {
    SetDebugLogTroubleReport(&ShowDebugLogTrouble);
    SetRegistryKey("Torvane Operator Tool");
    SetApplicationName(CMainFrame::Title());
    // The frame gets the tool list SetTools stored, so SetTools must come before InitInstance.
    m_frame = std::make_unique<CMainFrame>(m_tools, m_Context);
    // A missing table leaves its rows empty; start-up goes on.
    m_TextTables.Load();
    m_frame->Frame().SetIcon(kKorvixIcon);
    m_frame->Frame().OnCommand(ui::StdCommand::About, [this] { OnAppAbout(); });
    if (!m_frame->LoadFrame()) {
        ui::MessageBox("FAIL - The main window could not be built.", CMainFrame::Title(),
                       ui::Buttons::Ok, ui::Icon::Error);
        // The partly built frame is dropped before start-up reports failure.
        DestroyFrame();
        return false;
    }
    CFormMain* logon = ToolFormOf<CFormMain>(ToolKey::kLogon);
    if (logon) logon->Item(CFormMain::IDC_OPERATOR_ID).SetFocus();
    m_frame->Frame().Show();
    if (logon) logon->Item(CFormMain::IDC_OPERATOR_ID).SetFocus();
    return true;
}

void CKorvixApp::ExitInstance() { DestroyFrame(); }

void CKorvixApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CKorvixApp::DestroyFrame() { m_frame.reset(); }

int ConsoleMessages::AddMessage(std::string_view text, int warn) {
    return g_pMsgView->AddMessage(text, warn);
}

void FrameShell::OpenTool(int key) {
    if (!g_pLeftView) return;
    g_pLeftView->Tree().SetFocus();
    g_pLeftView->SelectTool(key);
}

void FrameShell::OpenAccount(int key, int world, std::uint32_t userNo) {
    // A key that ByKey answers null for gets no account, but the tree still moves to its entry.
    if (CToolForm* form = CToolForm::ByKey(key)) form->LoadAccount(world, userNo);
    OpenTool(key);
}

void FrameShell::ShowOperator(std::string_view id) {
    if (!g_pMainFrame) return;
    // An empty id shows the title alone; otherwise "title - id". %.*s takes the size because a
    // string_view need not end in a null.
    g_pMainFrame->Frame().SetWindowText(
        id.empty() ? std::string(CMainFrame::Title())
                   : FormatText("%s - %.*s", CMainFrame::Title(), static_cast<int>(id.size()),
                                id.data()));
}

void FrameShell::ApplyOperatorLevel(std::uint8_t level) {
    // Only writing forms already built get the level here; BuildForm applies it to those built
    // later.
    for (const ToolEntry& entry : m_tools)
        if (CToolForm* form = entry.writes ? CToolForm::IfBuilt(entry.key) : nullptr)
            form->ApplyOperatorLevel(level);
}

void FrameShell::ForgetOperatorWork() {
    // Forms not yet built are skipped, since they hold no work.
    for (const ToolEntry& entry : m_tools)
        if (CToolForm* form = CToolForm::IfBuilt(entry.key)) form->ForgetOperatorWork();
}
