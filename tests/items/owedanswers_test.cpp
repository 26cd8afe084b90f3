// A page's next action never drops an answer that writes a database: the guild member page's
// grade and the tournament form's bracket, with the World Manager answering seconds late or not
// at all while the operator goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "items/formguildeditor.h"
#include "items/formguildtournament.h"
#include "items/guild/formguildeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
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

// What one page does twice in a row, with the World Manager holding the answer to the first.
struct Scene {
    const char* heldRequest;  // "D C" of the request whose answer the World Manager holds
    std::function<void()> first, next;
    // The first action's database write, and the next action's outcome once answered.
    std::function<bool()> firstWritten, nextDone;
    const char* nextRequest;  // the packets the next action sends, as "received" names them
    std::function<std::string()> owed;
};

struct Case {
    const char* name;
    bool memberPage;
    bool answered;  // late, or never
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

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
                [this, first] { return "guild member " + CharId(first) + "'s grade 6 -> 4"; }};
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
                }};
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

    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CGameDB world;
    CFormGuildEditor guilds{console.context};
    Tournament bracket{console.context};
};

TEST_P(OwedAnswers, TheNextActionWaitsForTheAnswerOrGivesItUpInOneLine) {
    const Case& c = GetParam();
    const Scene scene = c.memberPage ? Members() : Bracket();
    ASSERT_EQ(server.Control(std::string("mode ") + scene.heldRequest +
                             (c.answered ? " delay 3000" : " drop")),
              "ok");
    scene.first();
    ASSERT_FALSE(scene.firstWritten()) << "not before the World Manager took it";
    scene.next();
    const bool firstWritten = scene.firstWritten();
    EXPECT_TRUE(ui::PumpingWait([&] { return server.Received(scene.nextRequest) == 2; }, 5000))
        << "the next action goes on";
    if (c.answered) {
        EXPECT_TRUE(firstWritten) << "written before the next action went on";
        EXPECT_TRUE(ui::PumpingWait(scene.nextDone, 5000));
        EXPECT_EQ(Count(kGiveUp), 0u);
        return;
    }
    EXPECT_FALSE(scene.firstWritten());
    ASSERT_EQ(Count(kGiveUp), 1u);
    const auto lines = console.messages.Lines();
    const auto line = std::ranges::find_if(
        lines, [](const std::string& shown) { return shown.starts_with(kGiveUp); });
    EXPECT_TRUE(line->ends_with(": " + scene.owed() +
                                " not written to the database; the World Manager may hold it."))
        << *line;
}

INSTANTIATE_TEST_SUITE_P(Pages, OwedAnswers,
                         ::testing::Values(Case{"GradesAnsweredLate", true, true},
                                           Case{"GradeNeverAnswered", true, false},
                                           Case{"BracketAnsweredLate", false, true},
                                           Case{"BracketNeverAnswered", false, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
