// The guild academy editor on the sandbox: the academies of a world and their ranking, one
// academy's details, members, graduates and rewards, a world change that leaves nothing of the
// world before, and the master and notice changes with their refusals.
#include "items/guildacademyeditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "items/academy/guildacademyeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"

namespace {

using Base = GuildAcademyEditorBase;
using Rows = std::vector<std::vector<std::string>>;
// kWorld1 and kWorld2 are indexes into the world combo, and the tests expect academies in the
// first and none in the second. kIronhold and kGone are guild numbers kept as combo item data;
// 9001 is listed under the text "Not Find Guild Name".
constexpr int kWorld1 = 0, kWorld2 = 1;
constexpr std::int32_t kIronhold = 1, kGone = 9001;

// Members are built in declaration order, so installation comes before in, which reads its
// directory, and console comes before form, which takes its context. SetUp runs only after all of
// them exist.
class GuildAcademy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        // The Character Base menu needs level 3 here. Even so, the last test expects Apply enabled
        // at every level from 0 to 4.
        console.authority[MenuAuthorityTable::kCharacterBase].requiredLevel = 3;
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }

    Base& Page() { return form.Sheet().base; }
    void ChooseWorld(int world) { form.Combo(GuildAcademyEditor::IDC_SERVER).Choose(world); }
    // Gives the entries in their shown order, which is sorted by text, so tests can check that
    // order directly.
    std::vector<std::string> Academies() {
        std::vector<std::string> texts;
        const ui::ComboCtrl& combo = form.Combo(GuildAcademyEditor::IDC_ACADEMIES);
        for (int n = 0; n < combo.GetCount(); ++n) texts.push_back(combo.GetLBText(n));
        return texts;
    }
    // Searches by guild number rather than by index because the combo is sorted by text. For
    // example, 9001 sits at index 1, between Ironhold(1) and Silverleaf(2). If no entry matches, a
    // non-fatal failure is recorded and nothing is chosen.
    void ChooseAcademy(std::int32_t guildNo) {
        ui::ComboCtrl& combo = form.Combo(GuildAcademyEditor::IDC_ACADEMIES);
        for (int n = 0; n < combo.GetCount(); ++n)
            if (combo.GetItemData(n) == static_cast<std::uintptr_t>(guildNo))
                return combo.Choose(n);
        ADD_FAILURE() << "no academy " << guildNo;
    }
    Rows Shown(const ui::Window& page, int id) { return ui::TestDriver::Rows(page.List(id)); }
    // Returns the first column of the first row, or an empty string if the query fails or finds no
    // row. The cursor is closed in every case so the next query can run.
    std::string Text(const std::string& query) {
        std::string text;
        if (world.Execute("%s", query.c_str()) && world.Fetch()) world.GetString(text);
        world.CloseCursor();
        return text;
    }
    void Apply() { Page().Item(Base::IDC_APPLY).Click(); }
    // True only if some console line equals line exactly; partial matches do not count.
    bool Shows(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The driver records every message box, so tests can count the boxes before and after a click.
    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    // A separate connection to the world database, used by Text and QueryNumber to see what Apply
    // actually wrote.
    GameDbTest::WorldDB world{1};
    GuildAcademyEditor form{console.context};
};

TEST_F(GuildAcademy, ListsTheWorldsAcademiesAndShowsTheChosenOne) {
    ChooseWorld(kWorld1);
    const auto academies = Academies();
    ASSERT_GE(academies.size(), 3u);
    // The count label must match the number of combo entries, whatever that number is.
    EXPECT_EQ(form.GetItemText(GuildAcademyEditor::IDC_COUNT), std::to_string(academies.size()));
    EXPECT_EQ(academies[0], "Ironhold(1)") << "sorted by text";
    EXPECT_EQ(academies[1], "Not Find Guild Name(9001)");
    EXPECT_EQ(academies[2], "Silverleaf(2)");
    const Rows ranking = Shown(form.Sheet().ranking, GuildAcademyEditorList::IDC_RANKING);
    // 5000000000 does not fit 32 bits, yet the ranking shows it whole.
    EXPECT_EQ(ranking[0], (std::vector<std::string>{"1", "Ironhold", "1500000", "820", "1", "2"}));
    EXPECT_EQ(ranking[2], (std::vector<std::string>{"9001", "Not Find Guild Name", "5000000000",
                                                    "55", "3", "0"}));

    ChooseAcademy(kIronhold);
    // Choosing an academy logs how many members it loaded, and that count equals the IDC_MEMBERS
    // field below.
    EXPECT_EQ(console.messages.Lines().back(), "SUCCESS - Get 2 Guild Member Lists.");
    EXPECT_EQ(Page().GetItemText(Base::IDC_GUILD_NO), "1");
    EXPECT_EQ(Page().GetItemText(Base::IDC_MASTER_NO), "1002");
    EXPECT_EQ(Page().GetItemText(Base::IDC_MASTER_NAME), "Brenna");
    EXPECT_EQ(Page().GetItemText(Base::IDC_GUILD_MASTER), "Aldric");
    EXPECT_EQ(Page().GetItemText(Base::IDC_MEMBERS), "2");
    EXPECT_EQ(Page().GetItemText(Base::IDC_MAX_MEMBERS), "40");
    EXPECT_EQ(Page().GetItemText(Base::IDC_NOTIFY_DATE), "2010-03-02 08:00:00");
    EXPECT_EQ(Page().GetItemText(Base::IDC_INTRO), "The academy of Ironhold.");
    const Rows members = Shown(form.Sheet().member, GuildAcademyEditorMember::IDC_MEMBERS);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0][0], "1004");
    EXPECT_EQ(members[0][1], "Dagny");
    EXPECT_EQ(members[0][6], "10");
    const Rows graduates = Shown(form.Sheet().member, GuildAcademyEditorMember::IDC_GRADUATES);
    ASSERT_EQ(graduates.size(), 2u);
    EXPECT_EQ(graduates[0][0], "Brenna");
    EXPECT_EQ(graduates[0][2], "40");
    EXPECT_EQ(graduates[0][3], "2009-08-15 12:00:00");
    EXPECT_EQ(graduates[0][4], "3");
    EXPECT_EQ(graduates[0][5], "2009-01-20 21:00:00");
    const Rows rewards = Shown(form.Sheet().reward, GuildAcademyEditorReward::IDC_REWARDS);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0][2], "MONEY");
    EXPECT_EQ(rewards[3][2], "UPGRADE");
    // A reward with item 0 shows the "None Item" form with its number. The fourth reward names a
    // real item, so the placeholder text must be absent there.
    EXPECT_EQ(rewards[0][1], "None Item(0)");
    EXPECT_EQ(rewards[3][1].find("None Item"), std::string::npos) << rewards[3][1];

    // Of sixty rewards the first 51 show; values beyond 32 bits whole.
    ChooseAcademy(kGone);
    EXPECT_EQ(Page().GetItemText(Base::IDC_MONEY), "5000000000");
    EXPECT_EQ(Page().GetItemText(Base::IDC_MEMBERS), "0");
    const Rows many = Shown(form.Sheet().reward, GuildAcademyEditorReward::IDC_REWARDS);
    // Row n shows reward n+1, with a value of (n+1)×1,000,000,000. So row 3 shows 4000000000 and
    // row 50 shows 51000000000, both past 32 bits.
    ASSERT_EQ(many.size(), 51u);
    EXPECT_EQ(many[3],
              (std::vector<std::string>{"4", "Oak Staff", "Not Define Option Type", "4000000000"}));
    // An unknown item number keeps its number in the text, and an unknown option type shows "Not
    // Define Option Type".
    EXPECT_EQ(many[2][1], "None Item(60000)");
    EXPECT_EQ(many[50][3], "51000000000");
    // Ironhold's two members must be gone: an academy with no members leaves the list empty
    // instead of keeping the last one's rows.
    EXPECT_TRUE(Shown(form.Sheet().member, GuildAcademyEditorMember::IDC_MEMBERS).empty());
}

TEST_F(GuildAcademy, AWorldWithoutAcademiesLeavesNothingOfTheWorldBefore) {
    ChooseWorld(kWorld1);
    ChooseAcademy(kIronhold);
    // Switching to a world with no academies must clear the combo, every list and the base fields,
    // even though Ironhold was loaded just before.
    ChooseWorld(kWorld2);
    EXPECT_TRUE(Academies().empty());
    EXPECT_EQ(form.GetItemText(GuildAcademyEditor::IDC_COUNT), "0");
    EXPECT_TRUE(Shown(form.Sheet().ranking, GuildAcademyEditorList::IDC_RANKING).empty());
    EXPECT_TRUE(Shown(form.Sheet().member, GuildAcademyEditorMember::IDC_MEMBERS).empty());
    EXPECT_TRUE(Shown(form.Sheet().reward, GuildAcademyEditorReward::IDC_REWARDS).empty());
    EXPECT_EQ(Page().GetItemText(Base::IDC_GUILD_NO), "0");
    EXPECT_EQ(Page().GetItemText(Base::IDC_MASTER_NAME), "");
    const auto lines = console.messages.Lines();
    // The whole log is compared before and after, so an Apply on a cleared page must add no line
    // at all.
    Apply();
    EXPECT_EQ(console.messages.Lines(), lines) << "nothing changed, nothing written";
}

TEST_F(GuildAcademy, TheRankingSortsNamesAsTextAndFiguresByValue) {
    ChooseWorld(kWorld1);
    ui::ReportList& ranking = form.Sheet().ranking.List(GuildAcademyEditorList::IDC_RANKING);
    const auto column = [&](int n) {
        std::vector<std::string> texts;
        for (const auto& row : ui::TestDriver::Rows(ranking)) texts.push_back(row[n]);
        return texts;
    };
    // Sorted as text, column 2 would put "1500000" before "300000". Sorting by value puts 300000
    // first and 5000000000 last.
    ranking.ClickColumn(2);
    EXPECT_EQ(column(2), (std::vector<std::string>{"300000", "1500000", "5000000000"}));
    ranking.ClickColumn(1);
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"Ironhold", "Not Find Guild Name", "Silverleaf"}));
    // A second click on the same column reverses the order.
    ranking.ClickColumn(1);
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"Silverleaf", "Not Find Guild Name", "Ironhold"}));
}

TEST_F(GuildAcademy, AppliesOnlyWhatChangedAndRefusesWhatCannotBeWritten) {
    ChooseWorld(kWorld1);
    ChooseAcademy(kGone);
    const std::string notifyDate =
        Text("SELECT dNotifyDate FROM tGuildAcademy WHERE nGuildNo = 9001");
    const std::size_t lines = console.messages.Lines().size();
    // Apply on an unchanged page adds no line, and the stored notify date stays as it was, so
    // nothing was rewritten.
    Apply();
    EXPECT_EQ(console.messages.Lines().size(), lines) << "nothing changed, nothing written";
    EXPECT_EQ(Text("SELECT dNotifyDate FROM tGuildAcademy WHERE nGuildNo = 9001"), notifyDate);

    // A master number that does not convert ends the read of the page with the read's own
    // message, and Apply goes on: it and the notice read after it keep the values last shown.
    for (const char* masterNo : {"10x3", "", "2147483648"}) {
        SCOPED_TRACE(masterNo);
        const std::size_t boxes = driver.MessageBoxes().size();
        // The notice is changed as well, to show that it is not written when the master number
        // fails.
        Page().SetItemText(Base::IDC_MASTER_NO, masterNo);
        Page().SetItemText(Base::IDC_NOTIFY, "Not read.");
        Apply();
        // Each bad number gives exactly one message box per Apply. The database keeps master 1001
        // and the old notice.
        ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
        EXPECT_EQ(driver.MessageBoxes().back().text, "Enter a whole number from 0 to 2147483647.");
        EXPECT_EQ(console.messages.Lines().size(), lines) << "no line of its own";
        EXPECT_EQ(GameDbTest::QueryNumber(world,
                                          "SELECT nMasterCharNo FROM tGuildAcademy WHERE "
                                          "nGuildNo = 9001"),
                  1001);
        EXPECT_EQ(Text("SELECT sNotify FROM tGuildAcademy WHERE nGuildNo = 9001"),
                  "Open house on Fridays.");
    }
    Page().SetItemText(Base::IDC_MASTER_NO, "1001");
    // 1024 bytes is one more than the 1023 allowed. The master is reset to 1001 first, so the
    // notice is the only change refused.
    Page().SetItemText(Base::IDC_NOTIFY, std::string(1024, 'n'));
    Apply();
    EXPECT_EQ(console.messages.Lines().back(),
              "FAIL - The notice must fit 1023 bytes of the game's code page.");
    EXPECT_EQ(Text("SELECT sNotify FROM tGuildAcademy WHERE nGuildNo = 9001"),
              "Open house on Fridays.");

    // A write shows no line and reads nothing back.
    const std::string notice = FormatText("Gathering at %u.", GameDbTest::UniqueNumber32());
    Page().SetItemText(Base::IDC_NOTIFY, notice);
    const std::size_t before = console.messages.Lines().size();
    Apply();
    EXPECT_EQ(console.messages.Lines().size(), before);
    EXPECT_EQ(Text("SELECT sNotify FROM tGuildAcademy WHERE nGuildNo = 9001"), notice);
    EXPECT_EQ(GameDbTest::QueryNumber(world,
                                      "SELECT nMasterCharNo FROM tGuildAcademy WHERE "
                                      "nGuildNo = 9001"),
              1001);

    // The master change is written with no log line, and the shown master name stays "Aldric"
    // because nothing is read back.
    Page().SetItemText(Base::IDC_MASTER_NO, "1003");
    Apply();
    EXPECT_EQ(GameDbTest::QueryNumber(world,
                                      "SELECT nMasterCharNo FROM tGuildAcademy WHERE "
                                      "nGuildNo = 9001"),
              1003);
    EXPECT_EQ(console.messages.Lines().size(), before);
    EXPECT_EQ(Page().GetItemText(Base::IDC_MASTER_NAME), "Aldric") << "not read back";
    const std::size_t boxes = driver.MessageBoxes().size();
    // The write of this master number fails. The failure shows as a message box with an empty
    // caption, not as a console line.
    Page().SetItemText(Base::IDC_MASTER_NO, "999999");
    Apply();
    ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(driver.MessageBoxes().back().text, "Error - SetGuildAcademyMaster");
    EXPECT_EQ(driver.MessageBoxes().back().caption, "") << "the program's own title";

    // Puts back master 1001 and the original notice, which the start of this test expects to find
    // in the world database.
    ASSERT_TRUE(world.Execute(
        "UPDATE tGuildAcademy SET nMasterCharNo = 1001, sNotify = 'Open house on Fridays.' "
        "WHERE nGuildNo = 9001"));
}

TEST_F(GuildAcademy, EveryOperatorWhoOpensTheFormMayApply) {
    // Apply stays enabled at levels 0 to 4, below and above the level 3 set in SetUp.
    for (std::uint8_t level = 0; level <= 4; ++level) {
        form.ApplyOperatorLevel(level);
        EXPECT_TRUE(Page().Item(Base::IDC_APPLY).IsEnabled()) << int(level);
    }
}

}  // namespace
