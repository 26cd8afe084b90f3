// The earlier edition's report and account-log wrappers against their stand-ins: the table of
// every wrapper, the room of a report's chat log going in and coming out, and the account-log
// rows kept in the day's fallback file.
#include "earlier/db/sqlpaccountlog.h"

#include <cstring>

#include "earlier/db/sqlpreport.h"
#include "tests/earlier/fallbackfolder.h"
#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::ReportAddRecord;

// These are shared by every row; their wrapper methods are called on const objects.
const Earlier::CSQLPReport kReport;
const Earlier::CSQLPAccountLog kAccountLog;

// Reports of the tests are reports of world 9, which no other test counts.
constexpr int kWorld = 9;

// An account number of the test's own (the log keeps it as a signed number) with one report
// of its own, whose chat log is "hi".
Ids NewAccount(CODBCStatement& db) {
    Ids ids;
    // The mask keeps the low 31 bits so the number fits the signed column; 0x80000005 becomes 5.
    ids.userNo = UniqueNumber() & 0x7FFFFFFFu;
    ids.id = DbTest::UniqueName("rp");
    EXPECT_TRUE(
        db.Execute("INSERT INTO tReport (sReportType, nReporterNo, sReporterID, sHarmerID, "
                   "nWorldNo, sReason, bChatLog, dDate) VALUES ('abuse', %u, '%s', 'Harmer', %d, "
                   "'insults', 'hi', NOW())",
                   ids.userNo, ids.id.c_str(), kWorld));
    // LAST_INSERT_ID is read on the same session as the insert, so it is this report's number.
    ids.key = std::stoull(SessionText(db, "LAST_INSERT_ID()"));
    return ids;
}

// Pairs the database name with NewAccount for the parameterised rows below.
const Family kAccounts{"kvx_accountlog", NewAccount};

// An aggregate over the account's reports.
std::string Reports(CODBCStatement& db, const Ids& ids, const char* aggregate) {
    // Wrapped as a scalar subquery, so SessionText reads a single value over all of this account's
    // reports.
    return SessionText(db, ("(SELECT " + std::string(aggregate) +
                            " FROM tReport WHERE nReporterNo = " + std::to_string(ids.userNo) + ")")
                               .c_str());
}

// The list is ordered by report number, so the seeded "hi" always comes first.
const char* const kChatLogs = "GROUP_CONCAT(bChatLog ORDER BY nReportNo)";

std::string AccountLogRows(CODBCStatement& db, const Ids& ids) {
    // CONCAT_WS joins each row's fields with commas, and GROUP_CONCAT joins the rows with commas
    // too. For example, the logout row reads "2,1,45,3,,,logout 777 5000000000".
    return SessionText(db, ("(SELECT GROUP_CONCAT(CONCAT_WS(',', nType, nWorld, nPlayTime, "
                            "nErrorCode, sIP, sUserID, sText)) FROM tAccountLog WHERE nUserNo = " +
                            std::to_string(ids.userNo) + ")")
                               .c_str());
}

// A report whose text E is the text, zero-ended in its room; the length given is the room's.
ReportAddRecord ReportToAdd(const Ids& ids, const std::string& textE) {
    ReportAddRecord record;
    record.number = ids.userNo;
    record.textA = "abuse";
    record.textB = ids.id;
    record.value = kWorld;
    record.textC = "Harmer";
    record.textD = "insults in town";
    // At most the room's size is copied, so a text as long as the room fills it and leaves no zero
    // after it.
    std::memcpy(record.textE.data(), textE.data(), std::min(textE.size(), record.textE.size()));
    // The length claims the whole room, so the wrapper must itself stop at the first zero.
    record.textELength = ReportAddRecord::kTextERoom;
    return record;
}

std::string TellReportRead(std::int32_t answer, const Earlier::ReportReadRecord& r) {
    // Only the first column3Length bytes of column 3 are shown; anything after them is ignored.
    return Tell(answer, " ", r.column1, ",", r.column2, ",",
                std::string(r.column3.begin(), r.column3.begin() + r.column3Length));
}

Earlier::ReportReadRecord PreparedReportRead(const Ids& ids) {
    Earlier::ReportReadRecord record;
    record.number = static_cast<std::uint32_t>(ids.key);
    record.value = kWorld;
    // The 77s show whether a failed call left the caller's fields alone, as in "-1 77,77,".
    record.column1 = 77;
    record.column2 = 77;
    return record;
}

const Row kRows[] = {
    {"p_Report_Add",
     [](CODBCStatement& db, const Ids& ids) {
         // "hello there" is 11 bytes before its zero, though the given length is the whole room.
         ReportAddRecord record = ReportToAdd(ids, "hello there");
         const bool ok = kReport.p_Report_Add(db, record);
         return Tell(ok, " chats=", Reports(db, ids, kChatLogs));
     },
     "p_Report_Add,{u},abuse,{id},9,Harmer,insults in town,11:hell..here",
     "true chats=hi,hello there", "true chats=hi", "false chats="},
    {"p_Report_Del",
     [](CODBCStatement& db, const Ids& ids) {
         // The answer starts at 77; on success the expected text shows it set to 1.
         Earlier::ReportDelRecord record{static_cast<std::uint32_t>(ids.key), 77};
         const bool ok = kReport.p_Report_Del(db, record);
         return Tell(ok, " answer=", record.answer, " reports=", Reports(db, ids, "COUNT(*)"));
     },
     "p_Report_Del,{k}", "true answer=1 reports=0", "true answer=77 reports=1",
     "false answer=77 reports="},
    {"p_Report_Get",
     [](CODBCStatement& db, const Ids& ids) {
         Earlier::ReportReadRecord record = PreparedReportRead(ids);
         return TellReportRead(kReport.p_Report_Get(db, record), record);
     },
     "p_Report_Get,{k},9", "1 {u},0,hi", "-1 77,77,", "0 77,77,"},
    {"p_AccountLog_GetCount",
     [](CODBCStatement& db, const Ids& ids) {
         // Two rows of different types are added for the account, so the count expected is 2.
         for (int type : {1, 2})
             db.Execute(
                 "INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, sIP) "
                 "VALUES (NOW(), %d, %u, 'x', 1, '')",
                 type, ids.userNo);
         return Tell(
             kAccountLog.p_AccountLog_GetCount(db, "nUserNo = " + std::to_string(ids.userNo)));
     },
     "p_AccountLog_GetCount,nUserNo = {u}", "2", "-1", "-1"},
    {"p_AccountLog_Add",
     [](CODBCStatement& db, const Ids& ids) {
         // logNo starts at 77; success requires the returned number to be nonzero and equal to
         // what the wrapper wrote back into the record.
         Earlier::AccountLogRecord record{77, 1,           ids.userNo, 2,      300,
                                          4,  "127.0.0.1", ids.id,     "login"};
         const std::uint64_t logNo = kAccountLog.p_AccountLog_Add(db, record);
         return Tell(logNo != 0 && logNo == record.logNo, " rows=", AccountLogRows(db, ids),
                     " file=", FallbackFolder::Text("AccountLog_2010-03-05.txt"));
     },
     "p_AccountLog_Add,1,{u},2,300,4,127.0.0.1,{id},login",
     "true rows=1,2,300,4,127.0.0.1,{id},login file=", "false rows= file=",
     "false rows= file=2010-03-05 14:37:09> 2010-03-05 14:37:09 - 1, {u}, 2, 300, 4, 127.0.0.1, "
     "{id}, login, 0 \n"},
    {"usp_Log_setLogout",
     [](CODBCStatement& db, const Ids& ids) {
         // 5000000000 is beyond 32 bits, and the logged text must show it whole.
         Earlier::LogoutRecord record{2, ids.userNo, 777, 1, 45, 5000000000u, 3, 77};
         const bool ok = kAccountLog.usp_Log_setLogout(db, record);
         return Tell(ok, " result=", record.result, " rows=", AccountLogRows(db, ids));
     },
     "usp_Log_setLogout,2,{u},777,1,45,5000000000,3",
     "true result=1 rows=2,1,45,3,,,logout 777 5000000000",
     "false result=0 rows=", "false result=0 rows="},
};

class ReportAccountLogWrapper : public ::testing::TestWithParam<Row> {
protected:
    // Each parameterised test gets its own FallbackFolder for the duration of that test.
    FallbackFolder folder;
};

TEST_P(ReportAccountLogWrapper, AnswersAsItsRowSays) { Check(kAccounts, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, ReportAccountLogWrapper, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

class EarlierReport : public ::testing::Test {
protected:
    EarlierReport() {
        DbTest::Open(db, "kvx_accountlog");
        // Every test here starts with one seeded report, "hi", under ids.key.
        ids = NewAccount(db);
    }

    CDBObject db;
    Ids ids;
};

TEST_F(EarlierReport, TextETravelsUpToItsZeroAndNeverPastItsLength) {
    // The room's size is 4100, as the log messages below show. A text of 4100 'x' has no zero in
    // the room, so all 4100 bytes are stored after the seeded 2.
    const std::string full(ReportAddRecord::kTextERoom, 'x');
    ReportAddRecord record = ReportToAdd(ids, full);
    ASSERT_TRUE(kReport.p_Report_Add(db, record));
    EXPECT_EQ(Reports(db, ids, "GROUP_CONCAT(LENGTH(bChatLog) ORDER BY nReportNo)"), "2,4100")
        << "a room without a zero";

    record = ReportToAdd(ids, "hello there");
    // A length of 5 cuts "hello there" to "hello" even though its zero comes later.
    record.textELength = 5;
    ASSERT_TRUE(kReport.p_Report_Add(db, record));
    EXPECT_EQ(Reports(db, ids, kChatLogs), "hi," + full + ",hello");
}

TEST_F(EarlierReport, TextELengthBeyondItsRoomIsRefusedBeforeTheCall) {
    ReportAddRecord record = ReportToAdd(ids, "hello there");
    record.textELength = ReportAddRecord::kTextERoom + 1;
    // @kvx_in is cleared first, so a value in it afterwards would mean the procedure had been
    // called.
    ASSERT_TRUE(db.Execute("SET @kvx_in = NULL"));
    EXPECT_FALSE(kReport.p_Report_Add(db, record));
    EXPECT_TRUE(DbTest::DebugLogHas("p_Report_Add: text E claims 4101 bytes, its room holds 4100"));
    EXPECT_EQ(SessionText(db, "@kvx_in"), "") << "the call did not run";
    // Only the seeded report remains, so nothing was added.
    EXPECT_EQ(Reports(db, ids, "COUNT(*)"), "1");
}

TEST_F(EarlierReport, ChatLogFillsItsRoomAndALongerOneIsRefusedAndNamed) {
    // The loop tries 4100 bytes, which fill the room exactly, and then 4101, which is one too
    // many.
    for (std::size_t length : {ReportAddRecord::kTextERoom, ReportAddRecord::kTextERoom + 1}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(
            db.Execute("UPDATE tReport SET bChatLog = REPEAT('c', %zu) WHERE nReportNo = %llu",
                       length, static_cast<unsigned long long>(ids.key)));
        Earlier::ReportReadRecord record = PreparedReportRead(ids);
        const std::int32_t answer = kReport.p_Report_Get(db, record);
        if (length == ReportAddRecord::kTextERoom) {
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(record.column3Length, length);
            EXPECT_EQ(record.column3.back(), 'c');
        } else {
            EXPECT_EQ(answer, 0);
            EXPECT_TRUE(DbTest::DebugLogHas(
                "p_Report_Get: column 3 claims 4101 bytes, its room holds 4100"));
            // A refused column is left empty, with length 0 and a zero first byte, rather than cut
            // short.
            EXPECT_EQ(record.column3Length, 0u);
            EXPECT_EQ(record.column3.front(), 0) << "nothing of the long value is kept";
        }
    }
}

TEST(EarlierAccountLogFile, FailedRowsOfOneDayAppendWholeLinesToOneFile) {
    FallbackFolder folder;
    // This object is never opened, so each add fails, returns 0 and writes its row to the fallback
    // file instead.
    CDBObject closed;
    Earlier::AccountLogRecord first{0, 1, 4000000000u, 2, 65535, 4, "10.0.0.1", "Nora", "login"};
    Earlier::AccountLogRecord second{0, 2, 17, 1, 0, 0, "10.0.0.2", "Bob", "logout"};
    EXPECT_EQ(kAccountLog.p_AccountLog_Add(closed, first), 0u);
    EXPECT_EQ(kAccountLog.p_AccountLog_Add(closed, second), 0u);
    // Two failures on the same day append two whole lines to the same file, in call order.
    // 4000000000 is printed as unsigned.
    EXPECT_EQ(FallbackFolder::Text("AccountLog_2010-03-05.txt"),
              "2010-03-05 14:37:09> 2010-03-05 14:37:09 - 1, 4000000000, 2, 65535, 4, 10.0.0.1, "
              "Nora, login, 0 \n"
              "2010-03-05 14:37:09> 2010-03-05 14:37:09 - 2, 17, 1, 0, 0, 10.0.0.2, Bob, logout, "
              "0 \n");
}

TEST(EarlierAccountLogFile, ATextTooLongForItsRoomKeepsTheRowWholeInTheFile) {
    FallbackFolder folder;
    CDBObject db;
    DbTest::Open(db, "kvx_accountlog");
    // The 20-character user ID makes the add fail with 0, but the file line carries all 20
    // characters.
    const std::string id(20, 'n');
    Earlier::AccountLogRecord record{0, 1, 5, 2, 3, 4, "10.0.0.1", id, "login"};
    EXPECT_EQ(kAccountLog.p_AccountLog_Add(db, record), 0u);
    EXPECT_EQ(FallbackFolder::Text("AccountLog_2010-03-05.txt"),
              "2010-03-05 14:37:09> 2010-03-05 14:37:09 - 1, 5, 2, 3, 4, 10.0.0.1, " + id +
                  ", login, 0 \n");
}

}  // namespace
