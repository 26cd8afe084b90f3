#include "shell/frame/korvixapp.h"

#include "foundation/startuporder.h"
#include "platform/ui/messagebox.h"
#include "shell/frame/aboutbox.h"
#include "shell/tools/formmain.h"
#include "shell/frame/korvixicon.h"

CKorvixApp theApp __attribute__((init_priority(StartupOrder::kApplication)));

bool CKorvixApp::InitInstance() {
    SetRegistryKey("Torvane Operator Tool");
    SetApplicationName(CMainFrame::Title());
    m_frame = std::make_unique<CMainFrame>();
    // A missing table leaves its rows empty; start-up goes on.
    m_TextTables.Load();
    m_frame->Frame().SetIcon(kKorvixIcon);
    m_frame->Frame().OnCommand(ui::StdCommand::About, [this] { OnAppAbout(); });
    if (!m_frame->LoadFrame()) {
        ui::MessageBox("FAIL - The main window could not be built.", CMainFrame::Title(),
                       ui::Buttons::Ok, ui::Icon::Error);
        DestroyFrame();
        return false;
    }
    if (g_pFormMain) g_pFormMain->Item(CFormMain::IDC_OPERATOR_ID).SetFocus();
    m_frame->Frame().Show();
    if (g_pFormMain) g_pFormMain->Item(CFormMain::IDC_OPERATOR_ID).SetFocus();
    return true;
}

void CKorvixApp::ExitInstance() { DestroyFrame(); }

void CKorvixApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CKorvixApp::DestroyFrame() { m_frame.reset(); }

void WriteOpLog(const OpLogRecord& record, OpLogKind kind) { theApp.m_OpLog.Write(record, kind); }
