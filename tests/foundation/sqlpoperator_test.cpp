// The operator database's wrappers against their stand-ins, including the outcomes the
// console must not take for success.
#include <algorithm>
#include <functional>

#include "tests/foundation/dbtest.h"

namespace {

// An operator of its own for a test that writes.
OperatorRecord NewOperator(COPDB& db, std::uint8_t level) {
    OperatorRecord record;
    record.id = DbTest::UniqueName("op");
    record.password = "first-pw";
    record.level = level;
    // EXPECT rather than ASSERT is used because gtest's fatal assertions can only return from a
    // void function, and this helper returns the record. Add has to fill in a non-zero operator
    // number for the record to be usable by the write tests.
    EXPECT_TRUE(db.op.p_Operator_Add(db, record));
    EXPECT_NE(record.number, 0);
    return record;
}

// A number of 0 means the logon is expected to fail. In that case the level column is not checked
// at all.
struct LogonCase {
    const char* name;
    const char* id;
    const char* password;
    std::int32_t number;
    std::uint8_t level;
};

// Test names show the case's name, not its bytes.
void PrintTo(const LogonCase& c, std::ostream* out) { *out << c.name; }

class OperatorLogon : public ::testing::TestWithParam<LogonCase> {};

TEST_P(OperatorLogon, ChecksTheOperatorTable) {
    const LogonCase& c = GetParam();
    // Each case opens its own connection, so a failed case leaves no cursor or state behind for
    // the next one.
    COPDB db;
    DbTest::Open(db, "kvx_operator");
    OperatorRecord record;
    record.id = c.id;
    record.password = c.password;
    // The number and level are preset to values no case expects (99 and 9). A wrapper that left
    // them untouched would therefore fail. On a failed logon the number must come back as 0, not
    // stay 99.
    record.number = 99;
    record.level = 9;
    // The returned flag must agree with the number: true exactly when a non-zero operator number
    // is written back.
    EXPECT_EQ(db.op.p_Operator_Logon(db, record), c.number != 0);
    EXPECT_EQ(record.number, c.number);
    // The level is asserted only after a successful logon. What a failed logon leaves in it is not
    // part of the contract tested here.
    if (c.number != 0) {
        EXPECT_EQ(record.level, c.level);
    }
}

// WrongPassword differs from the developer's password only in letter case, so the password
// comparison must be case-sensitive. OverlongId begins with the valid ID "developer", so it must
// be refused rather than matched on a prefix. The name generator turns each case's name into its
// test name.
INSTANTIATE_TEST_SUITE_P(Operator, OperatorLogon,
                         ::testing::Values(LogonCase{"Developer", "developer", "dev0000", 1, 0},
                                           LogonCase{"Master", "master", "master11", 2, 1},
                                           LogonCase{"Chief", "chief", "chief222", 3, 2},
                                           LogonCase{"Operator", "operator", "oper3333", 4, 3},
                                           LogonCase{"Observer", "observer", "obs44444", 5, 4},
                                           LogonCase{"WrongPassword", "developer", "DEV0000", 0, 0},
                                           LogonCase{"UnknownId", "nobody", "dev0000", 0, 0},
                                           LogonCase{"OverlongId", "developer-with-a-long-id",
                                                     "dev0000", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check runs against a connection that is already open, so each case states only its calls and
// expectations.
struct OperatorCase {
    const char* name;
    std::function<void(COPDB&)> check;
};

// Test names show the case's name, not its bytes.
void PrintTo(const OperatorCase& c, std::ostream* out) { *out << c.name; }

class OperatorWrapper : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorWrapper, AnswersAsItsProcedure) {
    COPDB db;
    DbTest::Open(db, "kvx_operator");
    // Every case gets a fresh connection to the same database. Cases that write create their own
    // operators through NewOperator and do not edit the seeded rows.
    GetParam().check(db);
}

const OperatorCase kOperatorCases[] = {
    {"GetAll",
     [](COPDB& db) {
         // The result set's columns are read in order: number, ID, level, then the registration
         // timestamp. The first row is the seeded developer.
         ASSERT_TRUE(db.op.p_Operator_GetAll(db));
         std::int32_t number = 0;
         std::string id;
         // The level starts at 9 so that reading 0 proves the column was actually read.
         std::uint8_t level = 9;
         Timestamp date;
         ASSERT_TRUE(db.Fetch());
         db.GetLong(number).GetString(id).GetUTinyInt(level).GetTimestamp(date);
         EXPECT_EQ(number, 1);
         EXPECT_EQ(id, "developer");
         EXPECT_EQ(level, 0);
         EXPECT_EQ(date.year, 2008);
     }},
    {"GetOperatorsAsEntries",
     [](COPDB& db) {
         // An operator is added first, so the list must include a row this test wrote and not only
         // the seeded ones.
         const OperatorRecord added = NewOperator(db, 4);
         // An empty optional reports failure. That is distinct from an empty but successful list,
         // which the next assertion rules out separately.
         const std::optional<std::vector<OperatorEntry>> operators = db.GetOperators();
         ASSERT_TRUE(operators);
         ASSERT_FALSE(operators->empty());
         EXPECT_EQ(operators->front().number, 1);
         EXPECT_EQ(operators->front().id, "developer");
         EXPECT_EQ(operators->front().level, 0);
         // The search projects each entry onto its id field, so it matches by ID alone.
         auto found = std::ranges::find(*operators, added.id, &OperatorEntry::id);
         ASSERT_NE(found, operators->end());
         EXPECT_EQ(found->number, added.number);
         EXPECT_EQ(found->level, 4);
     }},
    {"AddAndDuplicateId",
     [](COPDB& db) {
         OperatorRecord record = NewOperator(db, 3);
         // The aggregate fills number, ID, password, level and the trailing field in that order.
         // Number 0 and level 9 are placeholders that a successful logon must overwrite.
         OperatorRecord logon{0, record.id, record.password, 9, 0};
         EXPECT_TRUE(db.op.p_Operator_Logon(db, logon));
         EXPECT_EQ(logon.number, record.number);
         EXPECT_EQ(logon.level, 3);
         // A preset number of 1234 lets the next expectation show that a refused Add resets the
         // number to 0. Without that, a caller could take the leftover value for a new operator.
         record.number = 1234;
         EXPECT_FALSE(db.op.p_Operator_Add(db, record)) << "the ID is taken";
         EXPECT_EQ(record.number, 0) << "the number is preset, not left as it was";
     }},
    {"SetPassword",
     [](COPDB& db) {
         OperatorRecord record = NewOperator(db, 3);
         record.password = "second-pw";
         EXPECT_TRUE(db.op.p_Operator_SetPW(db, record));
         // The logon uses the new password, so success proves the password stored by SetPW
         // replaced the first one.
         OperatorRecord logon{0, record.id, "second-pw", 9, 0};
         EXPECT_TRUE(db.op.p_Operator_Logon(db, logon));
         // 999999 matches no operator. SetPW must report an update that touched no row as a
         // failure, not as success.
         record.number = 999999;
         EXPECT_FALSE(db.op.p_Operator_SetPW(db, record));
     }},
    {"SetLevel",
     [](COPDB& db) {
         OperatorRecord record = NewOperator(db, 3);
         record.level = 4;
         EXPECT_TRUE(db.op.p_Operator_SetLevel(db, record));
         OperatorRecord logon{0, record.id, record.password, 9, 0};
         ASSERT_TRUE(db.op.p_Operator_Logon(db, logon));
         EXPECT_EQ(logon.level, 4);
         // As with SetPW, an operator number with no row makes SetLevel return false.
         record.number = 999999;
         EXPECT_FALSE(db.op.p_Operator_SetLevel(db, record));
     }},
    {"DeleteReportsTheRealOutcome",
     [](COPDB& db) {
         OperatorRecord record = NewOperator(db, 3);
         std::uint8_t level = record.level;
         // On a real delete, result becomes 1. Once the row is gone, a second call returns false
         // and sets result to 0, so callers can tell the two outcomes apart.
         EXPECT_TRUE(db.op.p_Operator_Del(db, record));
         EXPECT_EQ(record.result, 1);
         EXPECT_EQ(record.level, level) << "the level stays what it was";
         EXPECT_FALSE(db.op.p_Operator_Del(db, record)) << "already deleted";
         EXPECT_EQ(record.result, 0);
     }},
    {"NumbersAbove16BitsKept",
     [](COPDB& db) {
         // The row is inserted directly with number 70000 plus the process ID modulo 100000, which
         // gives 70000 to 169999. That is always above 65535, so any wrapper that narrowed the
         // number to 16 bits would miss the row. The process ID keeps concurrent runs from
         // colliding.
         ASSERT_TRUE(db.Execute(
             "INSERT INTO tOperator (nOPNo, sOPID, sOPPW, nLevel) "
             "VALUES (%d, '%s', 'big-pw', 3)",
             70000 + static_cast<int>(::getpid() % 100000), DbTest::UniqueName("big").c_str()));
         ASSERT_TRUE(db.Execute("SELECT nOPNo, sOPID FROM tOperator WHERE nOPNo = %d",
                                70000 + static_cast<int>(::getpid() % 100000)));
         OperatorRecord record;
         ASSERT_TRUE(db.Fetch());
         db.GetLong(record.number).GetString(record.id);
         record.password = "big-pw";
         OperatorRecord logon = record;
         // Logon, SetLevel, SetPW and Del each locate the operator by its full number, so every
         // one of them would fail if the number were truncated.
         ASSERT_TRUE(db.op.p_Operator_Logon(db, logon));
         EXPECT_EQ(logon.number, record.number);
         record.level = 2;
         EXPECT_TRUE(db.op.p_Operator_SetLevel(db, record));
         EXPECT_TRUE(db.op.p_Operator_SetPW(db, record));
         EXPECT_TRUE(db.op.p_Operator_Del(db, record));
     }},
    {"MenuAuthorityGetAndSet",
     [](COPDB& db) {
         ASSERT_TRUE(db.op.p_KVXMenu_GetAuthAll(db));
         // Rows are stored by menu number. The range assertions below stop the test before an
         // unexpected number could index past the eight slots.
         MenuAuthority rows[8];
         while (db.Fetch()) {
             std::int32_t number = -1;
             MenuAuthority row;
             db.GetLong(number).GetString(row.name).GetUTinyInt(row.requiredLevel);
             ASSERT_GE(number, 0);
             ASSERT_LT(number, 8);
             row.menuNo = static_cast<std::uint8_t>(number);
             rows[number] = row;
         }
         EXPECT_EQ(rows[7].name, "KingdomQuestSet");
         // Writing menu 7's authority back unchanged must succeed. Menu 9, which does not exist,
         // must be refused.
         EXPECT_TRUE(db.op.p_KVXMenu_SetAuth(db, rows[7]));
         MenuAuthority unknown{9, "NoSuchMenu", 1};
         EXPECT_FALSE(db.op.p_KVXMenu_SetAuth(db, unknown));
     }},
};

// ValuesIn runs one test per entry of the array, each named after its case.
INSTANTIATE_TEST_SUITE_P(Operator, OperatorWrapper, ::testing::ValuesIn(kOperatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
