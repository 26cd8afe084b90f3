/*
 * Drives the operator manager form: it lists operators from the operator database, changes
 * passwords and levels, creates and deletes operators, and edits the menu authority table held in
 * the context. Each database action connects, makes one call and disconnects when the call
 * succeeds; after every change the list is read again so its rows match the database. The index of
 * an item in the Level combo is the operator level itself, so list rows keep the level as item
 * data and LevelText reads the combo by index. Menu authority is read at start by LoadAtStart and
 * shown on the initial update, and Load and Save read and write it again.
 */
#include "shell/tools/formopmanager.h"

#include <cstdlib>

#include "foundation/db/operatordatabase.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/newpasswordrule.h"
#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"


namespace {

using F = CFormOPManager;

// The eight menu combos have bare ids; ShowMenuAuthority and SaveMenuAuthority reach them through
// kMenuCombos, one for each authority row.
constexpr ui::ControlSpec kControls[] = {
    {F::IDC_REFRESH, ui::Kind::Button, "Refresh operator", ui::Flag::Default},
    {F::IDC_OPERATOR_LIST, ui::Kind::ReportList, "Operator list"},
    {0, ui::Kind::Group, "Operator Info Set"},
    {F::IDC_ID, ui::Kind::Edit, "ID"},
    {F::IDC_OLD_PW, ui::Kind::Edit, "Old PW", ui::Flag::Password},
    {F::IDC_NEW_PW, ui::Kind::Edit, "New PW", ui::Flag::Password | ui::Flag::NewRow},
    {F::IDC_CHECK_PW, ui::Kind::Edit, "Check PW", ui::Flag::Password},
    {F::IDC_LEVEL, ui::Kind::DropList, "Level", ui::Flag::NewRow},
    {F::IDC_CHANGE_PW, ui::Kind::Button, "Change password"},
    {F::IDC_CHANGE_LEVEL, ui::Kind::Button, "Change operator level"},
    {F::IDC_CREATE, ui::Kind::Button, "Create new operator"},
    {F::IDC_DELETE, ui::Kind::Button, "Delete operator"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Menu Authority Set"},
    {0, ui::Kind::Group, "Account Editor"},
    {1356, ui::Kind::DropList, "Base"},
    {1357, ui::Kind::DropList, "Payment"},
    {1361, ui::Kind::DropList, "Authority"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Character Editor"},
    {1358, ui::Kind::DropList, "Base"},
    {1359, ui::Kind::DropList, "Item"},
    {1360, ui::Kind::DropList, "Create"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Item Editor"},
    {1362, ui::Kind::DropList, "Base"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Kingdom Quest"},
    {1365, ui::Kind::DropList, "Set"},
    {0, ui::Kind::GroupEnd},
    {F::IDC_LOAD, ui::Kind::Button, "Load"},
    {F::IDC_SAVE, ui::Kind::Button, "Save"},
    {0, ui::Kind::GroupEnd},
};

// The position of an item is its level, from Developer at 0 to Engineer at 5; the menu list has no
// Engineer, so the highest level a menu can require there is Observer at 4.
constexpr const char* kLevelItems = "Developer;Master;Chief Operator;Operator;Observer;Engineer;";
constexpr const char* kMenuLevelItems = "Developer;Master;Chief Operator;Operator;Observer;";
// A combo without a choice stores this level: every level but the Observer passes it.
constexpr std::uint8_t kNoChoice = 255;

}  // namespace

std::span<const ui::ControlSpec> CFormOPManager::ControlTable() const { return kControls; }

// Disconnects the operator database when the form is destroyed.
CFormOPManager::~CFormOPManager() {
    DisconnectOpDB();
}

void CFormOPManager::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_ID, m_id);
    dx.Text(IDC_OLD_PW, m_oldPassword);
    dx.Text(IDC_NEW_PW, m_newPassword);
    dx.Text(IDC_CHECK_PW, m_checkPassword);
    // m_level is the combo index, -1 when nothing is chosen.
    dx.ComboIndex(IDC_LEVEL, m_level);
}

void CFormOPManager::ConnectHandlers() {
    On(IDC_REFRESH, ui::Event::Clicked, &CFormOPManager::RefreshOperatorList);
    On(IDC_OPERATOR_LIST, ui::Event::SelChange, &CFormOPManager::OnListSelChange);
    On(IDC_CHANGE_PW, ui::Event::Clicked, &CFormOPManager::OnChangePassword);
    On(IDC_CHANGE_LEVEL, ui::Event::Clicked, &CFormOPManager::OnChangeLevel);
    On(IDC_CREATE, ui::Event::Clicked, &CFormOPManager::OnCreate);
    On(IDC_DELETE, ui::Event::Clicked, &CFormOPManager::OnDelete);
    On(IDC_LOAD, ui::Event::Clicked, &CFormOPManager::LoadMenuAuthority);
    On(IDC_SAVE, ui::Event::Clicked, &CFormOPManager::SaveMenuAuthority);
}

void CFormOPManager::OnToolInitialUpdate() {
    ui::ReportList& list = List(IDC_OPERATOR_LIST);
    list.InsertColumn(0, "No.", ui::Align::Left, 36);
    list.InsertColumn(1, "ID", ui::Align::Left, 120);
    list.InsertColumn(2, "Level", ui::Align::Left, 120);
    // The Level combo is filled before the list is read, so LevelText can name every level.
    Context().sortList.FillComboBox(Combo(IDC_LEVEL), kLevelItems);
    for (int id : kMenuCombos) Context().sortList.FillComboBox(Combo(id), kMenuLevelItems);
    // The table was read at start.
    ShowMenuAuthority();
}

int CFormOPManager::ConnectOpDB() { return Context().operatorDB.ConnectOpDB(); }

void CFormOPManager::DisconnectOpDB() { Context().operatorDB.DisconnectOpDB(); }

COPDB& CFormOPManager::OpDB() const { return Context().operatorDB.Db(); }

// A level outside the combo, such as -1 or 255, gives empty text; level 2 gives "Chief Operator".
std::string CFormOPManager::LevelText(int level) {
    ui::ComboCtrl& combo = Combo(IDC_LEVEL);
    return level >= 0 && level < combo.GetCount() ? combo.GetLBText(level) : std::string();
}

void CFormOPManager::RefreshOperatorList() {
    ui::ReportList& list = List(IDC_OPERATOR_LIST);
    // The list is cleared first, so a failed connection leaves it empty.
    list.DeleteAllItems();
    if (!ConnectOpDB()) return;
    const std::optional<std::vector<OperatorEntry>> operators = OpDB().GetOperators();
    if (!operators) {
        ShowLine(" Operator List Read Error (DB - GetAllOperator)", 1);
        return;
    }
    for (const OperatorEntry& entry : *operators) {
        int row = list.AddRow({std::to_string(entry.number), entry.id, LevelText(entry.level)});
        // The level is kept as item data so that selecting the row restores the Level combo.
        list.SetItemData(row, entry.level);
    }
    DisconnectOpDB();
    ShowLine("Reading Operator List Done");
}

// With several rows selected, the first one counts; UpdateData(true) runs first so typed passwords
// are kept when the id and level are pushed back.
void CFormOPManager::OnListSelChange() {
    ui::ReportList& list = List(IDC_OPERATOR_LIST);
    std::vector<int> rows = list.GetSelectedRows();
    if (rows.empty()) return;
    UpdateData(true);
    m_id = list.GetItemText(rows.front(), 1);
    m_level = static_cast<int>(list.GetItemData(rows.front()));
    UpdateData(false);
}

// Clears the list, the id, the old password and the level (back to -1), then the new passwords,
// and pushes all of them to the controls.
void CFormOPManager::ForgetOperatorWork() {
    List(IDC_OPERATOR_LIST).DeleteAllItems();
    m_id.clear();
    m_oldPassword.clear();
    m_level = -1;
    ClearNewPasswords();
}

void CFormOPManager::ClearNewPasswords() {
    m_newPassword.clear();
    m_checkPassword.clear();
    UpdateData(false);
}

// Returns 1 when the new password is accepted; on any refusal both new password edits are cleared
// and focus moves to the first one.
int CFormOPManager::CheckNewPassword() {
    switch (::CheckNewPassword(m_newPassword, m_checkPassword)) {
        case NewPasswordVerdict::kAcceptable:
            return 1;
        case NewPasswordVerdict::kTooShort:
            ShowLine(FormatText("Error - Your new password is more than %d letter.",
                            static_cast<int>(kMinPasswordLetters)), 1);
            break;
        case NewPasswordVerdict::kNotEqual:
            ShowLine("Error - Your new password is not equal to check-password.", 1);
            break;
        case NewPasswordVerdict::kNotStorable:
            ShowLine(FormatText("Error - Your new password must fit in %d bytes of the game's text.",
                            static_cast<int>(OperatorRecord::kPasswordLimit)), 1);
            break;
    }
    ClearNewPasswords();
    Item(IDC_NEW_PW).SetFocus();
    return 0;
}

// No chosen level (-1) is refused before the logged-on level is compared with the chosen one.
bool CFormOPManager::MayGrantSelectedLevel() {
    if (m_level >= 0 && MayGrantLevel(Context().loggedOn.level, static_cast<std::uint8_t>(m_level)))
        return true;
    ShowLine("Error - You may grant only your own level or a lower one.", 1);
    return false;
}

// The old password is checked with a logon call before the new one is written, using the same
// record with only its password changed.
void CFormOPManager::OnChangePassword() {
    UpdateData(true);
    if (!CheckNewPassword() || !ConnectOpDB()) return;
    COPDB& db = OpDB();
    OperatorRecord record;
    record.id = m_id;
    record.password = m_oldPassword;
    if (!db.op.p_Operator_Logon(db, record)) {
        ShowLine("Error - Your old password is Invalid.", 1);
        return;
    }
    record.password = m_newPassword;
    if (!db.op.p_Operator_SetPW(db, record)) {
        ShowLine("Error - Changing password Fail (DB write fail)", 1);
        return;
    }
    DisconnectOpDB();
    ClearNewPasswords();
    ShowLine("Changing password success.");
}

void CFormOPManager::OnChangeLevel() {
    UpdateData(true);
    ui::ReportList& list = List(IDC_OPERATOR_LIST);
    std::vector<int> rows = list.GetSelectedRows();
    if (rows.empty()) {
        ShowLine("Select Operator's ID to change Authority.");
        return;
    }
    if (!MayGrantSelectedLevel() || !ConnectOpDB()) return;
    OperatorRecord record;
    // The operator is found by the number in column 0 of the selected row, not by the ID edit;
    // atoi gives 0 for text that is not a number.
    record.number = std::atoi(list.GetItemText(rows.front(), 0).c_str());
    record.level = static_cast<std::uint8_t>(m_level);
    COPDB& db = OpDB();
    if (!db.op.p_Operator_SetLevel(db, record)) {
        ShowLine("Error - Changing Authority (DB write)", 1);
        return;
    }
    DisconnectOpDB();
    ShowLine(FormatText("Authority of Operator %s changed into %s.",
                   list.GetItemText(rows.front(), 1).c_str(), LevelText(m_level).c_str()));
    RefreshOperatorList();
}

void CFormOPManager::OnDelete() {
    UpdateData(true);
    ui::ReportList& list = List(IDC_OPERATOR_LIST);
    std::vector<int> rows = list.GetSelectedRows();
    if (rows.empty()) {
        ShowLine("Select Operator ID to delete.");
        return;
    }
    if (!ConnectOpDB()) return;
    OperatorRecord record;
    // Deletion uses the selected row's number; no level check is made here.
    record.number = std::atoi(list.GetItemText(rows.front(), 0).c_str());
    std::string id = list.GetItemText(rows.front(), 1);
    COPDB& db = OpDB();
    if (!db.op.p_Operator_Del(db, record)) {
        ShowLine("Error - Delete Operator ID (When DB Write)", 1);
        return;
    }
    DisconnectOpDB();
    ShowLine(FormatText("Operator ID '%s' is deleted.", id.c_str()));
    RefreshOperatorList();
}

// Uses the typed ID and new password rather than the selection; both checks run before connecting,
// so refused input never reaches the database.
void CFormOPManager::OnCreate() {
    UpdateData(true);
    if (!CheckNewPassword() || !MayGrantSelectedLevel()) return;
    OperatorRecord record;
    record.id = m_id;
    record.password = m_newPassword;
    record.level = static_cast<std::uint8_t>(m_level);
    if (!ConnectOpDB()) return;
    COPDB& db = OpDB();
    if (!db.op.p_Operator_Add(db, record)) {
        ShowLine("Error - Create Operator ID (when DB write)", 1);
        return;
    }
    DisconnectOpDB();
    ShowLine(FormatText("Operator ID '%s' is created", m_id.c_str()));
    ClearNewPasswords();
    RefreshOperatorList();
}

void CFormOPManager::LoadAtStart(ConsoleContext& context) { ReadMenuAuthority(context); }

// Works on the context passed in. When the database cannot be reached, every menu requires Master
// and false is returned without a message; a failed load is reported in the message list.
bool CFormOPManager::ReadMenuAuthority(ConsoleContext& context) {
    OperatorDatabase& database = context.operatorDB;
    if (!database.ConnectOpDB()) {
        context.authority.SetAllRequiredLevels(OperatorLevel::kMaster);
        return false;
    }
    if (!context.authority.Load(database.Db())) {
        context.messages.AddMessage("FAIL - Get Korvix Menu Authority Data", 1);
        return false;
    }
    database.DisconnectOpDB();
    context.messages.AddMessage("SUCCESS - Get Korvix Menu Authority Data", 0);
    return true;
}

void CFormOPManager::LoadMenuAuthority() {
    if (ReadMenuAuthority(Context())) ShowMenuAuthority();
}

// Each combo's index is the level that its authority row requires.
void CFormOPManager::ShowMenuAuthority() {
    for (int row = 0; row < MenuAuthorityTable::kRows; ++row)
        Combo(kMenuCombos[static_cast<std::size_t>(row)])
            .SetCurSel(Context().authority[row].requiredLevel);
}

// The combos are copied into the context's table before connecting, so the table in memory changes
// even when the connection fails.
void CFormOPManager::SaveMenuAuthority() {
    for (int row = 0; row < MenuAuthorityTable::kRows; ++row) {
        int chosen = Combo(kMenuCombos[static_cast<std::size_t>(row)]).GetCurSel();
        Context().authority[row].requiredLevel =
            chosen < 0 ? kNoChoice : static_cast<std::uint8_t>(chosen);
    }
    if (!ConnectOpDB()) return;
    // Save gives the index of the first row that failed, or a negative value when all rows were
    // stored; e.g. 3 is shown as "- 3".
    if (int failed = Context().authority.Save(OpDB()); failed >= 0) {
        ShowLine(FormatText("FAIL - Set Korvix Menu Authority Data - %d", failed), 1);
        return;
    }
    DisconnectOpDB();
    // The table is read back from the database so the combos show what was stored.
    LoadMenuAuthority();
    ShowLine("SUCCESS - Set Korvix Menu Authority Data");
}
