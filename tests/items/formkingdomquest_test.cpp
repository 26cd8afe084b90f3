// The kingdom-quest editor against stand-in World Managers: the list in parts and the map
// lines, a chosen quest with its changes marked, deletes sent to the world the list came from
// and the reset to the world chosen now, and replies that cannot be read.
#include "items/formkingdomquest.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <string>

#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "items/kingdomquest/formkingdomquestsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/standinserver.h"

namespace {

using Set = CFormKingdomQuestSet;
// Positions in the form's server combo: world 1 is served by world1 below, and world 2 is given an
// unused port.
constexpr int kWorld1 = 0, kWorld2 = 1;
// Expected first among the packets of each connection; a connection that sends nothing else shows
// only this.
const std::string kIntroduction = "2,2,00050800000d00";

// A whole list of one quest, handle 201, with the ID and repeat mode given: a list packet's
// body in hex.
std::string OneQuestList(std::uint16_t id, std::uint8_t repeatMode) {
    // Seven head bytes, then one 252-byte record; because the array is zero-initialised, every
    // other field is 0.
    constexpr std::size_t kHead = 7;
    std::uint8_t body[kHead + 252] = {1, 0, 3, 0, 0, 1, 0, 201};
    // The ID is written little-endian at record offsets 7 and 8, so ID 9 gives the bytes 09 then
    // 00.
    body[kHead + 7] = static_cast<std::uint8_t>(id);
    body[kHead + 8] = static_cast<std::uint8_t>(id >> 8);
    // Offset 72 of the record holds the repeat mode.
    body[kHead + 72] = repeatMode;
    std::string hex;
    // Two lowercase hex digits per byte, the form the packet control takes.
    for (std::uint8_t byte : body) hex += FormatText("%02x", byte);
    return hex;
}

class KingdomQuest : public ::testing::Test {
protected:
    // The log-on number and address are set before the form is built, and level 0 is applied after
    // InitialUpdate.
    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        console.loggedOn.number = 1;
        console.loggedOn.address = "127.0.0.1";
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(0);
    }

    Set& Page() { return *form.Sheet().set; }
    ui::ReportList& Rows() { return Page().List(Set::IDC_QUESTS); }
    // Counts exact repeats of a line among all the lines shown.
    int Count(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Pumps this thread's events until the line appears or the 5000 wait runs out, since replies
    // are handled as they arrive.
    bool Shows(const std::string& line) const {
        return ui::PumpingWait([&] { return Count(line) > 0; }, 5000);
    }
    const std::string& Msg(std::uint32_t row) const { return console.texts.Msg.GetText(row); }
    // What the stand-in received, in order; the replies are handled on this thread meanwhile.
    bool Received(const std::string& packets) {
        // Compares the whole record of received packets, so any extra packet fails the wait.
        return ui::PumpingWait([&] { return world1.Control("received") == "ok " + packets; }, 5000);
    }
    void Refresh() {
        // Waits for one more message-182 line than before the click, so a refresh counts as done
        // only once its list has been handled.
        const int done = Count(Msg(182));
        Page().Item(Set::IDC_REFRESH).Click();
        ASSERT_TRUE(ui::PumpingWait([&] { return Count(Msg(182)) > done; }, 5000));
    }
    // Column 0 holds the handle; a missing handle fails the test and returns -1.
    int RowOf(std::uint32_t handle) {
        for (int row = 0; row < Rows().GetItemCount(); ++row)
            if (Rows().GetItemText(row, 0) == std::to_string(handle)) return row;
        ADD_FAILURE() << "no row of handle " << handle;
        return -1;
    }
    bool Red(int id) {
        // Text drawn in (240, 0, 0) marks a field the operator changed from the chosen quest's
        // value.
        return Page().Item(id).Widget()->palette().color(QPalette::Text) == QColor(240, 0, 0);
    }

    ui::TestDriver driver;
    // Started before the installation, which takes its port.
    StandInServer world1{"worldmanager"};
    // The second world's manager is down.
    GameInstallation installation{"--world-manager-ports " + std::to_string(world1.Port()) + "," +
                                  std::to_string(UnusedPort())};
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CFormKingdomQuest form{console.context};
};

// The quest page opens first, and the schedule page's refresh is enabled yet connects nowhere. The
// real refresh sends the introduction and two requests, and the reply comes in parts that total 40
// rows.
TEST_F(KingdomQuest, ListsTheQuestsOfEveryPartNewestPartFirstAndTheMapLines) {
    EXPECT_EQ(form.Sheet().GetActivePage(), &Page());
    ui::Window& schedule = form.Sheet().schedule;
    ASSERT_TRUE(schedule.Item(CFormKingdomQuestSchedule::IDC_REFRESH).IsEnabled());
    const std::size_t lines = console.messages.LineCount();
    schedule.Item(CFormKingdomQuestSchedule::IDC_REFRESH).Click();
    EXPECT_EQ(console.messages.LineCount(), lines) << "the schedule's button does nothing";
    EXPECT_EQ(world1.Stat("connections"), 0);
    Refresh();
    ASSERT_TRUE(Received(kIntroduction + " 10,9,00 10,12,00"));
    // Messages 180, 181 and 182 each appear once per refresh.
    EXPECT_EQ(Count(Msg(180)), 1);
    EXPECT_EQ(Count(Msg(181)), 1);
    EXPECT_EQ(Count(Msg(182)), 1);
    ASSERT_EQ(Rows().GetItemCount(), 40);
    // The part of ten (handles 131 to 140) came last and stands first.
    EXPECT_EQ(Rows().GetItemText(0, 0), "131");
    EXPECT_EQ(Rows().GetItemText(9, 0), "140");
    EXPECT_EQ(Rows().GetItemText(10, 0), "101");
    const auto row = [&](std::uint32_t handle) {
        return ui::TestDriver::Rows(Rows())[RowOf(handle)];
    };
    EXPECT_EQ(row(113)[3], "12-ADDED(ServerOnly)");
    EXPECT_EQ(row(114)[3], "13-UNKNOWNED");
    // Quest 1 starts an hour after 2026-01-01 00:00 UTC.
    const std::time_t start = 1767225600 + 3600;
    std::tm local{};
    localtime_r(&start, &local);
    char startText[32];
    // The start is formatted in the machine's local zone, so the expected cell matches wherever
    // the test runs.
    std::strftime(startText, sizeof startText, "%Y-%m-%d %p %I:%M", &local);
    EXPECT_EQ(row(102), (std::vector<std::string>{"102", "1", "Quest 01", "1-MAKEROOM", "2",
                                                  startText, "11", "31"}));
    EXPECT_TRUE(Shows("<<<< Kingdom Quest Map Assignment Information >>>>"));
    EXPECT_TRUE(Shows("Map ID=0, <M0=Q5> <M3=Q9> Empty List - 1, 2, 4, 5, 6, 7, 8, 9, "));
    EXPECT_TRUE(Shows("Map ID=1, Empty List - 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "));

    // A list of one part replaces the rows.
    ASSERT_EQ(world1.Control("kquests 0"), "ok");
    Refresh();
    EXPECT_EQ(Rows().GetItemCount(), 0);
}

// Clicking row 102 fills the fields, and none is marked until it is changed.
TEST_F(KingdomQuest, ShowsTheChosenQuestAndMarksWhatTheOperatorChanged) {
    Refresh();
    Rows().ClickCell(RowOf(102), 0);
    EXPECT_EQ(Page().Item(Set::IDC_FEMALE).GetCheck(), 1) << "gender byte 1";
    EXPECT_EQ(Page().Item(Set::IDC_MALE).GetCheck(), 0);
    EXPECT_EQ(Page().GetItemText(Set::IDC_TIME_LIMIT), "31");
    for (int id : {Set::IDC_MAP1, Set::IDC_MAP4}) {
        EXPECT_EQ(Page().Combo(id).GetCount(), 0) << "no map names: the combos hold no entries";
        EXPECT_EQ(Page().GetItemText(id), "");
    }
    EXPECT_EQ(Page().GetItemText(Set::IDC_CANCELLED), "");
    EXPECT_EQ(Page().GetItemText(Set::IDC_SCRIPT), "script_1");
    for (int id : {Set::IDC_FEMALE, Set::IDC_MALE, Set::IDC_TIME_LIMIT, Set::IDC_SCRIPT,
                   Set::IDC_OPEN_TIME, Set::IDC_NEXT_MODE})
        EXPECT_FALSE(Red(id)) << id;

    Page().Item(Set::IDC_MALE).Click();
    Page().SetItemText(Set::IDC_TIME_LIMIT, "99");
    // A trailing space alone is enough to mark the script as changed.
    Page().SetItemText(Set::IDC_SCRIPT, "script_1 ");
    for (int id : {Set::IDC_MALE, Set::IDC_TIME_LIMIT, Set::IDC_SCRIPT}) EXPECT_TRUE(Red(id)) << id;
    EXPECT_FALSE(Red(Set::IDC_FEMALE));
    // Editing sends nothing; the received packets are still only those of the refresh.
    EXPECT_TRUE(Received(kIntroduction + " 10,9,00 10,12,00")) << "the page changes nothing";
}

// The title's position is the quest ID: an ID without a title, or no title table at all, selects
// nothing and adds no entry, while a mode the list lacks still shows as its number.
TEST_F(KingdomQuest, TheTitleSelectsTheQuestsIdOnlyWhereTheTableNamesIt) {
    struct Case {
        const char* name;
        bool table;
        std::uint16_t id;
        int titles, selected;
    };
    // The sandbox's table names the IDs 0 to 7.
    const Case cases[] = {{"a named ID", true, 3, 8, 3},
                          {"an ID beyond the highest", true, 9, 8, -1},
                          {"no table", false, 3, 0, -1}};
    for (const Case& c : cases) {
        // Clear acts on the global table and is not undone here, which is why the no-table case
        // comes last.
        if (!c.table) g_KingdomQuestTable.Clear();
        // A new form per case reads the title table as it stands when the form is created.
        CFormKingdomQuest fresh{console.context};
        fresh.Create(nullptr, 0);
        fresh.InitialUpdate();
        Set& page = *fresh.Sheet().set;
        const ui::ComboCtrl& titles = page.Combo(Set::IDC_TITLE);
        EXPECT_EQ(titles.GetCount(), c.titles) << c.name;
        EXPECT_EQ(titles.GetCurSel(), c.table ? 0 : -1) << c.name << ", before any quest";

        const int lists = Count(Msg(182));
        page.Item(Set::IDC_REFRESH).Click();
        ASSERT_TRUE(ui::PumpingWait([&] { return Count(Msg(182)) == lists + 1; }, 5000));
        // After the form's own list arrives, world1 pushes a one-quest list with repeat mode 5,
        // and the next wait sees it handled.
        ASSERT_EQ(world1.Control("packet 10 10 " + OneQuestList(c.id, 5)), "ok");
        ASSERT_TRUE(ui::PumpingWait([&] { return Count(Msg(182)) == lists + 2; }, 5000));
        page.List(Set::IDC_QUESTS).ClickCell(0, 0);
        EXPECT_EQ(page.GetItemText(Set::IDC_REPEAT_MODE), "5") << c.name;
        EXPECT_EQ(titles.GetCount(), c.titles) << c.name;
        EXPECT_EQ(titles.GetCurSel(), c.selected) << c.name;
    }
}

TEST_F(KingdomQuest, DeletesTheChosenQuestsOnTheWorldTheListCameFromUnasked) {
    // No list, so nothing chosen: the chosen world's manager is connected to and sent nothing.
    Page().Item(Set::IDC_DELETE).Click();
    ASSERT_TRUE(Received(kIntroduction));
    Refresh();
    Page().Item(Set::IDC_DELETE).Click();
    // The connections so far: the first delete's, the refresh's, and the second delete's, which
    // sends only the introduction because no row is selected.
    const std::string list = kIntroduction + " " + kIntroduction + " 10,9,00 10,12,00 ";
    ASSERT_TRUE(Received(list + kIntroduction));
    EXPECT_EQ(Count(Msg(364)), 0);

    for (std::uint32_t handle : {133u, 131u, 132u}) Rows().SetItemSelected(RowOf(handle), true);
    // Choosing the down world does not redirect the delete; it still goes to world1, where the
    // list came from.
    form.Combo(CFormKingdomQuest::IDC_SERVER).Choose(kWorld2);
    Page().Item(Set::IDC_DELETE).Click();
    ASSERT_TRUE(Received(list + kIntroduction + " " + kIntroduction +
                         " 10,17,83000000 10,17,84000000 10,17,85000000"))
        << world1.Control("received");
    EXPECT_TRUE(Shows("OK - Send KQ Delete(Handle=133)"));
    // No confirmation box is shown.
    EXPECT_TRUE(driver.MessageBoxes().empty());
    // World1's handle list loses 131 once that delete is handled.
    EXPECT_TRUE(ui::PumpingWait(
        [&] { return world1.Control("kquest_handles").find(" 131 ") == std::string::npos; }, 5000));
}

TEST_F(KingdomQuest, ResetsAllQuestsOfTheWorldChosenNowWithoutAList) {
    // With no list, the reset goes to the world chosen now.
    Page().Item(Set::IDC_CLEAR_ALL).Click();
    ASSERT_TRUE(Received(kIntroduction + " 10,38,00"));
    EXPECT_TRUE(Shows("OK - Send KQ All Reset"));

    Refresh();
    form.Combo(CFormKingdomQuest::IDC_SERVER).Choose(kWorld2);
    Page().Item(Set::IDC_CLEAR_ALL).Click();
    EXPECT_EQ(console.messages.Lines().back().rfind(
                  "FAIL - Cannot Connect to Target World Manager, WorldManager2, WorldNo=2", 0),
              0u)
        << "the list's world is not asked";
    // Only the first reset and the refresh connected to world1.
    EXPECT_EQ(world1.Stat("connections"), 2);
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(KingdomQuest, AnUnreachableWorldOrAnUnreadableReplyChangesNothing) {
    form.Combo(CFormKingdomQuest::IDC_SERVER).Choose(kWorld2);
    Page().Item(Set::IDC_REFRESH).Click();
    EXPECT_EQ(console.messages.Lines().back().rfind(
                  "FAIL - Cannot Connect to Target World Manager, WorldManager2, WorldNo=2", 0),
              0u)
        << console.messages.Lines().back();

    form.Combo(CFormKingdomQuest::IDC_SERVER).Choose(kWorld1);
    Refresh();
    // Two records announced, none carried; then one past the total of 40.
    ASSERT_EQ(world1.Control("packet 10 10 02000100000200"), "ok");
    EXPECT_TRUE(
        Shows("FAIL - Kingdom quest list of 7 bytes refused: its 2 records need 511 bytes."));
    ASSERT_EQ(world1.Control("packet 10 10 28000028000100" + std::string(2 * 252, '0')), "ok");
    EXPECT_TRUE(Shows(
        "FAIL - Kingdom quest list part refused: records 40 to 40 lie beyond the total of 40."));
    ASSERT_EQ(world1.Control("packet 10 13 ffffffff"), "ok");
    EXPECT_TRUE(Shows("FAIL - Kingdom quest map list of 4 bytes refused: it cannot hold -1 maps."));
    EXPECT_EQ(Rows().GetItemCount(), 40);
}

TEST_F(KingdomQuest, OnlyADeveloperSeesNewDeleteAndApply) {
    // Levels 0 to 4: only level 0 shows New, Delete and Apply, while Refresh and Clear All show at
    // every level.
    for (std::uint8_t level = 0; level <= 4; ++level) {
        form.ApplyOperatorLevel(level);
        for (int id : {Set::IDC_DELETE, Set::IDC_NEW, Set::IDC_APPLY})
            EXPECT_EQ(Page().Item(id).IsShown(), level == 0) << int(level) << " " << id;
        for (int id : {Set::IDC_REFRESH, Set::IDC_CLEAR_ALL})
            EXPECT_TRUE(Page().Item(id).IsShown()) << int(level) << " " << id;
    }
}

}  // namespace
