// The operator manager against the sandbox's operator database: the operator list, creating,
// changing and deleting operators with the level rules, and the menu-authority table.
#include <unistd.h>

#include "foundation/db/dbobject.h"
#include "foundation/menuauthoritytable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

class OpManager : public ShellFixture {
protected:
    // The server list is loaded before the fixture starts the shell. TearDown undoes the two steps
    // in reverse order.
    void SetUp() override {
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        ShellFixture::SetUp();
        form = ToolFormOf<CFormOPManager>(ToolKey::kOpManager);
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        theApp.m_ServerInfo.Reset();
    }

    // This reads the bottom message line and expects the list to hold at least one line.
    std::string LastLine() const {
        ui::ReportList& list = frame->MsgView().List();
        return list.GetItemText(list.GetItemCount() - 1, 0);
    }
    // The list row of the operator ID; -1 when the list does not show it.
    int RowOf(const std::string& id) const {
        // Column 1 holds the operator ID, column 0 the operator's number and column 2 the level
        // name.
        ui::ReportList& list = form->List(CFormOPManager::IDC_OPERATOR_LIST);
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 1) == id) return row;
        return -1;
    }
    void Select(const std::string& id) {
        ui::ReportList& list = form->List(CFormOPManager::IDC_OPERATOR_LIST);
        list.ClearSelection();
        list.SetItemSelected(RowOf(id), true);
    }
    void Fill(const std::string& id, const std::string& newPassword, const std::string& check,
              int level) {
        form->SetItemText(CFormOPManager::IDC_ID, id);
        form->SetItemText(CFormOPManager::IDC_NEW_PW, newPassword);
        form->SetItemText(CFormOPManager::IDC_CHECK_PW, check);
        // The level is the combo index: 0 Developer, 1 Master, 2 Chief Operator, 3 Operator, 4
        // Observer.
        form->Combo(CFormOPManager::IDC_LEVEL).SetCurSel(level);
    }
    void Press(int id) { form->Item(id).Click(); }
    // Creates an operator of its own as a Developer; the test deletes it again.
    std::string Create(int level) {
        // The process ID and a per-test counter make the ID unique, so runs sharing the database
        // do not collide.
        std::string id = "t" + std::to_string(::getpid()) + "_" + std::to_string(++created);
        // Level 0 may grant every level.
        theApp.m_Operator.level = 0;
        Fill(id, "first-pw", "first-pw", level);
        Press(CFormOPManager::IDC_CREATE);
        // After a create the form reads the list again, so the read line comes last and the create
        // line sits just above it.
        EXPECT_EQ(LastLine(), "Reading Operator List Done");
        EXPECT_GE(RowOf(id), 0) << id;
        return id;
    }

    std::string operatorDb = Sandbox::ConnectionString("kvx_operator");
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    CFormOPManager* form = nullptr;
    int created = 0;
};

TEST_F(OpManager, ListsTheOperatorsWithTheirLevelNames) {
    Press(CFormOPManager::IDC_REFRESH);
    EXPECT_EQ(LastLine(), "Reading Operator List Done");
    const std::pair<const char*, const char*> seeded[] = {{"developer", "Developer"},
                                                          {"master", "Master"},
                                                          {"chief", "Chief Operator"},
                                                          {"operator", "Operator"},
                                                          {"observer", "Observer"}};
    ui::ReportList& list = form->List(CFormOPManager::IDC_OPERATOR_LIST);
    for (const auto& [id, level] : seeded) {
        int row = RowOf(id);
        ASSERT_GE(row, 0) << id;
        EXPECT_EQ(list.GetItemText(row, 2), level);
    }
    // Column 0 holds the operator number, which for the seeded chief is 3.
    EXPECT_EQ(list.GetItemText(RowOf("chief"), 0), "3");
    // Selecting a row copies its ID into the ID field and its level into the combo: 2 for Chief
    // Operator.
    Select("chief");
    EXPECT_EQ(form->GetItemText(CFormOPManager::IDC_ID), "chief");
    EXPECT_EQ(form->Combo(CFormOPManager::IDC_LEVEL).GetCurSel(), 2);
}

TEST_F(OpManager, CreateChangeAndDeleteNameTheOperatorActedOn) {
    std::string id = Create(3);
    ui::ReportList& lines = frame->MsgView().List();
    EXPECT_EQ(lines.GetItemText(lines.GetItemCount() - 2, 0),
              "Operator ID '" + id + "' is created");
    Press(CFormOPManager::IDC_REFRESH);
    Select(id);
    // The ID field is overwritten, so the change must act on the selected row and not on the typed
    // ID.
    form->SetItemText(CFormOPManager::IDC_ID, "someone-else");
    form->Combo(CFormOPManager::IDC_LEVEL).SetCurSel(4);
    Press(CFormOPManager::IDC_CHANGE_LEVEL);
    EXPECT_EQ(LastLine(), "Reading Operator List Done");
    EXPECT_EQ(form->List(CFormOPManager::IDC_OPERATOR_LIST).GetItemText(RowOf(id), 2), "Observer");
    // Like create, a level change ends with a list read, so its own line is second from the
    // bottom.
    EXPECT_EQ(lines.GetItemText(lines.GetItemCount() - 2, 0),
              "Authority of Operator " + id + " changed into Observer.");

    Select(id);
    // The number is kept so that a row for the deleted operator can be put back by hand below.
    std::string number = form->List(CFormOPManager::IDC_OPERATOR_LIST).GetItemText(RowOf(id), 0);
    form->SetItemText(CFormOPManager::IDC_ID, "someone-else");
    Press(CFormOPManager::IDC_DELETE);
    EXPECT_EQ(lines.GetItemText(lines.GetItemCount() - 2, 0),
              "Operator ID '" + id + "' is deleted.");
    EXPECT_EQ(RowOf(id), -1);

    // A row whose operator is already gone: the failure is reported, not a deletion.
    ui::ReportList& list = form->List(CFormOPManager::IDC_OPERATOR_LIST);
    // The list shows this row again although the database no longer holds the operator, so the
    // delete cannot succeed.
    int row = list.AddRow({number, id, "Observer"});
    list.ClearSelection();
    list.SetItemSelected(row, true);
    Press(CFormOPManager::IDC_DELETE);
    EXPECT_EQ(LastLine(), "Error - Delete Operator ID (When DB Write)");
}

TEST_F(OpManager, NobodyGrantsALevelAboveTheirOwn) {
    std::string id = Create(3);
    struct Case {
        std::uint8_t granter;
        int level;
        bool granted;
    } cases[] = {{1, 0, false}, {1, 1, true}, {2, 1, false},
                 {2, 5, true},  {0, 0, true}, {1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "granter " << int(c.granter) << " level " << c.level);
        // The granter is the logged-on operator, whose level is held in theApp.m_Operator.
        theApp.m_Operator.level = c.granter;
        // Each round refreshes the list and selects again, because a granted change reads the list
        // anew.
        Press(CFormOPManager::IDC_REFRESH);
        Select(id);
        form->Combo(CFormOPManager::IDC_LEVEL).SetCurSel(c.level);
        Press(CFormOPManager::IDC_CHANGE_LEVEL);
        EXPECT_EQ(LastLine(), c.granted
                                  ? "Reading Operator List Done"
                                  : "Error - You may grant only your own level or a lower one.");
    }
    theApp.m_Operator.level = 1;
    // Creating follows the same rule: granter 1 may not create a level-0 operator, and the refused
    // ID never appears in the list.
    Fill(id + "x", "first-pw", "first-pw", 0);
    Press(CFormOPManager::IDC_CREATE);
    EXPECT_EQ(LastLine(), "Error - You may grant only your own level or a lower one.");
    Press(CFormOPManager::IDC_REFRESH);
    EXPECT_EQ(RowOf(id + "x"), -1);
    Select(id);
    // This removes the test's operator; the outcome is not checked.
    Press(CFormOPManager::IDC_DELETE);
}

// The level list is filled when the form opens and chooses no level: a new operator waits for
// the operator's choice, even for a Developer who may grant every level.
TEST_F(OpManager, CreateWithNoLevelChosenCreatesNoOperator) {
    const std::string id = "t" + std::to_string(::getpid()) + "_nolevel";
    theApp.m_Operator.level = 0;
    // The level combo already has entries but no selection.
    ASSERT_GT(form->Combo(CFormOPManager::IDC_LEVEL).GetCount(), 0);
    EXPECT_EQ(form->Combo(CFormOPManager::IDC_LEVEL).GetCurSel(), -1);
    form->SetItemText(CFormOPManager::IDC_ID, id);
    for (int field : {CFormOPManager::IDC_NEW_PW, CFormOPManager::IDC_CHECK_PW})
        form->SetItemText(field, "first-pw");
    Press(CFormOPManager::IDC_CREATE);
    // With no level chosen the create is refused with the grant message, even at granter level 0.
    EXPECT_EQ(LastLine(), "Error - You may grant only your own level or a lower one.");
    Press(CFormOPManager::IDC_REFRESH);
    EXPECT_EQ(RowOf(id), -1);
}

TEST_F(OpManager, NewPasswordsFollowTheRuleAndNeedTheOldOne) {
    std::string id = Create(3);
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "Error - Your new password is more than 4 letter."},
        {"abcd|abce", "Error - Your new password is not equal to check-password."},
    };
    for (const auto& [passwords, line] : refused) {
        std::string text = passwords;
        auto bar = text.find('|');
        Fill(id, text.substr(0, bar), bar == std::string::npos ? text : text.substr(bar + 1), 3);
        Press(CFormOPManager::IDC_CREATE);
        EXPECT_EQ(LastLine(), line);
        // After a refusal both password fields are emptied.
        EXPECT_EQ(form->GetItemText(CFormOPManager::IDC_NEW_PW), "");
        EXPECT_EQ(form->GetItemText(CFormOPManager::IDC_CHECK_PW), "");
    }
    Fill(id, "second-pw", "second-pw", 3);
    form->SetItemText(CFormOPManager::IDC_OLD_PW, "not-the-old-one");
    // A password change also needs the current password in the old-password field.
    Press(CFormOPManager::IDC_CHANGE_PW);
    EXPECT_EQ(LastLine(), "Error - Your old password is Invalid.");
    Fill(id, "second-pw", "second-pw", 3);
    form->SetItemText(CFormOPManager::IDC_OLD_PW, "first-pw");
    Press(CFormOPManager::IDC_CHANGE_PW);
    EXPECT_EQ(LastLine(), "Changing password success.");
    // The starting value 255 shows whether Logon writes the level. It should write 3, from
    // Create(3).
    std::uint8_t level = 255;
    // Logon returns a value above 0 when the ID and password are accepted.
    EXPECT_GT(theApp.m_OperatorDB.Logon(id, "second-pw", level), 0);
    EXPECT_EQ(level, 3);
    Press(CFormOPManager::IDC_REFRESH);
    Select(id);
    Press(CFormOPManager::IDC_DELETE);
}

TEST_F(OpManager, MenuAuthorityIsReadAtStartAndSavedRowByRow) {
    // These are the required levels expected for each row after the start-up read, as combo index
    // and as table value alike.
    const int seeded[] = {2, 1, 1, 2, 2, 1, 2, 0};
    for (int row = 0; row < MenuAuthorityTable::kRows; ++row) {
        EXPECT_EQ(form->Combo(CFormOPManager::kMenuCombos[row]).GetCurSel(), seeded[row]) << row;
        EXPECT_EQ(g_MenuAuthority[row].requiredLevel, seeded[row]) << row;
    }
    // Each menu combo offers the five levels.
    EXPECT_EQ(form->Combo(CFormOPManager::kMenuCombos[0]).GetCount(), 5);
    // A save reads the table first and then writes it, so the get line sits above the set line.
    Press(CFormOPManager::IDC_SAVE);
    ui::ReportList& lines = frame->MsgView().List();
    EXPECT_EQ(lines.GetItemText(lines.GetItemCount() - 2, 0),
              "SUCCESS - Get Korvix Menu Authority Data");
    EXPECT_EQ(LastLine(), "SUCCESS - Set Korvix Menu Authority Data");
    // A menu name the database does not know makes the write fail, and the message names row 3.
    g_MenuAuthority[3].name = "NoSuchMenu";
    Press(CFormOPManager::IDC_SAVE);
    EXPECT_EQ(LastLine(), "FAIL - Set Korvix Menu Authority Data - 3");
    // Load reads the table back from the database, which restores row 3's name.
    Press(CFormOPManager::IDC_LOAD);
    EXPECT_EQ(g_MenuAuthority[3].name, "CharacterBase");
    EXPECT_EQ(LastLine(), "SUCCESS - Get Korvix Menu Authority Data");
}

}  // namespace
