// A database server that stops answering under an open connection: the call that finds the
// link lost releases the connection and says so once, and the next connect works again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/db/dbobject.h"
#include "foundation/db/odbccheck.h"
#include "foundation/msglist.h"
#include "tests/support/privatedatabase.h"
#include "tests/support/sandbox.h"

namespace {

// Each row pairs an ODBC state with a message: general states such as HY000 and S1000 count as a
// lost link when the message says so, 'LOST CONNECTION' in capitals counts too, and 08001 (a
// failed connect) and HYT00 (kTimedOut) stay apart from kLinkLost.
TEST(OdbcTrouble, TheStatesAndAnswersOfALostLinkAndATimeOut) {
    struct Case {
        const char* state;
        const char* message;
        OdbcTrouble trouble;
    };
    const Case cases[] = {
        {"08S01", "[ma-3.1.15]Lost connection to server during query", OdbcTrouble::kLinkLost},
        {"08003", "Connection not open", OdbcTrouble::kLinkLost},
        {"08007", "Connection failure during transaction", OdbcTrouble::kLinkLost},
        {"HYT01", "Connection timeout expired", OdbcTrouble::kLinkLost},
        {"HY000", "MySQL server has gone away", OdbcTrouble::kLinkLost},
        {"HY000", "LOST CONNECTION to server at 'handshake'", OdbcTrouble::kLinkLost},
        {"S1000", "[ma-3.1.15]Write error: Broken pipe (32)", OdbcTrouble::kLinkLost},
        {"HY000", "Read error: Connection reset by peer", OdbcTrouble::kLinkLost},
        {"HYT00", "Timeout expired", OdbcTrouble::kTimedOut},
        {"23000", "Duplicate entry 'gone' for key 'PRIMARY'", OdbcTrouble::kNone},
        {"08001", "Can't connect to server", OdbcTrouble::kNone},
        {"42000", "You have an error in your SQL syntax", OdbcTrouble::kNone},
    };
    for (const Case& c : cases) {
        // The trace puts the state and message on any failing expectation, since inside the loop
        // the failure line alone would not tell which row broke.
        SCOPED_TRACE(std::string(c.state) + " " + c.message);
        EXPECT_EQ(OdbcTroubleOf(c.state, c.message), c.trouble);
    }
}

// A server of the test's own: pausing it must not stop the other tests' calls. The MariaDB
// driver takes its read and connect time-outs from the connection string only.
class OdbcLink : public ::testing::Test {
protected:
    // Two seconds each bounds how long every call against the paused server waits before it fails.
    static constexpr const char* kTimeouts = "READ_TIMEOUT=2;WRITE_TIMEOUT=2;CONN_TIMEOUT=2;";

    // Reporting goes into lines before the first connect, and a query proves the link, so each
    // test starts connected with the store in hand.
    void SetUp() override {
        ASSERT_TRUE(Sandbox::UseOdbcConfiguration());
        db.ReportTo(&lines);
        ASSERT_EQ(Connect(), CDBObject::kConnected);
        ASSERT_TRUE(db.Execute("SELECT 1"));
        db.CloseCursor();
    }
    int Connect() {
        return db.Connect(server.ConnectionString("kvx_character1", kTimeouts).c_str(), "");
    }

    // server is declared first, so it is built before db connects and destroyed after db.
    PrivateDatabase server;
    MsgLineStore lines;
    CDBObject db;
};

// Only the first failing Execute is expected to report; the Fetch, CloseCursor and second Execute
// on the released link add no line, so the store holds exactly one.
TEST_F(OdbcLink, APausedServerGivesOneLineWithinTheTimeOutAndTheNextConnectWorks) {
    server.Pause();
    EXPECT_FALSE(db.Execute("SELECT COUNT(*) FROM tCharacter"));
    EXPECT_FALSE(db.IsConnected()) << "the dead link is released";
    EXPECT_FALSE(db.Fetch());
    db.CloseCursor();
    EXPECT_FALSE(db.Execute("SELECT 1"));
    const std::vector<std::string> told = lines.Lines();
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    EXPECT_TRUE(told[0].starts_with("ERROR - The link to the database is lost (08S01 ")) << told[0];
    EXPECT_TRUE(told[0].ends_with("): the next action connects again.")) << told[0];

    EXPECT_NE(Connect(), CDBObject::kConnected) << "the login gives up on a paused server";
    server.Resume();
    ASSERT_EQ(Connect(), CDBObject::kConnected);
    EXPECT_TRUE(db.Execute("SELECT COUNT(*) FROM tCharacter"));
    EXPECT_TRUE(db.Fetch());
    db.CloseCursor();
    // The failed login and the later reconnect add nothing, so the one line from the loss is still
    // the only one.
    EXPECT_EQ(lines.LineCount(), 1u);
}

}  // namespace
