// The operator action log: the writers against their stand-ins, and the writer that falls back
// to the day's file whenever the database did not store a record.
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/db/operatordatabase.h"
#include "foundation/debuglog.h"
#include "foundation/msglist.h"
#include "foundation/loggedoperator.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "tests/foundation/dbtest.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scratchdir.h"
#include "tests/support/serverinfoscript.h"

namespace {

// A record whose text no other test process writes.
OpLogRecord UniqueRecord() {
    OpLogRecord record;
    record.operatorNo = 70001;  // beyond 16 bits: the whole number is stored
    record.operatorIP = "192.0.2.7";
    // OpLogType(211, 10) is stored as 211 × 256 + 10 = 54026, the type seen in the rows below.
    record.typeCode = OpLogType(211, 10);
    record.targetNumber = 1001;
    record.targetText = "Aurelia";
    record.value = 7;
    // The unique text is the key that StoredRow and the count queries select on.
    record.text = DbTest::UniqueName("action ");
    return record;
}

// The stored row of the record's text: "number|ip|type|target number|target text|value",
// NULL columns empty; "none" when no row has the text.
std::string StoredRow(COPDB& db, const std::string& text) {
    // IFNULL turns a NULL column into an empty string, so a field a kind did not store shows as
    // nothing between two bars.
    if (!db.Execute("SELECT nOPNo, sOPIP, nType, IFNULL(nTargetNo, ''), IFNULL(sTarget, ''), "
                    "IFNULL(nValue, '') FROM tOPLog WHERE sText = '%s'",
                    text.c_str()) ||
        !db.Fetch()) {
        return "none";
    }
    std::string row, column;
    // The six columns are read in select order; every column but the first gets a bar before it.
    for (int i = 0; i < 6; ++i) {
        db.GetString(column);
        row += (i ? "|" : "") + column;
    }
    db.CloseCursor();
    return row;
}

struct KindCase {
    const char* name;
    OpLogKind kind;
    const char* row;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class OpLogKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(OpLogKinds, StoreTheFieldsOfTheirProcedure) {
    COPDB db;
    DbTest::Open(db, "kvx_operator");
    OpLogRecord record = UniqueRecord();
    EXPECT_EQ(db.AddOpLog(record, GetParam().kind), 1u);
    EXPECT_EQ(StoredRow(db, record.text), GetParam().row);
}

// kAll stores all six fields; kToIP leaves out the target number and the value; both ToUserNo
// kinds leave out the value.
INSTANTIATE_TEST_SUITE_P(
    OpLog, OpLogKinds,
    ::testing::Values(
        KindCase{"All", OpLogKind::kAll, "70001|192.0.2.7|54026|1001|Aurelia|7"},
        KindCase{"ToIP", OpLogKind::kToIP, "70001|192.0.2.7|54026||Aurelia|"},
        KindCase{"ToUserNo", OpLogKind::kToUserNo, "70001|192.0.2.7|54026|1001|Aurelia|"},
        // The same seven-marker call as ToUserNo: the target number is stored too.
        KindCase{"ToUserNo6", OpLogKind::kToUserNo6, "70001|192.0.2.7|54026|1001|Aurelia|"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two ways to store nothing: type code 0 makes the procedure answer 0, and a 51-character target
// text stops the call from running; each answers 0.
TEST(OpLogWrappers, AnswerZeroWhenNothingWasStored) {
    COPDB db;
    DbTest::Open(db, "kvx_operator");
    OpLogRecord noAction = UniqueRecord();
    noAction.typeCode = 0;
    EXPECT_EQ(db.AddOpLog(noAction, OpLogKind::kAll), 0u) << "the procedure answers 0";
    OpLogRecord overlong = UniqueRecord();
    overlong.targetText = std::string(51, 'w');
    EXPECT_EQ(db.AddOpLog(overlong, OpLogKind::kToIP), 0u) << "the call cannot run";
    EXPECT_EQ(StoredRow(db, overlong.text), "none");
}

TEST(OpLogWrappers, ReadTheRowsBack) {
    COPDB db;
    DbTest::Open(db, "kvx_operator");
    OpLogRecord record = UniqueRecord();
    ASSERT_EQ(db.AddOpLog(record, OpLogKind::kAll), 1u);
    std::string condition = " WHERE sText = '" + record.text + "'";
    // The condition is appended to the count query; one row has the unique text, and a condition
    // that is not valid SQL answers -1.
    EXPECT_EQ(db.op.p_OPLog_GetCount(db, condition), 1);
    ASSERT_TRUE(db.op.p_OPLog_Get(db, condition));
    ASSERT_TRUE(db.Fetch());
    std::int32_t number = 0, opNo = 0;
    Timestamp date;
    // Each getter returns the database, so the chain reads the row number, date and operator
    // number in column order.
    db.GetLong(number).GetTimestamp(date).GetLong(opNo);
    EXPECT_GT(number, 0);
    EXPECT_EQ(opNo, 70001);
    EXPECT_FALSE(db.Fetch());
    db.CloseCursor();
    EXPECT_EQ(db.op.p_OPLog_GetCount(db, " WHERE no such column = 1"), -1);
}

// The fallback file's line for each kind, at a fixed local time.
std::time_t FixedTime() {
    // tm_year counts from 1900 and tm_mon from 0, so this is 2010-03-05 14:37:09 local time;
    // tm_isdst -1 lets mktime settle daylight saving so the hour stays 14.
    std::tm local{};
    local.tm_year = 110;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 37;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OpLogFile : public ::testing::Test {
protected:
    // The fixed clock sets the file's date and each line's time; the destructor puts the real
    // clock back for later tests.
    OpLogFile() { LogClock::Set(FixedTime); }
    ~OpLogFile() override { LogClock::Set(nullptr); }
    ScratchDir dir;
};

TEST_F(OpLogFile, KeepsEachKindsLayoutInTheDaysFile) {
    OpLogRecord r;
    r.operatorNo = 3;
    r.operatorIP = "192.0.2.7";
    r.typeCode = 30730;
    r.targetNumber = 1001;
    r.targetText = "Aurelia";
    r.value = 12;
    r.text = "Character Level, Before 1, After 2";
    // kAll writes target text and value unquoted; kToIP drops the target number and value;
    // kToUserNo quotes the target text; kToUserNo6 quotes it and drops the number. Every line ends
    // with a comma, a space and a newline.
    const std::pair<OpLogKind, const char*> cases[] = {
        {OpLogKind::kAll,
         "3, '192.0.2.7', 30730, 1001, Aurelia, 12, 'Character Level, Before 1, After 2', \n"},
        {OpLogKind::kToIP,
         "3, '192.0.2.7', 30730, Aurelia, 'Character Level, Before 1, After 2', \n"},
        {OpLogKind::kToUserNo,
         "3, '192.0.2.7', 30730, 1001, 'Aurelia', 'Character Level, Before 1, After 2', \n"},
        {OpLogKind::kToUserNo6,
         "3, '192.0.2.7', 30730, 'Aurelia', 'Character Level, Before 1, After 2', \n"},
    };
    std::string expected;
    for (const auto& [kind, line] : cases) {
        EXPECT_EQ(OpLogFileLine(r, kind), line);
        EXPECT_TRUE(WriteOpLogFile(OpLogFileLine(r, kind)));
        // Each write appends the line after the time prefix, so four writes give four lines in
        // order in one day's file.
        expected += std::string("2010-03-05 14:37:09> ") + line;
    }
    EXPECT_EQ(FileText("OPLog_2010-03-05.txt"), expected);
}

TEST_F(OpLogFile, AnUnwritableFileAnswersFalse) {
    // A directory at the file's path cannot be opened for writing, so the write answers false.
    std::filesystem::create_directory("OPLog_2010-03-05.txt");
    EXPECT_FALSE(WriteOpLogFile("1, '', 25600, , 'Login', \n"));
}

TEST_F(OpLogFile, AFullDiskTakesALineWholeOrNotAtAll) {
    ASSERT_TRUE(WriteOpLogFile("1, '', 25600, , 'Login', \n"));
    {
        // The limit allows 30 more bytes, fewer than the next line with its 80 x's, so the write
        // fails and the expected text shows none of it left; the limit ends with the block, so the
        // third write succeeds.
        FileSizeLimit full(std::filesystem::file_size("OPLog_2010-03-05.txt") + 30);
        EXPECT_FALSE(WriteOpLogFile("1, '', 30730, , '" + std::string(80, 'x') + "', \n"));
    }
    ASSERT_TRUE(WriteOpLogFile("1, '', 25601, , 'Log Out', \n"));
    EXPECT_EQ(FileText("OPLog_2010-03-05.txt"),
              "2010-03-05 14:37:09> 1, '', 25600, , 'Login', \n"
              "2010-03-05 14:37:09> 1, '', 25601, , 'Log Out', \n");
}

// The writer on an operator database found through a server-info table.
class OpLogWriterTest : public ::testing::Test {
protected:
    OpLogWriterTest() {
        LogClock::Set(FixedTime);
        // Message 11 gives the text the writer reports after a failed connect, as the unreachable
        // case shows.
        msg.Parse("11 = \"FAIL - Database connection failed.\"", "test");
    }
    ~OpLogWriterTest() override { LogClock::Set(nullptr); }

    std::string FallbackFile() const { return FileText("OPLog_2010-03-05.txt"); }

    // Members are initialised in declaration order, so serverInfo and messages exist before
    // database, and database, msg, messages and loggedOn all exist before writer.
    std::string connection = ServerInfoScript::SandboxOperatorConnection();
    ScratchDir dir;
    MsgLineStore messages;
    CTextTable msg;
    CServerInfo serverInfo;
    OperatorDatabase database{serverInfo, messages};
    LoggedOperator loggedOn;
    OpLogWriter writer{database, msg, messages, loggedOn};
};

TEST_F(OpLogWriterTest, StoresTheRecordAndClosesTheDatabase) {
    ServerInfoScript::Load(serverInfo, connection);
    OpLogRecord record = UniqueRecord();
    for (OpLogKind kind : {OpLogKind::kAll, OpLogKind::kToIP}) {
        // The database is connected before each write; the writer is expected to close it and
        // leave ConnectionState at 0.
        ASSERT_EQ(database.ConnectOpDB(), 1);
        writer.Write(record, kind);
        EXPECT_FALSE(database.IsConnected()) << "closed after every record";
        EXPECT_EQ(writer.ConnectionState(), 0);
    }
    EXPECT_TRUE(messages.Lines().empty());
    // A record the database took leaves the fallback file empty.
    EXPECT_EQ(FallbackFile(), "");
    COPDB db;
    DbTest::Open(db, "kvx_operator");
    // The same text was stored twice, once per kind.
    EXPECT_EQ(db.op.p_OPLog_GetCount(db, " WHERE sText = '" + record.text + "'"), 2);
}

struct LostCase {
    const char* name;
    bool reachable;
    std::uint16_t typeCode;
    std::vector<std::string> lines;
};

void PrintTo(const LostCase& c, std::ostream* out) { *out << c.name; }

class OpLogWriterFallback : public OpLogWriterTest,
                            public ::testing::WithParamInterface<LostCase> {};

// Whether the database is unreachable or its procedure answers 0, the record goes into the day's
// file in the kToIP layout and the database ends closed; only the unreachable case leaves
// ConnectionState at -1.
TEST_P(OpLogWriterFallback, PutsTheRecordIntoTheFile) {
    const LostCase& c = GetParam();
    ServerInfoScript::Load(serverInfo,
                           c.reachable ? connection : ServerInfoScript::UnreachableConnection());
    OpLogRecord record = UniqueRecord();
    record.typeCode = c.typeCode;
    writer.Write(record, OpLogKind::kToIP);
    EXPECT_EQ(messages.Lines(), c.lines);
    EXPECT_EQ(FallbackFile(), "2010-03-05 14:37:09> " + OpLogFileLine(record, OpLogKind::kToIP));
    EXPECT_EQ(writer.ConnectionState(), c.reachable ? 0 : -1);
    EXPECT_FALSE(database.IsConnected());
}

// The unreachable case reports the connect failure and then message 11; a reachable database whose
// procedure stores nothing reports the write failure alone.
INSTANTIATE_TEST_SUITE_P(
    OpLog, OpLogWriterFallback,
    ::testing::Values(LostCase{"DatabaseUnreachable",
                               false,
                               25600,
                               {"OP DB Connect Fail - error ODBC connection",
                                "FAIL - Database connection failed."}},
                      LostCase{"ProcedureAnswersZero", true, 0, {"FAIL - Write Op Log."}}),
    [](const auto& info) { return std::string(info.param.name); });

// With both the database and the file failing, a third line gives the file system error and the
// record's type, target text and text.
TEST_F(OpLogWriterTest, ARecordStoredNowhereIsToldWithItsAction) {
    ServerInfoScript::Load(serverInfo, ServerInfoScript::UnreachableConnection());
    // A folder where the day's file belongs: the file cannot be written, even by root.
    std::filesystem::create_directory("OPLog_2010-03-05.txt");
    OpLogRecord record = UniqueRecord();
    record.typeCode = 30730;
    record.targetText = "Aurelia";
    writer.Write(record, OpLogKind::kToIP);
    const std::vector<std::string> lines = messages.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2],
              "ERROR - Operator action lost, neither the operator database nor the fallback file "
              "took it (Is a directory): type 30730, 'Aurelia', '" +
                  record.text + "'");
}

// ForAction fills the operator number and address from the session, sets the type code
// (OpLogType(100, 0) is 100 × 256 = 25600) and the text, and leaves target number, target text and
// value zero or empty.
TEST_F(OpLogWriterTest, ARecordStartsCleanWithTheOperatorOfTheSession) {
    loggedOn.number = 4;
    loggedOn.address = "192.0.2.9";
    OpLogRecord record = writer.ForAction(OpLogType(100, 0), "Login");
    EXPECT_EQ(record.operatorNo, 4);
    EXPECT_EQ(record.operatorIP, "192.0.2.9");
    EXPECT_EQ(record.typeCode, 25600);
    EXPECT_EQ(record.text, "Login");
    EXPECT_EQ(record.targetNumber, 0);
    EXPECT_EQ(record.targetText, "");
    EXPECT_EQ(record.value, 0);
}

}  // namespace
