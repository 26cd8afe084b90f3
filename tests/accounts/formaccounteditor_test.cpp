// Finding and loading accounts with the account editor, where its writes go, and the jumps
// between the account and the character editor.
#include <ctime>

#include "tests/accounts/accounteditorfixture.h"

namespace {

using Form = CFormAccountEditor;
using Base = CFormAccountEditorBase;

class AccountEditorForm : public AccountEditorFixture {};

// Loading by ID fills the number field from the account found and logs message 12.
TEST_F(AccountEditorForm, LoadsByIdAndByNumber) {
    LoadUserId("alice");
    EXPECT_EQ(form->m_userNo, 1001u);
    EXPECT_EQ(form->GetItemText(Form::IDC_USER_NO), "1001");
    EXPECT_EQ(LastLine(), Msg(12));
    EXPECT_EQ(base->GetItemText(Base::IDC_NAME), "Alice Kim");
    EXPECT_EQ(base->GetItemText(Base::IDC_PASSWORD), "alicepw") << "a Developer sees it";
    EXPECT_EQ(base->GetItemText(Base::IDC_ZIP_CODE), "100-011");
    EXPECT_EQ(base->GetItemText(Base::IDC_ZIP_AREA), "서울 중구 충무로1가");
    EXPECT_EQ(base->GetItemText(Base::IDC_MOBILE), "010-9876-5432");
    EXPECT_EQ(base->Item(Base::IDC_MAILED).GetCheck(), 1);
    EXPECT_EQ(base->DateTime(Base::IDC_REG_DATE).GetTime(), (ui::DateTime{2008, 5, 1, 0, 0, 0}));
    // The time control reports the registration's time of day on a fixed date of its own, separate
    // from the date control.
    EXPECT_EQ(base->DateTime(Base::IDC_REG_TIME).GetTime(), (ui::DateTime{1899, 12, 30, 10, 0, 0}));
    EXPECT_EQ(
        base->Combo(Base::IDC_AUTHORITY).GetLBText(base->Combo(Base::IDC_AUTHORITY).GetCurSel()),
        "0 - Normal")
        << "a load by ID reads the world's authorities first";
    EXPECT_EQ(auth->Item(CFormAccountEditorAuth::IDC_FIRST_BOX + 9).Text(), "GM");

    form->SetItemText(Form::IDC_USER_NO, "1007");
    // Enter in the number field loads by number and fills the ID field.
    form->Item(Form::IDC_USER_NO).Fire(ui::Event::KeyDown, {.key = ui::Key::Enter});
    EXPECT_EQ(form->GetItemText(Form::IDC_USER_ID), "obrien");
    EXPECT_EQ(base->GetItemText(Base::IDC_NAME), "Sean O'Brien");
    EXPECT_EQ(base->GetItemText(Base::IDC_PARENT_NAME), "Mary O'Brien");
    const std::time_t now = std::time(nullptr);
    // The expected age uses the same AgeText helper with the current year, so the check does not
    // depend on when it runs.
    EXPECT_EQ(base->GetItemText(Base::IDC_AGE),
              Base::AgeText("760808-1567890", std::localtime(&now)->tm_year + 1900));

    form->Item(Form::IDC_USER_COUNT).Click();
    EXPECT_EQ(form->GetItemText(Form::IDC_COUNT_TEXT),
              " " + first.Text("SELECT COUNT(*) FROM tUser") + " users registed");
    // Without the count procedure the count shows -1 instead of keeping the old figure.
    first.Run("DROP PROCEDURE p_UserGetRecordCount");
    form->Item(Form::IDC_USER_COUNT).Click();
    EXPECT_EQ(form->GetItemText(Form::IDC_COUNT_TEXT), " -1 users registed");
}

TEST_F(AccountEditorForm, AFailedLoadKeepsTheNumberWithTheAccountOnView) {
    LoadUserNo(1002);
    ASSERT_EQ(base->LoadedRecord().record.userId, "bob");

    // An unknown ID logs message 200 and keeps 1002 both in the form and in the base page's loaded
    // record.
    LoadUserId("nobody-here");
    EXPECT_EQ(LastLine(), Msg(200));
    EXPECT_EQ(form->m_userNo, 1002u);
    EXPECT_EQ(base->LoadedRecord().record.userNo, 1002u);

    // An ID that is found but whose account cannot be read leaves both as they were.
    first.Run("DROP TABLE tUserParents");
    LoadUserId("alice");
    // With tUserParents gone, reading alice fails after her ID is found. It is logged as message
    // 13 and bob stays on view.
    EXPECT_EQ(LastLine(), Msg(13));
    EXPECT_EQ(form->m_userNo, 1002u);
    EXPECT_EQ(form->Account().record.userNo, 1002u);
    EXPECT_EQ(base->GetItemText(Base::IDC_NAME), "Bob Lee");

    // A number that cannot be read shows an empty account, and nothing can be written to it.
    LoadUserNo(1003);
    EXPECT_EQ(LastLine(), "User base data get failed.");
    EXPECT_EQ(form->GetItemText(Form::IDC_USER_ID), "");
    EXPECT_EQ(base->GetItemText(Base::IDC_NAME), "");
    for (int id : {Base::IDC_REG_DATE, Base::IDC_REG_TIME, Base::IDC_LAST_LOGIN_DATE,
                   Base::IDC_LAST_LOGIN_TIME})
        EXPECT_EQ(base->GetItemText(id), "") << "none of bob's dates: " << id;
    // No account counts as loaded, so both write buttons below are refused.
    EXPECT_FALSE(base->LoadedRecord().IsLoaded());
    // Block is checked before each button so that a write getting through would change bIsBlock.
    // The query below shows it did not, and no record was logged.
    for (int button : {Base::IDC_WRITE, Base::IDC_APPLY_BLOCK}) {
        base->Item(Base::IDC_BLOCK).SetCheck(1);
        base->Item(button).Click();
        EXPECT_EQ(LastLine(), "FAIL - No account is loaded: load one before writing.");
    }
    EXPECT_EQ(first.Text("SELECT bIsBlock FROM tUser WHERE nUserNo = 1003"), "0");
    EXPECT_TRUE(Records().empty());
}

TEST_F(AccountEditorForm, WritesGoToTheWorldTheAccountCameFrom) {
    // Only the second world's copy of 1001 is renamed, so a read from the second world would show
    // the other name.
    second.Run("UPDATE tUser SET sUserName = 'Other World' WHERE nUserNo = 1001");
    LoadUserNo(1001);
    ChooseWorld(kSecondWorld);
    // Choosing the second world and counting moves the connection there before anything is
    // written.
    form->Item(Form::IDC_USER_COUNT).Click();  // now connected to the second world
    ChooseAuthority(9);
    base->Item(Base::IDC_WRITE).Click();
    base->Item(Base::IDC_BLOCK).SetCheck(1);
    base->Item(Base::IDC_APPLY_BLOCK).Click();

    // The authority write and the block both went to the first world, where 1001 was loaded, and
    // the second world's row is unchanged.
    EXPECT_EQ(first.Text("SELECT CONCAT(nAuthID, ' ', bIsBlock) FROM tUser WHERE nUserNo = 1001"),
              "9 1");
    EXPECT_EQ(second.Text("SELECT CONCAT(nAuthID, ' ', bIsBlock) FROM tUser WHERE nUserNo = 1001"),
              "0 0");
    EXPECT_EQ(base->GetItemText(Base::IDC_NAME), "Alice Kim") << "the reload reads the same world";
    const auto records = Records();
    // One record for the write and one for the block, both naming the first world and account
    // 1001.
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) {
        EXPECT_EQ(record.target, "Aurelia");
        EXPECT_EQ(record.targetNo, 1001);
    }
}

TEST_F(AccountEditorForm, EditUserLandsOnTheAccountAndBack) {
    auto* characters = ToolFormOf<CFormCharEditor>(ToolKey::kCharEditor);
    ASSERT_NE(characters, nullptr);
    characters->SetItemText(CFormCharEditor::IDC_CHAR_NO, "1003");
    characters->Item(CFormCharEditor::IDC_LOAD_CHAR_NO).Click();
    // Character 1003 belongs to account 1002, so the character editor holds that account number.
    ASSERT_EQ(characters->m_userNo, 1002u);

    // Edit User switches the pane to the account editor and loads the character's account.
    characters->Item(CFormCharEditor::IDC_EDIT_USER).Click();
    EXPECT_EQ(frame->FormPane().Current(), form);
    EXPECT_EQ(form->Account().record.userNo, 1002u);
    EXPECT_EQ(form->GetItemText(Form::IDC_USER_ID), "bob");
    EXPECT_EQ(base->GetItemText(Base::IDC_NAME), "Bob Lee");

    LoadUserNo(1001);
    // Edit Character goes the other way with account 1001 now loaded, listing its two character
    // IDs.
    form->Item(Form::IDC_EDIT_CHARACTER).Click();
    EXPECT_EQ(frame->FormPane().Current(), characters);
    EXPECT_EQ(characters->m_userNo, 1001u);
    const ui::ComboCtrl& ids = characters->Combo(CFormCharEditor::IDC_CHAR_ID);
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids.GetLBText(0), "Aldric");
}

}  // namespace
