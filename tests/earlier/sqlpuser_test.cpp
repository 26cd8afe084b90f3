// The earlier edition's account wrappers against their stand-ins, and the account record's
// fixed rooms.
#include "earlier/db/sqlpuser.h"

#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;

const Earlier::CSQLPUser kUser;

// An account of the test's own: password "pw", name "Nora", authority 1 ("Tester"), zip code
// row 2, 7 log-ins and 30 minutes played.
Ids NewAccount(CODBCStatement& db, const std::string& name = "Nora") {
    // A unique account ID keeps this account apart from those of other tests.
    Ids ids;
    ids.id = DbTest::UniqueName("acc");
    EXPECT_TRUE(
        db.Execute("INSERT INTO tUser (sUserID, sUserPW, sUserName, nAuthID, nZipNo, nLoginCount, "
                   "nPlayTime) VALUES ('%s', 'pw', '%s', 1, 2, 7, 30)",
                   ids.id.c_str(), name.c_str()));
    // The account number comes from LAST_INSERT_ID in the same session, right after the insert.
    ids.userNo = static_cast<std::uint32_t>(std::stoul(SessionText(db, "LAST_INSERT_ID()")));
    return ids;
}

// NewAccount takes a second parameter with a default, so it is wrapped in a one-argument lambda to
// fit the family's setup.
const Family kAccounts{"kvx_account", [](CODBCStatement& db) { return NewAccount(db); }};

std::string TellUserData(bool ok, const Earlier::UserDataRecord& r) {
    // Shows the ID and texts as views, together with the numbers beside them and the end and tail
    // fields a read must respect.
    return Tell(ok, " user=", r.userNo, " id=", r.userId.View(), " name=", r.text4.View(),
                " auth=", r.text11.View(), "/", r.value13, " zip=", r.text14.View(),
                " logins=", r.value22, " minutes=", r.value23, " ends=", r.text11End, "/",
                r.text14End, " tail=", r.tail);
}

// A record as a caller prepares it, with marks in the fields a read must leave alone.
Earlier::UserDataRecord PreparedUserData(std::uint32_t userNo) {
    // Fields left unset here, such as value13, value23 and text11, start from the record's
    // defaults. The failing answers show them as 0 or empty.
    Earlier::UserDataRecord record;
    record.userNo = userNo;
    record.userId.Assign("old");
    record.text4.Assign("old");
    record.value22 = 77;
    record.text11End = 77;
    record.text14End = 77;
    // tail starts at 77, yet every failing answer shows tail=0, so the read resets it even when it
    // fails.
    record.tail = 77;
    return record;
}

const Row kRows[] = {
    {"p_UserLoginGame",
     [](CODBCStatement& db, const Ids& ids) {
         // The outputs start at 77, and the failing answers show them unchanged.
         std::uint8_t authority = 77;
         std::uint32_t userNo = 77, count = 77;
         const auto result = kUser.p_UserLoginGame(db, ids.id, "pw", authority, userNo, count);
         return Tell(result, " authority=", authority, " user=", userNo, " count=", count);
     },
     "p_UserLoginGame,{id},pw", "0 authority=1 user={u} count=7",
     "-1 authority=77 user=77 count=77", "-1 authority=77 user=77 count=77"},
    {"usp_User_LoginLumbrix",
     [](CODBCStatement& db, const Ids& ids) {
         std::uint8_t authority = 77;
         std::uint32_t userNo = 77, count = 77;
         const auto result = kUser.usp_User_LoginLumbrix(db, ids.id, authority, userNo, count);
         return Tell(result, " authority=", authority, " user=", userNo, " count=", count);
     },
     "usp_User_LoginLumbrix,{id}", "0 authority=1 user={u} count=7",
     "-1 authority=77 user=77 count=77", "-1 authority=77 user=77 count=77"},
    {"p_UserSetLoginCount",
     [](CODBCStatement& db, const Ids& ids) {
         // Unlike most wrappers here, this one leaves 1 in result on success and 0 on failure.
         Earlier::LoginCountRecord record{ids.userNo, 77};
         const bool ok = kUser.p_UserSetLoginCount(db, record);
         return Tell(ok, " result=", record.result);
     },
     "p_UserSetLoginCount,{u}", "true result=1", "false result=0", "false result=0"},
    {"p_UserSetPlayMin",
     [](CODBCStatement& db, const Ids& ids) {
         Earlier::PlayMinutesRecord record{ids.userNo, 25, 77};
         const bool ok = kUser.p_UserSetPlayMin(db, record);
         return Tell(ok, " result=", record.result);
     },
     "p_UserSetPlayMin,{u},25", "true result=1", "false result=0", "false result=0"},
    {"p_UserGetData",
     [](CODBCStatement& db, const Ids& ids) {
         Earlier::UserDataRecord record = PreparedUserData(ids.userNo);
         const bool ok = kUser.p_UserGetData(db, record);
         return TellUserData(ok, record);
     },
     "p_UserGetData,{u},FULL",
     "true user={u} id={id} name=Nora auth=Tester/1 zip=612-020 logins=7 minutes=30 ends=0/0 "
     "tail=0",
     "false user={u} id=old name=old auth=/0 zip= logins=77 minutes=0 ends=77/77 tail=0",
     "false user={u} id=old name=old auth=/0 zip= logins=77 minutes=0 ends=77/77 tail=0"},
    {"usp_User_CharacterInsert",
     [](CODBCStatement& db, const Ids& ids) {
         Earlier::UserCharacterRecord record{ids.userNo, 1, ids.userNo, ids.id, 2, 77};
         const auto result = kUser.usp_User_CharacterInsert(db, record);
         return Tell(result, " result=", record.result);
     },
     "usp_User_CharacterInsert,{u},1,{u},{id},2", "0 result=0", "-1 result=-1", "-1 result=-1"},
    {"usp_User_CharacterDelete",
     [](CODBCStatement& db, const Ids& ids) {
         // Makes the row that the delete is to remove.
         db.Execute("INSERT INTO tUserCharacter VALUES (1, %u, %u, 'x', 0)", ids.userNo,
                    ids.userNo);
         Earlier::UserCharacterRecord record{ids.userNo, 1, ids.userNo, "", 0, 77};
         const auto result = kUser.usp_User_CharacterDelete(db, record);
         return Tell(result, " result=", record.result);
     },
     "usp_User_CharacterDelete,{u},1,{u}", "0 result=0", "-1 result=-1", "-1 result=-1"},
    {"usp_Item_setSerialKey",
     [](CODBCStatement& db, const Ids& ids) {
         Earlier::SerialKeyRecord record{ids.userNo, 555, 77};
         const bool ok = kUser.usp_Item_setSerialKey(db, record);
         return Tell(ok, " result=", record.result);
     },
     "usp_Item_setSerialKey,{u},555", "true result=1", "false result=0", "false result=0"},
    {"usp_Event_addCash",
     [](CODBCStatement& db, const Ids& ids) {
         // Adds 1500 to the account named by its ID.
         return Tell(kUser.usp_Event_addCash(db, ids.id, 1500));
     },
     "usp_Event_addCash,{id},1500", "true", "false", "false"},
};

class AccountWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(AccountWrapper, AnswersAsItsRowSays) { Check(kAccounts, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, AccountWrapper, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarlierAccount, WrongPasswordAndUnknownAccountAreAnswered) {
    CDBObject db;
    DbTest::Open(db, "kvx_account");
    const Ids ids = NewAccount(db);
    std::uint8_t authority = 0;
    std::uint32_t userNo = 0, count = 0;
    // A wrong password answers 2, and an unknown account below answers 1.
    EXPECT_EQ(kUser.p_UserLoginGame(db, ids.id, "wrong", authority, userNo, count), 2);
    EXPECT_EQ(kUser.p_UserLoginGame(db, "nobody", "pw", authority, userNo, count), 1);
    EXPECT_EQ(kUser.usp_User_LoginLumbrix(db, "bob", authority, userNo, count), 3) << "blocked";
    // 19 bytes is one past the 18-byte limit, so the answer is -1 without the procedure running.
    EXPECT_EQ(kUser.p_UserLoginGame(db, std::string(19, 'x'), "pw", authority, userNo, count), -1)
        << "an ID over 18 bytes is refused before the call";
}

TEST(EarlierAccount, UserDataOfAnAccountWithoutRowLeavesTheRecordButItsTail) {
    CDBObject db;
    DbTest::Open(db, "kvx_account");
    // 999999999 names an account with no row.
    Earlier::UserDataRecord record = PreparedUserData(999999999);
    EXPECT_FALSE(kUser.p_UserGetData(db, record));
    // Everything keeps its mark except tail, which goes to 0.
    EXPECT_EQ(TellUserData(false, record),
              "false user=999999999 id=old name=old auth=/0 zip= logins=77 minutes=0 "
              "ends=77/77 tail=0");
}

TEST(EarlierAccount, UserDataTextFillsItsRoomUpToTheTerminatingZero) {
    CDBObject db;
    DbTest::Open(db, "kvx_account");
    // 40 bytes plus the terminating zero just fill the 41-byte room.
    const std::string name(40, 'n');
    const Ids ids = NewAccount(db, name);
    Earlier::UserDataRecord record;
    record.userNo = ids.userNo;
    ASSERT_TRUE(kUser.p_UserGetData(db, record));
    EXPECT_EQ(record.text4.View(), name);
    EXPECT_EQ(record.userId.View(), ids.id);
}

TEST(EarlierAccount, UserDataTextLongerThanItsRoomIsRefusedAndNamed) {
    CDBObject db;
    DbTest::Open(db, "kvx_account");
    // 14 Hangul syllables: 42 bytes, beyond the 41-byte room of column 4.
    std::string name;
    for (int i = 0; i < 14; ++i) name += "홍";
    const Ids ids = NewAccount(db, name);
    Earlier::UserDataRecord record;
    record.userNo = ids.userNo;
    record.text4.Assign("old");
    // The call reports false for the one over-long column.
    EXPECT_FALSE(kUser.p_UserGetData(db, record));
    EXPECT_TRUE(DbTest::DebugLogHas("p_UserGetData: column 4 claims 42 bytes, its room holds 41"));
    EXPECT_EQ(record.text4.View(), "") << "nothing of the long text is kept";
    EXPECT_EQ(record.userId.View(), ids.id) << "the other columns are read";
    // The log-in count 7 from NewAccount is still read, so value22 loses its default.
    EXPECT_EQ(record.value22, 7);
}

}  // namespace
