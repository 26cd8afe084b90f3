// Logging off empties the items tool forms, so that the next operator to log on sees nothing of
// the last one's work.
#include <gtest/gtest.h>

#include <string>

#include "foundation/formattext.h"
#include "items/academy/guildacademyeditorsheet.h"
#include "items/formguildeditor.h"
#include "items/formguildtournament.h"
#include "items/formitemeditor.h"
#include "items/guild/formguildeditorsheet.h"
#include "items/guildacademyeditor.h"
#include "items/item/formitemeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/reportlist.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/logonsteps.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privateodbc.h"

namespace {

// Index of the second entry in a world combo; the test first asserts that its text is "Brisa" and
// then chooses it on both the guild editor and the tournament form.
constexpr int kWorld2 = 1;
// Character number that the weapon query filters on; after loading, the item page must show it as
// the owner, and after the logoff it must show "0" instead.
constexpr std::uint32_t kAldric = 1001;
// Item data of the academy entry to choose; the academy page then shows "1" as its guild number,
// and after the logoff it must show anything else.
constexpr std::int32_t kIronhold = 1;

// Stage indexes into CFormGuildTournament::kStageIds, with kNoStage standing for no checked
// button.
constexpr int kNoStage = -1, kInvitationStage = 1;

// The stage whose button is checked; kNoStage when none is.
int CheckedStage(const CFormGuildTournament& form) {
    // Scans the stage buttons in order and returns the first one that is checked, so if several
    // were checked the lowest index would win.
    const auto& ids = CFormGuildTournament::kStageIds;
    for (std::size_t stage = 0; stage < ids.size(); ++stage)
        if (form.Item(ids[stage]).GetCheck()) return static_cast<int>(stage);
    return kNoStage;
}

// Tools made available to the console in SetUp: the logon form plus the four forms this test fills
// and then expects to find empty.
constexpr int kKeys[] = {ToolKey::kLogon, ToolKey::kItemEditor, ToolKey::kGuildEditor,
                         ToolKey::kGuildAcademy, ToolKey::kGuildTournament};

class ItemsLogoff : public ::testing::Test {
protected:
    void SetUp() override {
        // The server info must be loaded before InitInstance builds the frame, and the operator is
        // reset so that no earlier logon carries into this test.
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        UseConsoleTools(kKeys);
        theApp.m_Operator = LoggedOperator{};
        // Fixes the system UI language so that texts such as " Item key is Invalid" do not depend
        // on the host; TearDown passes 0 again.
        platform::OverrideSystemUiLanguage(1042);
        ASSERT_TRUE(theApp.InitInstance());
        // Lets the new frame finish its pending events before the logon form is looked up.
        ui::TestDriver::ProcessEvents();
        logon = ToolFormOf<CFormMain>(ToolKey::kLogon);
        ASSERT_NE(logon, nullptr);
    }
    // Undoes SetUp in the reverse order, so each test starts without a frame, server info,
    // language override or operator.
    void TearDown() override {
        theApp.DestroyFrame();
        theApp.m_ServerInfo.Reset();
        platform::OverrideSystemUiLanguage(0);
        theApp.m_Operator = LoggedOperator{};
    }

    void LogOn(const std::string& id, const std::string& password) {
        LogOnAs(*logon, id, password);
    }
    void LogOff() { LogOffFrom(*logon); }

    // Members are built in declaration order: CurrentDir must come after the installation it
    // enters, because relative paths such as "Data\\ServerInfo\\Torvane" resolve against that
    // directory.
    ui::TestDriver driver;
    PrivateOdbcConfig odbc;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    CFormMain* logon = nullptr;
};

TEST_F(ItemsLogoff, TheNextOperatorSeesNothingOfTheItemGuildAcademyOrTournamentShown) {
    LogOn("developer", "dev0000");

    auto* items = ToolFormOf<CFormItemEditor>(ToolKey::kItemEditor);
    ASSERT_NE(items, nullptr);
    GameDbTest::WorldDB world1{1};
    // Looks up the key of the one item that kAldric holds in the given storage slot; QueryNumber's
    // result is cast to ItemKey.
    const auto weapon = static_cast<ItemKey>(GameDbTest::QueryNumber(
        world1, FormatText("SELECT nItemKey FROM tItem WHERE nOwner = %u AND nStorageType = 8 "
                           "AND nStorage = 12",
                           kAldric)));
    items->SetItemText(CFormItemEditor::IDC_ITEM_KEY, std::to_string(weapon));
    items->Item(CFormItemEditor::IDC_LOAD).Click();
    // Keeps references to the same page objects that are checked after the logoff, so the test
    // expects logging off to clear the forms and not to rebuild them.
    CFormItemEditorBase& itemPage = items->Sheet().base;
    // These preconditions show that the item really loaded, so the empty values checked later
    // prove that it was cleared.
    ASSERT_EQ(itemPage.GetItemText(CFormItemEditorBase::IDC_CHAR_NO), std::to_string(kAldric));
    ASSERT_GT(itemPage.List(CFormItemEditorBase::IDC_PROPERTIES).GetItemCount(), 0);

    auto* guilds = ToolFormOf<CFormGuildEditor>(ToolKey::kGuildEditor);
    ASSERT_NE(guilds, nullptr);
    // As the walkthrough has a newcomer do: the world Brisa first, then "Stonegate(27)".
    ui::ComboCtrl& worlds = guilds->Combo(CFormGuildEditor::IDC_SERVER);
    // The guild editor opens with no world chosen; choosing one fills the guild list.
    ASSERT_EQ(worlds.GetCurSel(), -1);
    ASSERT_EQ(worlds.GetLBText(kWorld2), "Brisa");
    worlds.Choose(kWorld2);
    ui::ComboCtrl& guildList = guilds->Combo(CFormGuildEditor::IDC_GUILD_LIST);
    // FindStringExact returns -1 when no entry matches, and the assertion below stops the test in
    // that case.
    const int stonegate = guildList.FindStringExact("Stonegate(27)");
    ASSERT_GE(stonegate, 0);
    guildList.Choose(stonegate);
    ASSERT_EQ(guilds->Sheet().base.GetItemText(CFormGuildEditorBase::IDC_NAME), "Stonegate");

    auto* academies = ToolFormOf<GuildAcademyEditor>(ToolKey::kGuildAcademy);
    ASSERT_NE(academies, nullptr);
    ui::ComboCtrl& academyList = academies->Combo(GuildAcademyEditor::IDC_ACADEMIES);
    academies->Combo(GuildAcademyEditor::IDC_SERVER).Choose(0);
    ASSERT_GT(academyList.GetCount(), 0);
    // Chooses the entry whose item data is kIronhold; if several matched, the last one would stay
    // chosen, and if none matches, the assertion below fails.
    for (int n = 0; n < academyList.GetCount(); ++n)
        if (academyList.GetItemData(n) == static_cast<std::uintptr_t>(kIronhold))
            academyList.Choose(n);
    ASSERT_EQ(academies->Sheet().base.GetItemText(GuildAcademyEditorBase::IDC_GUILD_NO), "1");

    auto* tournaments = ToolFormOf<CFormGuildTournament>(ToolKey::kGuildTournament);
    ASSERT_NE(tournaments, nullptr);
    ui::ComboCtrl& tournamentList = tournaments->Combo(CFormGuildTournament::IDC_TOURNAMENT);
    tournaments->Combo(CFormGuildTournament::IDC_SERVER).Choose(0);
    ASSERT_GT(tournamentList.GetCount(), 0);
    tournamentList.Choose(0);
    ASSERT_NE(tournaments->GetItemText(CFormGuildTournament::IDC_TITLE), "");
    ui::ListBoxCtrl& invitations = tournaments->ListBox(CFormGuildTournament::IDC_INVITATIONS);
    ASSERT_EQ(invitations.GetText(0), "00. Ironhold(1)");
    // Loading the tournament checked the invitation stage; after the logoff no stage may stay
    // checked.
    ASSERT_EQ(CheckedStage(*tournaments), kInvitationStage);

    LogOff();
    // A different operator logs on, and everything below checks what that operator sees.
    LogOn("observer", "obs44444");

    // The item key field falls back to "0", and the key-state text calls it invalid.
    EXPECT_EQ(items->GetItemText(CFormItemEditor::IDC_ITEM_KEY), "0");
    EXPECT_EQ(items->GetItemText(CFormItemEditor::IDC_KEY_STATE), " Item key is Invalid");
    EXPECT_EQ(itemPage.GetItemText(CFormItemEditorBase::IDC_CHAR_NO), "0");
    EXPECT_EQ(itemPage.List(CFormItemEditorBase::IDC_PROPERTIES).GetItemCount(), 0);

    // The guild record that was loaded is reset as well, not only the fields that show it.
    EXPECT_EQ(guilds->Guild().record.guildNo, 0u);
    EXPECT_EQ(guilds->Sheet().base.GetItemText(CFormGuildEditorBase::IDC_NAME), "");
    EXPECT_EQ(guilds->Combo(CFormGuildEditor::IDC_GUILD_LIST).GetCount(), 0);

    EXPECT_EQ(academyList.GetCount(), 0);
    EXPECT_EQ(academies->GetItemText(GuildAcademyEditor::IDC_COUNT), "0");
    EXPECT_NE(academies->Sheet().base.GetItemText(GuildAcademyEditorBase::IDC_GUILD_NO), "1");

    EXPECT_EQ(tournamentList.GetCount(), 0);
    // The bracket must equal a default-constructed one, so no state of the loaded tournament
    // survives.
    EXPECT_EQ(tournaments->Bracket().m_nState, GuildTournamentBracket{}.m_nState);
    EXPECT_EQ(tournaments->GetItemText(CFormGuildTournament::IDC_TITLE).find(" - "),
              std::string::npos)
        << "the title names the world, no tournament";
    EXPECT_EQ(invitations.GetCount(), 0);
    EXPECT_EQ(CheckedStage(*tournaments), kNoStage);
    // Choosing a world lists its tournaments and shows nothing of the last one loaded.
    tournaments->Combo(CFormGuildTournament::IDC_SERVER).Choose(kWorld2);
    EXPECT_EQ(invitations.GetCount(), 0);
    EXPECT_EQ(CheckedStage(*tournaments), kNoStage);
}

}  // namespace
