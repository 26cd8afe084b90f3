// The guild tournament form on a database of its own and the stand-in World Manager: the list
// and the bracket as the world holds them, Apply taken, refused and with the World Manager
// down, Sync, the times and keys it refuses, and the guild picker.
#include "items/formguildtournament.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "items/tournament/formguildselect.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/items/guildpick.h"
#include "tests/shell/shellfixture.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privatedatabase.h"
#include "tests/support/standinserver.h"

namespace {

using Form = CFormGuildTournament;
constexpr int kWorld1 = 0, kWorld2 = 1;
// The latest tournament, still inviting (sandbox/db/sql/40_guildtournament.sql), and the one
// before it, in its round of eight.
constexpr int kOpen = 0, kRoundOfEight = 1;
const std::string kConnectionAck = "2,2,00050800000d00";

// The database server and the World Managers must exist before the installation that names
// them.
struct Peers {
    PrivateDatabase database;
    StandInServer server{"worldmanager"};
    StandInServer world2Manager{"worldmanager"};
};

class TournamentForm : public Peers, public ::testing::Test {
protected:
    // The World Manager of the first world is the stand-in server, or nothing when it is down.
    explicit TournamentForm(bool managerUp = true)
        : installation("--world-manager-ports " +
                       std::to_string(managerUp ? server.Port() : UnusedPort()) + "," +
                       std::to_string(world2Manager.Port()) + " --db-env " + database.EnvFile()) {}

    void SetUp() override {
        ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
        ASSERT_TRUE(console.texts.Load());
        ASSERT_EQ(world.Connect(database.ConnectionString("kvx_character1").c_str(), ""),
                  CDBObject::kConnected);
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(OperatorLevel::kOperator);
        form.Combo(Form::IDC_SERVER).Choose(kWorld1);
    }
    void TearDown() override {
        EXPECT_TRUE(driver.Unanswered().empty()) << ::testing::PrintToString(driver.Unanswered());
    }

    void Choose(int entry) { form.Combo(Form::IDC_TOURNAMENT).Choose(entry); }
    std::int64_t Stored(std::uint16_t key) {
        return GameDbTest::QueryNumber(
            world, FormatText("SELECT nValue FROM tGuildTournament WHERE nTournamentKey = %lld "
                              "AND nKey = %u",
                              static_cast<long long>(OpenKey()), key));
    }
    std::int64_t OpenKey() {
        return GameDbTest::QueryNumber(world, "SELECT MAX(nTournamentKey) FROM tGuildTournament");
    }
    bool Shows(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool Comes(const std::string& line) {
        return ui::PumpingWait([&] { return Shows(line); }, 5000);
    }
    std::string Received() { return server.Control("received"); }
    // Applies Ashgrove(21) beating Stormcrest(22) in the first match of the open tournament,
    // with the World Manager holding both of its answers until the test sends them.
    void ApplyHeldChange() {
        for (const char* held : {"mode 10 21 drop", "mode 10 34 drop"})
            ASSERT_EQ(server.Control(held), "ok");
        Choose(kOpen);
        for (const int place : {0, 1}) {
            PickRow(4 + place);  // Ashgrove(21), Stormcrest(22)
            form.Item(Form::IDC_PLACE_PICK + place).Click();
        }
        form.Item(Form::IDC_CELL + 15).Fire(ui::Event::Clicked);  // place 0 won, place 1 lost
        form.Item(Form::IDC_APPLY).Click();
        ASSERT_TRUE(ui::PumpingWait(
            [&] {
                const std::string received = Received();
                return received.find(" 10,34,00", received.find(" 10,21,")) != std::string::npos;
            },
            5000));
    }
    // Picks the guild of that row of the picker.
    void PickRow(int row) { AnswerGuildPick(driver, row); }

    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CGameDB world;
    Form form{console.context};
};

TEST_F(TournamentForm, OpensWithNoWorldChosenAndListsWhatTheOperatorChooses) {
    Form fresh{console.context};
    fresh.Create(nullptr, 0);
    const std::size_t lines = console.messages.Lines().size();
    fresh.InitialUpdate();
    EXPECT_EQ(fresh.Combo(Form::IDC_SERVER).GetCount(), 2);
    EXPECT_EQ(fresh.Combo(Form::IDC_SERVER).GetCurSel(), -1);
    EXPECT_EQ(fresh.Combo(Form::IDC_TOURNAMENT).GetCount(), 0);
    EXPECT_EQ(console.messages.Lines().size(), lines) << "nothing is read before a choice";
    fresh.Combo(Form::IDC_SERVER).Choose(kWorld1);
    EXPECT_EQ(fresh.Combo(Form::IDC_TOURNAMENT).GetCount(), 3);
}

TEST_F(TournamentForm, ListsTheLatestFirstAndShowsABracketAsStored) {
    ui::ComboCtrl& list = form.Combo(Form::IDC_TOURNAMENT);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLBText(2).substr(0, 5), "002. ");
    EXPECT_EQ(form.GetItemText(Form::IDC_COUNT), "3");
    Choose(kOpen);
    EXPECT_TRUE(Shows("Success - Get Guild Tournament Info"));
    EXPECT_TRUE(form.Item(Form::IDC_APPLY).IsEnabled());
    ui::ListBoxCtrl& invitations = form.ListBox(Form::IDC_INVITATIONS);
    ASSERT_EQ(invitations.GetCount(), 16);
    EXPECT_EQ(invitations.GetText(0), "00. Ironhold(1)");
    EXPECT_EQ(invitations.GetText(3), "03. Ashgrove(21)");
    EXPECT_EQ(invitations.GetText(8), "08. Empty");

    Choose(kRoundOfEight);
    EXPECT_FALSE(form.Item(Form::IDC_APPLY).IsEnabled()) << "an earlier tournament stays as it was";
    EXPECT_EQ(form.Bracket().m_nState, 6);
    EXPECT_EQ(form.Cell(15).BkColor(), Form::kWonColour);
    EXPECT_EQ(form.Cell(16).BkColor(), Form::kLostColour);
    EXPECT_EQ(form.GetItemText(Form::IDC_CELL + 15), "Ironhold(1)");
    EXPECT_EQ(form.GetItemText(Form::IDC_CELL + 7), "") << "no mark of its own";
    form.Item(Form::IDC_CELL + 7).Fire(ui::Event::Clicked);
    EXPECT_EQ(form.GetItemText(Form::IDC_CELL + 7), "Ironhold(1)");
    EXPECT_EQ(form.Cell(7).BkColor(), Form::kWonColour);
    const std::string title = form.GetItemText(Form::IDC_TITLE);
    EXPECT_TRUE(title.ends_with(" - " + form.Combo(Form::IDC_TOURNAMENT).GetLBText(1))) << title;
    EXPECT_EQ(title.find(form.Combo(Form::IDC_SERVER).GetLBText(kWorld1)), 0u) << title;
}

TEST_F(TournamentForm, AnAcceptedChangeWritesTheBracketAsSentAndTheResetFollowsIt) {
    Choose(kOpen);
    PickRow(4);  // none, 1, 2, 3, 21
    form.Item(Form::IDC_PLACE_PICK + 0).Click();
    ASSERT_EQ(form.Bracket().m_SlotGuild[0], 21u);
    EXPECT_EQ(form.GetItemText(Form::IDC_CELL + 15), "Ashgrove(21)");
    form.Item(Form::IDC_APPLY).Click();
    // Edited after Apply: not what went to the World Manager, so not written.
    PickRow(5);
    form.Item(Form::IDC_PLACE_PICK + 1).Click();
    ASSERT_TRUE(Comes("SUCCESS - Update Guild Tournament Info to World Manager"));
    ASSERT_TRUE(Comes("Success - Last match number in DB is 0"));
    EXPECT_EQ(Stored(2000), 21);
    EXPECT_EQ(Stored(2001), 0);
    const std::string received = Received();
    const auto change = received.find(" 10,21,01");
    ASSERT_NE(change, std::string::npos) << received;
    EXPECT_NE(received.find(" 10,34,00", change), std::string::npos) << "the reset follows";
    EXPECT_EQ(form.Bracket().m_SlotGuild[1], 0u) << "the form shows what was written";
}

// Sync reconnects while the answers to an earlier Apply wait, unhandled, in the window's queue
// (the World Manager sent them and ended the connection): the change it took is written as it
// was sent to the world it was read from, not as the page holds it now, and its reset answer is
// handled in that world too, while the Sync's own answer goes to the world chosen since.
TEST_F(TournamentForm, AnswersQueuedWhenSyncReconnectsActInTheWorldOfTheirExchange) {
    ASSERT_NO_FATAL_FAILURE(ApplyHeldChange());
    PickRow(6);  // Duskmere(23): not sent
    form.Item(Form::IDC_PLACE_PICK + 0).Click();
    for (const char* answer : {"packet 10 22 0014", "packet 10 35 07000000", "finish"})
        ASSERT_EQ(server.Control(answer), "ok");
    // The console took both answers once it ended its side; nothing here handles them.
    ASSERT_TRUE(WaitUntil([&] { return server.Stat("open") == 0; }));

    form.Combo(Form::IDC_SERVER).Choose(kWorld2);
    form.Item(Form::IDC_SYNC).Click();
    ASSERT_TRUE(Comes("Success - Last match number in DB is 0"));
    std::vector<std::string> outcomes;
    for (const std::string& line : console.messages.Lines())
        if (line.starts_with("SUCCESS - Update") || line.starts_with("Success - Last match"))
            outcomes.push_back(line);
    // World 1 holds the one match decided once the bracket is written; world 2 holds none.
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"SUCCESS - Update Guild Tournament Info to World Manager",
                                        "Success - Last match number in DB is 1",
                                        "Success - Last match number in DB is 0"}));
    EXPECT_EQ(Stored(2000), 21);
    EXPECT_EQ(Stored(2001), 22);
    EXPECT_EQ(Stored(3000), 1);
    EXPECT_EQ(
        GameDbTest::QueryNumber(world, "SELECT COUNT(*) FROM kvx_character2.tGuildTournament"), 0);
    EXPECT_EQ(world2Manager.Control("received"), "ok " + kConnectionAck + " 10,34,00");
}

// A logoff empties the form but keeps its exchanges: the World Manager holds the change once it
// answers, so the answers that come after the logoff still write the bracket as it was sent,
// and sync, in its world.
TEST_F(TournamentForm, AnswersAfterALogoffActInTheWorldOfTheirExchange) {
    ASSERT_NO_FATAL_FAILURE(ApplyHeldChange());
    console.loggedOn.level = LoggedOperator::kNobody;
    form.ForgetOperatorWork();
    ASSERT_EQ(form.Combo(Form::IDC_TOURNAMENT).GetCount(), 0);
    for (const char* answer : {"packet 10 22 0014", "packet 10 35 07000000"})
        ASSERT_EQ(server.Control(answer), "ok");
    ASSERT_TRUE(Comes("Success - Last match number in DB is 1"));
    EXPECT_TRUE(Shows("SUCCESS - Update Guild Tournament Info to World Manager"));
    EXPECT_EQ(Stored(2000), 21);
    EXPECT_EQ(Stored(2001), 22);
    EXPECT_EQ(Stored(3000), 1);
    EXPECT_EQ(form.Combo(Form::IDC_TOURNAMENT).GetCount(), 0) << "the form still shows nothing";
    EXPECT_EQ(form.Bracket().m_SlotGuild[0], 0u);
}

// The reset goes with the change, not after its answer.
TEST_F(TournamentForm, ARefusedChangeWritesNothing) {
    ASSERT_EQ(server.Control("tournament result 5122"), "ok");
    Choose(kOpen);
    PickRow(4);
    form.Item(Form::IDC_PLACE_PICK + 0).Click();
    form.Item(Form::IDC_APPLY).Click();
    ASSERT_TRUE(Comes("FAIL - Match times are in wrong order. Must be in order."));
    ASSERT_TRUE(Comes("Receive - NC_KORVIX_GUILD_TOURNAMENT_SCHEDULE_RESET_ACK - OK"));
    EXPECT_EQ(Stored(2000), 0);
    EXPECT_EQ(form.Bracket().m_SlotGuild[0], 21u) << "the edits stay on screen";
    const std::string received = Received();
    EXPECT_NE(received.find(" 10,34,00", received.find(" 10,21,")), std::string::npos) << received;
}

TEST_F(TournamentForm, SyncPassesTheWorldManagersAnswerToTheDatabase) {
    ASSERT_EQ(server.Control("tournament reset 42"), "ok");
    form.Item(Form::IDC_SYNC).Click();
    ASSERT_TRUE(Comes("Success - Last match number in DB is 0"));
    EXPECT_EQ(Received(), "ok " + kConnectionAck + " 10,34,00");
    EXPECT_TRUE(Shows("Receive - NC_KORVIX_GUILD_TOURNAMENT_SCHEDULE_RESET_ACK - OK"));
}

// Nothing went out, so the next action has nothing to wait for.
TEST_F(TournamentForm, ARefusedIntroductionSendsNeitherCommandAndIsOwedNothing) {
    ASSERT_EQ(server.Control("mode 2 2 raw 05030800030000"), "ok");
    Choose(kOpen);
    form.Item(Form::IDC_APPLY).Click();
    ASSERT_TRUE(Comes("Receive S2SCONNECTION Error=3"));
    EXPECT_EQ(Received(), "ok " + kConnectionAck);
    form.Item(Form::IDC_SYNC).Click();
    EXPECT_TRUE(ui::PumpingWait(
        [&] { return Received() == "ok " + kConnectionAck + " " + kConnectionAck; }, 5000));
    EXPECT_FALSE(std::ranges::any_of(console.messages.Lines(), [](const std::string& line) {
        return line.starts_with("FAIL - No answer from Target World Manager");
    }));
}

TEST_F(TournamentForm, TimesThatDoNotFitAreRefusedAndKeysWithoutAPlaceSkipped) {
    Choose(kOpen);
    const std::int64_t before = form.Bracket().m_MatchTime[5];
    form.DateTime(Form::IDC_DATE + 5).SetTime({2040, 1, 1, 0, 0, 0});
    EXPECT_EQ(form.Bracket().m_MatchTime[5], before);
    EXPECT_TRUE(std::ranges::any_of(console.messages.Lines(), [](const std::string& line) {
        return line.starts_with("FAIL - Match time 5 (") &&
               line.ends_with(") does not fit 32 bits: kept as it was");
    }));
    // The database may hold what the World Manager cannot take.
    ASSERT_TRUE(
        world.Execute("UPDATE tGuildTournament SET nValue = 3000000000 WHERE "
                      "nTournamentKey = %lld AND nKey = 4007",
                      static_cast<long long>(OpenKey())));
    ASSERT_TRUE(world.Execute("INSERT INTO tGuildTournament VALUES (%lld, 1500, 7)",
                              static_cast<long long>(OpenKey())));
    form.Item(Form::IDC_RESTORE).Click();
    EXPECT_TRUE(
        Shows(FormatText("WARNING - Guild tournament %lld: key 1500 has no place in the "
                         "bracket, skipped",
                         static_cast<long long>(OpenKey()))));
    form.Item(Form::IDC_APPLY).Click();
    EXPECT_TRUE(Shows("FAIL - Match time 7 (3000000000) does not fit 32 bits: nothing sent"));
    EXPECT_EQ(server.Stat("connections"), 0);
}

TEST_F(TournamentForm, TheObserverNeitherAppliesNorSyncs) {
    Choose(kOpen);
    form.ApplyOperatorLevel(OperatorLevel::kObserver);
    form.Item(Form::IDC_APPLY).Click();
    form.Item(Form::IDC_SYNC).Click();
    EXPECT_EQ(server.Stat("connections"), 0);
    form.ApplyOperatorLevel(OperatorLevel::kOperator);
    EXPECT_TRUE(form.Item(Form::IDC_APPLY).IsEnabled()) << "the loaded tournament is the latest";
    EXPECT_TRUE(form.Item(Form::IDC_SYNC).IsEnabled());
}

class WorldManagerDown : public TournamentForm {
protected:
    WorldManagerDown() : TournamentForm(false) {}
};

// A World Manager that is down reads the tournament from the database when it starts.
TEST_F(WorldManagerDown, ApplyAndSyncWriteTheLoadedBracket) {
    Choose(kOpen);
    PickRow(4);
    form.Item(Form::IDC_PLACE_PICK + 0).Click();
    form.Item(Form::IDC_APPLY).Click();
    EXPECT_TRUE(Shows("Success - Get Guild Tournament Info")) << "reloaded";
    EXPECT_EQ(Stored(2000), 21);
    PickRow(0);
    form.Item(Form::IDC_PLACE_PICK + 0).Click();
    form.Item(Form::IDC_SYNC).Click();
    EXPECT_EQ(Stored(2000), 0);
    EXPECT_EQ(form.Bracket().m_SlotGuild[0], 0u);
}

// The form as the console opens it: in the frame's form pane, the frame at its opening size.
class TournamentFormOnView : public ShellFixture {
protected:
    void SetUp() override {
        constexpr int kKeys[] = {ToolKey::kGuildTournament};
        UseConsoleTools(kKeys);
        ASSERT_TRUE(theApp.InitInstance());
        ui::TestDriver::ProcessEvents();
        frame = theApp.MainFrame();
        form = ToolFormOf<Form>(ToolKey::kGuildTournament);
        ASSERT_NE(form, nullptr);
        frame->FormPane().ShowForm(*form);
        ui::TestDriver::ProcessEvents();
    }

    // The width a line edit shows its text in: inside the frame its style draws and the two
    // pixels Qt keeps on each side of the text.
    static int TextRoom(const QLineEdit& line) {
        QStyleOptionFrame frame;
        frame.initFrom(&line);
        frame.lineWidth = line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &line);
        const QRect contents =
            line.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &line);
        return contents.marginsRemoved(line.textMargins()).width() - 2 * 2;
    }

    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    Form* form = nullptr;
};

// A guild's name of 16 characters with a number of five digits shows whole in every cell, and a
// cell shows its text from the first character.
TEST_F(TournamentFormOnView, EveryBracketCellShowsAGuildWholeFromItsFirstCharacter) {
    for (const std::string text : {"Stormcrest(22)", "ABCDEFGHIJKLMNOP(12345)"})
        for (int cell = 0; cell < GuildTournamentBracket::kCells; ++cell) {
            SCOPED_TRACE(text + " in cell " + std::to_string(cell));
            form->SetItemText(Form::IDC_CELL + cell, text);
            const auto& line =
                *static_cast<const QLineEdit*>(form->Item(Form::IDC_CELL + cell).Widget());
            EXPECT_LE(QFontMetrics(line.font()).horizontalAdvance(line.text()), TextRoom(line));
            EXPECT_EQ(line.cursorPosition(), 0);
        }
}

// The picker lists "no guild" first, then the guilds by number, and answers -1 unless a row
// was chosen and taken.
TEST(GuildSelect, ListsNoGuildThenTheGuildsByNumber) {
    ui::TestDriver driver;
    const GuildNameMap guilds = {{7, "Alpha"}, {3, "Beta"}};
    struct Case {
        int row;
        int answer;
        std::int64_t chosen;
    };
    for (const Case& c : {Case{2, 1, 7}, Case{0, 1, 0}, Case{-1, 1, -1}, Case{1, 2, -1}}) {
        CFormGuildSelect picker;
        picker.SetGuildMap(guilds);
        std::vector<std::string> rows;
        driver.AnswerDialog<CFormGuildSelect>([&](CFormGuildSelect& shown) {
            ui::ListBoxCtrl& list = shown.ListBox(CFormGuildSelect::IDC_GUILDS);
            for (int n = 0; n < list.GetCount(); ++n) rows.push_back(list.GetText(n));
            list.SetCurSel(c.row);
            shown.Item(c.answer).Click();
            return c.answer;
        });
        EXPECT_EQ(picker.DoModal(), c.answer);
        EXPECT_EQ(rows, (std::vector<std::string>{"지정하지 않음", "Beta(3)", "Alpha(7)"}));
        EXPECT_EQ(picker.GetSelectedGuild(), c.chosen) << c.row;
    }
    CFormGuildSelect empty;
    const GuildNameMap none;
    empty.SetGuildMap(none);
    driver.AnswerDialog<CFormGuildSelect>([](CFormGuildSelect& shown) {
        EXPECT_EQ(shown.ListBox(CFormGuildSelect::IDC_GUILDS).GetCount(), 1);
        shown.ListBox(CFormGuildSelect::IDC_GUILDS).SetCurSel(0);
        shown.Item(1).Click();
        return 1;
    });
    EXPECT_EQ(empty.DoModal(), 1);
    EXPECT_EQ(empty.GetSelectedGuild(), 0);
}

}  // namespace
