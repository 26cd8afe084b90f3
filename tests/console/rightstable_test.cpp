// The rights table: which write controls of the console's tool forms and pages an operator of
// each level can use, the whole console built from its tool table. A form or page that gains
// write controls adds its rows here.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <string>
#include <string_view>

#include "accounts/accounteditor/formaccounteditoragree.h"
#include "accounts/accounteditor/formaccounteditorauth.h"
#include "accounts/accounteditor/formaccounteditorbase.h"
#include "accounts/accounteditor/formaccounteditoripblock.h"
#include "accounts/accounteditor/formaccounteditorpay.h"
#include "accounts/accounteditor/formaccounteditorpcroom.h"
#include "accounts/chareditor/formchareditorbase.h"
#include "accounts/chareditor/formchareditorchargedbuff.h"
#include "accounts/chareditor/formchareditorcreate.h"
#include "accounts/chareditor/formchareditorfriend.h"
#include "accounts/chareditor/formchareditorholypromise.h"
#include "accounts/chareditor/formchareditoritem.h"
#include "accounts/chareditor/formchareditormisc.h"
#include "accounts/chareditor/formchareditormp.h"
#include "accounts/chareditor/formchareditorquest.h"
#include "accounts/chareditor/formchareditorskill.h"
#include "accounts/chareditor/formchareditorstate.h"
#include "accounts/chareditor/formchareditortitle.h"
#include "accounts/chareditor/formchareditorwedding.h"
#include "accounts/storage/formstoragestorage.h"
#include "foundation/operatorlevel.h"
#include "items/academy/guildacademyeditorbase.h"
#include "items/formguildtournament.h"
#include "items/guild/formguildeditorbase.h"
#include "items/guild/formguildeditoritem.h"
#include "items/guild/formguildeditormember.h"
#include "items/item/formitemeditorbase.h"
#include "items/item/formitemeditorrenew.h"
#include "items/kingdomquest/formkingdomquestset.h"
#include "logs/formstatistics.h"
#include "logs/reportviewer/formreportviewerdata.h"
#include "platform/ui/propertysheet.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"

namespace {

constexpr int kLevels = 6;

// One write control: the tool form of the key, the page of the form's sheet that holds it (none:
// the form itself) and, for levels 0 to 5 in order, 'Y' when an operator of that level can use
// it (opens the form and finds the control enabled and shown) or '-' when not. A control that
// also waits for something the operator does first has that done by prepare.
struct RightsRow {
    int key;
    const char* page;
    int controlId;
    const char* levels;
    void (*prepare)(CToolForm& form) = nullptr;
};

// The latest tournament of the first world loaded: its Apply waits for nothing else.
void LoadLatestTournament(CToolForm& form) {
    auto& tournaments = static_cast<CFormGuildTournament&>(form);
    tournaments.Combo(CFormGuildTournament::IDC_SERVER).Choose(0);
    tournaments.Combo(CFormGuildTournament::IDC_TOURNAMENT).Choose(0);
}

// Every row of the menu-authority table requires this level in the test, so that the rows'
// pages write for levels 0 to 3.
constexpr std::uint8_t kRequiredLevel = OperatorLevel::kOperator;

using Status = CFormServerStatus;
using Notify = CFormServerNotify;
using Scheduler = CFormServerNotifyScheduler;
using Operators = CFormOPManager;
using CharBase = CFormCharEditorBase;
using CharMP = CFormCharEditorMP;
using CharSkill = CFormCharEditorSkill;
using CharHoly = CFormCharEditorHolyPromise;
using StoragePage = CFormStorageStorage;
using AccountBase = CFormAccountEditorBase;
using AccountAuth = CFormAccountEditorAuth;
using AccountAgree = CFormAccountEditorAgree;
using ItemBase = CFormItemEditorBase;

constexpr RightsRow kRights[] = {
    {ToolKey::kServerStatus, nullptr, Status::IDC_START, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_STOP, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_CHECK_ALL, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_START_ALL, "Y-----"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_STOP_ALL, "Y-----"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_CONNECT_INFO, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_UPLOAD, "Y-----"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_SET_USER_LIMIT, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_SET_RATING, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_CLEAR_LOGON_TIMES, "YYYY-Y"},
    {ToolKey::kServerStatus, nullptr, Status::IDC_CLEAR_STATISTICS, "YYYY-Y"},
    {ToolKey::kServerNotify, nullptr, Notify::IDC_AUTO_NOTIFY, "YYYY--"},
    {ToolKey::kNotifyScheduler, nullptr, Scheduler::IDC_AUTO, "YYYY--"},
    {ToolKey::kNotifyScheduler, nullptr, Scheduler::IDC_MANUAL, "YYYY--"},
    {ToolKey::kCharEditor, "Base", CharBase::IDC_APPLY, "YYYY--"},
    {ToolKey::kCharEditor, "Base", CharBase::IDC_KICK_USER, "YYYYY-"},
    {ToolKey::kCharEditor, "Master and Pupils", CharMP::IDC_APPLY, "YYYY--"},
    {ToolKey::kCharEditor, "Skill", CharSkill::IDC_ADD, "YYYY--"},
    {ToolKey::kCharEditor, "Skill", CharSkill::IDC_ADV_ADD, "YYYY--"},
    {ToolKey::kCharEditor, "Skill", CharSkill::IDC_DELETE, "YYYY--"},
    {ToolKey::kCharEditor, "Skill", CharSkill::IDC_ADV_DELETE, "YYYY--"},
    {ToolKey::kCharEditor, "Skill", CharSkill::IDC_RESET_POWER, "YYYY--"},
    {ToolKey::kCharEditor, "Holy Promise", CharHoly::IDC_APPLY_DATE, "YYYY--"},
    {ToolKey::kCharEditor, "Holy Promise", CharHoly::IDC_DELETE, "YYYY--"},
    {ToolKey::kCharEditor, "Item", CFormCharEditorItem::IDC_EDIT, "YYYY--"},
    {ToolKey::kCharEditor, "Item", CFormCharEditorItem::IDC_CREATE, "YYYY--"},
    {ToolKey::kCharEditor, "Item", CFormCharEditorItem::IDC_DELETE, "YYYY--"},
    {ToolKey::kCharEditor, "Quest", CFormCharEditorQuest::IDC_DELETE, "YYYY--"},
    // The state page's Apply also waits for a chosen state.
    {ToolKey::kCharEditor, "State", CFormCharEditorState::IDC_DELETE, "YYYY--"},
    {ToolKey::kCharEditor, "Friend", CFormCharEditorFriend::IDC_DELETE, "YYYY--"},
    {ToolKey::kCharEditor, "Title", CFormCharEditorTitle::IDC_APPLY, "YYYY--"},
    {ToolKey::kCharEditor, "Misc", CFormCharEditorMisc::IDC_DELETE_OPTIONS, "YYYY--"},
    {ToolKey::kCharEditor, "Charged Buff", CFormCharEditorChargedBuff::IDC_CHANGE_END, "YYYY--"},
    {ToolKey::kCharEditor, "Charged Buff", CFormCharEditorChargedBuff::IDC_APPLY, "YYYY--"},
    {ToolKey::kCharEditor, "Charged Buff", CFormCharEditorChargedBuff::IDC_CREATE, "YYYY--"},
    {ToolKey::kCharEditor, "Wedding", CFormCharEditorWedding::IDC_APPLY, "YYYY--"},
    {ToolKey::kCharEditor, "Character Create", CFormCharEditorCreate::IDC_CREATE, "YYYY--"},
    // The account editor's base and authority pages write under row 2; the parents' agreement
    // and the cash points are every level's but the Observer's.
    {ToolKey::kAccountEditor, "Base", AccountBase::IDC_WRITE, "YYYY--"},
    {ToolKey::kAccountEditor, "Base", AccountBase::IDC_APPLY_BLOCK, "YYYY--"},
    {ToolKey::kAccountEditor, "Auth List", AccountAuth::IDC_GET, "YYYY--"},
    {ToolKey::kAccountEditor, "Auth List", AccountAuth::IDC_SET, "YYYY--"},
    {ToolKey::kAccountEditor, "Parent Agree", AccountAgree::IDC_AGREE, "YYYY--"},
    {ToolKey::kAccountEditor, "Parent Agree", AccountAgree::IDC_CANCEL_AGREE, "YYYY--"},
    {ToolKey::kItemEditor, "Item Option Editor", ItemBase::IDC_APPLY, "YYYY--"},
    {ToolKey::kItemEditor, "Item Option Editor", ItemBase::IDC_DELETE, "YYYY--"},
    {ToolKey::kItemEditor, "Item Option Editor", ItemBase::IDC_CREATE_KEY, "YYYY--"},
    {ToolKey::kItemEditor, "Renew the charged item usable", CFormItemEditorRenew::IDC_RENEW,
     "YYYY--"},
    // The guild base page writes under the character base page's row; the member and item pages
    // have no gate.
    {ToolKey::kGuildEditor, "Base", CFormGuildEditorBase::IDC_APPLY, "YYYY--"},
    {ToolKey::kGuildEditor, "Base", CFormGuildEditorBase::IDC_DELETE, "YYYY--"},
    {ToolKey::kGuildEditor, "Members", CFormGuildEditorMember::IDC_APPLY, "YYYYY-"},
    {ToolKey::kGuildEditor, "Members", CFormGuildEditorMember::IDC_DELETE, "YYYYY-"},
    {ToolKey::kGuildEditor, "Item", CFormGuildEditorItem::IDC_DELETE, "YYYYY-"},
    {ToolKey::kAccountEditor, "Pay", CFormAccountEditorPay::IDC_APPLY_POINT, "YYYY--"},
    {ToolKey::kAccountEditor, "PC Room", CFormAccountEditorPCRoom::IDC_CONFIRM, "YYYY--"},
    {ToolKey::kAccountEditor, "PC Room", CFormAccountEditorPCRoom::IDC_PREMIUM_CONFIRM, "YYYY--"},
    {ToolKey::kAccountEditor, "PC Room", CFormAccountEditorPCRoom::IDC_DISCONFIRM, "YYYY--"},
    {ToolKey::kAccountEditor, "IP Block", CFormAccountEditorIPBlock::IDC_ADD, "YYYY--"},
    {ToolKey::kAccountEditor, "IP Block", CFormAccountEditorIPBlock::IDC_DELETE, "YYYY--"},
    // Nothing loaded: the storage's writes wait for a whole load (the storage tests check them
    // by level once one has come).
    {ToolKey::kStorage, "Storage", StoragePage::IDC_DELETE, "------"},
    {ToolKey::kStorage, "Storage", StoragePage::IDC_APPLY_MONEY, "------"},
    {ToolKey::kStorage, "Storage", StoragePage::IDC_EDIT, "------"},
    {ToolKey::kReportViewer, "Data", CFormReportViewerData::IDC_APPLY, "YYYY--"},
    {ToolKey::kReportViewer, "Data", CFormReportViewerData::IDC_DELETE, "YYYY--"},
    // The guild academy has no gate of its own.
    {ToolKey::kGuildAcademy, "Base", GuildAcademyEditorBase::IDC_APPLY, "YYYYY-"},
    // Only a Developer deletes kingdom quests, whatever the menu-authority row says; "Clear All"
    // has no gate.
    {ToolKey::kKingdomQuest, "Set", CFormKingdomQuestSet::IDC_DELETE, "Y-----"},
    {ToolKey::kKingdomQuest, "Set", CFormKingdomQuestSet::IDC_CLEAR_ALL, "YYYYY-"},
    {ToolKey::kStatistics, nullptr, CFormStatistics::IDC_CHECK_REAL_TIME_CONNECTOR, "YY----"},
    {ToolKey::kOpManager, nullptr, Operators::IDC_CHANGE_PW, "YY----"},
    {ToolKey::kOpManager, nullptr, Operators::IDC_CHANGE_LEVEL, "YY----"},
    {ToolKey::kOpManager, nullptr, Operators::IDC_CREATE, "YY----"},
    {ToolKey::kOpManager, nullptr, Operators::IDC_DELETE, "YY----"},
    {ToolKey::kOpManager, nullptr, Operators::IDC_SAVE, "YY----"},
    // The tournament has no row of the menu-authority table: every level but the Observer.
    {ToolKey::kGuildTournament, nullptr, CFormGuildTournament::IDC_APPLY, "YYYY--",
     &LoadLatestTournament},
    {ToolKey::kGuildTournament, nullptr, CFormGuildTournament::IDC_SYNC, "YYYY--"},
};

std::string RowName(const RightsRow& row) {
    return std::string(FindTool(ConsoleTools(), row.key)->className) + (row.page ? "/" : "") +
           (row.page ? row.page : "") + " " + std::to_string(row.controlId);
}

class RightsTable : public ShellFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        for (int row = 0; row < MenuAuthorityTable::kRows; ++row)
            saved[row] = g_MenuAuthority[row].requiredLevel;
        std::vector<int> keys;
        for (const ToolEntry& entry : ConsoleTools()) keys.push_back(entry.key);
        UseConsoleTools(keys);
        theApp.m_Operator.level = LoggedOperator::kNobody;
        platform::OverrideSystemUiLanguage(1042);
        ASSERT_TRUE(theApp.InitInstance());
        frame = theApp.MainFrame();
        // After the operator manager has read the table at start-up.
        g_MenuAuthority.SetAllRequiredLevels(kRequiredLevel);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        theApp.m_ServerInfo.Reset();
        for (int row = 0; row < MenuAuthorityTable::kRows; ++row)
            g_MenuAuthority[row].requiredLevel = saved[row];
    }

    // The window that holds the row's control: the form, or its page of that caption.
    static const ui::Window* Holder(const RightsRow& row) {
        const CToolForm* form = CToolForm::ByKey(row.key);
        if (!form || !row.page) return form;
        for (const ui::Window* window : ui::Window::All()) {
            const auto* page = dynamic_cast<const ui::Page*>(window);
            if (page && page->Caption() == row.page && page->Sheet() &&
                page->Sheet()->Owner() == form) {
                // A page built when first opened is opened, as the operator would.
                if (!page->IsCreated()) page->Sheet()->SetActivePage(*page);
                return page;
            }
        }
        return nullptr;
    }

    // What an operator of the level can use, as the logon leaves it.
    static std::string Usable(const RightsRow& row) {
        if (row.prepare) row.prepare(*CToolForm::ByKey(row.key));
        std::string levels;
        for (std::uint8_t level = 0; level < kLevels; ++level) {
            theApp.m_Operator.level = level;
            theApp.m_Shell.ApplyOperatorLevel(level);
            const ui::Window* holder = Holder(row);
            const bool usable = holder && holder->HasItem(row.controlId) &&
                                holder->Item(row.controlId).IsEnabled() &&
                                holder->Item(row.controlId).IsShown() &&
                                MayOpen(*FindTool(ConsoleTools(), row.key), level, 1042);
            levels += usable ? 'Y' : '-';
        }
        return levels;
    }

    std::uint8_t saved[MenuAuthorityTable::kRows]{};
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
};

TEST_F(RightsTable, EachLevelUsesTheWriteControlsOfItsRowsAndNoOthers) {
    for (const RightsRow& row : kRights) EXPECT_EQ(Usable(row), row.levels) << RowName(row);
}

// The table covers the tool table: every form that writes has rows as soon as it has controls.
TEST_F(RightsTable, EveryWritingFormWithControlsHasRows) {
    for (const ToolEntry& entry : ConsoleTools()) {
        const CToolForm* form = CToolForm::ByKey(entry.key);
        ASSERT_NE(form, nullptr) << entry.className;
        if (!entry.writes || form->Widget()->findChildren<QWidget*>().isEmpty()) continue;
        EXPECT_TRUE(std::ranges::any_of(kRights, [&](const RightsRow& row) {
            return row.key == entry.key;
        })) << entry.className;
    }
}

// The guild member and item pages, the guild academy, the character base page's "Kick user"
// and the kingdom quests' "Clear All" have no gate of their own: an Observer who opens them uses
// what an Operator uses.
bool LeftUngated(const RightsRow& row) {
    return row.key == ToolKey::kGuildAcademy ||
           (row.key == ToolKey::kCharEditor && row.controlId == CharBase::IDC_KICK_USER) ||
           (row.key == ToolKey::kGuildEditor && row.page && std::string_view(row.page) != "Base") ||
           (row.key == ToolKey::kKingdomQuest &&
            row.controlId == CFormKingdomQuestSet::IDC_CLEAR_ALL);
}

TEST(RightsRows, TheObserverWritesNothingThatHasAGate) {
    for (const RightsRow& row : kRights) {
        ASSERT_EQ(std::string(row.levels).size(), static_cast<std::size_t>(kLevels))
            << RowName(row);
        EXPECT_EQ(row.levels[OperatorLevel::kObserver],
                  LeftUngated(row) ? row.levels[OperatorLevel::kOperator] : '-')
            << RowName(row);
    }
}

}  // namespace
