// The account-log and statistics databases' wrappers, each called against its stand-in.
#include <functional>

#include "tests/foundation/dbtest.h"

namespace {

// GetString reads the row's next column in order, like the other getters, so successive calls
// return successive text columns.
std::string ReadText(CODBCStatement& db) {
    std::string text;
    db.GetString(text);
    return text;
}

// A blocked range no other test process uses: 10.<200-254>.<pid>.x.
std::string OwnAddress(int last) {
    // For pid 12345 the address is 10.245.246.last, because 200 + 12345 % 50 = 245 and 12345 / 50
    // % 256 = 246.
    int pid = static_cast<int>(::getpid());
    return "10." + std::to_string(200 + pid % 50) + "." + std::to_string(pid / 50 % 256) + "." +
           std::to_string(last);
}

// One named case of the parameterized test. The check runs against a statement that was opened
// fresh for that case.
struct LogCase {
    const char* name;
    std::function<void(CAccountLogDB&)> check;
};

// Test names show the case's name, not its bytes.
void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

// Each value of kLogCases becomes its own test, named by the name generator passed to
// INSTANTIATE_TEST_SUITE_P.
class AccountLogWrapper : public ::testing::TestWithParam<LogCase> {};

// Each case opens its own connection to "kvx_accountlog", so no cursor is left over from another
// case.
TEST_P(AccountLogWrapper, AnswersAsItsProcedure) {
    CAccountLogDB db;
    DbTest::Open(db, "kvx_accountlog");
    GetParam().check(db);
}

const LogCase kLogCases[] = {
    {"AccountLogGet",
     [](CAccountLogDB& db) {
         // The wrapper takes the condition as raw SQL text, and here it matches exactly one row,
         // as the final Fetch shows.
         ASSERT_TRUE(db.accountLog.p_AccountLog_Get(db, "nUserNo=1002 AND nType=3"));
         std::uint64_t logNo = 0;
         Timestamp date;
         std::uint8_t type = 0, world = 0;
         std::uint32_t userNo = 0;
         std::uint16_t playTime = 9, error = 0;
         ASSERT_TRUE(db.Fetch());
         // The getters chain and read the columns in the procedure's order, so reading them in any
         // other order would pair values with the wrong fields.
         db.GetUBigInt(logNo).GetTimestamp(date).GetUTinyInt(type).GetULong(userNo);
         db.GetUTinyInt(world).GetUShort(playTime).GetUShort(error);
         EXPECT_EQ(ReadText(db), "127.0.0.2");
         EXPECT_EQ(ReadText(db), "bob");
         EXPECT_EQ(ReadText(db), "refused: blocked");
         EXPECT_EQ(error, 17);
         EXPECT_FALSE(db.Fetch());
     }},
    {"AccountLogGetLogAndCount",
     [](CAccountLogDB& db) {
         // Unlike the condition passed to p_AccountLog_Get, this text brings its own WHERE and
         // qualifies dDate with alias a. The count and the log call both take it.
         std::string condition =
             " WHERE (a.dDate>=N'2010-03-05 00:00:00')AND(a.dDate<N'2010-03-06 00:00:00')";
         EXPECT_EQ(db.accountLog.p_AccountLog_GetLogCount(db, condition), 2);
         ASSERT_TRUE(db.accountLog.p_AccountLog_GetLog(db, condition));
         std::int64_t logNo = 0;
         Timestamp date;
         std::uint32_t userNo = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetBigInt(logNo).GetTimestamp(date).GetULong(userNo);
         EXPECT_EQ(userNo, 1001u);
         EXPECT_EQ(ReadText(db), "alice");
     }},
    {"AccountLogCountOfAFailedCall",
     [](CAccountLogDB& db) {
         // A call the server rejects gives -1, so a failure can be told apart from a count of zero
         // rows.
         EXPECT_EQ(db.accountLog.p_AccountLog_GetLogCount(db, "no such column = 1"), -1);
     }},
    {"IPBlockAddCheckListDelete",
     [](CAccountLogDB& db) {
         // The record carries the range's start and end, a description and 5. Its result field is
         // filled by the call.
         IPBlockRecord range{OwnAddress(0), OwnAddress(255), "test range", 5};
         ASSERT_TRUE(db.accountLog.p_IPBlock_Add(db, range));
         EXPECT_EQ(range.result, 0);
         // Adding the same range a second time fails, and the result field reports 2627.
         EXPECT_FALSE(db.accountLog.p_IPBlock_Add(db, range)) << "the range exists";
         EXPECT_EQ(range.result, 2627);
         std::uint8_t blocked = 9;
         std::string inside = OwnAddress(17);
         ASSERT_TRUE(db.accountLog.p_IPBlock_IsBlock(db, inside, 0, blocked));
         EXPECT_EQ(blocked, 1);
         ASSERT_TRUE(db.accountLog.p_IPBlock_IsBlock(db, "192.0.2.1", 0, blocked));
         EXPECT_EQ(blocked, 0);
         ASSERT_TRUE(db.accountLog.p_IPBlock_GetList(db));
         bool listed = false;
         while (db.Fetch()) listed = listed || ReadText(db) == range.startIp;
         EXPECT_TRUE(listed);
         std::int32_t result = 7;
         // Deleting answers true with result 0. Deleting again answers false with result 1,
         // because the range is gone.
         EXPECT_TRUE(db.accountLog.p_IPBlock_Delete(db, range.startIp, result));
         EXPECT_EQ(result, 0);
         EXPECT_FALSE(db.accountLog.p_IPBlock_Delete(db, range.startIp, result));
         EXPECT_EQ(result, 1);
     }},
    {"IPBlockAddRefusesOverlongDescription",
     [](CAccountLogDB& db) {
         // A 31-character description is refused with result -1.
         IPBlockRecord range{OwnAddress(0), OwnAddress(9), std::string(31, 'd'), 5};
         EXPECT_FALSE(db.accountLog.p_IPBlock_Add(db, range));
         EXPECT_EQ(range.result, -1);
     }},
    {"ReportCountGetAndDeal",
     [](CAccountLogDB& db) {
         // The condition, including its WHERE, is passed whole to both the count call and the
         // listing call.
         const std::string where = " WHERE nWorldNo = 1 AND sReporterCharID = 'AliceChar'";
         EXPECT_EQ(db.report.p_Report_Get_Count_KVX(db, where), 1);
         ASSERT_TRUE(db.report.p_Report_Get_KVX(db, where));
         std::int32_t number = 0;
         std::uint32_t reporter = 0, chatLength = 0;
         std::uint8_t world = 0;
         std::array<std::uint8_t, 4096> chat{};
         ASSERT_TRUE(db.Fetch());
         db.GetLong(number);
         EXPECT_EQ(ReadText(db), "abuse");
         db.GetULong(reporter);
         EXPECT_EQ(ReadText(db), "AliceChar");
         EXPECT_EQ(ReadText(db), "Griefer01");
         db.GetUTinyInt(world);
         EXPECT_EQ(ReadText(db), "insults in town chat");
         // The binary chat column fills the buffer and reports its length, 47 bytes, whose first 9
         // bytes are the reported character's name.
         db.GetVarBinary(chat, chatLength);
         EXPECT_EQ(chatLength, 47u);
         EXPECT_EQ(std::string(chat.begin(), chat.begin() + 9), "Griefer01");
         // The cursor is closed before the next call on the same statement, and before the direct
         // SELECT that confirms the dealing.
         db.CloseCursor();
         ReportDealRecord deal{static_cast<std::uint32_t>(number), 1, "warned by GM"};
         EXPECT_TRUE(db.report.p_Report_Deal_KVX(db, deal));
         // Execute formats the SQL printf-style, reading tReport directly to confirm what
         // p_Report_Deal_KVX wrote.
         ASSERT_TRUE(db.Execute("SELECT nResult, sComment FROM tReport WHERE nReportNo=%d", number));
         std::uint8_t result = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetUTinyInt(result);
         EXPECT_EQ(result, 1);
         EXPECT_EQ(ReadText(db), "warned by GM");
         db.CloseCursor();
     }},
    {"ReportCountOfAFailedCall",
     [](CAccountLogDB& db) { EXPECT_EQ(db.report.p_Report_Get_Count_KVX(db, "(("), -1); }},
    {"EventFriendGet",
     [](CAccountLogDB& db) {
         // Character 1001 has exactly two rows: the first is checked column by column, and a third
         // Fetch fails.
         ASSERT_TRUE(db.event.p_Event_Friend_Get(db, 1001));
         std::int32_t account = 0, eventChar = 0, friendChar = 0;
         std::uint8_t world = 0, complete = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetLong(account).GetLong(eventChar).GetLong(friendChar);
         db.GetUTinyInt(world).GetUTinyInt(complete);
         EXPECT_EQ(friendChar, 6001);
         EXPECT_EQ(complete, 1);
         EXPECT_TRUE(db.Fetch());
         EXPECT_FALSE(db.Fetch());
     }},
};

INSTANTIATE_TEST_SUITE_P(AccountLog, AccountLogWrapper, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The span 00:00 to 00:15 holds 4 samples, whose user counts sum to 120 + 80 + 131 + 77 = 408.
TEST(StatisticsWrapper, SameTimeCharQueryReturnsTheSamplesOfTheSpan) {
    CStatisticsDB db;
    DbTest::Open(db, "kvx_statistics");
    ASSERT_TRUE(db.statistics.p_SameTimeChar_Query(
        db, "(dDate>=N'2010-03-05 00:00:00')AND(dDate<N'2010-03-05 00:15:00')"));
    int rows = 0;
    std::int32_t first = 0, users = 0, total = 0;
    Timestamp date;
    std::uint8_t world = 0;
    while (db.Fetch()) {
        db.GetLong(first).GetTimestamp(date).GetUTinyInt(world).GetLong(users);
        total += users;
        ++rows;
    }
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(total, 120 + 80 + 131 + 77);
    // A condition of 256 bytes makes the call fail, so 255 bytes is the longest accepted.
    EXPECT_FALSE(db.statistics.p_SameTimeChar_Query(db, std::string(256, ' ')))
        << "a query text over 255 bytes is refused";
}

}  // namespace
