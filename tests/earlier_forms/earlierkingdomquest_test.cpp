// The earlier program's kingdom-quest editor against a stand-in World Manager that sends the
// earlier 250-byte quests and a database of the test's own: the rows and their status texts,
// Apply and Delete changing only the page's list, New storing a copy of the chosen quest in
// the character database of the list's world, and a database that cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "earlier/forms/earlierformkingdomquest.h"
#include "earlier/forms/earlierkingdomquestset.h"
#include "foundation/db/dbobject.h"
#include "foundation/script/serverinfoedition.h"
#include "items/kingdomquest/formkingdomquestsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privatedatabase.h"
#include "tests/support/standinserver.h"

namespace {

using Set = EarlierKingdomQuestSet;
using Bytes = std::vector<std::uint8_t>;

constexpr int kCleric = 1228, kWarrior = 1223, kFighter = 1210;
constexpr std::size_t kScriptAt = 186, kScriptSize = 32;

// A row of the quest table: the first value of its store and its 256 bytes.
struct StoredRow {
    std::int32_t given = -1;
    Bytes data;
};

class EarlierKingdomQuestPage : public ::testing::Test {
protected:
    EarlierKingdomQuestPage() { ServerInfoEdition::Set(ServerInfoEdition::kEarlier); }
    ~EarlierKingdomQuestPage() override { ServerInfoEdition::Set(ServerInfoEdition::kCurrent); }

    void SetUp() override {
        ASSERT_EQ(world1.Control("kquests 12"), "ok");
        ASSERT_TRUE(console.LoadSandbox());
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(0);
    }

    Set& Page() { return dynamic_cast<Set&>(*form.Sheet().set); }
    ui::ReportList& Rows() { return Page().List(Set::IDC_QUESTS); }
    const std::string& Msg(std::uint32_t row) const { return console.texts.Msg.GetText(row); }
    std::string LastLine() const { return console.messages.Lines().back(); }
    int Count(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Clicks the button and waits for the whole list its refresh brings.
    void ClickAndWaitForList(int button) {
        const int done = Count(Msg(182));
        Page().Item(button).Click();
        ASSERT_TRUE(ui::PumpingWait([&] { return Count(Msg(182)) > done; }, 5000));
    }
    void Refresh() { ClickAndWaitForList(Set::IDC_REFRESH); }
    std::size_t world1ListRequests() { return world1.Received("10,9,00"); }
    void Choose(std::uint32_t handle) {
        for (int row = 0; row < Rows().GetItemCount(); ++row)
            if (Rows().GetItemText(row, 0) == std::to_string(handle)) {
                Rows().ClickCell(row, 0);
                return;
            }
        ADD_FAILURE() << "no row of handle " << handle;
    }
    std::vector<StoredRow> Stored() {
        CDBObject db;
        EXPECT_EQ(db.Connect(database.ConnectionString("kvx_character1").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<StoredRow> rows;
        if (db.Execute("SELECT nGivenNo, bData FROM tKingdomQuest ORDER BY nKQNo"))
            while (db.Fetch()) {
                StoredRow row;
                row.data.resize(256);
                std::uint32_t length = 0;
                db.GetLong(row.given).GetVarBinary(row.data, length);
                row.data.resize(length);
                rows.push_back(row);
            }
        db.CloseCursor();
        return rows;
    }

    ui::TestDriver driver;
    PrivateDatabase database;
    // Started as the earlier sandbox starts its World Managers.
    StandInServer world1{"worldmanager", {"kquest_size 250"}};
    GameInstallation installation{"--db-env " + database.EnvFile() + " --world-manager-ports " +
                                  std::to_string(world1.Port()) + "," +
                                  std::to_string(UnusedPort())};
    CurrentDir in{installation.Dir()};
    TestConsole console;
    EarlierFormKingdomQuest form{console.context};
};

TEST_F(EarlierKingdomQuestPage, ListsTheQuestsWithTheEarlierStatusTextsAndClassBoxes) {
    EXPECT_FALSE(Page().HasItem(Set::IDC_CLEAR_ALL));
    EXPECT_FALSE(Page().HasItem(Set::IDC_CLASSES));
    EXPECT_EQ(Page().Combo(Set::IDC_JOIN_MODE).GetLBText(1), "Limite a Day");
    EXPECT_EQ(Page().Combo(Set::IDC_NEXT_MODE).GetLBText(0), "After End");
    for (std::uint8_t level : {0, 1}) {
        form.ApplyOperatorLevel(level);
        for (int id : {Set::IDC_NEW, Set::IDC_DELETE, Set::IDC_APPLY})
            EXPECT_EQ(Page().Item(id).IsShown(), level == 0) << int(level) << " " << id;
    }

    Refresh();
    ASSERT_EQ(Rows().GetItemCount(), 12);
    const auto rows = ui::TestDriver::Rows(Rows());
    EXPECT_EQ(rows[10][3], "10-INVALID");
    EXPECT_EQ(rows[11][3], "11-UNKNOWNED");
    EXPECT_EQ(rows[1][2], "Quest 01");

    // Quest 8 may join as class 8 and the class without a box, 0.
    Choose(109);
    EXPECT_EQ(Page().Item(kCleric).GetCheck(), 1);
    EXPECT_EQ(Page().Item(kFighter).GetCheck(), 0);
    EXPECT_EQ(Page().GetItemText(Set::IDC_SCRIPT), "script_8");
    EXPECT_EQ(Page().GetItemText(Set::IDC_MAP1), "") << "no map names";
}

TEST_F(EarlierKingdomQuestPage, ApplyAndDeleteRefuseNoQuestAndARunningOne) {
    Refresh();
    struct Case {
        int button;
        std::uint32_t handle;  // 0: none chosen
        std::uint32_t row;
    };
    // Quests 1 to 5 run (statuses 1 to 5).
    const Case cases[] = {{Set::IDC_APPLY, 0, 365},
                          {Set::IDC_DELETE, 0, 365},
                          {Set::IDC_APPLY, 102, 366},
                          {Set::IDC_DELETE, 106, 366}};
    for (const Case& c : cases) {
        if (c.handle) Choose(c.handle);
        Page().Item(c.button).Click();
        EXPECT_EQ(LastLine(), Msg(c.row)) << c.button << " " << c.handle;
    }
    EXPECT_EQ(Rows().GetItemCount(), 12);
}

// What Apply writes shows in the copy that New stores next: against a copy of the same quest
// stored before, only the edited fields differ (and the open time, which New sets).
TEST_F(EarlierKingdomQuestPage, ApplyWritesOnlyTheEditedFieldsEachCutToItsWidth) {
    Refresh();
    Choose(109);
    ClickAndWaitForList(Set::IDC_NEW);
    ASSERT_EQ(Stored().size(), 1u);
    Choose(109);
    Page().SetItemText(Set::IDC_MIN_LEVEL, "300");
    Page().Item(kCleric).Click();
    Page().Item(kWarrior).Click();
    Page().Item(Set::IDC_MALE).Click();
    std::string script;
    for (int n = 0; n < 20; ++n) script += "가";
    Page().SetItemText(Set::IDC_SCRIPT, script);
    Page().Item(Set::IDC_APPLY).Click();
    EXPECT_EQ(LastLine(), Msg(184));
    Page().Item(Set::IDC_NEW).Click();

    const std::vector<StoredRow> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    const Bytes& before = stored[0].data;
    const Bytes& after = stored[1].data;
    ASSERT_EQ(after.size(), 256u);
    Bytes expected = before;
    std::copy(after.begin() + 43, after.begin() + 47, expected.begin() + 43);  // the open time
    expected[49] = 44;                                                         // 300 cut to 8 bits
    expected[64] = static_cast<std::uint8_t>(before[64] | 0x08);               // Warrior, bit 3
    expected[65] = static_cast<std::uint8_t>(before[65] & ~0x01);              // Cleric, bit 8
    expected[68] = static_cast<std::uint8_t>(before[68] | 0x02);               // male, bit 1
    // Fifteen two-byte characters and the zero: the sixteenth would leave the zero no room.
    for (std::size_t at = 0; at < kScriptSize; ++at)
        expected[kScriptAt + at] = at < 30 ? (at % 2 ? 0xA1 : 0xB0) : 0;
    EXPECT_EQ(after, expected);
    EXPECT_EQ(before[64] & 0x01, 1) << "the class without a box keeps its bit";
}

TEST_F(EarlierKingdomQuestPage, DeleteTakesTheFirstOfThreeOutOfThePageOnly) {
    ASSERT_EQ(world1.Control("kquests 3"), "ok");
    Refresh();
    const std::string received = world1.Control("received");
    Choose(101);
    Page().Item(Set::IDC_DELETE).Click();
    EXPECT_EQ(LastLine(), Msg(183));
    const auto rows = ui::TestDriver::Rows(Rows());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "102");
    EXPECT_EQ(rows[1][0], "103");
    // Each row still selects the quest it shows.
    Rows().ClickCell(1, 0);
    EXPECT_EQ(Page().GetItemText(Set::IDC_TIME_LIMIT), "32");
    Rows().ClickCell(0, 0);
    EXPECT_EQ(Page().GetItemText(Set::IDC_TIME_LIMIT), "31");
    EXPECT_EQ(world1.Control("received"), received) << "nothing sent";
    EXPECT_TRUE(Stored().empty());
}

TEST_F(EarlierKingdomQuestPage, NewStoresACopyOfARunningQuestAndRefreshes) {
    Page().Item(Set::IDC_NEW).Click();
    EXPECT_EQ(LastLine(), Msg(364));

    Refresh();
    Choose(105);  // quest 4, running
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    ClickAndWaitForList(Set::IDC_NEW);  // a stored copy refreshes the list
    std::vector<StoredRow> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    const Bytes& data = stored[0].data;
    ASSERT_EQ(data.size(), 256u);
    EXPECT_EQ(stored[0].given, 0) << "no load ran";
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 5), Bytes(5, 0)) << "handle 0, status 0";
    const std::uint32_t open = data[43] | (data[44] << 8) | (data[45] << 16) |
                               (static_cast<std::uint32_t>(data[46]) << 24);
    EXPECT_GE(open, now);
    EXPECT_LE(open, now + 5);
    EXPECT_EQ(data[7], 4) << "its ID";
    // The bytes no field takes came as the stand-in made them.
    for (std::size_t at : {58u, 59u, 75u, 81u, 218u, 249u})
        EXPECT_EQ(data[at], (7 * at + 3) & 255) << at;
    EXPECT_EQ(Bytes(data.begin() + 250, data.end()), Bytes(6, 0));

    // A load counts the stored quests, and the next store passes the count on.
    EXPECT_EQ(form.LoadQuestsFromDB(), 1);
    ASSERT_EQ(form.StoredQuests().size(), 1u);
    EXPECT_TRUE(
        std::equal(form.StoredQuests()[0].begin(), form.StoredQuests()[0].end(), data.begin()));
    ClickAndWaitForList(Set::IDC_NEW);
    stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].given, 1);
}

TEST_F(EarlierKingdomQuestPage, ACharacterDatabaseThatCannotBeReachedStoresNothing) {
    // The world's character database named wrongly in the script.
    const std::string folder = installation.Path("Data/ServerInfo");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        std::string script = text.str();
        for (std::size_t at = script.find("kvx_character1"); at != std::string::npos;
             at = script.find("kvx_character1", at))
            script.replace(at, 14, "kvx_nowhere");
        std::ofstream(entry.path(), std::ios::binary) << script;
    }
    console.serverInfo.Reset();
    ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));

    Refresh();
    Choose(101);
    const std::size_t lists = world1ListRequests();
    Page().Item(Set::IDC_NEW).Click();
    EXPECT_EQ(LastLine(), Msg(11));
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(world1ListRequests(), lists) << "no refresh";
}

}  // namespace
