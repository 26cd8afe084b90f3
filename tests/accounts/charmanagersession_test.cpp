// The character base page's World Manager exchange against the stand-in World Manager of the
// generated installation's first world.
#include "accounts/chareditor/charmanagersession.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/standinserver.h"

namespace {

// Notes what the session hands over, and on which thread.
class Recorder : public CCharManagerSession::Listener {
public:
    void OnDeleteReply(int allowed) override {
        onUiThread = onUiThread && ui::IsUiThread();
        deleteReplies.push_back(allowed);
    }
    void OnResultLine(const std::string& line) override {
        onUiThread = onUiThread && ui::IsUiThread();
        results.push_back(line);
    }
    std::vector<int> deleteReplies;
    std::vector<std::string> results;
    bool onUiThread = true;
};

class CharManagerSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(script.Load("Data\\ServerInfo\\Torvane"));
    }
    void TearDown() override {
        session.Close();
        EXPECT_TRUE(recorder.onUiThread);
    }
    bool Connect(CCharManagerSession::Mode mode, std::uint32_t userNo, std::uint32_t charNo = 0) {
        return session.Connect(script, 0, mode, userNo, charNo);
    }
    bool Shown(const std::string& line) {
        return ui::PumpingWait(
            [&] {
                for (const std::string& shown : lines.Lines())
                    if (shown == line) return true;
                return false;
            },
            5000);
    }
    std::string Received() { return server.Control("received"); }

    ui::TestDriver driver;
    StandInServer server{"charmanager"};
    // World 1's manager listens ten ports above the installation's port base.
    GameInstallation installation{"--port-base " + std::to_string(server.Port() - 10)};
    CurrentDir in{installation.Dir()};
    CServerInfo script;
    MsgLineStore lines;
    CTextTable msg;
    Recorder recorder;
    CCharManagerSession session{recorder, msg, lines};
};

TEST_F(CharManagerSession, FindsAndKicksWithTheTextsCutAtTheirFields) {
    // Full-width letters take two bytes: the character ID fills its 16 bytes, the account ID
    // and the map name are longer than theirs.
    ASSERT_EQ(server.Control("player 7 42 ＡＢＣＤＥＦＧＨＩＪ ＡＢＣＤＥＦＧＨ 맵맵맵맵맵맵맵"),
              "ok");
    struct Case {
        const char* name;
        CCharManagerSession::Mode mode;
        std::uint32_t userNo;
        std::string line;
    };
    const Case cases[] = {
        {"find a player", CCharManagerSession::kFind, 7,
         "ＡＢＣＤＥＦＧＨＩ(7) logon in ＡＢＣＤＥＦＧＨ(42) on map '맵맵맵맵맵맵'"},
        {"find an account not playing", CCharManagerSession::kFind, 8, "User(8) not logon game."},
        {"kick a player", CCharManagerSession::kKick, 7,
         "ＡＢＣＤＥＦＧＨＩ(7) kicked from ＡＢＣＤＥＦＧＨ(42) on map '맵맵맵맵맵맵'"},
        {"kicked is gone", CCharManagerSession::kFind, 7, "User(7) not logon game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = recorder.results.size();
        ASSERT_TRUE(Connect(c.mode, c.userNo));
        ASSERT_TRUE(ui::PumpingWait([&] { return recorder.results.size() == before + 1; }, 5000));
        EXPECT_EQ(recorder.results.back(), c.line);
        EXPECT_TRUE(Shown(c.line));
    }
    EXPECT_EQ(server.Control("players"), "ok");
    EXPECT_EQ(Received(),
              "ok 2,2,00050800000d00 10,39,07000000 2,2,00050800000d00 10,39,08000000 "
              "2,2,00050800000d00 10,41,07000000 2,2,00050800000d00 10,39,07000000");
}

TEST_F(CharManagerSession, AsksWhetherACharacterMayBeDeletedAndSendsTheNotice) {
    ASSERT_EQ(server.Control("player 7 42 Player Hero Rou"), "ok");
    for (auto [charNo, allowed] : {std::pair{43u, 1}, std::pair{42u, 2}}) {
        SCOPED_TRACE(charNo);
        std::size_t before = recorder.deleteReplies.size();
        ASSERT_TRUE(Connect(CCharManagerSession::kDelete, 7, charNo));
        ASSERT_TRUE(
            ui::PumpingWait([&] { return recorder.deleteReplies.size() == before + 1; }, 5000));
        EXPECT_EQ(recorder.deleteReplies.back(), allowed);
    }
    ASSERT_TRUE(session.SendDeletedNotice(43));
    ASSERT_TRUE(WaitUntil([&] { return Received().ends_with("10,31,2b000000"); }));
}

TEST_F(CharManagerSession, AnswersTheHeartbeatAndKeepsTheSession) {
    ASSERT_TRUE(Connect(CCharManagerSession::kFind, 8));
    ASSERT_TRUE(ui::PumpingWait([&] { return !recorder.results.empty(); }, 5000));
    ASSERT_EQ(server.Control("packet 2 4"), "ok");
    EXPECT_TRUE(Shown("Receive - NC_MISC_HEARTBEAT_REQ - OK"));
    EXPECT_TRUE(WaitUntil([&] { return Received().ends_with(" 2,5,-"); }));
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(CharManagerSession, RefusedConnectionRequestSendsNothingAndKeepsTheSession) {
    ASSERT_EQ(server.Control("mode 2 2 raw 05030800010000"), "ok");  // (2,3), reference 0, error 1
    ASSERT_TRUE(Connect(CCharManagerSession::kKick, 7));
    EXPECT_TRUE(Shown("Receive S2SCONNECTION Error=1"));
    EXPECT_EQ(Received(), "ok 2,2,00050800000d00");
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(CharManagerSession, EveryConnectionWaitsForItsOwnReadyPacket) {
    ASSERT_TRUE(Connect(CCharManagerSession::kFind, 8));
    ASSERT_TRUE(ui::PumpingWait([&] { return !recorder.results.empty(); }, 5000));
    ASSERT_EQ(server.Control("mode 2 1 drop"), "ok");
    EXPECT_FALSE(Connect(CCharManagerSession::kKick, 8));
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ(Received(), "ok 2,2,00050800000d00 10,39,08000000") << "no second request went out";
}

TEST_F(CharManagerSession, ScriptAndConnectionFailuresEndWithTheirLine) {
    EXPECT_FALSE(session.Connect(script, 5, CCharManagerSession::kFind, 1, 0));
    EXPECT_TRUE(Shown("FAIL - Get Scripter List of Target Server, Check Scripter."));
    server.Control("close");
    CServerInfo elsewhere;
    GameInstallation nobody{"--port-base " + std::to_string(UnusedPort() - 10)};
    {
        CurrentDir there{nobody.Dir()};
        ASSERT_TRUE(elsewhere.Load("Data\\ServerInfo\\Torvane"));
        EXPECT_FALSE(session.Connect(elsewhere, 0, CCharManagerSession::kFind, 1, 0));
    }
    EXPECT_TRUE(
        lines.Lines().back().starts_with("FAIL - Cannot Connect to Target World Manager, "
                                         "WorldManager1, WorldNo=1, IP=127.0.0.1, Port="));
}

TEST(CharManagerWhereLine, RefusesABodyOfAnotherSize) {
    std::vector<std::uint8_t> body(CCharManagerSession::kWhereBodyBytes + 1, 0);
    const PacketBody whole(body);
    EXPECT_EQ(CharManagerWhereLine(whole, "%s(%d) %s(%d) %s"), "");
    EXPECT_EQ(CharManagerWhereLine(whole.first(body.size() - 2), "%s(%d) %s(%d) %s"), "");
    EXPECT_EQ(CharManagerWhereLine(whole.first(body.size() - 1), "%s(%d) %s(%d) %s"),
              "User(0) not logon game.");
}

}  // namespace

namespace {

TEST(CharManagerReplies, WhereAndDeleteBodiesByteForByte) {
    std::vector<std::uint8_t> body = {7, 0, 0, 0, 1};
    const auto text = [&body](const std::string& value, std::size_t field) {
        std::string padded = value;
        padded.resize(field, '\0');
        body.insert(body.end(), padded.begin(), padded.end());
    };
    text("Account", CCharManagerSession::kAccountIdBytes);
    body.insert(body.end(), {42, 1, 0, 0});
    text("Hero", CCharManagerSession::kCharIdBytes);
    text("Rou", CCharManagerSession::kMapBytes);
    EXPECT_EQ(CharManagerWhereLine(body, "%s(%d) logon in %s(%d) on map '%s'"),
              "Account(7) logon in Hero(298) on map 'Rou'");
    body[4] = 0;
    EXPECT_EQ(CharManagerWhereLine(body, "%s(%d) logon in %s(%d) on map '%s'"),
              "User(7) not logon game.");

    const std::uint8_t allowed[] = {1}, refused[] = {0}, anyOther[] = {0x80, 0};
    EXPECT_EQ(CharManagerDeleteAnswer(allowed), 1);
    EXPECT_EQ(CharManagerDeleteAnswer(refused), 2);
    EXPECT_EQ(CharManagerDeleteAnswer(anyOther), 1);
}

}  // namespace
