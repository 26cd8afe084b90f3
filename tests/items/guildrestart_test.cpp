// The guild editor's Apply after the world's database server restarted under a loaded guild: the
// page reconnects before it writes, so that the database takes the change the World Manager
// takes.
// The test has a database server of its own, so that the restart disturbs no other test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/db/dbobject.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/operatorlevel.h"
#include "items/formguildeditor.h"
#include "items/guild/formguildeditorsheet.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privatedatabase.h"
#include "tests/support/standinserver.h"

namespace {

using Base = CFormGuildEditorBase;

constexpr int kWorld2 = 1;
constexpr std::uint32_t kGuildNo = 4242;

// The database server must exist before the installation that names it.
struct OwnDatabase {
    PrivateDatabase database;
};

class GuildRestart : public OwnDatabase, public ::testing::Test {
protected:
    // World 2's World Manager is the stand-in.
    GuildRestart()
        : installation("--world-manager-ports " + std::to_string(UnusedPort()) + "," +
                       std::to_string(server.Port()) + " --db-env " + database.EnvFile()) {}

    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        console.authority[MenuAuthorityTable::kCharacterBase].requiredLevel = 2;
        CGameDB world;
        ASSERT_EQ(world.Connect(database.ConnectionString("kvx_character2").c_str(), ""),
                  CDBObject::kConnected);
        ASSERT_TRUE(world.Execute(
            "INSERT INTO tGuild (nGuildNo, sName, sPassword, nMaxMembers, nMoney, nFame, nExp, "
            "dCreateDate) VALUES (%u, 'restarted', 'pw', 30, 100, 10, 0, '2010-01-01')",
            kGuildNo));
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }

    std::int64_t Fame() {
        CGameDB world;
        EXPECT_EQ(world.Connect(database.ConnectionString("kvx_character2").c_str(), ""),
                  CDBObject::kConnected);
        return GameDbTest::QueryNumber(
            world, FormatText("SELECT nFame FROM tGuild WHERE nGuildNo = %u", kGuildNo));
    }
    bool Shows(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // How many data changes (10, 36) the stand-in World Manager took.
    std::size_t ChangesTaken() { return server.Received("10,36,"); }

    ui::TestDriver driver;
    StandInServer server{"worldmanager"};
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CFormGuildEditor form{console.context};
};

TEST_F(GuildRestart, TheFirstApplyAfterARestartReachesTheWorldManagerAndTheDatabaseAlike) {
    ASSERT_TRUE(form.SelectGuild(kWorld2, kGuildNo));
    ASSERT_TRUE(database.Restart());

    Base& page = form.Sheet().base;
    page.SetItemText(Base::IDC_FAME, "4321");
    page.Item(Base::IDC_APPLY).Click();
    ASSERT_TRUE(ui::PumpingWait(
        [&] { return Shows("SUCCESSED - Running World Manager Server apply done."); }, 5000));

    EXPECT_EQ(ChangesTaken(), 1u);
    EXPECT_TRUE(Shows("SUCCESS - Modify Guild Data."));
    EXPECT_EQ(Fame(), 4321) << "the database holds what the World Manager took";
}

}  // namespace
