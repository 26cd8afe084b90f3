// The character base page's World Manager exchange against the stand-in World Manager of the
// generated installation's first world.
#include "accounts/chareditor/charmanagersession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/serverinfoscript.h"
#include "tests/support/silentport.h"
#include "tests/support/standinserver.h"

namespace {

using Outcome = CCharManagerSession::Outcome;

// Notes what the session hands over, and on which thread.
class Recorder : public CCharManagerSession::Listener {
public:
    // Each callback clears onUiThread for good if it runs on any other thread, so one stray call
    // anywhere in a test fails it in TearDown. The reply itself is kept in arrival order.
    void OnDeleteReply(int allowed) override {
        onUiThread = onUiThread && ui::IsUiThread();
        deleteReplies.push_back(allowed);
    }
    void OnResultLine(const std::string& line) override {
        onUiThread = onUiThread && ui::IsUiThread();
        results.push_back(line);
    }
    // The tests wait for these vectors to grow past the size they had before the call, so replies
    // left from earlier cases in the same test never satisfy a wait.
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
        // The session is closed before onUiThread is read, so the thread check also covers
        // anything the session hands over up to and including its close.
        session.Close();
        EXPECT_TRUE(recorder.onUiThread);
    }
    // Always asks world 0 of the script loaded in SetUp. Only the delete test passes a charNo; the
    // other modes leave it 0.
    Outcome Connect(CCharManagerSession::Mode mode, std::uint32_t userNo,
                    std::uint32_t charNo = 0) {
        return session.Connect(script, 0, mode, userNo, charNo);
    }
    // Polls the whole message store, not only its last line, for an exact match. It gives up after
    // 5000 ms and returns true once the line is there.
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
    // Declared before the installation so its port is known when the port base is built, since
    // members are constructed in declaration order.
    StandInServer server{"charmanager"};
    // World 1's manager listens ten ports above the installation's port base.
    GameInstallation installation{"--port-base " + std::to_string(server.Port() - 10)};
    CurrentDir in{installation.Dir()};
    CServerInfo script;
    MsgLineStore lines;
    CTextTable msg;
    Recorder recorder;
    // Declared last so that the recorder, text table and message store it is built with already
    // exist.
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
    // With two bytes to a letter, the expected lines show the account ID losing its tenth letter
    // and the map name its seventh. The eight-letter character ID, exactly 16 bytes, survives
    // whole, so each cut falls between letters.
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
        // kAnswered only says a reply came. The result line reaches the recorder afterwards, hence
        // the wait for exactly one more line.
        ASSERT_EQ(Connect(c.mode, c.userNo), Outcome::kAnswered);
        ASSERT_TRUE(ui::PumpingWait([&] { return recorder.results.size() == before + 1; }, 5000));
        EXPECT_EQ(recorder.results.back(), c.line);
        // The same text must also reach the message store the window shows.
        EXPECT_TRUE(Shown(c.line));
    }
    EXPECT_EQ(server.Control("players"), "ok");
    // Four connections give four pairs: every connection opens with the same packet and then sends
    // its one request. The kick's request carries a different second number from the three finds.
    EXPECT_EQ(Received(),
              "ok 2,2,00050800000d00 10,39,07000000 2,2,00050800000d00 10,39,08000000 "
              "2,2,00050800000d00 10,41,07000000 2,2,00050800000d00 10,39,07000000");
}

TEST_F(CharManagerSession, AsksWhetherACharacterMayBeDeletedAndSendsTheNotice) {
    ASSERT_EQ(server.Control("player 7 42 Player Hero Rou"), "ok");
    // Player 7 plays character 42. Asking to delete that character is answered 2, while another
    // character of the account, 43, is answered 1.
    for (auto [charNo, allowed] : {std::pair{43u, 1}, std::pair{42u, 2}}) {
        SCOPED_TRACE(charNo);
        std::size_t before = recorder.deleteReplies.size();
        ASSERT_EQ(Connect(CCharManagerSession::kDelete, 7, charNo), Outcome::kAnswered);
        ASSERT_TRUE(
            ui::PumpingWait([&] { return recorder.deleteReplies.size() == before + 1; }, 5000));
        EXPECT_EQ(recorder.deleteReplies.back(), allowed);
    }
    ASSERT_TRUE(session.SendDeletedNotice(43));
    ASSERT_TRUE(WaitUntil([&] { return Received().ends_with("10,31,2b000000"); }));
}

TEST_F(CharManagerSession, AnswersTheHeartbeatAndKeepsTheSession) {
    ASSERT_EQ(Connect(CCharManagerSession::kFind, 8), Outcome::kAnswered);
    ASSERT_TRUE(ui::PumpingWait([&] { return !recorder.results.empty(); }, 5000));
    ASSERT_EQ(server.Control("packet 2 4"), "ok");
    EXPECT_TRUE(Shown("Receive - NC_MISC_HEARTBEAT_REQ - OK"));
    EXPECT_TRUE(WaitUntil([&] { return Received().ends_with(" 2,5,-"); }));
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(CharManagerSession, RefusedConnectionRequestSendsNothingAndKeepsTheSession) {
    ASSERT_EQ(server.Control("mode 2 2 raw 05030800010000"), "ok");  // (2,3), reference 0, error 1
    // The refusal is the server's answer.
    ASSERT_EQ(Connect(CCharManagerSession::kKick, 7), Outcome::kAnswered);
    EXPECT_TRUE(Shown("Receive S2SCONNECTION Error=1"));
    // Only the opening packet arrived: no request follows a refused connection.
    EXPECT_EQ(Received(), "ok 2,2,00050800000d00");
    EXPECT_TRUE(session.IsConnected());
}

TEST_F(CharManagerSession, EveryConnectionWaitsForItsOwnReadyPacket) {
    ASSERT_EQ(Connect(CCharManagerSession::kFind, 8), Outcome::kAnswered);
    ASSERT_TRUE(ui::PumpingWait([&] { return !recorder.results.empty(); }, 5000));
    ASSERT_EQ(server.Control("mode 2 1 drop"), "ok");
    EXPECT_EQ(Connect(CCharManagerSession::kKick, 8), Outcome::kNotAsked);
    EXPECT_FALSE(session.IsConnected());
    EXPECT_EQ(lines.Lines().back(), "< World Manage Server is Connected, Waiting response. >")
        << "no line of its own";
    EXPECT_EQ(Received(), "ok 2,2,00050800000d00 10,39,08000000") << "no second request went out";
}

TEST_F(CharManagerSession, ScriptAndConnectionFailuresEndWithTheirLine) {
    // Asking for world 5 fails at the script step, before anything is dialled.
    EXPECT_EQ(session.Connect(script, 5, CCharManagerSession::kFind, 1, 0), Outcome::kNotAsked);
    EXPECT_TRUE(Shown("FAIL - Get Scripter List of Target Server, Check Scripter."));
    server.Control("close");
    CServerInfo elsewhere;
    GameInstallation nobody{"--port-base " + std::to_string(UnusedPort() - 10)};
    {
        // The current directory is switched only while the other script loads and is used, and
        // returns when there goes out of scope.
        CurrentDir there{nobody.Dir()};
        ASSERT_TRUE(elsewhere.Load("Data\\ServerInfo\\Torvane"));
        EXPECT_EQ(session.Connect(elsewhere, 0, CCharManagerSession::kFind, 1, 0),
                  Outcome::kNotAsked);
    }
    // Compared with starts_with because the port comes from UnusedPort().
    EXPECT_TRUE(
        lines.Lines().back().starts_with("FAIL - Cannot Connect to Target World Manager, "
                                         "WorldManager1, WorldNo=1, IP=127.0.0.1, Port="));
}

TEST_F(CharManagerSession, ARequestWithoutAReadableAnswerEndsWithItsLine) {
    struct Case {
        const char* name;
        std::string mode;
        std::string line;
    };
    const std::string peer = "127.0.0.1:" + std::to_string(server.Port());
    const Case cases[] = {
        {"greets and goes silent", "mode 10 39 drop",
         "FAIL - No answer from Target World Manager within 5 s, WorldManager1, WorldNo=1, "
         "IP=127.0.0.1, Port=" +
             std::to_string(server.Port())},
        // (10, 40) with 10 of its 55 bytes.
        {"a reply cut short", "mode 10 39 raw 0c2828" + std::string(20, '0'),
         "ERROR - NC_KORVIX_FIND_USER_ACK from " + peer + " cannot be read: 10 bytes, 55 expected"},
        // A long header that claims 36864 bytes.
        {"an oversized header", "mode 10 39 raw 0000902828",
         "ERROR - Invalid packet header, claimed total size 36867, allowed 5 to 8192 from " + peer +
             ", the connection ends"},
    };
    // All cases share one session. Each failed request must leave it closed, so the next case's
    // Connect starts over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(server.Control(c.mode), "ok");
        // These cases get past the connection step, so they end kUnanswered rather than the
        // kNotAsked of failures before any request.
        EXPECT_EQ(Connect(CCharManagerSession::kFind, 7), Outcome::kUnanswered);
        EXPECT_TRUE(Shown(c.line)) << ::testing::PrintToString(lines.Lines());
        EXPECT_FALSE(session.IsConnected());
        EXPECT_TRUE(recorder.results.empty());
    }
}

TEST_F(CharManagerSession, APeerThatNeverAnswersTheConnectIsGivenUpWhileTheWindowWorks) {
    // The silent port never answers the connect, so Connect has to give up on its own.
    SilentPort silent;
    GameInstallation elsewhere{"--port-base " + std::to_string(silent.Port() - 10)};
    bool connecting = true, servedMeanwhile = false;
    {
        CurrentDir there{elsewhere.Dir()};
        CServerInfo quiet;
        ASSERT_TRUE(quiet.Load("Data\\ServerInfo\\Torvane"));
        // Posted before the blocking Connect. It runs only if the user-interface thread handles
        // messages during the connect, and it records whether connecting was still true at that
        // moment.
        ui::PostToUi([&] { servedMeanwhile = connecting; });
        EXPECT_EQ(session.Connect(quiet, 0, CCharManagerSession::kFind, 1, 0), Outcome::kNotAsked);
        connecting = false;
    }
    EXPECT_TRUE(servedMeanwhile) << "the user-interface thread kept working while it waited";
    // Giving up ends with the same connect-failure line as an unreachable port, naming the silent
    // port.
    EXPECT_EQ(lines.Lines().back(),
              "FAIL - Cannot Connect to Target World Manager, WorldManager1, WorldNo=1, "
              "IP=127.0.0.1, Port=" +
                  std::to_string(silent.Port()));
}

TEST_F(CharManagerSession, AManagerRecordThatNamesNoServerIsNotDialled) {
    struct Case {
        std::string host;
        int port;
        std::string line;
    };
    const Case cases[] = {
        {"0.0.0.0", server.Port(),
         "ERROR - Server record 'WorldManager1': host '0.0.0.0' is not an IPv4 address, it is "
         "not dialled."},
        {"127.0.0", server.Port(),
         "ERROR - Server record 'WorldManager1': host '127.0.0' is not an IPv4 address, it is "
         "not dialled."},
        {"", server.Port(),
         "ERROR - Server record 'WorldManager1': host '' is not an IPv4 address, it is not "
         "dialled."},
        {"127.0.0.1", server.Port() + 65536,
         "ERROR - Server record 'WorldManager1': port " + std::to_string(server.Port() + 65536) +
             " is outside 1 to 65535, it is not dialled."},
        {"127.0.0.1", 0,
         "ERROR - Server record 'WorldManager1': port 0 is outside 1 to 65535, it is not "
         "dialled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The world file is rewritten in scrambled form before each case. The next Connect uses
        // its new host and port even though the script was loaded once in SetUp.
        std::ofstream(installation.Path("Data/ServerInfo/World1.kxf"), std::ios::binary)
            << ServerInfoScript::Scrambled(
                   "#INCLUDE \"Formats\"\nSERVER 4, \"WorldManager1\", \"TorvaneWM1\", \"" +
                   c.host + "\", " + std::to_string(c.port) +
                   ", 1, 0\nWORLD 1, 1, 1, \"Aurelia\", \"The first world\"\n");
        EXPECT_EQ(Connect(CCharManagerSession::kFind, 7), Outcome::kNotAsked);
        EXPECT_EQ(lines.Lines().back(), c.line);
    }
    EXPECT_EQ(server.Stat("connections"), 0) << "no record reached the stand-in";
}

TEST(CharManagerWhereLine, RefusesABodyOfAnotherSize) {
    // One byte longer than a where-reply body. The next checks try one byte too many and one too
    // few, and only the exact size gives a line.
    std::vector<std::uint8_t> body(CCharManagerSession::kWhereBodyBytes + 1, 0);
    const PacketBody whole(body);
    EXPECT_EQ(CharManagerWhereLine(whole, "%s(%d) %s(%d) %s"), "");
    EXPECT_EQ(CharManagerWhereLine(whole.first(body.size() - 2), "%s(%d) %s(%d) %s"), "");
    // A zeroed body of the right size reads as user 0 with the playing flag clear.
    EXPECT_EQ(CharManagerWhereLine(whole.first(body.size() - 1), "%s(%d) %s(%d) %s"),
              "User(0) not logon game.");
}

}  // namespace

namespace {

TEST(CharManagerReplies, WhereAndDeleteBodiesByteForByte) {
    // Built in field order: user number 7 as four little-endian bytes, a playing flag of 1, then
    // the account ID, the character number, the character ID and the map name. Each text is
    // zero-padded to its field size.
    std::vector<std::uint8_t> body = {7, 0, 0, 0, 1};
    const auto text = [&body](const std::string& value, std::size_t field) {
        std::string padded = value;
        padded.resize(field, '\0');
        body.insert(body.end(), padded.begin(), padded.end());
    };
    text("Account", CCharManagerSession::kAccountIdBytes);
    // Read little-endian, 42, 1, 0, 0 gives 42 + 1 × 256 = 298, the number the line shows.
    body.insert(body.end(), {42, 1, 0, 0});
    text("Hero", CCharManagerSession::kCharIdBytes);
    text("Rou", CCharManagerSession::kMapBytes);
    EXPECT_EQ(CharManagerWhereLine(body, "%s(%d) logon in %s(%d) on map '%s'"),
              "Account(7) logon in Hero(298) on map 'Rou'");
    // Clearing the flag byte switches to the not-playing line, which uses only the user number.
    body[4] = 0;
    EXPECT_EQ(CharManagerWhereLine(body, "%s(%d) logon in %s(%d) on map '%s'"),
              "User(7) not logon game.");

    // A delete answer of zero maps to 2 (refused), and any other first byte, 0x80 included, maps
    // to 1 (allowed).
    const std::uint8_t allowed[] = {1}, refused[] = {0}, anyOther[] = {0x80, 0};
    EXPECT_EQ(CharManagerDeleteAnswer(allowed), 1);
    EXPECT_EQ(CharManagerDeleteAnswer(refused), 2);
    EXPECT_EQ(CharManagerDeleteAnswer(anyOther), 1);
}

}  // namespace
