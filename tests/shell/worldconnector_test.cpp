// Opening a world's databases from the server-info script, and the account look-ups, against
// the sandbox database with the generated installation's scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <sstream>

#include "foundation/data/itemdatabox.h"
#include "foundation/debuglog.h"
#include "foundation/db/accountdb.h"
#include "foundation/script/serverinfo.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/worldconnector.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

// Each test runs inside a freshly generated installation and loads its Torvane server-info script,
// which the connector reads to find each world's databases.
class WorldConnectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The account database's connection string, kept so a test can build broken scripts around
        // a working connection.
        connection = Sandbox::ConnectionString("kvx_account");
        ASSERT_TRUE(script.Load("Data\\ServerInfo\\Torvane"));
    }
    // A script of one world whose account database answers the initial query with an error,
    // whose account-log server cannot be reached, and which lacks a statistics entry.
    void LoadBrokenScript(const std::string& accountConnection,
                          const std::string& accountQuery = "SELECT * FROM no_such_table") {
        // One world with two ODBC entries, BadQuery and NoServer, and none for statistics;
        // NoServer points at port 1 on loopback, where the test expects no server to answer.
        const std::string text =
            "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> #ENDDEFINE\n"
            "#DEFINE WORLD <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE PATCH <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE MACHINE <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE ACCOUNT <STRING> <STRING> <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE DSN <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE ODBC <STRING> <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
            "WORLD 1, 1, 1, \"Aurelia\", \"\"\n"
            "ODBC \"BadQuery\", 1, 0, 0, \"" + accountConnection + "\", \"" + accountQuery + "\"\n"
            "ODBC \"NoServer\", 1, 0, 1, \"DRIVER={SQL Server};SERVER=127.0.0.1;PORT=1;UID=x;PWD=y\", \"\"\n";
        // Reset drops the Torvane records first, so only these records are loaded.
        script.Reset();
        ASSERT_TRUE(script.LoadScript("broken", text));
    }
    // Reads the debug log file named by the first ten characters of the current timestamp; the
    // text is empty if that file does not exist.
    std::string DebugLogText() {
        std::ifstream in("DebugMessage/Msg_" + GetTimeStampText(0).substr(0, 10) + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declaration order matters: the installation exists before in enters it, and SetUp's relative
    // script path then resolves there.
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    std::string connection;
    CServerInfo script;
    // The connector works from script, so reloading script changes what it connects to.
    WorldConnector worlds{script};
};

// Each case connects one kind of database for a world position; 0 means success and is followed by
// a query, while positions 2 and -1 lie outside the worlds and give 1.
TEST_F(WorldConnectorTest, ConnectsEveryKindOfTheGeneratedWorlds) {
    struct Case {
        const char* name;
        int (WorldConnector::*connect)(CDBObject&, int) const;
        int position;
        int result;
    };
    const Case cases[] = {
        {"account", &WorldConnector::ConnectAccountDB, 0, 0},       {"account log", &WorldConnector::ConnectAccountLogDB, 1, 0},
        {"statistics", &WorldConnector::ConnectStatisticsDB, 0, 0}, {"character", &WorldConnector::ConnectCharDB, 1, 0},
        {"game log", &WorldConnector::ConnectGameLogDB, 0, 0},      {"past the worlds", &WorldConnector::ConnectAccountDB, 2, 1},
        {"negative", &WorldConnector::ConnectCharDB, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAccountDB db;
        // Calls the case's member function through its pointer on worlds.
        EXPECT_EQ((worlds.*c.connect)(db, c.position), c.result);
        if (c.result == 0) {
            EXPECT_TRUE(db.Execute("%s", "SELECT 1"));
        }
        // Closed each round so the next case starts unconnected.
        db.Close();
    }
}

// Each broken entry has its own code: 2 for no statistics entry, 3 for an unreachable account-log
// server, 4 for a failing initial account query and 1 for a world position past the only world;
// each failure also writes a debug log line.
TEST_F(WorldConnectorTest, AnswersTheFailureCodesAndLogsThem) {
    LoadBrokenScript(connection);
    CAccountDB db;
    EXPECT_EQ(worlds.ConnectStatisticsDB(db, 0), 2);
    EXPECT_EQ(worlds.ConnectAccountLogDB(db, 0), 3);
    EXPECT_EQ(worlds.ConnectAccountDB(db, 0), 4);
    EXPECT_EQ(worlds.ConnectAccountDB(db, 0), 4);  // closed after a failed query: starts from scratch
    EXPECT_EQ(worlds.ConnectCharDB(db, 1), 1);
    std::string log = DebugLogText();
    for (const char* line : {"Can't Get ODBC_INFO of StatisticsDB, Check Scripter.",
                             "AccountLogDB ODBC Connect Fail - NoServer", "Account DB Init Query Error - BadQuery",
                             "CharDB Server Connect Error !!!"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(WorldConnectorTest, LongConnectionStringsAreUsedWhole) {
    // The database is named past the 128th character: the initial query needs it.
    std::string longConnection = connection.substr(0, connection.find(";DATABASE=")) + ";DESCRIPTION=" +
                                 std::string(150, 'x') + ";DATABASE=kvx_account";
    // With the whole string used, the initial query succeeds and ConnectAccountDB answers 0
    // instead of the 4 a failed query gives.
    LoadBrokenScript(longConnection, "SELECT COUNT(*) FROM tCash");
    CAccountDB db;
    EXPECT_EQ(worlds.ConnectAccountDB(db, 0), 0);
}

// A found account answers 1 and sets the number; world position 5 does not exist, so that call
// answers 0 and leaves the output untouched.
TEST_F(WorldConnectorTest, LooksUpAccountNumbersAndIdsOnTemporaryConnections) {
    std::uint32_t userNo = 7;
    EXPECT_EQ(worlds.GetUserNoFromUserID("alice", &userNo, 0), 1);
    EXPECT_EQ(userNo, 1001u);
    userNo = 7;
    worlds.GetUserNoFromUserID("al%ce", &userNo, 0);  // typed as is, never a pattern
    // An account that is not found sets the number to 0.
    EXPECT_EQ(userNo, 0u);
    userNo = 7;
    EXPECT_EQ(worlds.GetUserNoFromUserID("alice", &userNo, 5), 0);
    EXPECT_EQ(userNo, 7u);

    std::string userId = "preset";
    EXPECT_TRUE(worlds.GetUserIDFromUserNo(&userId, 1001, 0));
    EXPECT_EQ(userId, "alice");
    // A number with no account clears the text, while a bad world position leaves it unchanged.
    EXPECT_FALSE(worlds.GetUserIDFromUserNo(&userId, 999999, 0));
    EXPECT_EQ(userId, "");
    userId = "preset";
    EXPECT_FALSE(worlds.GetUserIDFromUserNo(&userId, 1001, 5));
    EXPECT_EQ(userId, "preset");
}

// The same pattern for characters; Halvard is looked up in world position 1.
TEST_F(WorldConnectorTest, LooksUpCharacterNumbersAndIdsOnTemporaryConnections) {
    std::uint32_t charNo = 7;
    EXPECT_EQ(worlds.GetCharNoFromCharID("Aldric", &charNo, 0), 1);
    EXPECT_EQ(charNo, 1001u);
    charNo = 7;
    EXPECT_EQ(worlds.GetCharNoFromCharID("Aldric", &charNo, 5), 0);
    EXPECT_EQ(charNo, 7u);

    std::string charId = "preset";
    EXPECT_TRUE(worlds.GetCharIDFromCharNo(&charId, 2001, 1));
    EXPECT_EQ(charId, "Halvard");
    EXPECT_FALSE(worlds.GetCharIDFromCharNo(&charId, 999999, 0));
    EXPECT_EQ(charId, "");
    charId = "preset";
    EXPECT_FALSE(worlds.GetCharIDFromCharNo(&charId, 1001, 5));
    EXPECT_EQ(charId, "preset");
}

// Finds the first id with loaded data, then checks that its name ends with the id in five digits,
// so 42 would give (00042); an id with no entry gives UNKNOWNED followed by the number.
TEST_F(WorldConnectorTest, ItemNamesComeFromTheItemTable) {
    ASSERT_TRUE(g_ItemDataBox.idb_LoadItemInfo("Data/ItemInfo.tvd"));
    int known = -1;
    // Stops at the first id whose entry has data; known stays -1 if none does.
    for (int id = 0; id <= 0xFFFF && known < 0; ++id)
        if (const auto* entry = g_ItemDataBox[static_cast<std::uint16_t>(id)]; entry && entry->data) known = id;
    ASSERT_GE(known, 0);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "(%05d)", known);
    std::string text = GetItemNameText(known);
    EXPECT_GT(text.size(), std::strlen(suffix));
    EXPECT_EQ(text.substr(text.size() - std::strlen(suffix)), suffix);
    EXPECT_STREQ(GetItemNameText(65000), "UNKNOWNED(65000)");
}

}  // namespace
