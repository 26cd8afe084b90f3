// Server-info scripts on the generated installation and on small hand-made scripts.
#include "foundation/script/serverinfo.h"

#include <gtest/gtest.h>

#include "foundation/data/descramble.h"
#include "tests/support/gameinstallation.h"

namespace {

class ServerInfoInstallation : public ::testing::Test {
protected:
    GameInstallation installation;
    // Makes the generated installation the working directory for each test, so the relative
    // Data\ServerInfo paths resolve.
    CurrentDir in{installation.Dir()};
};

TEST_F(ServerInfoInstallation, LoadsTheInstallationScript) {
    CServerInfo info;
    // A backslash path relative to the working directory, given without an extension.
    ASSERT_TRUE(info.Load("Data\\ServerInfo\\Torvane"));
    ASSERT_EQ(info.GetWorldCount(), 2);
    WORLD_INFO world;
    // Worlds are numbered from 0, so with two of them 2 and -1 are out of range.
    ASSERT_TRUE(info.GetWorld(world, 1));
    EXPECT_EQ(world.name, "Brisa");
    EXPECT_EQ(world.listRow, 2);
    EXPECT_FALSE(info.GetWorld(world, 2));
    EXPECT_FALSE(info.GetWorld(world, -1));

    SERVER_INFO server;
    // Server of type 4 in world 2, zone 0, the same order FindServer takes below.
    ASSERT_TRUE(info.GetServerOfType(server, 4, 2, 0));
    EXPECT_EQ(server.name, "WorldManager2");
    EXPECT_EQ(server.ip, "127.0.0.1");

    ODBC_INFO odbc;
    ASSERT_TRUE(info.FindOdbcInfo(odbc, 1, 1, 2));
    EXPECT_NE(odbc.connection.find("DATABASE=kvx_character1"), std::string::npos);
    // The connection text is built from the script: it starts with the driver and server and names
    // the database.
    EXPECT_EQ(odbc.connection.rfind("DRIVER={SQL Server};SERVER=127.0.0.1;PORT=", 0), 0u);
    ASSERT_TRUE(info.FindOdbcInfo(odbc, 0, 0, 5));
    EXPECT_NE(odbc.connection.find("DATABASE=kvx_operator"), std::string::npos);
    EXPECT_FALSE(info.FindOdbcInfo(odbc, 1, 3, 2));

    DSN_INFO dsn;
    EXPECT_EQ(info.GetDsnCount(), 8);
    ASSERT_TRUE(info.GetDsn(dsn, 0));
    EXPECT_EQ(dsn.name, "kvx_account");
    WINDOWS_ACCOUNT_INFO account;
    // Windows accounts are looked up by host.
    ASSERT_TRUE(info.FindWindowsAccount(account, "127.0.0.1"));
    EXPECT_EQ(account.userName, "torvane");
}

TEST_F(ServerInfoInstallation, LoadFromListReadsAWorldsOwnScript) {
    CServerInfo info;
    // Reads the script named on row 1 of the installation's list, which holds one world and a
    // type-4 server in world 1 only.
    ASSERT_TRUE(info.LoadFromList(1));
    EXPECT_EQ(info.GetWorldCount(), 1);
    SERVER_INFO server;
    EXPECT_TRUE(info.GetServerOfType(server, 4, 1, 0));
    EXPECT_FALSE(info.GetServerOfType(server, 4, 2, 0));
    // Row 3 fails and leaves the world already loaded in place.
    EXPECT_FALSE(info.LoadFromList(3));
    EXPECT_EQ(info.GetWorldCount(), 1);
}

// Hand-made script: formats 0 and 1 interleaved.
const char* kScript =
    "#DEFINE S <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> #ENDDEFINE\n"
    "#DEFINE W <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
    "S 2 \"AccLog\" \"s\" \"h\" 1 1 0\n"
    "W 1 1 1 \"One\" \"\"\n"
    "S 4 \"WM1\" \"s\" \"h\" 2 1 0\n"
    "S 4 \"WM2\" \"s\" \"h\" 3 2 0\n"
    "W 1 2 2 \"Two\" \"\"\n"
    "S 7 \"Z2-1\" \"s\" \"h\" 4 2 1\n"
    "S 7 \"Z2-3\" \"s\" \"h\" 5 2 3\n"
    "#END";

TEST(CServerInfo, LooksUpServersAndWorlds) {
    CServerInfo info;
    // Records are numbered across both formats in file order: 0 AccLog, 1 One, 2 WM1, 3 WM2, 4
    // Two, 5 Z2-1, 6 Z2-3. Worlds are numbered among W records only, so world 1 is Two.
    ASSERT_TRUE(info.LoadScript("test", kScript));
    struct Case {
        std::int32_t type, world, zone, record;
    } cases[] = {{4, 2, 0, 3}, {4, 1, 0, 2},  {7, 2, 3, 6}, {7, 2, 2, -1},
                 {2, 9, 9, 0}, {8, 0, 0, -1}, {0, 0, 0, -1}};
    // FindServer returns the record number. (4, 2, 0) is WM2 at 3, and (7, 2, 2) finds nothing
    // because world 2 has no zone 2 server. (2, 9, 9) still finds AccLog at 0, so for type 2 the
    // world and zone are not compared.
    for (const Case& c : cases)
        EXPECT_EQ(info.FindServer(c.type, c.world, c.zone), c.record)
            << c.type << "/" << c.world << "/" << c.zone;
    WORLD_INFO world;
    ASSERT_TRUE(info.GetWorld(world, 1));
    EXPECT_EQ(world.name, "Two");
    // World names match in any case, server names only exactly.
    EXPECT_TRUE(info.FindWorldByName(world, "oNE"));
    EXPECT_EQ(world.world, 1);
    EXPECT_EQ(info.FindServerByName("WM2"), 3);
    EXPECT_EQ(info.FindServerByName("wm2"), -1);
    SERVER_INFO server;
    // Record 1 is a world, so it gives no server info. GetWorldAt takes a record number, so 4
    // (Two) is a world and 3 (WM2) is not.
    EXPECT_FALSE(info.GetServerInfo(server, 1));
    EXPECT_TRUE(info.GetWorldAt(world, 4));
    EXPECT_FALSE(info.GetWorldAt(world, 3));
}

// A host account's texts with a byte that is no character of the game's code page: the host
// goes to the service client with that byte as it is, the password (control bytes kept) as the
// kept byte the client turns into its UTF-16 code unit, and two hosts that differ only there
// stay apart.
TEST(CServerInfo, HostAccountsKeepTheBytesNoCharacterStandsFor) {
    CServerInfo info;
    // S0 to S3 only fill formats 0 to 3, so ACCOUNT becomes format 4.
    ASSERT_TRUE(info.LoadScript("test",
                                "#DEFINE S0 <STRING> #ENDDEFINE\n#DEFINE S1 <STRING> #ENDDEFINE\n"
                                "#DEFINE S2 <STRING> #ENDDEFINE\n#DEFINE S3 <STRING> #ENDDEFINE\n"
                                "#DEFINE ACCOUNT <STRING> <STRING> <STRING> <STRING> #ENDDEFINE\n"
                                "ACCOUNT \"A\" \"h\xFE\" \"admin\" \"first\"\n"
                                "ACCOUNT \"B\" \"h\xFF\" \"admin\" \"pw\x01\x1F\xC7\xD1\xFF\"\n"));
    WINDOWS_ACCOUNT_INFO account;
    // "h\xFF" finds B, although A's host differs from it only in the last byte.
    ASSERT_TRUE(info.FindWindowsAccount(account, "h\xFF"));
    EXPECT_EQ(account.name, "B");
    // The control bytes 0x01 and 0x1F stay as they are; the pair 0xC7 0xD1 becomes one three-byte
    // sequence and the lone 0xFF another.
    EXPECT_EQ(account.password, "pw\x01\x1F\xED\x95\x9C\xED\xB3\xBF");
    ASSERT_TRUE(info.FindWindowsAccount(account, "h\xFE"));
    EXPECT_EQ(account.password, "first");
}

TEST(CServerInfo, ServerKindCodesAndNames) {
    struct Case {
        std::uint32_t type;
        std::int32_t code;
    } types[] = {{0, 4}, {1, 0}, {2, 1}, {3, 7}, {4, 5}, {5, 2}, {6, 3}, {7, 6}, {99, 0}};
    for (const Case& c : types) EXPECT_EQ(GetServerIdOfType(c.type), c.code) << c.type;
    EXPECT_STREQ(GetServerIdName(0), "DB_ACCOUNT");
    EXPECT_STREQ(GetServerIdName(8), "KORVIX");
    EXPECT_STREQ(GetServerIdName(20), "CLIENT");
    // -1 and 21, one past CLIENT at 20, give UNKNOWN.
    EXPECT_STREQ(GetServerIdName(-1), "UNKNOWN");
    EXPECT_STREQ(GetServerIdName(21), "UNKNOWN");
}

TEST(CServerInfo, AListRowThatIsNoScriptLeavesTheObjectAsItWas) {
    TempDir dir;
    std::string list =
        "#DEFINE SCRIPT <STRING> #ENDDEFINE\n#DEFINE OTHER <STRING> #ENDDEFINE\n"
        "SCRIPT \"Data\\ServerInfo\\Mine\"\nOTHER \"Data\\ServerInfo\\Mine\"\n";
    // The list and the script are stored scrambled under a .kxf name, the form LoadFromList reads
    // them in.
    DescrambleBuffer(reinterpret_cast<std::uint8_t*>(list.data()), list.size());
    dir.Write("Data/ServerInfo/ServerInfoList.kxf", list);
    std::string mine = kScript;
    DescrambleBuffer(reinterpret_cast<std::uint8_t*>(mine.data()), mine.size());
    dir.Write("Data/ServerInfo/Mine.kxf", mine);
    CurrentDir in(dir.Dir());
    CServerInfo info;
    // Row 0 is a SCRIPT row naming Mine. Row 1 names the same file through OTHER and is refused,
    // so the two worlds already loaded stay.
    ASSERT_TRUE(info.LoadFromList(0));
    EXPECT_EQ(info.GetWorldCount(), 2);
    EXPECT_FALSE(info.LoadFromList(1));
    EXPECT_EQ(info.GetWorldCount(), 2);
}

}  // namespace
