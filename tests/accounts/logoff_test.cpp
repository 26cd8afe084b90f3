// Logging off empties the forms, so that the next operator starts from empty ones.
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/tools/formmain.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

class Logoff : public CharEditorFixture {};

TEST_F(Logoff, EmptiesTheCharacterEditorTheOperatorManagerAndTheNotice) {
    form->SetItemText(CFormCharEditor::IDC_USER_ID, "alice");
    form->Item(CFormCharEditor::IDC_LOAD_USER_ID).Click();
    LoadCharNo(1001);
    ASSERT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Aldric");

    auto* operators = ToolFormOf<CFormOPManager>(ToolKey::kOpManager);
    operators->Item(CFormOPManager::IDC_REFRESH).Click();
    ASSERT_GT(operators->List(CFormOPManager::IDC_OPERATOR_LIST).GetItemCount(), 0);
    operators->SetItemText(CFormOPManager::IDC_OLD_PW, "old secret");
    operators->SetItemText(CFormOPManager::IDC_NEW_PW, "new secret");

    auto* notice = ToolFormOf<CFormServerNotify>(ToolKey::kServerNotify);
    notice->SetItemText(CFormServerNotify::IDC_NOTICE, "Maintenance at noon");
    notice->List(CFormServerNotify::IDC_WORLD_LIST).SetItemCheck(0, true);

    ToolFormOf<CFormMain>(ToolKey::kLogon)->Logout();

    for (int id : {CFormCharEditor::IDC_USER_ID, CFormCharEditor::IDC_CHAR_ID})
        EXPECT_EQ(form->GetItemText(id), "") << id;
    for (int id : {CFormCharEditor::IDC_USER_NO, CFormCharEditor::IDC_CHAR_NO})
        EXPECT_EQ(form->GetItemText(id), "0") << id;
    EXPECT_EQ(form->Combo(CFormCharEditor::IDC_CHAR_ID).GetCount(), 0);
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_LEVEL), "0");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_GUILD_NAME), "");
    const CFormCharEditorSheet& sheet = form->Sheet();
    EXPECT_EQ(sheet.item.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.friends.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.wedding.ShownRecord(), nullptr);

    EXPECT_EQ(operators->List(CFormOPManager::IDC_OPERATOR_LIST).GetItemCount(), 0);
    for (int id : {CFormOPManager::IDC_ID, CFormOPManager::IDC_OLD_PW, CFormOPManager::IDC_NEW_PW,
                   CFormOPManager::IDC_CHECK_PW})
        EXPECT_EQ(operators->GetItemText(id), "") << id;

    EXPECT_EQ(notice->GetItemText(CFormServerNotify::IDC_NOTICE), "");
    EXPECT_FALSE(notice->List(CFormServerNotify::IDC_WORLD_LIST).GetItemCheck(0));

    // The next operator works as on a fresh form.
    LoadCharNo(1002);
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Brenna");
    EXPECT_EQ(form->GetItemText(CFormCharEditor::IDC_USER_ID), "alice");
}

}  // namespace
