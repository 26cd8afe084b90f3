// The ODBC connection and statement against the sandbox server: column readers, the shared
// environment, Execute, calls with outputs, and the checked path's log lines.
#include <cstdio>
#include <functional>

#include "foundation/db/procedurecall.h"
#include "tests/foundation/dbtest.h"

namespace {

// Each byte is two hex digits and a space; four characters hold that and the terminator.
std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x ", byte);
        text += two;
    }
    return text;
}

std::string TimeText(const Timestamp& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%u", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.fraction);
    return text;
}

// Reads one column with one reader into a variable that holds something else before, and
// shows what the variable holds after.
template <class T>
std::function<std::string(CODBCStatement&)> Integer(CODBCStatement& (CODBCStatement::*reader)(T&)) {
    return [reader](CODBCStatement& s) {
        // Preset to 77, so a reader that leaves the variable untouched shows 77. A NULL column
        // must instead give "0".
        T value = 77;
        (s.*reader)(value);
        return std::to_string(value);
    };
}

std::string Repeat(const char* piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

std::string ReadText(CODBCStatement& s) {
    // Preset to "old", so a NULL that left the string untouched would show.
    std::string value = "old";
    s.GetString(value);
    return value;
}

std::string ReadTime(CODBCStatement& s) {
    // A NULL must zero every field, giving 0000-00-00 00:00:00.0.
    Timestamp value{1999, 1, 1, 1, 1, 1, 1};
    s.GetTimestamp(value);
    return TimeText(value);
}

std::string ReadBinary(CODBCStatement& s) {
    std::array<std::uint8_t, 6> buffer;
    buffer.fill(0xEE);
    // A fixed-size read: a shorter value is padded with zeros and a longer one is cut at six
    // bytes.
    s.GetBinary(buffer);
    return Hex(buffer);
}

// "length: bytes", the buffer shown whole so that untouched bytes show as ee.
std::string ReadVarBinary(CODBCStatement& s) {
    std::array<std::uint8_t, 4> buffer;
    buffer.fill(0xEE);
    std::uint32_t length = 99;
    // length reports how many bytes were stored, at most the buffer's size, so a 5-byte value
    // gives 4. Bytes past length keep 0xEE.
    s.GetVarBinary(buffer, length);
    return std::to_string(length) + ": " + Hex(buffer);
}

struct ReaderCase {
    const char* name;
    const char* expression;
    std::function<std::string(CODBCStatement&)> read;
    std::string expected;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class ColumnReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ColumnReader, ReadsTheColumnAsTheCallerExpects) {
    const ReaderCase& c = GetParam();
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    // Each case selects one expression and reads the single column of the single row.
    ASSERT_TRUE(db.Execute("SELECT %s", c.expression));
    ASSERT_TRUE(db.Fetch());
    EXPECT_EQ(c.read(db), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Odbc, ColumnReader,
    ::testing::Values(
        ReaderCase{"TinyInt", "-5", Integer<std::int8_t>(&CODBCStatement::GetTinyInt), "-5"},
        ReaderCase{"UTinyInt", "250", Integer<std::uint8_t>(&CODBCStatement::GetUTinyInt), "250"},
        ReaderCase{"Short", "-30000", Integer<std::int16_t>(&CODBCStatement::GetShort), "-30000"},
        ReaderCase{"UShort", "65000", Integer<std::uint16_t>(&CODBCStatement::GetUShort), "65000"},
        ReaderCase{"Long", "-2000000000", Integer<std::int32_t>(&CODBCStatement::GetLong),
                   "-2000000000"},
        ReaderCase{"ULong", "4000000000", Integer<std::uint32_t>(&CODBCStatement::GetULong),
                   "4000000000"},
        ReaderCase{"BigInt", "-9000000000000000000",
                   Integer<std::int64_t>(&CODBCStatement::GetBigInt), "-9000000000000000000"},
        ReaderCase{"UBigInt", "CAST(18000000000000000000 AS UNSIGNED)",
                   Integer<std::uint64_t>(&CODBCStatement::GetUBigInt), "18000000000000000000"},
        ReaderCase{"NullInteger", "CAST(NULL AS SIGNED)",
                   Integer<std::int32_t>(&CODBCStatement::GetLong), "0"},
        ReaderCase{"Timestamp", "TIMESTAMP'2010-03-05 14:37:12'", ReadTime,
                   "2010-03-05 14:37:12.0"},
        ReaderCase{"NullTimestamp", "CAST(NULL AS DATETIME)", ReadTime, "0000-00-00 00:00:00.0"},
        ReaderCase{"Text", "'plain'", ReadText, "plain"},
        ReaderCase{"TextKorean", "'홍길동 님'", ReadText, "홍길동 님"},
        ReaderCase{"TextWithPercent", "'100%d%s'", ReadText, "100%d%s"},
        ReaderCase{"TextLongerThanOnePiece", "REPEAT('abc', 200)", ReadText, Repeat("abc", 200)},
        ReaderCase{"NullText", "CAST(NULL AS CHAR)", ReadText, ""},
        ReaderCase{"BinaryZeroFilled", "X'0102'", ReadBinary, "01 02 00 00 00 00 "},
        ReaderCase{"BinaryLongerThanBuffer", "X'01020304050607'", ReadBinary, "01 02 03 04 05 06 "},
        ReaderCase{"VarBinary", "X'0a0b0c'", ReadVarBinary, "3: 0a 0b 0c ee "},
        ReaderCase{"VarBinaryNull", "CAST(NULL AS BINARY)", ReadVarBinary, "0: ee ee ee ee "},
        ReaderCase{"VarBinaryEmpty", "X''", ReadVarBinary, "0: ee ee ee ee "},
        ReaderCase{"VarBinaryLongerThanBuffer", "X'0102030405'", ReadVarBinary, "4: 01 02 03 04 "}),
    [](const auto& info) { return std::string(info.param.name); });

// A value as long as its column is read whole, and a NULL in a later row never shows the
// earlier row's value.
TEST(Odbc, TextThatFillsItsColumnAndNullAfterAValue) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    ASSERT_TRUE(db.Execute("CREATE TEMPORARY TABLE tFill (sText VARCHAR(20), nValue INT)"));
    ASSERT_TRUE(db.Execute("INSERT INTO tFill VALUES ('abcdefghijklmnopqrst', 5), (NULL, NULL)"));
    // IS NULL sorts false before true, so the row with values comes first.
    ASSERT_TRUE(db.Execute("SELECT sText, nValue FROM tFill ORDER BY nValue IS NULL"));
    std::string text;
    std::int32_t value = 0;
    ASSERT_TRUE(db.Fetch());
    // Each reader returns the statement, so readers chain across the columns in order.
    db.GetString(text).GetLong(value);
    EXPECT_EQ(text, "abcdefghijklmnopqrst");
    EXPECT_EQ(value, 5);
    ASSERT_TRUE(db.Fetch());
    // The NULLs give "" and 0, not the values left from the first row.
    db.GetString(text).GetLong(value);
    EXPECT_EQ(text, "");
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(db.Fetch());
    EXPECT_EQ(db.CloseCursor(), SQL_SUCCESS);
}

TEST(Odbc, EnvironmentIsFreedWithTheLastConnectionAndBuiltAgain) {
    // All connections share one ODBC environment, which exists while any of them is open.
    std::string cs = Sandbox::ConnectionString("kvx_statistics");
    {
        CODBCStatement first, second;
        ASSERT_TRUE(first.Open(cs.c_str()));
        ASSERT_TRUE(second.Open(cs.c_str()));
        // Closing one of two connections leaves the environment to the other.
        first.Close();
        EXPECT_TRUE(CODBCConnection::IsEnvironmentReady());
        EXPECT_TRUE(second.Execute("SELECT 1")) << "a closed neighbour leaves the environment";
    }
    // Both statements are destroyed at the end of the block, and the environment goes with the
    // last of them.
    EXPECT_FALSE(CODBCConnection::IsEnvironmentReady());
    CODBCStatement again;
    // A new connection builds the environment again.
    ASSERT_TRUE(again.Open(cs.c_str()));
    EXPECT_TRUE(CODBCConnection::IsEnvironmentReady());
    std::int32_t one = 0;
    ASSERT_TRUE(again.Execute("SELECT 1") && again.Fetch());
    again.GetLong(one);
    EXPECT_EQ(one, 1);
}

TEST(Odbc, ExecuteTakesPercentInDataAndRefusesOverlongText) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    ASSERT_TRUE(db.Execute("CREATE TEMPORARY TABLE tPercent (sText VARCHAR(40))"));
    // The text with % signs is passed as an argument to %s, so it is stored as data, not read as a
    // format.
    ASSERT_TRUE(db.Execute("INSERT INTO tPercent VALUES ('%s')", "50%off %d %s"));
    // The whole statement is passed through "%s", so its LIKE pattern's % is not taken as a
    // format.
    ASSERT_TRUE(db.Execute("%s", "SELECT sText FROM tPercent WHERE sText LIKE '50%'"));
    std::string text;
    ASSERT_TRUE(db.Fetch());
    db.GetString(text);
    EXPECT_EQ(text, "50%off %d %s");

    // 8 + kMaxStatementText + 1 characters; the log line gives 8200, which makes kMaxStatementText
    // 8191.
    std::string overlong = "SELECT '" + std::string(CODBCStatement::kMaxStatementText, 'x') + "'";
    EXPECT_FALSE(db.Execute("%s", overlong.c_str()));
    EXPECT_TRUE(DbTest::DebugLogHas("Execute refused a statement of 8200 characters"));
    EXPECT_FALSE(db.Execute("SELECT nothing FROM tNoSuchTable"));
    // After a failed statement, Fetch answers false instead of reading an old result.
    EXPECT_FALSE(db.Fetch()) << "a failed statement leaves no rows";
    ASSERT_TRUE(db.Execute("SET @nothing = 1"));
    EXPECT_FALSE(db.Fetch()) << "a statement without a result set has no rows";
}

// A test's own procedures, created before and dropped after it.
class OdbcCall : public ::testing::Test {
protected:
    // The suffix keeps these procedures apart from those of any other test run on the same server.
    void SetUp() override {
        DbTest::Open(db, "kvx_statistics");
        suffix = DbTest::UniqueName("");
        // t_out doubles nA, counts the characters of sText and multiplies dWhen's year by 10^10.
        ASSERT_TRUE(
            db.Execute("CREATE PROCEDURE t_out%s(IN nA INT, IN sText TEXT, IN dWhen DATETIME, "
                       "OUT nTwice INT, OUT nLength TINYINT UNSIGNED, OUT nBig BIGINT UNSIGNED) "
                       "BEGIN SET nTwice = nA * 2; SET nLength = CHAR_LENGTH(sText); "
                       "SET nBig = YEAR(dWhen) * 10000000000; END",
                       suffix.c_str()));
        // t_rows returns two rows, nA and nA + 1, and sets nSum only after them.
        ASSERT_TRUE(
            db.Execute("CREATE PROCEDURE t_rows%s(IN nA INT, OUT nSum INT) "
                       "BEGIN SELECT nA AS n UNION ALL SELECT nA + 1; "
                       "SET nSum = nA + nA + 1; END",
                       suffix.c_str()));
    }
    void TearDown() override {
        // IF EXISTS lets TearDown run even when SetUp stopped before creating both procedures.
        db.Execute("DROP PROCEDURE IF EXISTS t_out%s", suffix.c_str());
        db.Execute("DROP PROCEDURE IF EXISTS t_rows%s", suffix.c_str());
    }
    std::string CallText(const char* name, const char* markers) {
        // The ODBC call escape, e.g. {CALL t_out_x(?,?)} for a suffix of _x.
        return std::string("{CALL ") + name + suffix + "(" + markers + ")}";
    }

    CDBObject db;
    std::string suffix;
};

TEST_F(OdbcCall, OutputsArriveWithTheCall) {
    std::string text = CallText("t_out", "?,?,?,?,?,?");
    std::int32_t a = 21, twice = -1;
    std::uint8_t length = 0;
    std::uint64_t big = 0;
    Timestamp when{2010, 3, 5, 14, 37, 0, 0};
    std::string korean = "한글 text";
    ProcedureCall call(db, text.c_str());
    // Markers are bound in order; each In or Out binds the next one.
    call.In<SqlParam::I32>(a)
        .InText(SqlText::W, korean, 20)
        .In<SqlParam::Ts>(when)
        .Out<SqlParam::I32>(twice)
        .Out<SqlParam::U8>(length)
        .Out<SqlParam::U64>(big);
    ASSERT_TRUE(call.RunToEnd());
    EXPECT_EQ(twice, 42);
    // "한글 text" has 7 characters, two of them Hangul.
    EXPECT_EQ(length, 7);
    // 2010 × 10000000000.
    EXPECT_EQ(big, 20100000000000u);
}

TEST_F(OdbcCall, OutputOfACallWithRowsArrivesAfterTheRows) {
    std::string text = CallText("t_rows", "?,?");
    std::int32_t a = 10, sum = -1, n = 0;
    ProcedureCall call(db, text.c_str());
    call.In<SqlParam::I32>(a).Out<SqlParam::I32>(sum);
    // RunAndFetch runs the call and moves to its first row.
    ASSERT_TRUE(call.RunAndFetch());
    db.GetLong(n);
    EXPECT_EQ(n, 10);
    ASSERT_TRUE(db.Fetch());
    db.GetLong(n);
    EXPECT_EQ(n, 11);
    EXPECT_FALSE(db.Fetch());
    // The output is still unset while rows remain to be read.
    EXPECT_EQ(sum, -1) << "not before the call is finished";
    db.CloseCursor();
    // After CloseCursor, the output holds 10 + 10 + 1.
    EXPECT_EQ(sum, 21);
}

struct TextLimitCase {
    const char* name;
    std::string text;
    std::size_t limit;
    bool runs;
};

// Test names show the case's name, not its bytes.
void PrintTo(const TextLimitCase& c, std::ostream* out) { *out << c.name; }

// The same procedures as OdbcCall, with a text and a limit from each case.
class OdbcTextLimit : public OdbcCall, public ::testing::WithParamInterface<TextLimitCase> {};

// The limit counts bytes in the game's code page, where a Hangul syllable takes two.
TEST_P(OdbcTextLimit, RefusedTextKeepsTheCallFromRunning) {
    const TextLimitCase& c = GetParam();
    std::string text = CallText("t_out", "?,?,?,?,?,?");
    std::int32_t a = 1, twice = -1;
    std::uint8_t length = 0;
    std::uint64_t big = 0;
    Timestamp when{2010, 3, 5, 0, 0, 0, 0};
    ProcedureCall call(db, text.c_str());
    call.In<SqlParam::I32>(a)
        .InText(SqlText::W, c.text, c.limit)
        .In<SqlParam::Ts>(when)
        .Out<SqlParam::I32>(twice)
        .Out<SqlParam::U8>(length)
        .Out<SqlParam::U64>(big);
    // A refused text makes RunToEnd answer false without calling the procedure, so twice keeps -1.
    EXPECT_EQ(call.RunToEnd(), c.runs);
    EXPECT_EQ(twice, c.runs ? 2 : -1);
    if (!c.runs) {
        // The text is the second marker, and the log line names the call and that marker.
        EXPECT_TRUE(DbTest::DebugLogHas(text + ": text of marker 2 refused"));
    }
}

// 10 syllables are 20 bytes and run; 11 are 22 and are refused. A character outside the code page
// is refused at any length, and kNoLimit takes 200 bytes.
INSTANTIATE_TEST_SUITE_P(
    Odbc, OdbcTextLimit,
    ::testing::Values(TextLimitCase{"AsciiAtTheLimit", std::string(20, 'a'), 20, true},
                      TextLimitCase{"AsciiOverTheLimit", std::string(21, 'a'), 20, false},
                      TextLimitCase{"HangulAtTheLimit", Repeat("가", 10), 20, true},
                      TextLimitCase{"HangulOverTheLimit", Repeat("가", 11), 20, false},
                      TextLimitCase{"NotInTheGameCodePage", "\xF0\x9F\x98\x80", 20, false},
                      TextLimitCase{"NoLimit", std::string(200, 'a'), ProcedureCall::kNoLimit,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OdbcCall, FailureLogsStateNativeCodeAndCallSite) {
    ProcedureCall call(db, "{CALL p_NoSuchProcedure_Anywhere(?)}");
    std::int32_t a = 1;
    call.In<SqlParam::I32>(a);
    EXPECT_FALSE(call.Run());
    std::string log = DbTest::DebugLogText();
    // The log gives the call text, the answer -1 and the line it failed at.
    EXPECT_NE(log.find("{CALL p_NoSuchProcedure_Anywhere(?)} answered -1 in Execute line"),
              std::string::npos);
    // The server's native error code is logged as well.
    EXPECT_NE(log.find("native=1305"), std::string::npos);
}

TEST(Odbc, StatementThatIsNotOpenAnswersFalse) {
    // Never opened, so no connection exists.
    COPDB db;
    EXPECT_FALSE(db.IsConnected());
    EXPECT_FALSE(db.Execute("SELECT 1"));
    EXPECT_FALSE(db.Fetch());
    std::int32_t value = 5;
    db.GetLong(value);
    // The reader still sets the variable to 0 when there is no statement to read from.
    EXPECT_EQ(value, 0);
    OperatorRecord record;
    record.id = "developer";
    // A procedure call on the unopened connection also answers false.
    EXPECT_FALSE(db.op.p_Operator_Logon(db, record));
}

}  // namespace
