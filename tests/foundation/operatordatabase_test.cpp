// The operator database as the console finds it in the server-info table: connecting, the
// logon check, and the menu-authority table read and written through it.
#include "foundation/db/operatordatabase.h"

#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "tests/foundation/dbtest.h"
#include "tests/support/serverinfoscript.h"

namespace {

// One connect outcome: entry picks the connection written into the server-info table, connected is
// the expected ConnectOpDB answer (1 connected, 0 not), and line is the single expected message or
// empty for none.
struct ConnectCase {
    const char* name;
    const char* entry;  // "sandbox", "unreachable", "" (none)
    int connected;
    const char* line;
};

// Failure output names the case rather than dumping its bytes.
void PrintTo(const ConnectCase& c, std::ostream* out) { *out << c.name; }

// Any other entry, the empty one included, gives an empty connection, which is how the NoEntry
// case loads a table without an operator database entry.
std::string ConnectionOf(const std::string& entry) {
    if (entry == "sandbox") return ServerInfoScript::SandboxOperatorConnection();
    if (entry == "unreachable") return ServerInfoScript::UnreachableConnection();
    return {};
}

class OperatorDatabaseConnect : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(OperatorDatabaseConnect, AnswersAndSaysWhy) {
    const ConnectCase& c = GetParam();
    MsgLineStore messages;
    CServerInfo info;
    ServerInfoScript::Load(info, ConnectionOf(c.entry));
    OperatorDatabase database(info, messages);
    EXPECT_EQ(database.ConnectOpDB(), c.connected);
    EXPECT_EQ(database.IsConnected(), c.connected == 1);
    std::vector<std::string> expected;
    // An empty line means no message at all is expected.
    if (c.line[0] != '\0') expected.push_back(c.line);
    EXPECT_EQ(messages.Lines(), expected);
    // Disconnecting must leave the object unconnected whichever way the connect went, failed ones
    // included.
    database.DisconnectOpDB();
    EXPECT_FALSE(database.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Operator, OperatorDatabaseConnect,
    ::testing::Values(ConnectCase{"Connected", "sandbox", 1, ""},
                      ConnectCase{"NoEntry", "", 0, "OP DB Connect Fail - Scripter Data Error"},
                      ConnectCase{"Unreachable", "unreachable", 0,
                                  "OP DB Connect Fail - error ODBC connection"}),
    [](const auto& info) { return std::string(info.param.name); });

// number is the Logon answer: the operator number when accepted, 0 when refused, -1 when the
// database cannot be reached; level is the level expected afterwards.
struct LogonCase {
    const char* name;
    const char* entry;
    const char* id;
    const char* password;
    std::int32_t number;
    std::uint8_t level;
    const char* line;
};

void PrintTo(const LogonCase& c, std::ostream* out) { *out << c.name; }

class OperatorDatabaseLogon : public ::testing::TestWithParam<LogonCase> {};

TEST_P(OperatorDatabaseLogon, AnswersTheNumberZeroOrMinusOne) {
    const LogonCase& c = GetParam();
    MsgLineStore messages;
    CServerInfo info;
    ServerInfoScript::Load(info, ConnectionOf(c.entry));
    OperatorDatabase database(info, messages);
    // Starting at 255 shows whether Logon wrote the level: only the accepted case expects a
    // change, to 2.
    std::uint8_t level = 255;
    EXPECT_EQ(database.Logon(c.id, c.password, level), c.number);
    EXPECT_EQ(level, c.level);
    // After an accepted logon the operator database is expected to be closed again.
    if (c.number > 0) {
        EXPECT_FALSE(database.IsConnected());
    }
    std::vector<std::string> expected;
    if (c.line[0] != '\0') expected.push_back(c.line);
    EXPECT_EQ(messages.Lines(), expected);
}

// The overlong id has 25 characters and is refused with the same wrong ID or password line as a
// bad password, not with a connection error.
INSTANTIATE_TEST_SUITE_P(
    Operator, OperatorDatabaseLogon,
    ::testing::Values(LogonCase{"Accepted", "sandbox", "chief", "chief222", 3, 2, ""},
                      LogonCase{"Refused", "sandbox", "chief", "chief", 0, 255,
                                "Invalid ID or Incorrect Password !!! Check ID & PW !!!"},
                      LogonCase{"OverlongIdRefused", "sandbox", "chief-with-an-id-of-25-ch",
                                "chief222", 0, 255,
                                "Invalid ID or Incorrect Password !!! Check ID & PW !!!"},
                      LogonCase{"Unreachable", "unreachable", "chief", "chief222", -1, 255,
                                "OP DB Connect Fail - error ODBC connection"}),
    [](const auto& info) { return std::string(info.param.name); });

// A database of the test's own with a menu-authority table and its two procedures, so that the
// table's odd rows and failing saves touch nobody else's rows.
class MenuAuthorityDatabase : public ::testing::Test {
protected:
    // name is initialised before this body runs, so the new database and everything in it use the
    // unique name.
    MenuAuthorityDatabase() {
        DbTest::Open(db, "kvx_operator");
        EXPECT_TRUE(db.Execute("CREATE DATABASE %s", name.c_str()));
        EXPECT_TRUE(db.Execute("USE %s", name.c_str()));
        EXPECT_TRUE(
            db.Execute("CREATE TABLE tKVXMenu (nMenuNo INT PRIMARY KEY, "
                       "sMenuName VARCHAR(19) NOT NULL, nLevel TINYINT NOT NULL)"));
        // Menus 0 to 2 and 4 to 7 fill table rows; 3 is left out to test a row kept from before,
        // and 8 and -1 fall outside rows 0 to 7 to test skipping.
        EXPECT_TRUE(db.Execute(
            "INSERT INTO tKVXMenu VALUES (0, 'Zero', 2), (1, 'One', 1), (2, 'Two', 3), "
            "(4, 'Four', 4), (5, 'Five', 1), (6, 'Six', 2), (7, 'Seven', 0), (8, 'Eight', 1), "
            "(-1, 'Minus', 1)"));
        // The & 255 makes each level come back as a number from 0 to 255.
        EXPECT_TRUE(
            db.Execute("CREATE PROCEDURE p_KVXMenu_GetAuthAll() SELECT nMenuNo, "
                       "sMenuName, nLevel & 255 FROM tKVXMenu ORDER BY nMenuNo"));
        // nResult is 1 only when the update changed a row, so a name with no menu makes the save
        // of that row fail.
        EXPECT_TRUE(db.Execute(
            "CREATE PROCEDURE p_KVXMenu_SetAuth(IN sName VARCHAR(19), IN nNewLevel TINYINT, "
            "OUT nResult INT) BEGIN UPDATE tKVXMenu SET nLevel = nNewLevel WHERE sMenuName = "
            "sName; SET nResult = ROW_COUNT() > 0; END"));
    }
    ~MenuAuthorityDatabase() override { db.Execute("DROP DATABASE %s", name.c_str()); }

    // With eight rows this gives eight numbers, each followed by a space, such as "2 1 3 9 4 1 2 0
    // ".
    std::string Levels() const {
        std::string levels;
        for (int row = 0; row < MenuAuthorityTable::kRows; ++row)
            levels += std::to_string(table[row].requiredLevel) + " ";
        return levels;
    }

    std::string name = DbTest::UniqueName("kvx_menu_");
    COPDB db;
    MenuAuthorityTable table;
};

// Row 3 has no menu in the database, so Load leaves its preset level 9 and the fourth number stays
// 9 while the rest come from the table.
TEST_F(MenuAuthorityDatabase, LoadKeepsOnlyRowsOfTheTable) {
    table[3].name = "Three";
    table[3].requiredLevel = 9;
    ASSERT_TRUE(table.Load(db));
    EXPECT_EQ(Levels(), "2 1 3 9 4 1 2 0 ");
    EXPECT_EQ(table[7].name, "Seven");
    EXPECT_EQ(table[7].menuNo, 7);
    EXPECT_TRUE(DbTest::DebugLogHas("menu 8 'Eight' has no row in the table (0 to 7), skipped"));
    EXPECT_TRUE(DbTest::DebugLogHas("menu -1 'Minus' has no row"));
}

// Save goes through the rows in order and answers the row where the procedure first refused:
// "Three" matches no menu, so it answers 3, rows 0 to 2 keep 255 and rows 4 to 7 are never
// written.
TEST_F(MenuAuthorityDatabase, SaveStopsAtTheFirstFailingRowAndReloads) {
    ASSERT_TRUE(table.Load(db));
    table[3].name = "Three";  // no such menu in the database
    table.SetAllRequiredLevels(255);
    EXPECT_EQ(table.Save(db), 3);
    MenuAuthorityTable reloaded;
    ASSERT_TRUE(reloaded.Load(db));
    for (int row : {0, 1, 2}) EXPECT_EQ(reloaded[row].requiredLevel, 255) << row;
    for (int row : {4, 5, 6, 7}) EXPECT_NE(reloaded[row].requiredLevel, 255) << row;
    EXPECT_TRUE(reloaded.Allows(MenuAuthorityTable::kAccountBase, 3));
    EXPECT_FALSE(reloaded.Allows(MenuAuthorityTable::kAccountBase, 4));
}

// With the read procedure gone, Load answers false and the eight levels keep the 1 set before, so
// nothing is cleared ahead of a failed read.
TEST_F(MenuAuthorityDatabase, AFailingReadLeavesTheTable) {
    table.SetAllRequiredLevels(1);
    ASSERT_TRUE(db.Execute("DROP PROCEDURE p_KVXMenu_GetAuthAll"));
    EXPECT_FALSE(table.Load(db));
    EXPECT_EQ(Levels(), "1 1 1 1 1 1 1 1 ");
}

}  // namespace
