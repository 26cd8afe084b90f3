// A change the World Manager may hold is never dropped without a word: the guild member page's
// grade and the tournament form's bracket, with the World Manager answering seconds late, not at
// all, or closing the connection, while the operator goes on to the next action or closes the
// console.
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "foundation/packet.h"
#include "items/formguildeditor.h"
#include "items/formguildtournament.h"
#include "items/guild/formguildeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/framewindow.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "shell/frame/mainframe.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/items/guildpick.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privatedatabase.h"
#include "tests/support/standinserver.h"

namespace {

using Member = CFormGuildEditorMember;
using Tournament = CFormGuildTournament;
constexpr int kWorld1 = 0;
constexpr std::uint32_t kGuildNo = 900001;
const std::string kGiveUp = "FAIL - No answer from Target World Manager within 5 s";
const std::string kEnded = "FAIL - The connection to Target World Manager ended";
const std::string kNotWritten = " not written to the database; the World Manager may hold it.";

// What one page does twice in a row, with the World Manager holding the answer to the first.
struct Scene {
    const char* heldRequest;  // "D C" of the request whose answer the World Manager holds
    std::function<void()> first, next;
    // The first action's database write, and the next action's outcome once answered.
    std::function<bool()> firstWritten, nextDone;
    const char* nextRequest;  // the packets the next action sends, as "received" names them
    std::function<std::string()> owed;
    // The first action's answers but the held one have come.
    std::function<bool()> othersAnswered;
};

// How the connection of the first action ends.
enum class End {
    kNextAction,     // the page's next action replaces it
    kConsoleClosed,  // the operator closes the console
    kManagerCloses,  // the World Manager closes it before its answer
    kResetNotSent,   // the bracket went out, the schedule reset's send failed
};

struct Case {
    const char* name;
    bool memberPage;
    End end;
    bool answered;  // late, or never
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The tournament session as it is, but that the schedule reset cannot be sent.
class ResetUnsent : public CGuildTournamentSession {
public:
    using CGuildTournamentSession::CGuildTournamentSession;
    bool Send(const CPacket& packet) override {
        if (packet.GetNetcmd() != tournament::kScheduleResetReq)
            return CGuildTournamentSession::Send(packet);
        errno = EPIPE;
        return false;
    }
};

// The database server and the World Manager exist before the installation that names them.
struct Peers {
    PrivateDatabase database;
    StandInServer server{"worldmanager"};
};

class OwedAnswers : public Peers, public ::testing::TestWithParam<Case> {
protected:
    OwedAnswers()
        : installation("--world-manager-ports " + std::to_string(server.Port()) + "," +
                       std::to_string(UnusedPort()) + " --db-env " + database.EnvFile()) {}

    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        ASSERT_EQ(world.Connect(database.ConnectionString("kvx_character1").c_str(), ""),
                  CDBObject::kConnected);
        for (ui::Form* form : {static_cast<ui::Form*>(&guilds), static_cast<ui::Form*>(&bracket)})
            form->Create(nullptr, 0);
        guilds.InitialUpdate();
        bracket.InitialUpdate();
        guilds.ApplyOperatorLevel(OperatorLevel::kOperator);
        bracket.ApplyOperatorLevel(OperatorLevel::kOperator);
    }
    void TearDown() override {
        EXPECT_TRUE(driver.Unanswered().empty()) << ::testing::PrintToString(driver.Unanswered());
    }

    // The seam: a row that fails the schedule reset's send hands the form its own session.
    Tournament::SessionMaker TournamentSession() const {
        if (GetParam().end != End::kResetNotSent) return {};
        return [](CGuildTournamentSession::Listener& listener, const CTextTable& msg,
                  MsgList& msgs) { return std::make_unique<ResetUnsent>(listener, msg, msgs); };
    }

    // Two members of grade 6 in a guild of world 1; the first goes to grade 4, then the second
    // to grade 3.
    Scene Members() {
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tGuild (nGuildNo, sName, sPassword, nMaxMembers, nMoney, nFame, nExp, "
            "dCreateDate) VALUES (%u, 'Owed', 'pw', 30, 0, 0, 0, '2010-01-01')",
            kGuildNo));
        const std::uint32_t first = NewMember(), second = NewMember();
        EXPECT_TRUE(guilds.SelectGuild(kWorld1, kGuildNo));
        const auto change = [this](std::uint32_t charNo, int grade) {
            return [this, charNo, grade] {
                Member& page = guilds.Sheet().member;
                ui::ReportList& list = page.List(Member::IDC_LIST);
                for (int row = 0; row < list.GetItemCount(); ++row)
                    if (list.GetItemText(row, 1) == std::to_string(charNo)) list.ClickCell(row, 2);
                ASSERT_EQ(page.SelectedCharNo(), charNo);
                page.Combo(Member::IDC_GRADE).Choose(grade);
                page.Item(Member::IDC_APPLY).Click();
            };
        };
        const auto graded = [this](std::uint32_t charNo, int grade) {
            return [this, charNo, grade] { return Grade(charNo) == grade; };
        };
        return {"10 32",
                change(first, 4),
                change(second, 3),
                graded(first, 4),
                graded(second, 3),
                "10,32,",
                [this, first] { return "guild member " + CharId(first) + "'s grade 6 -> 4"; },
                [] { return true; }};
    }
    // Ashgrove(21) in the first place of the open tournament, applied; then "Sync".
    Scene Bracket() {
        bracket.Combo(Tournament::IDC_SERVER).Choose(kWorld1);
        bracket.Combo(Tournament::IDC_TOURNAMENT).Choose(0);
        return {"10 21",
                [this] {
                    AnswerGuildPick(driver, 4);  // Ashgrove(21)
                    bracket.Item(Tournament::IDC_PLACE_PICK).Click();
                    bracket.Item(Tournament::IDC_APPLY).Click();
                },
                [this] { bracket.Item(Tournament::IDC_SYNC).Click(); },
                [this] { return FirstPlace() == 21; },
                // The Apply's own reset answer, then the Sync's.
                [this] { return Count("Success - Last match number in DB is") == 2; }, "10,34,",
                [this] {
                    return "the bracket of guild tournament " +
                           bracket.Combo(Tournament::IDC_TOURNAMENT).GetLBText(0);
                },
                [this] { return Count("Success - Last match number in DB is") == 1; }};
    }

    std::uint32_t NewMember() {
        const std::uint32_t charNo = GameDbTest::NewCharacter(world, "o");
        EXPECT_TRUE(
            world.Execute("INSERT INTO tGuildMember (nCharNo, nGuildNo, nGrade) VALUES (%u, %u, 6)",
                          charNo, kGuildNo));
        return charNo;
    }
    std::string CharId(std::uint32_t charNo) {
        std::string id;
        world.GetCharID(charNo, id);
        return id;
    }
    std::int64_t Grade(std::uint32_t charNo) {
        return GameDbTest::QueryNumber(
            world, FormatText("SELECT nGrade FROM tGuildMember WHERE nCharNo = %u", charNo));
    }
    std::int64_t FirstPlace() {
        return GameDbTest::QueryNumber(
            world,
            "SELECT nValue FROM tGuildTournament WHERE nKey = 2000 AND nTournamentKey = "
            "(SELECT MAX(nTournamentKey) FROM tGuildTournament)");
    }
    std::size_t Count(const std::string& start) const {
        const auto lines = console.messages.Lines();
        return static_cast<std::size_t>(std::ranges::count_if(
            lines, [&](const std::string& line) { return line.starts_with(start); }));
    }
    // The one line that starts so; empty when there is none or more than one.
    std::string OnlyLine(const std::string& start) const {
        if (Count(start) != 1) return {};
        const auto lines = console.messages.Lines();
        return *std::ranges::find_if(
            lines, [&](const std::string& line) { return line.starts_with(start); });
    }

    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CGameDB world;
    CFormGuildEditor guilds{console.context};
    Tournament bracket{console.context, TournamentSession()};
    // The console's window, whose close settles what the pages' connections owe.
    CMainFrame frame{{}, console.context};
};

TEST_P(OwedAnswers, AnAnswerThatWritesADatabaseIsTakenOrGivenUpInOneLine) {
    const Case& c = GetParam();
    const Scene scene = c.memberPage ? Members() : Bracket();
    const std::string mode = c.end == End::kResetNotSent ? "answer"
                             : c.answered                ? "delay 3000"
                                                         : "drop";
    ASSERT_EQ(server.Control(std::string("mode ") + scene.heldRequest + " " + mode), "ok");
    std::string firstRequest = scene.heldRequest;
    std::ranges::replace(firstRequest, ' ', ',');
    frame.Frame().Show();
    scene.first();
    ASSERT_FALSE(scene.firstWritten()) << "not before the World Manager took it";
    ASSERT_TRUE(ui::PumpingWait([&] { return server.Received(firstRequest + ",") == 1; }, 5000));

    switch (c.end) {
        case End::kNextAction: {
            scene.next();
            const bool firstWritten = scene.firstWritten();
            EXPECT_TRUE(
                ui::PumpingWait([&] { return server.Received(scene.nextRequest) == 2; }, 5000))
                << "the next action goes on";
            if (c.answered) {
                EXPECT_TRUE(firstWritten) << "written before the next action went on";
                EXPECT_TRUE(ui::PumpingWait(scene.nextDone, 5000));
                EXPECT_EQ(Count(kGiveUp), 0u);
                return;
            }
            EXPECT_FALSE(scene.firstWritten());
            EXPECT_TRUE(OnlyLine(kGiveUp).ends_with(": " + scene.owed() + kNotWritten))
                << OnlyLine(kGiveUp);
            return;
        }
        case End::kConsoleClosed: {
            // A second close asked for during the wait changes nothing.
            bool closedAgain = false;
            ui::PostToUi([this, &closedAgain] {
                frame.Frame().Close();
                closedAgain = true;
            });
            frame.Frame().Command(ui::StdCommand::Exit);
            EXPECT_FALSE(frame.Frame().Widget()->isVisible());
            EXPECT_TRUE(ui::PumpingWait([&] { return closedAgain; }, 1000));
            EXPECT_EQ(scene.firstWritten(), c.answered) << "written before the window closed";
            EXPECT_EQ(Count(kGiveUp), c.answered ? 0u : 1u);
            if (!c.answered)
                EXPECT_TRUE(OnlyLine(kGiveUp).ends_with(": " + scene.owed() + kNotWritten))
                    << OnlyLine(kGiveUp);
            return;
        }
        case End::kManagerCloses:
            ASSERT_TRUE(ui::PumpingWait(scene.othersAnswered, 5000));
            ASSERT_EQ(server.Control("close"), "ok");
            break;
        case End::kResetNotSent:
            break;
    }
    // The end is told at once, and the next action neither waits nor gives anything up.
    ASSERT_TRUE(ui::PumpingWait([&] { return Count(kEnded) > 0; }, 3000));
    EXPECT_EQ(OnlyLine(kEnded).substr(0, kEnded.size() + 2), kEnded + ", ");
    EXPECT_TRUE(OnlyLine(kEnded).ends_with(": " + scene.owed() + kNotWritten)) << OnlyLine(kEnded);
    EXPECT_FALSE(scene.firstWritten());
    ASSERT_EQ(server.Control(std::string("mode ") + scene.heldRequest + " answer"), "ok");
    scene.next();
    EXPECT_TRUE(ui::PumpingWait([&] { return server.Received("2,2,") == 2; }, 3000))
        << "introduced again";
    EXPECT_EQ(Count(kGiveUp), 0u);
    EXPECT_EQ(Count(kEnded), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OwedAnswers,
    ::testing::Values(Case{"GradesAnsweredLate", true, End::kNextAction, true},
                      Case{"GradeNeverAnswered", true, End::kNextAction, false},
                      Case{"BracketAnsweredLate", false, End::kNextAction, true},
                      Case{"BracketNeverAnswered", false, End::kNextAction, false},
                      Case{"GradeAnsweredLateAfterTheClose", true, End::kConsoleClosed, true},
                      Case{"GradeNeverAnsweredAfterTheClose", true, End::kConsoleClosed, false},
                      Case{"BracketAnsweredLateAfterTheClose", false, End::kConsoleClosed, true},
                      Case{"BracketNeverAnsweredAfterTheClose", false, End::kConsoleClosed, false},
                      Case{"GradeConnectionClosedByTheManager", true, End::kManagerCloses, false},
                      Case{"BracketConnectionClosedByTheManager", false, End::kManagerCloses,
                           false},
                      Case{"ResetNotSentAfterTheBracket", false, End::kResetNotSent, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
