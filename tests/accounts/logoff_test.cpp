// Logging off empties the forms, so that the next operator starts from empty ones.
#include "accounts/formstorage.h"
#include "accounts/storage/formstoragesheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/tools/formmain.h"
#include "tests/accounts/accounteditorfixture.h"
#include "tests/accounts/chareditorfixture.h"
#include "tests/shell/logonsteps.h"
#include "tests/support/privateodbc.h"

namespace {

// Adds nothing to CharEditorFixture; the form, page, LoadCharNo and Click used below come from
// that fixture.
class Logoff : public CharEditorFixture {};

// Each form gets a value or tick first, and the test asserts that it took hold, so every check
// after the logout shows something the logout cleared rather than something that was empty all
// along.
TEST_F(Logoff, EmptiesTheCharacterEditorTheOperatorManagerAndTheNotice) {
    using Title = CFormCharEditorTitle;
    using Misc = CFormCharEditorMisc;
    // Asking for user "alice" with deleted characters included sets the include-deleted tick and
    // fills the character combo, and the logout must reset both.
    form->SetItemText(CFormCharEditor::IDC_USER_ID, "alice");
    form->Item(CFormCharEditor::IDC_INCLUDE_DELETED).Click();
    form->Item(CFormCharEditor::IDC_LOAD_USER_ID).Click();
    LoadCharNo(1001);
    // Guards that the page holds a real load, so the emptied fields checked later were once
    // filled.
    ASSERT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Aldric");
    // A tick the operator has not written yet.
    Click(CFormCharEditorBase::IDC_DELETED);
    const CFormCharEditorSheet& sheet = form->Sheet();
    const int titleLists[] = {Title::IDC_GAINED, Title::IDC_REMAINING};
    // The title lists must hold entries now, or their zero counts after the logout would prove
    // nothing; streaming the id names any list that fails.
    for (int id : titleLists) ASSERT_GT(sheet.title.ListBox(id).GetCount(), 0) << id;
    ASSERT_EQ(sheet.misc.Item(Misc::IDC_OPTIONS_EXIST).GetCheck(), 1);
    ASSERT_EQ(page->Item(CFormCharEditorBase::IDC_DELETED).GetCheck(), 1);
    ASSERT_EQ(form->Item(CFormCharEditor::IDC_INCLUDE_DELETED).GetCheck(), 1);
    CFormCharEditorCreate& bulk = form->Sheet().create;
    // Opening the create page's source fills its accounts list and workbook, the pending work the
    // logout has to drop.
    bulk.OnBnClickedOpen();
    ASSERT_GT(bulk.List(CFormCharEditorCreate::IDC_ACCOUNTS).GetItemCount(), 0);

    auto* operators = ToolFormOf<CFormOPManager>(ToolKey::kOpManager);
    // Refreshing fills the operator list with other operators, and the passwords typed next are
    // input the next operator must never see.
    operators->Item(CFormOPManager::IDC_REFRESH).Click();
    ASSERT_GT(operators->List(CFormOPManager::IDC_OPERATOR_LIST).GetItemCount(), 0);
    operators->SetItemText(CFormOPManager::IDC_OLD_PW, "old secret");
    operators->SetItemText(CFormOPManager::IDC_NEW_PW, "new secret");

    auto* notice = ToolFormOf<CFormServerNotify>(ToolKey::kServerNotify);
    notice->SetItemText(CFormServerNotify::IDC_NOTICE, "Maintenance at noon");
    // Ticks the first world so the logout has a check box to clear as well as the notice text.
    notice->List(CFormServerNotify::IDC_WORLD_LIST).SetItemCheck(0, true);

    // The logout is triggered from the logon form only; every check below is on other tools'
    // forms.
    ToolFormOf<CFormMain>(ToolKey::kLogon)->Logout();

    // Name fields return to empty text while number fields return to "0", the state a fresh form
    // shows.
    for (int id : {CFormCharEditor::IDC_USER_ID, CFormCharEditor::IDC_CHAR_ID})
        EXPECT_EQ(form->GetItemText(id), "") << id;
    for (int id : {CFormCharEditor::IDC_USER_NO, CFormCharEditor::IDC_CHAR_NO})
        EXPECT_EQ(form->GetItemText(id), "0") << id;
    EXPECT_EQ(form->Combo(CFormCharEditor::IDC_CHAR_ID).GetCount(), 0);
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_LEVEL), "0");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_GUILD_NAME), "");
    for (int id : titleLists) EXPECT_EQ(sheet.title.ListBox(id).GetCount(), 0) << id;
    EXPECT_EQ(sheet.misc.Item(Misc::IDC_OPTIONS_EXIST).GetCheck(), 0);
    EXPECT_EQ(page->Item(CFormCharEditorBase::IDC_DELETED).GetCheck(), 0);
    EXPECT_EQ(form->Item(CFormCharEditor::IDC_INCLUDE_DELETED).GetCheck(), 0);
    // A page that shows no record returns nullptr, so these checks show each record itself was
    // dropped, not just hidden.
    EXPECT_EQ(sheet.item.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.friends.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.wedding.ShownRecord(), nullptr);
    for (int id : {CFormCharEditorCreate::IDC_ACCOUNTS, CFormCharEditorCreate::IDC_CHARACTERS})
        EXPECT_EQ(bulk.List(id).GetItemCount(), 0) << id;
    // Beyond the emptied list views, the workbook behind them must also be empty, so a create
    // after logging off has no accounts left from before.
    EXPECT_TRUE(bulk.Workbook().accounts.empty()) << "nothing left to create";

    EXPECT_EQ(operators->List(CFormOPManager::IDC_OPERATOR_LIST).GetItemCount(), 0);
    // IDC_ID and IDC_CHECK_PW were never filled here but are checked too, so every text field of
    // the manager ends empty.
    for (int id : {CFormOPManager::IDC_ID, CFormOPManager::IDC_OLD_PW, CFormOPManager::IDC_NEW_PW,
                   CFormOPManager::IDC_CHECK_PW})
        EXPECT_EQ(operators->GetItemText(id), "") << id;

    EXPECT_EQ(notice->GetItemText(CFormServerNotify::IDC_NOTICE), "");
    EXPECT_FALSE(notice->List(CFormServerNotify::IDC_WORLD_LIST).GetItemCheck(0));

    // The next operator works as on a fresh form.
    LoadCharNo(1002);
    // Loading after the logout still works, so the clearing left the form usable.
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Brenna");
    // The user id is back to "alice" only because loading character 1002 fills it; the logout had
    // emptied it.
    EXPECT_EQ(form->GetItemText(CFormCharEditor::IDC_USER_ID), "alice");
}

// The private data-source configuration a logon registers into comes before any connection.
struct PrivateOdbcFirst {
    // A base listed before AccountEditorFixture is constructed first and destroyed last, so this
    // configuration exists before the fixture connects and outlives it.
    PrivateOdbcConfig odbc;
};

// The account editor, the character editor and the storage viewer, with operators logging on
// and off through the logon form.
class OperatorChange : private PrivateOdbcFirst, public AccountEditorFixture {
protected:
    // Limits the forms built for real to logon, account editor, character editor and storage;
    // SetUp looks up three of them.
    std::vector<int> RealForms() const override {
        return {ToolKey::kLogon, ToolKey::kAccountEditor, ToolKey::kCharEditor, ToolKey::kStorage};
    }
    void SetUp() override {
        AccountEditorFixture::SetUp();
        logon = ToolFormOf<CFormMain>(ToolKey::kLogon);
        storage = ToolFormOf<CFormStorage>(ToolKey::kStorage);
        characters = ToolFormOf<CFormCharEditor>(ToolKey::kCharEditor);
        // Stops the test before a null form is used; the logon pointer is not checked here.
        ASSERT_NE(storage, nullptr);
        ASSERT_NE(characters, nullptr);
    }
    void TearDown() override {
        // Resets the logged operator before the base teardown, so the operator this test logged on
        // does not carry into the next test.
        theApp.m_Operator = LoggedOperator{};
        AccountEditorFixture::TearDown();
    }

    void LogOn(const std::string& id, const std::string& password) {
        LogOnAs(*logon, id, password);
    }
    void LogOff() { LogOffFrom(*logon); }

    CFormMain* logon = nullptr;
    CFormStorage* storage = nullptr;
    CFormCharEditor* characters = nullptr;
};

TEST_F(OperatorChange, TheNextOperatorSeesNothingOfTheLastOnesAccountsStorageOrCharacter) {
    using Base = CFormAccountEditorBase;
    using Pay = CFormAccountEditorPay;
    using Storage = CFormStorageStorage;
    // The loads below run as the developer, so what they leave behind belongs to that operator.
    LogOn("developer", "dev0000");

    LoadUserId("alice");
    ASSERT_EQ(base->GetItemText(Base::IDC_NAME), "Alice Kim");
    ASSERT_NE(base->GetItemText(Base::IDC_PASSWORD), "");
    const int dates[] = {Base::IDC_REG_DATE, Base::IDC_REG_TIME, Base::IDC_LAST_LOGIN_DATE,
                         Base::IDC_LAST_LOGIN_TIME};
    for (int id : dates) ASSERT_NE(base->GetItemText(id), "") << id;
    // A block the operator ticked and has not applied.
    base->Item(Base::IDC_BLOCK).Click();
    ASSERT_EQ(base->Item(Base::IDC_BLOCK).GetCheck(), 1);
    CFormAccountEditorPay& pay = form->Sheet().pay;
    pay.Item(Pay::IDC_READ_DATA).Click();
    ASSERT_GT(pay.List(Pay::IDC_PAY_LIST).GetItemCount(), 0);

    storage->SetItemText(CFormStorage::IDC_USER_NO, "1001");
    storage->Item(CFormStorage::IDC_LOAD_USER_NO).Click();
    CFormStorageStorage& stored = storage->Sheet().storage;
    // These counts come from the test data for user 1001; the checks after the logout expect the
    // list at zero and the money at "0".
    ASSERT_EQ(stored.List(Storage::IDC_LIST).GetItemCount(), 3);
    ASSERT_EQ(stored.GetItemText(Storage::IDC_MONEY), "1234567");

    characters->SetItemText(CFormCharEditor::IDC_CHAR_NO, "1001");
    characters->Item(CFormCharEditor::IDC_LOAD_CHAR_NO).Click();
    ASSERT_EQ(characters->Sheet().base.GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Aldric");

    LogOff();
    // The checks run after the second logon, so the logon itself must not bring back anything the
    // logoff cleared.
    LogOn("chief", "chief222");

    EXPECT_EQ(form->GetItemText(CFormAccountEditor::IDC_USER_ID), "");
    EXPECT_EQ(form->GetItemText(CFormAccountEditor::IDC_USER_NO), "0");
    for (int id : {Base::IDC_NAME, Base::IDC_PASSWORD, Base::IDC_EMAIL, Base::IDC_RESIDENT_NO,
                   Base::IDC_ADDRESS, Base::IDC_PHONE, Base::IDC_USER_IP})
        EXPECT_EQ(base->GetItemText(id), "") << id;
    for (int id : dates) EXPECT_EQ(base->GetItemText(id), "") << id;
    EXPECT_EQ(base->Item(Base::IDC_BLOCK).GetCheck(), 0);
    // The editor's loaded record must be unloaded, not just its fields blanked.
    EXPECT_FALSE(base->LoadedRecord().IsLoaded());
    EXPECT_EQ(pay.List(Pay::IDC_PAY_LIST).GetItemCount(), 0);
    EXPECT_EQ(pay.List(Pay::IDC_BUY_LIST).GetItemCount(), 0);
    EXPECT_EQ(pay.GetItemText(Pay::IDC_GAME_POINT), "0");

    EXPECT_EQ(storage->GetItemText(CFormStorage::IDC_USER_NO), "0");
    EXPECT_EQ(stored.List(Storage::IDC_LIST).GetItemCount(), 0);
    EXPECT_EQ(stored.GetItemText(Storage::IDC_MONEY), "0");
    // The storage's model reports no load, not just an empty list.
    EXPECT_FALSE(storage->Storage().Loaded());

    EXPECT_EQ(characters->GetItemText(CFormCharEditor::IDC_CHAR_NO), "0");
    EXPECT_EQ(characters->Sheet().base.GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "");

    // Nothing loaded before the logoff is left to write to: even a write asked for directly
    // finds no account.
    base->OnBnClickedWrite();
    // The write is called directly, skipping whatever state the button is in, so this failure
    // message proves the editor holds no account to write.
    EXPECT_EQ(LastLine(), "FAIL - No account is loaded: load one before writing.");
}

}  // namespace
