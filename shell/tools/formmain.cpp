/*
 * Runs the logon form: the operator ID and password are exchanged with two edits, and the Logon
 * button or a key-down in the password edit calls OnBnClickedLogon, where m_loggedOn decides
 * whether that press logs on or off. A logon asks the operator database for the operator number
 * and level, records the outcome as an operator action and, on success, shows the operator,
 * applies the level and opens the character editor. Logout clears that shell and LoggedOperator
 * state again, and the destructor records a logoff when one is still due.
 */
#include "shell/tools/formmain.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/datasources.h"
#include "foundation/formattext.h"
#include "foundation/localaddress.h"
#include "foundation/msglist.h"
#include "foundation/loggedoperator.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/editctrl.h"
#include "foundation/db/operatordatabase.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"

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

}  // namespace

std::span<const ui::ControlSpec> CFormMain::ControlTable() const { return kControls; }

// Only an operator still logged on gets a Log Out record here.
CFormMain::~CFormMain() {
    if (m_loggedOn) WriteLogonRecord(kLogOut, "Log Out");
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

void CFormMain::OnToolInitialUpdate() {
    SetLogonFormTexts(Context().texts.Resource,
                      [this](int id, const std::string& text) { SetItemText(id, text); });
    // With nobody logged on, choosing the logon entry brings this form into the pane.
    Context().shell.OpenTool(ToolKey::kLogon);
    // Game data is loaded when this first form is set up, and its messages go to the context's
    // message list.
    LoadGameData(Context().messages);
    EnableItem(IDC_CREATE_KXF, false);
    ShowItem(IDC_CREATE_KXF, false);
}

void CFormMain::OnIdEnter() { Item(IDC_PASSWORD).SetFocus(); }

void CFormMain::OnCreateKxf() {
    ShowLine("ERROR - Can't Create KXF on this version exe.", 1);
}

void CFormMain::SelectIdText() {
    Item(IDC_OPERATOR_ID).SetFocus();
    Edit(IDC_OPERATOR_ID).SetSel(0, -1);
}

// The record's target text is a single space, and every logon record is written with the kToIP
// kind.
void CFormMain::WriteLogonRecord(std::uint16_t typeCode, const char* text) {
    OpLogRecord record = Context().actions.ForAction(typeCode, text);
    record.targetText.assign(1, ' ');
    Context().actions.Write(record, OpLogKind::kToIP);
}

void CFormMain::ShowLoggedOn(bool loggedOn) {
    EnableItem(IDC_OPERATOR_ID, !loggedOn);
    EnableItem(IDC_PASSWORD, !loggedOn);
    SetItemText(IDC_LOGON,
                Context().texts.Resource.GetText(loggedOn ? kLogoffTextRow : kLogonTextRow));
}

// The level is reset to kNobody before the database call, so a refused logon leaves nobody logged
// on. The result is negative when the database cannot be reached, 0 for a wrong ID or password,
// and otherwise the operator number.
void CFormMain::OnBnClickedLogon() {
    UpdateData(true);
    if (m_loggedOn) {
        Logout();
        return;
    }
    LoggedOperator& loggedOn = Context().loggedOn;
    loggedOn.level = LoggedOperator::kNobody;
    std::int32_t result = Context().operatorDB.Logon(m_id, m_password, loggedOn.level);
    if (result < 0) {
        // Without the operator database nobody can be checked, so nobody logs on.
        ShowLine("FAIL - Logon refused: the operator database cannot be reached.", 1);
        SelectIdText();
        return;
    }
    // For a wrong ID or password, the id, number and address are still filled in and the data
    // sources registered before the invalid-logon record is written.
    if (result == 0) SelectIdText();
    loggedOn.id = m_id;
    loggedOn.number = result;
    // An empty local address keeps the address already held.
    if (std::string address = LocalAddressToward(Context().operatorDB.Host()); !address.empty())
        loggedOn.address = address;
    RegisterDataSources(Context().serverInfo);
    if (result == 0) {
        WriteLogonRecord(kInvalidIdOrPw, "Invalid ID or PW");
        m_loggedOn = 0;
        return;
    }
    Context().shell.ShowOperator(m_id);
    ShowLoggedOn(true);
    ShowLine("Login succeed...");
    Context().shell.ApplyOperatorLevel(loggedOn.level);
    Context().shell.OpenTool(ToolKey::kCharEditor);
    WriteLogonRecord(kLogin, "Login");
    m_loggedOn = 1;
}

// The Log Out record is written while the operator's id and address are still set; they are
// cleared only after it.
void CFormMain::Logout() {
    Context().shell.ShowOperator({});
    ShowLoggedOn(false);
    m_password.clear();
    UpdateData(false);
    SelectIdText();
    WriteLogonRecord(kLogOut, "Log Out");
    LoggedOperator& loggedOn = Context().loggedOn;
    loggedOn.id.clear();
    loggedOn.address.clear();
    loggedOn.level = LoggedOperator::kNobody;
    Context().shell.ForgetOperatorWork();
    ShowLine("Need login.");
    m_loggedOn = 0;
}
