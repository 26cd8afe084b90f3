// Connecting a database object: its three answers and how the init query is run; the
// statistics database's concurrent-user samples of a span.
#include "tests/foundation/dbtest.h"

namespace {

// One connect scenario: whether the connection string can reach the server, the init query handed
// to Connect (null, empty or SQL), and the answer Connect must give.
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
    // Appending port 1 makes the open fail, which gives the kOpenFailed case.
    if (!c.goodConnection) cs += ";PORT=1;SERVER=127.0.0.1";
    CStatisticsDB db;
    EXPECT_EQ(db.Connect(cs.c_str(), c.initQuery), c.expected);
    // Only a failed open leaves the object disconnected; a failing init query still leaves the
    // connection up.
    EXPECT_EQ(db.IsConnected(), c.expected != CDBObject::kOpenFailed);
    // The session variable set by the init query shows the text reached the server unchanged, with
    // its '%d' not taken as a format conversion.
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

// The sandbox's samples of 2010-06-25 from 09:46:20 up to 10:16:20: eight, of worlds 1 and 2,
// with one just before and one just at the end left out.
constexpr Timestamp kFrom{2010, 6, 25, 9, 46, 20, 0}, kTo{2010, 6, 25, 10, 16, 20, 0};

// The span includes its start and excludes its end. The first sample is at kFrom itself and the
// last at 10:16:19, one second before kTo. The third argument caps the rows: 100 still gives 8,
// and 3 gives 3.
TEST(StatisticsDB, CountsAndReadsTheSamplesOfASpan) {
    CStatisticsDB db;
    DbTest::Open(db, "kvx_statistics");
    const std::optional<ConcurrentUserCount> count = db.CountConcurrentUsers(kFrom, kTo);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->samples, 8);
    EXPECT_EQ(count->highestWorld, 2);

    const auto samples = db.GetConcurrentUsers(kFrom, kTo, 100);
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), 8u) << "only the rows that came, however many were asked for";
    EXPECT_EQ(samples->front().sampled, kFrom);
    EXPECT_EQ(samples->front().world, 1);
    EXPECT_EQ(samples->front().users, 100);
    EXPECT_EQ(samples->back().sampled, (Timestamp{2010, 6, 25, 10, 16, 19, 0}));
    EXPECT_EQ(samples->back().world, 2);
    EXPECT_EQ(samples->back().users, 70);
    EXPECT_EQ(db.GetConcurrentUsers(kFrom, kTo, 3)->size(), 3u);
}

// A span without samples is still a successful count: zero samples, highest world 0 and an empty
// list. Only a failed query, here after Close, gives an empty optional.
TEST(StatisticsDB, AnEmptySpanCountsNothingAndAFailedQueryGivesNothing) {
    CStatisticsDB db;
    DbTest::Open(db, "kvx_statistics");
    const Timestamp day{2010, 6, 27, 0, 0, 0, 0}, next{2010, 6, 28, 0, 0, 0, 0};
    const std::optional<ConcurrentUserCount> count = db.CountConcurrentUsers(day, next);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->samples, 0);
    EXPECT_EQ(count->highestWorld, 0);
    EXPECT_TRUE(db.GetConcurrentUsers(day, next, 10)->empty());

    db.Close();
    EXPECT_FALSE(db.CountConcurrentUsers(kFrom, kTo));
    EXPECT_FALSE(db.GetConcurrentUsers(kFrom, kTo, 10));
}

}  // namespace
