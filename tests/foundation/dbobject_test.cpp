// Connecting a database object: its three answers and how the init query is run.
#include "tests/foundation/dbtest.h"

namespace {

struct ConnectCase {
    const char* name;
    bool goodConnection;
    const char* initQuery;
    int expected;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ConnectCase& c, std::ostream* out) { *out << c.name; }

class DbObjectConnect : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(DbObjectConnect, AnswersAndLeavesTheConnection) {
    const ConnectCase& c = GetParam();
    std::string cs = Sandbox::ConnectionString("kvx_statistics");
    if (!c.goodConnection) cs += ";PORT=1;SERVER=127.0.0.1";
    CStatisticsDB db;
    EXPECT_EQ(db.Connect(cs.c_str(), c.initQuery), c.expected);
    EXPECT_EQ(db.IsConnected(), c.expected != CDBObject::kOpenFailed);
    if (c.expected == CDBObject::kConnected && c.initQuery && c.initQuery[0]) {
        std::string text;
        ASSERT_TRUE(db.Execute("SELECT @init") && db.Fetch());
        db.GetString(text);
        EXPECT_EQ(text, "100%d");
    }
    db.Close();
    EXPECT_FALSE(db.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(
    DbObject, DbObjectConnect,
    ::testing::Values(
        ConnectCase{"NoInitQuery", true, nullptr, CDBObject::kConnected},
        ConnectCase{"EmptyInitQuery", true, "", CDBObject::kConnected},
        ConnectCase{"InitQueryWithPercent", true, "SET @init = '100%d'", CDBObject::kConnected},
        ConnectCase{"FailingInitQuery", true, "SET nonsense", CDBObject::kInitQueryFailed},
        ConnectCase{"NoServer", false, "", CDBObject::kOpenFailed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
