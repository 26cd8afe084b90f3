// The server status form reaching stand-in game servers: the handshake, its failures, the
// heartbeat, and every command's request bytes and reply texts.
#include <gtest/gtest.h>

#include "tests/shell/serverstatusfixture.h"

namespace {

using C = CFormServerStatus;

using ServerRequests = ServerStatusFixture;

// Each selected row is dialled. Every connection sends a handshake first and, once that is
// acknowledged, the brief request.
TEST_F(ServerRequests, HandshakeNamesTheSlotAndTheTargetKindThenSendsTheRequest) {
    Select({kLogin, kWorldManager1});
    Click(C::IDC_CONNECT_INFO);
    // The brief of the world manager: c[5][0][1] = 3 and c[6][1][0] = 2.
    ASSERT_TRUE(UntilCell(kWorldManager1, 2, "5 connections, WORLDMANAGER(Z=1,C=3), ZONE(Z=0,C=2)"))
        << Cell(kWorldManager1, 2) << worldManager.Control("received");
    // The handshake body starts with the row's slot and then the target's kind: 05 for the world
    // manager and 04 for the login server, the WORLDMANAGER and LOGIN kinds the brief names.
    EXPECT_EQ(worldManager.Bodies(2, 2), std::vector<std::string>{"00050800000d00"});
    // The brief request is a single byte, matching the first byte of this row's handshake.
    EXPECT_EQ(worldManager.Bodies(10, 7), std::vector<std::string>{"00"});
    // The world manager's whole exchange may be over before the login server's introduction
    // has reached its stand-in.
    EXPECT_TRUE(Until([&] {
        return login.Bodies(2, 2) == std::vector<std::string>{"01040800000c00"};
    })) << login.Control("received");
    // A login server answers the brief with its own connections.
    EXPECT_TRUE(UntilCell(kLogin, 2,
                          "3 connections, DB_ACCOUNT(C=1), WORLDMANAGER(Z=0,C=1), "
                          "WORLDMANAGER(Z=1,C=1)"))
        << Cell(kLogin, 2);

    // With nothing selected the button opens no connection: it only shows the message and beeps
    // once.
    Select({});
    const int beeps = driver.Beeps();
    Click(C::IDC_CONNECT_INFO);
    EXPECT_TRUE(HasMessage("Need select server"));
    EXPECT_EQ(driver.Beeps(), beeps + 1);
}

TEST_F(ServerRequests, FailuresBeforeTheRequestLeaveTheirTextsOrNone) {
    worldManager.Control("mode 2 2 raw 050308030700");
    Select({kWorldManager2, kZone, kSpare});
    Click(C::IDC_CONNECT_INFO);
    EXPECT_TRUE(UntilCell(kWorldManager2, 2, "Receive S2SCONNECTION Error=7"));
    EXPECT_TRUE(UntilMessage("Receive S2SCONNECTION Error=7"));
    EXPECT_GE(driver.Beeps(), 1);
    // The zone row ends with "-", while the spare row is left with an empty cell.
    EXPECT_EQ(Cell(kZone, 2), "-");
    EXPECT_EQ(Cell(kSpare, 2), "");
    // No brief request arrives, because the brief follows only an accepted handshake.
    EXPECT_TRUE(worldManager.Bodies(10, 7).empty());
}

TEST_F(ServerRequests, AServerThatNeverGreetsIsDroppedAndTheRowKeepsItsText) {
    worldManager.Control("mode 2 1 drop");
    List().SetItemText(kWorldManager1, 2, "before");
    Select({kWorldManager1});
    Click(C::IDC_CONNECT_INFO);
    EXPECT_EQ(Cell(kWorldManager1, 2), "before");
    EXPECT_TRUE(WaitUntil([&] { return worldManager.Stat("open") == 0; }));
    EXPECT_TRUE(worldManager.Bodies(2, 2).empty());
}

TEST_F(ServerRequests, RowsFromTheHundredthOnHaveNoSlot) {
    std::string script =
        "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> "
        "#ENDDEFINE\n";
    for (int i = 0; i <= 100; ++i)
        script += "SERVER 4, \"WM" + std::to_string(i) + "\", \"WM\", \"127.0.0.1\", " +
                  std::to_string(worldManager.Port()) + ", 1, 0\n";
    dir.Write("Data/ServerInfo/Big.kxf", ScrambledScript(script));
    // The list names only Big, so the reload shows exactly its 101 rows.
    dir.Write(
        "Data/ServerInfo/ServerInfoList.kxf",
        ScrambledScript("#DEFINE SCRIPT <STRING> #ENDDEFINE\nSCRIPT \"Data\\ServerInfo\\Big\"\n"));
    form->FillScriptLists();
    form->OnReload();
    ASSERT_EQ(List().GetItemCount(), 101);
    // Row 99 still gets a slot, 0x63 as the first handshake byte. Row 100 gets none: it is not
    // dialled and its cell stays empty.
    Select({99, 100});
    Click(C::IDC_CONNECT_INFO);
    EXPECT_TRUE(UntilCell(99, 2, "5 connections, WORLDMANAGER(Z=1,C=3), ZONE(Z=0,C=2)"));
    EXPECT_EQ(Cell(100, 2), "");
    EXPECT_EQ(worldManager.Bodies(2, 2), std::vector<std::string>{"63050800000d00"});
}

TEST_F(ServerRequests, ServerRecordsThatNameNoServerAreNotDialled) {
    const int port = worldManager.Port();
    // Builds one world manager record with the given name, host and port number.
    auto server = [](const char* name, const char* host, int number) {
        return "SERVER 4, \"" + std::string(name) + "\", \"WM\", \"" + host + "\", " +
               std::to_string(number) + ", 1, 0\n";
    };
    // The three records each fail a different check: an unspecified address, a shortened dotted
    // form, and a port past 65535.
    const std::string script =
        "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> "
        "#ENDDEFINE\n" +
        server("Unspecified", "0.0.0.0", port) + server("Dotted", "127.1", port) +
        server("Wrapped", "127.0.0.1", port + 65536);
    dir.Write("Data/ServerInfo/Hostile.kxf", ScrambledScript(script));
    dir.Write("Data/ServerInfo/ServerInfoList.kxf",
              ScrambledScript(
                  "#DEFINE SCRIPT <STRING> #ENDDEFINE\nSCRIPT \"Data\\ServerInfo\\Hostile\"\n"));
    form->FillScriptLists();
    form->OnReload();
    ASSERT_EQ(List().GetItemCount(), 3);
    Select({0, 1, 2});
    Click(C::IDC_CONNECT_INFO);
    // Every rejected record shows "-", and its error line names the record and the offending
    // value.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Cell(row, 2), "-");
    EXPECT_TRUE(HasMessage(
        "ERROR - Server record 'Unspecified': host '0.0.0.0' is not an IPv4 address, it is not "
        "dialled."));
    EXPECT_TRUE(
        HasMessage("ERROR - Server record 'Dotted': host '127.1' is not an IPv4 address, it is not "
                   "dialled."));
    EXPECT_TRUE(HasMessage("ERROR - Server record 'Wrapped': port " + std::to_string(port + 65536) +
                           " is outside 1 to 65535, it is not dialled."));
    EXPECT_EQ(worldManager.Stat("connections"), 0) << "no record reached the stand-in";
}

TEST_F(ServerRequests, HeartbeatsAreAnsweredAndUnaskedRepliesStillShown) {
    Select({kWorldManager1});
    Click(C::IDC_CONNECT_INFO);
    ASSERT_TRUE(
        UntilCell(kWorldManager1, 2, "5 connections, WORLDMANAGER(Z=1,C=3), ZONE(Z=0,C=2)"));
    worldManager.Control("packet 2 4");
    EXPECT_TRUE(UntilMessage("Receive - NC_MISC_HEARTBEAT_REQ - OK"));
    EXPECT_TRUE(WaitUntil([&] { return worldManager.Bodies(2, 5).size() == 1; }));
    // A connection list of kinds 6, 4, 6 for row 0.
    worldManager.Control(
        "packet 10 2 00000300"
        "0000"
        "06000000000000"
        "04000000000000"
        "06000000000000");
    EXPECT_TRUE(UntilCell(kWorldManager1, 2, "3 connections, LOGIN(1), ZONE(2)"));
}

TEST_F(ServerRequests, ShortRepliesAreReportedAndNotRead) {
    struct Case {
        const char* mode;
        int button;
        const char* line;
    };
    // Each raw reply is too short for its decoder, and the line names the reply, its length and
    // the size the decoder needs.
    const Case cases[] = {
        {"mode 10 7 raw 0508280100ff", C::IDC_CONNECT_INFO,
         "ERROR - CONNECT_BRIF reply of 3 bytes is too short, 170 expected"},
        {"mode 2 2 raw 03030801", C::IDC_CONNECT_INFO,
         "ERROR - S2SCONNECTION_ACK reply of 1 bytes is too short, 3 expected"},
        {"mode 10 15 raw 0610280000e803", C::IDC_GET_USER_LIMIT,
         "ERROR - User limit reply of 4 bytes is too short, 9 expected"},
        {"mode 10 27 raw 061c28030500ff", C::IDC_GET_STATISTICS,
         "ERROR - WM packet statistics reply of 4 bytes is too short, 73 expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        worldManager.Control(c.mode);
        Select({kWorldManager1});
        Click(c.button);
        EXPECT_TRUE(UntilMessage(c.line)) << ::testing::PrintToString(Messages());
        worldManager.Control(std::string(c.mode).substr(0, std::string(c.mode).find(" raw")) +
                             " answer");
    }
}

TEST_F(ServerRequests, WorldManagerCommandsGoToTheFirstSelectedWorldManagerOnly) {
    Select({kLogin, kWorldManager2});
    // The login row is skipped with a note. The world manager's reply fills the server maximum and
    // current limit fields.
    Click(C::IDC_GET_USER_LIMIT);
    EXPECT_EQ(Cell(kLogin, 2), "SKIP - World Manager server work only.");
    ASSERT_TRUE(Until([&] { return form->GetItemText(C::IDC_SERVER_MAX) == "5000"; }));
    EXPECT_EQ(form->GetItemText(C::IDC_CURRENT_LIMIT), "3000");
    EXPECT_EQ(Cell(kWorldManager2, 2), "OK - Send Number of user limit request.");
    EXPECT_EQ(worldManager.Bodies(10, 15), std::vector<std::string>{"00"});

    // Clearing statistics also reaches only world managers, and its skip text is worded with a
    // lower-case "manager", unlike the user limit's.
    Click(C::IDC_CLEAR_STATISTICS);
    EXPECT_TRUE(UntilCell(kWorldManager2, 2, "OK - Send WM packet statistics clear REQ."));
    EXPECT_EQ(Cell(kLogin, 2), "SKIP - World manager server work only.");
    Select({kWorldManager1, kLogin, kWorldManager2});
    // The statistics request goes to kWorldManager1, the first world manager in the selection, and
    // to no other row.
    Click(C::IDC_GET_STATISTICS);
    // Since the clear: the handshake (9 bytes with its Netcmd) and this request (3 bytes).
    EXPECT_TRUE(UntilMessage("Dep=2, Cmd=2, Count=1, Bytes=9, EvgBytes=9"));
    EXPECT_TRUE(UntilMessage("Dep=10, Cmd=27, Count=1, Bytes=3, EvgBytes=3"));
    EXPECT_TRUE(UntilMessage("2 packet(s)"));
    EXPECT_TRUE(HasMessage("OK - Receive WM packet statistics view result Ack."));
    EXPECT_TRUE(HasMessage(std::string(60, '-')));
    EXPECT_EQ(worldManager.Bodies(10, 27), std::vector<std::string>{"00"});
    // Three clicks gave three handshakes, so each command opens its own connection.
    EXPECT_EQ(worldManager.Bodies(2, 2).size(), 3u);
}

TEST_F(ServerRequests, StatisticsInPartsAndEntriesWithoutPackets) {
    // A last part of one entry with count 0, and a part of a server that cannot count.
    worldManager.Control(
        "mode 10 27 raw 131c28020100072800000000640000000000000005"
        "1c28040000");
    Select({kWorldManager1});
    Click(C::IDC_GET_STATISTICS);
    EXPECT_TRUE(UntilMessage("Not support this work."));
    EXPECT_TRUE(HasMessage("Dep=10, Cmd=7, Count=0, Bytes=100, EvgBytes=0"));
    EXPECT_TRUE(HasMessage("1 packet(s)"));
    // Neither part is marked first, so the header line stays out, yet both parts' lines are shown.
    EXPECT_FALSE(HasMessage("OK - Receive WM packet statistics view result Ack."));
}

TEST_F(ServerRequests, UserLimitGoesToEveryRowAndZeroMeansTheMaximum) {
    struct Case {
        const char* text;
        const char* body;
    };
    // Empty, zero and non-numeric text all send 0xFFFFFFFF. 1234 is sent as its little-endian u32,
    // d2 04 00 00.
    const Case cases[] = {
        {"", "ffffffff"}, {"0", "ffffffff"}, {"1234", "d2040000"}, {"x9", "ffffffff"}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form->SetItemText(C::IDC_CURRENT_LIMIT, c.text);
        Select({kLogin, kWorldManager1});
        Click(C::IDC_SET_USER_LIMIT);
        ++sent;
        ASSERT_TRUE(Until([&] {
            return login.Bodies(10, 14).size() == sent &&
                   worldManager.Bodies(10, 14).size() == sent;
        }));
        EXPECT_EQ(login.Bodies(10, 14).back(), c.body);
        EXPECT_EQ(worldManager.Bodies(10, 14).back(), c.body);
        EXPECT_TRUE(UntilCell(kWorldManager1, 2, "OK - Receive Num of user limit set."));
    }
    Select({});
    Click(C::IDC_SET_USER_LIMIT);
    EXPECT_TRUE(HasMessage("Need select world manager server"));
}

TEST_F(ServerRequests, RatingsAreClampedAndReadBack) {
    form->SetItemText(C::IDC_WORLD, "-1");
    const char* ratings[] = {"0", "50", "100", "101", "65535", "7"};
    // The six rating fields use consecutive control ids starting at IDC_RATING1.
    for (int i = 0; i < 6; ++i) form->SetItemText(C::IDC_RATING1 + i, ratings[i]);
    Select({kWorldManager1, kLogin});
    // Only login rows take the rating. Values are clamped into 1..100, and the world "-1" goes out
    // as byte ff.
    Click(C::IDC_SET_RATING);
    EXPECT_EQ(Cell(kWorldManager1, 2), "SKIP - Login server work only.");
    ASSERT_TRUE(Until([&] { return !login.Bodies(10, 20).empty(); }));
    EXPECT_EQ(login.Bodies(10, 20).back(), "ff010032006400640064000700");
    EXPECT_TRUE(UntilCell(kLogin, 2, "OK - Send Set User rating CMD."));

    // With the fields blanked, the values shown afterwards can only come from the login server's
    // reply.
    for (int i = 0; i < 6; ++i) form->SetItemText(C::IDC_RATING1 + i, "");
    Click(C::IDC_GET_RATING);
    EXPECT_TRUE(UntilMessage("OK - Get rating WorldNo=255, Rating value (1,50,100,100,100,7)"));
    EXPECT_EQ(login.Bodies(10, 18).back(), "ff");
    // The world field shows 255, the unsigned reading of the byte that -1 became.
    EXPECT_EQ(form->GetItemText(C::IDC_WORLD), "255");
    EXPECT_EQ(form->GetItemText(C::IDC_RATING1 + 4), "100");

    Select({});
    Click(C::IDC_GET_RATING);
    EXPECT_TRUE(HasMessage("Need select login server"));
}

TEST_F(ServerRequests, LogonTimesAverageOverTheirCount) {
    Select({kLogin});
    Click(C::IDC_GET_LOGON_TIMES);
    EXPECT_TRUE(UntilMessage("IPBlock Avg=15 (Time=30, Count=2)"));
    EXPECT_TRUE(HasMessage("Connect Avg=125 (Time=500, Count=4)"));
    EXPECT_TRUE(HasMessage("Login Avg=30 (Time=90, Count=3)"));
    EXPECT_TRUE(HasMessage("OK - Receive Logon user process time view result Ack."));
    // No logon since the clear: time without count averages 0.
    login.Control(
        "mode 10 24 raw 1a1928"
        "00000000f4010000"
        "0000000000000000"
        "0000000000000000");
    Click(C::IDC_CLEAR_LOGON_TIMES);
    EXPECT_TRUE(UntilCell(kLogin, 2, "OK - Send login process time clear REQ."));
    Click(C::IDC_GET_LOGON_TIMES);
    EXPECT_TRUE(UntilMessage("IPBlock Avg=0 (Time=0, Count=0)"));
    EXPECT_TRUE(HasMessage("Connect Avg=0 (Time=500, Count=0)"));
    EXPECT_EQ(login.Bodies(10, 23), std::vector<std::string>{"00"});
    // One clear request and two view requests arrived, each a single 00 byte.
    EXPECT_EQ(login.Bodies(10, 24), (std::vector<std::string>{"00", "00"}));
}

TEST_F(ServerRequests, PingTestsCarryTheirValuesAndShowEveryStage) {
    struct Case {
        int button;
        const char* charId;
        const char* zone;
        int command;
        std::size_t bodySize;
        std::vector<std::string> lines;  // after the title, before "END"
    };
    const Case cases[] = {
        {C::IDC_PING_CLIENT_ZONE_DB,
         "Hero",
         "0",
         19,
         112,
         {"Tool   time", "WM     time", "Client time", "Zone   time", "ZoneWoktime", "DB     time",
          "DBWok  time", "Item lot change result=0, 0=Success, ?=TORVANE_ERROR_SEE"}},
        {C::IDC_PING_CLIENT_ZONE_DB,
         "",
         "0",
         19,
         112,
         {"Tool   time", "WM     time", "Client time", "Zone   time", "ZoneWoktime", "DB     time",
          "DBWok  time", "**WARNING** NOT FOUND CLIENT CHARACTER"}},
        {C::IDC_PING_DB,
         "",
         "0",
         20,
         38,
         {"Tool   time", "WM     time", "DB     time", "DBWok  time"}},
        {C::IDC_PING_ZONE_DB,
         "",
         "7",
         21,
         58,
         {"Tool   time", "WM     time", "Zone   time", "ZoneWoktime", "DB     time", "DBWok  time",
          "**ERROR** NOT FOUND ZONE"}},
        {C::IDC_PING_ZONE, "", "2", 22, 34, {"Tool   time", "WM     time", "Zone   time"}},
    };
    // Indexed by command - 19, for the commands 19 to 22.
    const char* titles[] = {"_WM_CLIENT_ZONE_DB", "_WM_DB", "_WM_ZONE_DB", "_WM_ZONE"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Clearing the view makes the title search find only this case's lines.
        frame->MsgView().Clear();
        form->SetItemText(C::IDC_CHAR_ID, c.charId);
        form->SetItemText(C::IDC_ZONE_NO, c.zone);
        Select({kWorldManager1});
        Click(c.button);
        ASSERT_TRUE(UntilMessage("END"));
        std::vector<std::string> lines = Messages();
        auto title =
            std::find(lines.begin(), lines.end(),
                      std::string("Result - NC_MISC_PINGTEST_TOOL") + titles[c.command - 19]);
        ASSERT_NE(title, lines.end());
        // The lines between the title and the closing "END".
        std::vector<std::string> shown(title + 1, lines.end() - 1);
        ASSERT_EQ(shown.size(), c.lines.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].substr(0, c.lines[i].size()), c.lines[i]);
            if (c.lines[i].find("time") != std::string::npos) {
                int value = std::atoi(shown[i].c_str() + shown[i].find('=') + 1);
                EXPECT_GE(value, 0) << shown[i];
                EXPECT_LT(value, 10000) << shown[i];
            }
        }
        const std::string body = worldManager.Bodies(2, c.command).back();
        // Bodies come back as hex, two characters per byte, so the length is twice the request
        // size.
        EXPECT_EQ(body.size(), 2 * c.bodySize);
        // The character ID at 14, zero-padded to 16 bytes; the zone number at 14.
        if (c.command == 19) {
            // "4865726f" is the four bytes of "Hero", followed by twelve zero bytes, and an empty
            // ID sends all zeros.
            EXPECT_EQ(body.substr(28, 32),
                      std::string(c.charId[0] ? "4865726f" : "00000000") + std::string(24, '0'));
        }
        if (c.command >= 21) {
            // The zone, 7 or 2, as a little-endian u32.
            EXPECT_EQ(body.substr(28, 8), c.zone[0] == '7' ? "07000000" : "02000000");
        }
        // The first six bytes are zero in every ping request.
        EXPECT_EQ(body.substr(0, 12), "000000000000");
    }
    Select({});
    const int beeps = driver.Beeps();
    Click(C::IDC_PING_DB);
    EXPECT_TRUE(HasMessage("Need select world manager server"));
    EXPECT_EQ(driver.Beeps(), beeps + 1);
}

// The ping test by character ID asks the World Manager about the ID once its server has
// acknowledged the connection: an ID refused meanwhile is not the one it asks about.
TEST_F(ServerRequests, AnIdRefusedWhileAPingWaitsLeavesThatPingItsOwnId) {
    // Delays the handshake acknowledgement by 500 ms so that the second click lands while the
    // first ping still waits.
    worldManager.Control("mode 2 2 delay 500");
    Select({kWorldManager1});
    form->SetItemText(C::IDC_CHAR_ID, "Hero");
    Click(C::IDC_PING_CLIENT_ZONE_DB);
    // An ID holding a four-byte UTF-8 character is refused at once with its own message, and the
    // waiting ping is not touched.
    form->SetItemText(C::IDC_CHAR_ID, "Zed\xF0\x9F\x98\x80");
    Click(C::IDC_PING_CLIENT_ZONE_DB);
    EXPECT_TRUE(HasMessage("FAIL - Ping test: Char ID Zed\xF0\x9F\x98\x80 cannot be written in "
                           "the game's code page, nothing sent."));
    ASSERT_TRUE(UntilMessage("END"));
    const std::vector<std::string> pings = worldManager.Bodies(2, 19);
    // Only the first click's ping was sent, and it carries "Hero".
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].substr(28, 32), "4865726f" + std::string(24, '0'));
}

}  // namespace
