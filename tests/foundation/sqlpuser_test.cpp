// The account database's wrappers, each called against its stand-in procedure.
#include <functional>

#include "foundation/db/accountdb.h"
#include "tests/foundation/dbtest.h"

namespace {

// Makes an account of its own for a test that writes; answers its number.
std::uint32_t NewAccount(CAccountDB& db, const std::string& id) {
    // The trailing field of the new-account record starts at 0. The insert wrapper answers the new
    // account number, or -1 on failure, as the duplicate case shows.
    NewAccountRecord account{id, "pw", "Tester", 0};
    std::int32_t number = db.user.usp_UserInsertForAdmin(db, account);
    // Numbers above 1005 keep new accounts clear of the seeded ones the other cases read (1001 to
    // 1005). EXPECT is used because this helper returns a value.
    EXPECT_GT(number, 1005) << id;
    return static_cast<std::uint32_t>(number);
}

// The statement's getters return the statement for chaining. This helper lets a text column be
// read inside an expectation, or read and discarded to skip it.
std::string ReadText(CODBCStatement& db) {
    std::string text;
    db.GetString(text);
    return text;
}

struct AccountCase {
    const char* name;
    std::function<void(CAccountDB&)> check;
};

// Test names show the case's name, not its bytes.
void PrintTo(const AccountCase& c, std::ostream* out) { *out << c.name; }

class AccountWrapper : public ::testing::TestWithParam<AccountCase> {};

TEST_P(AccountWrapper, AnswersAsItsProcedure) {
    CAccountDB db;
    // Each case opens its own connection to the account database.
    DbTest::Open(db, "kvx_account");
    GetParam().check(db);
}

const AccountCase kAccountCases[] = {
    {"GetUserIDFoundAndNot",
     [](CAccountDB& db) {
         // The fields are user number, found flag and user ID. The found flag is preset to 7 so
         // its overwrite to 1 is visible.
         UserIdRecord record{1001, 7, ""};
         EXPECT_TRUE(db.user.p_UserGetUserID(db, record));
         EXPECT_EQ(record.found, 1u);
         EXPECT_EQ(record.userId, "alice");
         // For a user number with no account, the wrapper returns false and also resets the found
         // flag to 0.
         record.userNo = 999999;
         EXPECT_FALSE(db.user.p_UserGetUserID(db, record));
         EXPECT_EQ(record.found, 0u);
     }},
    {"GetUserIDWithPercentCopiedUnchanged",
     [](CAccountDB& db) {
         // The ID contains printf conversions. It must come back exactly as stored, which a
         // wrapper formatting the ID into its SQL text would break.
         std::string id = DbTest::UniqueName("p%d%s");
         UserIdRecord record{NewAccount(db, id), 0, ""};
         EXPECT_TRUE(db.user.p_UserGetUserID(db, record));
         EXPECT_EQ(record.userId, id);
     }},
    {"GetUserNo",
     [](CAccountDB& db) {
         // The seeded ID uses non-ASCII characters, and userNo starts at -5 so the write-back of
         // 1003 is visible. An unknown ID resets the number to 0.
         UserNoRecord record{"홍길동", -5};
         EXPECT_TRUE(db.user.p_UserGetUserNo(db, record));
         EXPECT_EQ(record.userNo, 1003);
         record.userId = "nobody-here";
         EXPECT_FALSE(db.user.p_UserGetUserNo(db, record));
         EXPECT_EQ(record.userNo, 0);
         // Nineteen bytes is one past the 18 the wrapper accepts.
         record.userId = std::string(19, 'a');
         EXPECT_FALSE(db.user.p_UserGetUserNo(db, record)) << "an ID over 18 bytes is refused";
     }},
    {"GetRecordCount", [](CAccountDB& db) { EXPECT_GE(db.user.p_UserGetRecordCount(db), 5); }},
    {"GetAuthList",
     [](CAccountDB& db) {
         // The first authority row is read column by column: ID, name, then the loginable flag.
         // The cursor is then closed with any remaining rows unread.
         ASSERT_TRUE(db.user.p_UserGetAuthList(db));
         std::int32_t id = -1;
         std::uint8_t loginable = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetLong(id);
         std::string name = ReadText(db);
         db.GetUTinyInt(loginable);
         EXPECT_EQ(id, 0);
         EXPECT_EQ(name, "Normal");
         EXPECT_EQ(loginable, 1);
         db.CloseCursor();
     }},
    {"SetAuthLoginable",
     [](CAccountDB& db) {
         // Authority 1 is set to not loginable and verified with a direct SELECT. It is then set
         // back to 1, so other cases still see the seeded value.
         ASSERT_TRUE(db.user.p_UserSetAuthLoginable(db, 1, 0));
         ASSERT_TRUE(db.Execute("SELECT bLoginable FROM tAuthority WHERE nAuthID = 1"));
         std::uint8_t loginable = 9;
         ASSERT_TRUE(db.Fetch());
         db.GetUTinyInt(loginable);
         EXPECT_EQ(loginable, 0);
         EXPECT_TRUE(db.user.p_UserSetAuthLoginable(db, 1, 1));
     }},
    {"UserSearchByIdAndByResidentNumber",
     [](CAccountDB& db) {
         // Search mode 0 matches by user ID. "sibling" matches two accounts, and the first row is
         // account 1004.
         ASSERT_TRUE(db.user.usp_UserSearch(db, 0, "sibling"));
         std::int32_t number = 0;
         std::uint8_t authority = 9;
         ASSERT_TRUE(db.Fetch());
         db.GetLong(number);
         EXPECT_EQ(number, 1004);
         EXPECT_EQ(ReadText(db), "sibling1");
         // Each getter reads the next column, so the unwanted columns 3 to 10 are still read, as
         // text, to reach column 11.
         for (int column = 3; column <= 10; ++column) ReadText(db);
         db.GetLong(number);
         ReadText(db);
         std::uint8_t skip = 0;
         // Columns 13 to 16 are single-byte flags and are skipped the same way. Column 17 is the
         // authority, which is 0 here.
         for (int column = 13; column <= 16; ++column) db.GetUTinyInt(skip);
         db.GetUTinyInt(authority);
         EXPECT_EQ(authority, 0);
         ASSERT_TRUE(db.Fetch());
         // The third Fetch must fail, which proves exactly two rows came back.
         EXPECT_FALSE(db.Fetch()) << "two accounts match";
         // Mode 2 searches by resident number. The matching row's second column is the user ID
         // "bob".
         ASSERT_TRUE(db.user.usp_UserSearch(db, 2, "900202-1234567"));
         ASSERT_TRUE(db.Fetch());
         db.GetLong(number);
         EXPECT_EQ(ReadText(db), "bob");
     }},
    {"InsertForAdminAndDuplicate",
     [](CAccountDB& db) {
         std::string id = DbTest::UniqueName("n");
         NewAccount(db, id);
         NewAccountRecord again{id, "pw", "Again", 0};
         // A second insert with a taken ID must answer -1. The debug log must carry native error
         // 2627, SQL Server's code for a unique-key violation, so the driver's error is recorded
         // and not swallowed.
         EXPECT_EQ(db.user.usp_UserInsertForAdmin(db, again), -1);
         EXPECT_TRUE(DbTest::DebugLogHas("native=2627"));
     }},
    {"SetBlock",
     [](CAccountDB& db) {
         UserRecord user;
         user.userNo = NewAccount(db, DbTest::UniqueName("b"));
         // The block flag is verified through getUser, where it appears as value3. Blocking a user
         // number with no account returns false.
         EXPECT_TRUE(db.user.usp_User_SetBlock(db, user.userNo, 1));
         ASSERT_TRUE(db.user.usp_User_getUser(db, user));
         EXPECT_EQ(user.value3, 1) << "the block flag";
         EXPECT_FALSE(db.user.usp_User_SetBlock(db, 999999, 1));
     }},
    {"GetUser",
     [](CAccountDB& db) {
         UserRecord user;
         user.userNo = 1002;
         // Result is preset to 77 so that a successful read is seen to set it to SQL_SUCCESS.
         user.result = 77;
         ASSERT_TRUE(db.user.usp_User_getUser(db, user));
         EXPECT_EQ(user.result, SQL_SUCCESS);
         EXPECT_EQ(user.userId, "bob");
         EXPECT_EQ(user.password, "bobpw");
         EXPECT_EQ(user.userName, "Bob Lee");
         EXPECT_EQ(user.value1, 1);
         EXPECT_EQ(user.text4, "127.0.0.2");
         // The timestamp is compared field by field: year, month, day, hour, minute, second and
         // fraction.
         EXPECT_EQ(user.date, (Timestamp{2009, 1, 2, 9, 30, 0, 0}));
         user.userNo = 999999;
         EXPECT_FALSE(db.user.usp_User_getUser(db, user));
     }},
    {"SetPayAgreement",
     [](CAccountDB& db) {
         // The wrapper answers one of four codes. User 1004 owns agreement row 1, while user 1001
         // gets the code for another user's row, and row 999999 gets the code for no row.
         EXPECT_EQ(db.user.usp_KVX_setPayAgreement(db, 1, 1004, 1), CSQLPUser::kAgreementSet);
         EXPECT_EQ(db.user.usp_KVX_setPayAgreement(db, 1, 1001, 1), CSQLPUser::kAgreementOtherUser);
         EXPECT_EQ(db.user.usp_KVX_setPayAgreement(db, 999999, 1004, 1),
                   CSQLPUser::kAgreementNoRow);
         // This account database is never opened. The call must answer the database-error code
         // rather than any success code.
         CAccountDB closed;
         EXPECT_EQ(closed.user.usp_KVX_setPayAgreement(closed, 1, 1004, 1),
                   CSQLPUser::kAgreementDbError)
             << "a call that cannot run is no success";
     }},
    {"GetPayAgreementOwnAndSiblings",
     [](CAccountDB& db) {
         AgreementRecord record;
         // User 1004 owns the row, so every column is read: row number, parent name, phone, state
         // and expiry text.
         ASSERT_TRUE(db.user.usp_KVX_getPayAgreement(db, 1004, 1, record));
         EXPECT_EQ(record.rowNo, 1u);
         EXPECT_EQ(record.parentName, "ParkSr");
         EXPECT_EQ(record.phone, "010-3333-4444");
         EXPECT_EQ(record.state, 1u);
         EXPECT_EQ(record.expiryDate, "2011-04-05 10:00:00");
         AgreementRecord sibling;
         // For user 1005 the call fails after the first column is read. The row number is filled
         // in, but the other fields keep their defaults.
         EXPECT_FALSE(db.user.usp_KVX_getPayAgreement(db, 1005, 1, sibling));
         EXPECT_EQ(sibling.rowNo, 1u) << "the first column is read";
         EXPECT_EQ(sibling.parentName, "") << "the rest is not";
     }},
    {"GetCashWithAndWithoutRow",
     [](CAccountDB& db) {
         std::int32_t cash = 0;
         EXPECT_TRUE(db.user.usp_Cash_getCash(db, 1001, 2, cash));
         EXPECT_EQ(cash, 300);
         // User 1003 has no cash row for type 1, so the wrapper returns false and sets cash to -1
         // instead of leaving the earlier 300.
         EXPECT_FALSE(db.user.usp_Cash_getCash(db, 1003, 1, cash));
         EXPECT_EQ(cash, -1);
     }},
    {"SetCashAddsTheAmount",
     [](CAccountDB& db) {
         std::uint32_t userNo = NewAccount(db, DbTest::UniqueName("c"));
         std::int32_t cash = 0;
         // The amount is added to the balance, not set. A fresh account receiving 700 and then
         // -200 reads back 500.
         EXPECT_TRUE(db.user.usp_Cash_setCash(db, userNo, 1, 700, "gift"));
         EXPECT_TRUE(db.user.usp_Cash_setCash(db, userNo, 1, -200, "refund"));
         EXPECT_TRUE(db.user.usp_Cash_getCash(db, userNo, 1, cash));
         EXPECT_EQ(cash, 500);
     }},
    {"GetPayList",
     [](CAccountDB& db) {
         ASSERT_TRUE(db.user.usp_KVX_getPayList(db, 1001));
         // Pay-list columns in order: order number, date, method text, amount, then a reference
         // text.
         std::int32_t order = 0, amount = 0;
         Timestamp date;
         ASSERT_TRUE(db.Fetch());
         db.GetLong(order).GetTimestamp(date);
         EXPECT_EQ(ReadText(db), "card");
         db.GetLong(amount);
         EXPECT_EQ(ReadText(db), "PG-0001");
         EXPECT_EQ(amount, 3000);
         EXPECT_EQ(date.year, 2009);
         // Account 1001 has exactly two payments, so a third Fetch must fail.
         EXPECT_TRUE(db.Fetch());
         EXPECT_FALSE(db.Fetch());
     }},
    {"GetBuyList",
     [](CAccountDB& db) {
         ASSERT_TRUE(db.user.usp_KVX_getBuyList(db, 1001));
         std::int32_t value = 0;
         Timestamp date;
         ASSERT_TRUE(db.Fetch());
         // Column layout of a purchase row: long, timestamp, long, item name, count (10), unit
         // text, long, kind text, price (1200), currency text. One variable is reused for every
         // long.
         db.GetLong(value).GetTimestamp(date).GetLong(value);
         EXPECT_EQ(ReadText(db), "Potion box");
         db.GetLong(value);
         EXPECT_EQ(value, 10);
         EXPECT_EQ(ReadText(db), "ea");
         db.GetLong(value);
         EXPECT_EQ(ReadText(db), "buy");
         db.GetLong(value);
         EXPECT_EQ(value, 1200);
         EXPECT_EQ(ReadText(db), "cash");
     }},
    {"PcbangListAndConfirm",
     [](CAccountDB& db) {
         // Room 2 is confirmed with grade 3, and its row is the second one in the list. The last
         // call sets it back to 0 so the seeded data stays as it was.
         EXPECT_TRUE(db.pcbang.usp_Pcbang_setConfirm(db, 2, 3));
         ASSERT_TRUE(db.pcbang.usp_Pcbang_getPcbangList(db));
         ASSERT_TRUE(db.Fetch());
         ASSERT_TRUE(db.Fetch());
         std::int32_t room = 0, value = 0;
         std::int16_t pcs = 0;
         std::uint8_t grade = 0;
         db.GetLong(room).GetLong(value);
         EXPECT_EQ(ReadText(db), "Moon PC");
         // Text columns 4 to 8 and 10 to 15 are read only to advance past them. Column 16 is the
         // PC count and column 17 the grade.
         for (int column = 4; column <= 8; ++column) ReadText(db);
         db.GetLong(value);
         for (int column = 10; column <= 15; ++column) ReadText(db);
         db.GetShort(pcs).GetUTinyInt(grade);
         EXPECT_EQ(room, 2);
         EXPECT_EQ(pcs, 25);
         EXPECT_EQ(grade, 3);
         EXPECT_TRUE(db.pcbang.usp_Pcbang_setConfirm(db, 2, 0));
     }},
};

// One test per account case, each named after its case.
INSTANTIATE_TEST_SUITE_P(Account, AccountWrapper, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
