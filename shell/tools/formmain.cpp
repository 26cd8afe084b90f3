#include "shell/tools/formmain.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/datasources.h"
#include "foundation/formattext.h"
#include "foundation/localaddress.h"
#include "foundation/msglist.h"
#include "foundation/operatorsession.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/editctrl.h"
#include "shell/tools/formopmanager.h"
#include "shell/frame/korvixapp.h"
#include "shell/frame/leftview.h"

CFormMain* g_pFormMain = nullptr;

namespace {

constexpr ui::ControlSpec kControls[] = {
    {CFormMain::IDC_TITLE, ui::Kind::Static, "The Torvane Server Operator Tool", ui::Flag::Center},
    {CFormMain::IDC_ID_LABEL, ui::Kind::Static, "Operator ID:", ui::Flag::Right},
    {CFormMain::IDC_OPERATOR_ID, ui::Kind::Edit, ""},
    {CFormMain::IDC_PASSWORD_LABEL, ui::Kind::Static, "Operator Password:", ui::Flag::Right},
    {CFormMain::IDC_PASSWORD, ui::Kind::Edit, "", ui::Flag::Password},
    {CFormMain::IDC_LOGON, ui::Kind::Button, "Logon...", ui::Flag::Default},
    {CFormMain::IDC_VERSION, ui::Kind::Static, "Version 2004/9/10", ui::Flag::Right},
    {CFormMain::IDC_CREATE_KXF, ui::Kind::Button, "Create KXF"},
};

// The forms with write controls that follow the operator's level, in the order they apply it:
// server status, account, character and item editors, storage, guild and guild academy
// editors, kingdom quests, report viewer, statistics.
constexpr int kWritingFormKeys[] = {2, 7, 8, 9, 10, 11, 12, 13, 16, 17};

}  // namespace

std::span<const ui::ControlSpec> CFormMain::ControlTable() const { return kControls; }

CFormMain::~CFormMain() {
    if (m_loggedOn) WriteLogonRecord(kLogOut, "Log Out");
    if (g_pFormMain == this) g_pFormMain = nullptr;
}

void CFormMain::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_OPERATOR_ID, m_id);
    dx.Text(IDC_PASSWORD, m_password);
}

void CFormMain::ConnectHandlers() {
    On(IDC_LOGON, ui::Event::Clicked, &CFormMain::OnBnClickedLogon);
    On(IDC_OPERATOR_ID, ui::Event::KeyDown, &CFormMain::OnIdEnter);
    On(IDC_PASSWORD, ui::Event::KeyDown, &CFormMain::OnBnClickedLogon);
    On(IDC_CREATE_KXF, ui::Event::Clicked, &CFormMain::OnCreateKxf);
}

void CFormMain::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormMain = this;
    SetLogonFormTexts(theApp.m_TextTables.Resource,
                      [this](int id, const std::string& text) { SetItemText(id, text); });
    // With nobody logged on, selecting the root brings this form into the pane.
    if (g_pLeftView) {
        g_pLeftView->Tree().SetFocus();
        g_pLeftView->Tree().SelectItem(g_pLeftView->Root());
    }
    LoadGameData();
    EnableItem(IDC_CREATE_KXF, false);
    ShowItem(IDC_CREATE_KXF, false);
}

void CFormMain::OnIdEnter() { Item(IDC_PASSWORD).SetFocus(); }

void CFormMain::OnCreateKxf() {
    g_pMsgView->AddMessage("ERROR - Can't Create KXF on this version exe.", 1);
}

void CFormMain::SelectIdText() {
    Item(IDC_OPERATOR_ID).SetFocus();
    Edit(IDC_OPERATOR_ID).SetSel(0, -1);
}

void CFormMain::WriteLogonRecord(std::uint16_t typeCode, const char* text) {
    OpLogRecord record = OpLogRecord::ForAction(typeCode, text);
    record.targetText.assign(1, ' ');
    WriteOpLog(record, OpLogKind::kToIP);
}

void CFormMain::ShowLoggedOn(bool loggedOn) {
    EnableItem(IDC_OPERATOR_ID, !loggedOn);
    EnableItem(IDC_PASSWORD, !loggedOn);
    SetItemText(IDC_LOGON,
                theApp.m_TextTables.Resource.GetText(loggedOn ? kLogoffTextRow : kLogonTextRow));
}

void CFormMain::OnBnClickedLogon() {
    UpdateData(true);
    if (m_loggedOn) {
        Logout();
        return;
    }
    OperatorSession::byLevel = OperatorSession::kNobody;
    std::int32_t result =
        g_pFormOPManager ? g_pFormOPManager->Logon(m_id, m_password, OperatorSession::byLevel) : -1;
    if (result < 0) {
        // Without the operator database nobody can be checked, so nobody logs on.
        g_pMsgView->AddMessage("FAIL - Logon refused: the operator database cannot be reached.", 1);
        SelectIdText();
        return;
    }
    if (result == 0) SelectIdText();
    OperatorSession::strLogonID = m_id;
    OperatorSession::strLogonPassword = m_password;
    OperatorSession::nLogonResult = result;
    if (std::string address = LocalAddressToward(theApp.m_OperatorDB.Host()); !address.empty())
        OperatorSession::strLocalIP = address;
    RegisterDataSources(theApp.m_ServerInfo);
    if (result == 0) {
        WriteLogonRecord(kInvalidIdOrPw, "Invalid ID or PW");
        m_loggedOn = 0;
        return;
    }
    if (g_pMainFrame)
        g_pMainFrame->Frame().SetWindowText(
            FormatText("%s - %s", CMainFrame::Title(), m_id.c_str()));
    ShowLoggedOn(true);
    g_pMsgView->AddMessage("Login succeed...", 0);
    if (g_pLeftView) {
        g_pLeftView->Tree().SetFocus();
        g_pLeftView->Tree().SelectItem(g_pLeftView->FindItemByKey(kKeyAfterLogon));
    }
    RefreshForLevel();
    WriteLogonRecord(kLogin, "Login");
    m_loggedOn = 1;
}

void CFormMain::Logout() {
    if (g_pMainFrame) g_pMainFrame->Frame().SetWindowText(CMainFrame::Title());
    ShowLoggedOn(false);
    m_password.clear();
    UpdateData(false);
    SelectIdText();
    WriteLogonRecord(kLogOut, "Log Out");
    OperatorSession::strLogonID.clear();
    OperatorSession::strLogonPassword.clear();
    OperatorSession::strLocalIP.clear();
    OperatorSession::byLevel = OperatorSession::kNobody;
    g_pMsgView->AddMessage("Need login.", 0);
    m_loggedOn = 0;
}

void CFormMain::RefreshForLevel() {
    for (int key : kWritingFormKeys)
        if (CToolForm* form = CToolForm::ByKey(key))
            form->ApplyOperatorLevel(OperatorSession::byLevel);
}
