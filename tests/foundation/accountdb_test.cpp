// The account database's own reads and writes of one account, against the sandbox.
#include "foundation/db/accountdb.h"

#include "tests/foundation/dbtest.h"

namespace {

// Each test opens its own connection to the sandbox's "kvx_account" database. The reads rely on
// rows already there (accounts 1006 and 1007, zip and authority rows); the writes touch only
// accounts made by NewAccount.
class AccountDbTest : public ::testing::Test {
protected:
    void SetUp() override { DbTest::Open(db, "kvx_account"); }

    // An account of the test's own; answers its record as the database has it.
    AccountRecord NewAccount() {
        // A unique id keeps repeated runs from colliding. The number the insert procedure answers
        // is the new account's number and must be positive.
        NewAccountRecord account{DbTest::UniqueName("adb"), "pw", "Tester", 0};
        const std::int32_t number = db.user.usp_UserInsertForAdmin(db, account);
        EXPECT_GT(number, 0);
        AccountRecord record;
        // Reading back through GetAccount gives the record every column as stored, including
        // values the insert left to defaults.
        EXPECT_TRUE(db.GetAccount(static_cast<std::uint32_t>(number), record));
        return record;
    }

    CAccountDB db;
};

// Checks a seeded account field by field and an account without a parents row. A missing number
// fails yet leaves userNo set to the number asked and the id empty.
TEST_F(AccountDbTest, ReadsEveryPartOfAnAccount) {
    AccountRecord record;
    ASSERT_TRUE(db.GetAccount(1007, record));
    EXPECT_EQ(record.userId, "obrien");
    EXPECT_EQ(record.userName, "Sean O'Brien");
    EXPECT_EQ(record.question, "Mother's name?");
    EXPECT_EQ(record.mobile, "+353-87-555-0100");
    EXPECT_EQ(record.zipNo, 4);
    EXPECT_EQ(record.zipCode, "D02-X285");
    EXPECT_EQ(record.zipArea, "Dublin 2");
    EXPECT_EQ(record.authority, 4);
    EXPECT_EQ(record.mail, 1);
    EXPECT_EQ(record.loginCount, 7u);
    EXPECT_EQ(record.lastLogin, (Timestamp{2010, 3, 1, 20, 0, 0, 0}));
    EXPECT_EQ(record.parentName, "Mary O'Brien");

    ASSERT_TRUE(db.GetAccount(1006, record));
    EXPECT_EQ(record.deleted, 1);
    EXPECT_EQ(record.parentName, "") << "an account without parents reads them empty";

    EXPECT_FALSE(db.GetAccount(999999, record));
    EXPECT_EQ(record.userNo, 999999u);
    EXPECT_EQ(record.userId, "");
}

// The name mixes a quote, a backslash and printf percent signs. Reading it back unchanged shows
// the value is bound, not pasted into the statement text. Differs compares only the named column.
TEST_F(AccountDbTest, WritesAColumnWithItsValueBound) {
    AccountRecord record = NewAccount();
    record.userName = "O'Neil \\ 100% %s";
    record.authority = 9;
    ASSERT_TRUE(db.WriteColumn(AccountColumn::kUserName, record));
    ASSERT_TRUE(db.WriteColumn(AccountColumn::kAuthority, record));
    AccountRecord stored;
    ASSERT_TRUE(db.GetAccount(record.userNo, stored));
    EXPECT_EQ(stored.userName, record.userName);
    EXPECT_EQ(stored.authority, 9);
    EXPECT_FALSE(CAccountDB::Differs(AccountColumn::kUserName, record, stored));
    EXPECT_TRUE(CAccountDB::Differs(AccountColumn::kUserName, record, AccountRecord{}));

    // One character over kUserNameLimit makes the write fail, and the stored name stays as it was.
    record.userName = std::string(AccountRecord::kUserNameLimit + 1, 'x');
    EXPECT_FALSE(db.WriteColumn(AccountColumn::kUserName, record)) << "never cut to fit";
    ASSERT_TRUE(db.GetAccount(record.userNo, stored));
    EXPECT_EQ(stored.userName, "O'Neil \\ 100% %s");

    record.userNo = 999999;
    record.userName = "Nobody";
    EXPECT_FALSE(db.WriteColumn(AccountColumn::kUserName, record)) << "no such account";
}

// Parents live in a row of their own. A parent-column write fails before AddParents creates the
// row, and deleting twice still answers true.
TEST_F(AccountDbTest, ParentsRowIsCountedAddedChangedAndDeleted) {
    AccountRecord record = NewAccount();
    EXPECT_EQ(db.CountParents(record.userNo), 0);
    EXPECT_FALSE(db.WriteColumn(AccountColumn::kParentPhone, record)) << "no row to change";
    record.parentName = "D'Souza";
    ASSERT_TRUE(db.AddParents(record));
    record.parentPhone = "010-0000-1111";
    ASSERT_TRUE(db.WriteColumn(AccountColumn::kParentPhone, record));
    AccountRecord stored;
    ASSERT_TRUE(db.GetAccount(record.userNo, stored));
    EXPECT_EQ(stored.parentName, "D'Souza");
    EXPECT_EQ(stored.parentPhone, "010-0000-1111");
    EXPECT_EQ(db.CountParents(record.userNo), 1);
    EXPECT_TRUE(db.DeleteParents(record.userNo));
    EXPECT_TRUE(db.DeleteParents(record.userNo)) << "nothing left to delete is done";
    EXPECT_EQ(db.CountParents(record.userNo), 0);
}

// FindZipNo answers -1 both for an unknown code and for a 21-character one. The authority list has
// 10 rows, ending with id 9, "GM".
TEST_F(AccountDbTest, FindsZipNumbersAndTheAuthorities) {
    EXPECT_EQ(db.FindZipNo("612-020"), 2);
    EXPECT_EQ(db.FindZipNo("000-000"), -1);
    EXPECT_EQ(db.FindZipNo("it's 21 characters!!!"), -1);
    const auto rows = db.GetAuthorities();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 10u);
    EXPECT_EQ(rows->back().id, 9);
    EXPECT_EQ(rows->back().name, "GM");
}

}  // namespace
