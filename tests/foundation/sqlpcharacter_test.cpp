// The character database's character wrappers (characters, skills, quests, friends, masters
// and pupils, holy promise), each called against its stand-in procedure.
#include <algorithm>
#include <functional>

#include "tests/foundation/gamedbtest.h"

namespace {

using namespace GameDbTest;

// Reads the next column of the current row as text. Getters advance column by column, so the call
// order fixes which column comes back.
std::string ReadText(CODBCStatement& db) {
    std::string text;
    db.GetString(text);
    return text;
}

// The rows of the current call, each as its first column.
std::vector<std::int64_t> FirstColumns(CODBCStatement& db) {
    // emplace_back returns a reference to the new element, and GetBigInt writes the row's first
    // column into it. Closing the cursor leaves the statement free for the caller's next call.
    std::vector<std::int64_t> values;
    while (db.Fetch()) db.GetBigInt(values.emplace_back());
    db.CloseCursor();
    return values;
}

Timestamp Time(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
               std::uint16_t minute) {
    // Seconds and the fractional part are zero, so values built here compare equal to times
    // written and read back to the minute.
    return {year, month, day, hour, minute, 0, 0};
}

struct CharacterCase {
    const char* name;
    std::function<void(CGameDB&)> check;
};

void PrintTo(const CharacterCase& c, std::ostream* out) { *out << c.name; }

// Each entry of kCharacterCases becomes its own test, named after the case.
class CharacterWrapper : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterWrapper, AnswersAsItsProcedure) {
    // A WorldDB is built for each case and passed to the check as its CGameDB.
    WorldDB db;
    GetParam().check(db);
}

const CharacterCase kCharacterCases[] = {
    {"CreateSetDataAndWipe",
     [](CGameDB& db) {
         CharacterCreateRecord create;
         // A fresh account number and a name from DbTest::UniqueName let the first create succeed.
         // The second create, with the same name, is then refused.
         create.userNo = UniqueNumber32();
         create.slot = 2;
         create.name = DbTest::UniqueName("new");
         create.shape = {1, 3, 0, 4, 5, 6};
         // A positive result is the new character's number. Zero or below means the create was
         // refused.
         const std::int32_t charNo = db.character.p_Char_Create(db, create);
         ASSERT_GT(charNo, 0);
         EXPECT_LE(db.character.p_Char_Create(db, create), 0) << "the name is taken";
         // 21 bytes is one past the 20-byte limit, so this create is refused as well.
         create.name = std::string(21, 'x');
         EXPECT_LE(db.character.p_Char_Create(db, create), 0) << "a name over 20 bytes is refused";
         const auto no = static_cast<std::uint32_t>(charNo);
         // The first of the four values is read back below as hp (900), and "Eld" as the login
         // zone.
         CharacterDefaultDataRecord data{no, "Eld", 3300, 7700, {900, 800, 3, 4}, 5000, 0};
         EXPECT_EQ(db.character.p_Char_CreateSetDefaultData(db, data), 1u);
         EXPECT_TRUE(db.character.p_Char_SetLevelExp(db, no, 12, 34567));
         // 2,000,000,000 is written as unsigned and read back through the signed money field.
         EXPECT_TRUE(db.character.p_Char_MoneySet(db, no, 2000000000ull));
         EXPECT_TRUE(db.character.p_Char_SetAdminLevel(db, no, 2));
         const std::string renamed = DbTest::UniqueName("re");
         EXPECT_TRUE(db.character.p_Char_ChangeID(db, no, renamed));
         EXPECT_FALSE(db.character.p_Char_ChangeID(db, no, "Aldric")) << "Aldric has that ID";
         ASSERT_TRUE(db.character.p_Char_GetAllData(db, no));
         CharacterBaseRecord base;
         // ReadColumns fills the record from the row's columns. The cursor is then closed before
         // the next call on db.
         base.ReadColumns(db);
         db.CloseCursor();
         EXPECT_EQ(base.name, renamed);
         EXPECT_EQ(base.level, 12);
         EXPECT_EQ(base.experience, 34567);
         EXPECT_EQ(base.money, 2000000000ll);
         EXPECT_EQ(base.adminLevel, 2);
         EXPECT_EQ(base.loginZone, "Eld");
         EXPECT_EQ(base.hp, 900);
         EXPECT_EQ(base.slot, 2);
         // Wipe answers 0. After it, neither the name nor the number finds the character, so
         // SetLevelExp on that number fails.
         EXPECT_EQ(db.character.p_Char_Wipe(db, no), 0);
         EXPECT_EQ(db.character.p_Char_Find(db, renamed), 0u);
         EXPECT_FALSE(db.character.p_Char_SetLevelExp(db, no, 1, 0));
     }},
    {"SetAllDataWritesEveryField",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         ASSERT_TRUE(db.character.p_Char_GetAllData(db, no));
         CharacterBaseRecord base;
         base.ReadColumns(db);
         db.CloseCursor();
         // charNo is set by hand before the record goes back to SetAllData, then five fields are
         // changed and written whole.
         base.charNo = no;
         base.name += "x";
         base.level = 33;
         base.loginZone = "Urg";
         base.strength = 77;
         base.lastLogin = Time(2010, 3, 5, 14, 37);
         EXPECT_TRUE(db.character.p_Char_SetAllData(db, base));
         // nRet is filled by the call, and 1 goes with the successful write.
         EXPECT_EQ(base.nRet, 1u);
         CharacterBaseRecord read;
         ASSERT_TRUE(db.character.p_Char_GetAllData(db, no));
         read.ReadColumns(db);
         db.CloseCursor();
         EXPECT_EQ(read.name, base.name);
         EXPECT_EQ(read.level, 33);
         EXPECT_EQ(read.loginZone, "Urg");
         EXPECT_EQ(read.strength, 77);
         EXPECT_EQ(read.lastLogin, base.lastLogin);
         // With charNo 0 no row matches, so the write answers false.
         base.charNo = 0;
         EXPECT_FALSE(db.character.p_Char_SetAllData(db, base)) << "no character 0";
         db.character.p_Char_Wipe(db, no);
     }},
    {"DeleteMarksTheCharacterAndFreesItsId",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         // Delete answers 0 the first time and 1 for a character already deleted. For an unknown
         // number it answers kDeleteUnanswered.
         EXPECT_EQ(db.character.p_Char_Delete(db, no), 0u);
         EXPECT_EQ(db.character.p_Char_Delete(db, no), 1u) << "deleted already";
         EXPECT_EQ(db.character.p_Char_Delete(db, 999999999), CSQLPCharacter::kDeleteUnanswered);
         EXPECT_TRUE(db.character.p_Char_GetIsDeleted(db, no));
         ASSERT_TRUE(db.character.p_Char_GetLoginData(db, no));
         const std::string id = ReadText(db);
         db.CloseCursor();
         // A deleted character's ID gains a '~'. Character 1005 below is found as "Elwin~1005".
         EXPECT_NE(id.find('~'), std::string::npos) << id;
         db.character.p_Char_Wipe(db, no);
     }},
    {"AccountCharactersCountedAndListed",
     [](CGameDB& db) {
         // Account 1002 has two characters when the flag is false and three when it is true. The
         // third is 1005, which is deleted.
         EXPECT_EQ(db.character.p_Char_GetNumOfUserChar(db, 1002, false), 2u);
         EXPECT_EQ(db.character.p_Char_GetNumOfUserChar(db, 1002, true), 3u);
         ASSERT_TRUE(db.character.p_Char_GetListOfUserChar(db, 1002, true));
         EXPECT_EQ(FirstColumns(db), (std::vector<std::int64_t>{1003, 1004, 1005}));
         ASSERT_TRUE(db.character.p_Char_GetListOfUserChar(db, 1002, false));
         EXPECT_EQ(FirstColumns(db), (std::vector<std::int64_t>{1003, 1004}));
         // A CGameDB that was never opened makes the count answer kCountFailed instead of a
         // number.
         CGameDB closed;
         EXPECT_EQ(closed.character.p_Char_GetNumOfUserChar(closed, 1002, false),
                   CSQLPCharacter::kCountFailed);
     }},
    {"LoginDataAndShape",
     [](CGameDB& db) {
         ASSERT_TRUE(db.character.p_Char_GetLoginData(db, 1001));
         std::uint16_t level = 0;
         std::uint8_t slot = 9;
         const std::string id = ReadText(db);
         // The login data row holds the ID, then the level, then the slot, and is read in that
         // order.
         db.GetUShort(level).GetUTinyInt(slot);
         db.CloseCursor();
         EXPECT_EQ(id, "Aldric");
         EXPECT_EQ(level, 65);
         EXPECT_EQ(slot, 0);
         EXPECT_FALSE(db.character.p_Char_GetLoginData(db, 999999999));
         const std::uint32_t no = NewCharacter(db);
         // The shape is six bytes. Setting it on an unknown number answers false.
         EXPECT_TRUE(db.character.p_Char_SetShape(db, no, {1, 4, 0, 7, 8, 9}));
         EXPECT_FALSE(db.character.p_Char_SetShape(db, 999999999, {1, 4, 0, 7, 8, 9}));
         ASSERT_TRUE(db.character.p_Char_GetShape(db, no));
         std::array<std::uint8_t, 6> shape{};
         // The six shape bytes are six columns, read one after another in the order they were set.
         for (std::uint8_t& byte : shape) db.GetUTinyInt(byte);
         db.CloseCursor();
         EXPECT_EQ(shape, (std::array<std::uint8_t, 6>{1, 4, 0, 7, 8, 9}));
         db.character.p_Char_Wipe(db, no);
     }},
    {"IdsAndNumbers",
     [](CGameDB& db) {
         CharacterIdRecord id{1003, "old", 7};
         // The record is both input and output: found becomes 1 and id is replaced with the stored
         // ID "Corvin".
         EXPECT_TRUE(db.character.p_Char_GetCharID(db, id));
         EXPECT_EQ(id.id, "Corvin");
         EXPECT_EQ(id.found, 1);
         id.charNo = 999999999;
         // For an unknown number the call still succeeds, and only found = 0 says nothing matched.
         EXPECT_TRUE(db.character.p_Char_GetCharID(db, id));
         EXPECT_EQ(id.found, 0);
         CharacterNoRecord no{0, "Brenna"};
         EXPECT_TRUE(db.character.p_Char_GetCharNo(db, no));
         EXPECT_EQ(no.charNo, 1002u);
         EXPECT_EQ(db.character.p_Char_Find(db, "Hilde"), 1008u);
         EXPECT_EQ(db.character.p_Char_Find(db, "Nobody"), 0u);
         // Find also resolves a deleted character's '~'-suffixed ID to its number.
         EXPECT_EQ(db.character.p_Char_Find(db, "Elwin~1005"), 1005u);
     }},
    {"CharacterNumberLookedUpByTheCharactersId",
     [](CGameDB& db) {
         // A character named like another's number must not stand in for that character.
         const std::uint32_t other = NewCharacter(db);
         const std::uint32_t named = NewCharacter(db);
         // The second character's ID becomes the decimal text of the first one's number.
         ASSERT_TRUE(db.character.p_Char_ChangeID(db, named, std::to_string(other)));
         // Looking up that number still returns the first character, not the one named with that
         // text. An unknown number answers 0.
         EXPECT_EQ(db.character.p_Char_GetCharNoByNumber(db, other), other);
         EXPECT_EQ(db.character.p_Char_GetCharNoByNumber(db, 1002), 1002u);
         EXPECT_EQ(db.character.p_Char_GetCharNoByNumber(db, 999999999), 0u);
         db.character.p_Char_Wipe(db, other);
         db.character.p_Char_Wipe(db, named);
     }},
    {"ClientOptions",
     [](CGameDB& db) {
         EXPECT_TRUE(db.character.p_Char_CheckOptionsExistance(db, 1001));
         const std::uint32_t no = NewCharacter(db);
         EXPECT_FALSE(db.character.p_Char_CheckOptionsExistance(db, no));
         // A row is inserted directly so that DelOptions has something to remove, and the
         // existence check then goes from false to true to false.
         ASSERT_TRUE(db.Execute("INSERT INTO tCharOption VALUES (%u, 0, 'x')", no));
         EXPECT_TRUE(db.character.p_Char_CheckOptionsExistance(db, no));
         EXPECT_TRUE(db.character.p_Char_DelOptions(db, no));
         EXPECT_FALSE(db.character.p_Char_CheckOptionsExistance(db, no));
         db.character.p_Char_Wipe(db, no);
     }},
    {"States",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         // 3 is the field later changed through state.L. The debug log line below shows the
         // record's values, with L as 4, T as 60000, and the set-item pairs as SIA(5,6) and
         // SIB(0,0).
         StateRecord state{no, 10, 3, 60000, 0, 2, 1, 2, 3, 4, {5, 6, 0, 0, 0, 0, 0, 0}};
         EXPECT_TRUE(db.character.p_Char_SetStateWithSetItem(db, state));
         state.L = 4;
         EXPECT_TRUE(db.character.p_Char_SetStateWithSetItem(db, state))
             << "2627 counts as written";
         // The second write added no line to the debug log for this character.
         EXPECT_FALSE(DbTest::DebugLogHas("nCharNo=" + std::to_string(no) + ", nStateNo=10"));
         ASSERT_TRUE(db.character.p_Char_GetStateAllWithSetItemAndRestTime(db, no));
         std::uint16_t stateNo = 0, level = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetUShort(stateNo).GetUShort(level);
         db.CloseCursor();
         EXPECT_EQ(stateNo, 10);
         // The level reads back as 4, so the second write replaced the first.
         EXPECT_EQ(level, 4);
         EXPECT_TRUE(db.character.p_Char_DelState(db, no, 10));
         // A second delete finds no row and answers false.
         EXPECT_FALSE(db.character.p_Char_DelState(db, no, 10));
         state.charNo = 999999999;
         // For an unknown character the write fails and logs the record's fields with nRet=547.
         EXPECT_FALSE(db.character.p_Char_SetStateWithSetItem(db, state));
         EXPECT_TRUE(DbTest::DebugLogHas(
             "ERROR, CSQLPCharacter::p_Char_SetStateWithSetItem, nCharNo=999999999, nStateNo=10, "
             "nRet=547 (L=4,T=60000,C=2,PD=1,PS=2,PK=3,PC=4, SIA(5,6), SIB(0,0)"));
         db.character.p_Char_Wipe(db, no);
     }},
    {"Titles",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         CharacterTitleRecord title{no, 2, 1, 2, 9};
         EXPECT_TRUE(db.character.p_Char_SetTitle(db, title));
         // nRet is written by the call and is 1 after a successful SetTitle.
         EXPECT_EQ(title.nRet, 1);
         ASSERT_TRUE(db.character.p_Char_GetTitleAll(db, no));
         std::uint8_t type = 0, element = 0;
         std::uint64_t value = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetUTinyInt(type).GetUTinyInt(element).GetUBigInt(value);
         db.CloseCursor();
         EXPECT_EQ(type, 2);
         EXPECT_EQ(element, 1);
         EXPECT_EQ(value, 2u);
         EXPECT_TRUE(db.character.p_Char_DelCharTitle(db, title));
         // Deleting the same title a second time answers false.
         EXPECT_FALSE(db.character.p_Char_DelCharTitle(db, title));
         CharacterTitleRecord missing{999999999, 3, 2, 5000000001ull, 7};
         EXPECT_FALSE(db.character.p_Char_SetTitle(db, missing));
         // The logged nElementValue, 705032705, equals 5000000001 minus 2^32, the low 32 bits of
         // the value passed in.
         EXPECT_TRUE(DbTest::DebugLogHas(
             "ERROR - CSQLPCharacter::p_Char_SetTitle, nCharNo=999999999, nType=3, "
             "nElementNo=2, nElementValue=705032705, nRet=0"));
         db.character.p_Char_Wipe(db, no);
     }},
    {"ViewQueries",
     [](CGameDB& db) {
         // p_View_GetData runs the SELECT text as given. This one counts undeleted characters of
         // level 60 or more in zones starting with "Rou".
         ASSERT_TRUE(db.character.p_View_GetData(
             db,
             "SELECT COUNT(*) FROM VT_CHAR WHERE Lvl >= 60 AND Zone LIKE 'Rou%' AND IsDel = 0"));
         ASSERT_TRUE(db.Fetch());
         std::int32_t count = 0;
         db.GetLong(count);
         db.CloseCursor();
         EXPECT_GE(count, 1);
         // A SELECT that ends in a bare WHERE is rejected, and the wrapper answers false.
         EXPECT_FALSE(db.character.p_View_GetData(db, "SELECT COUNT(*) FROM VT_CHAR WHERE "))
             << "an empty condition is refused by the server";
         EXPECT_TRUE(db.character.p_Char_GetIsDeleted(db, 1005));
         EXPECT_FALSE(db.character.p_Char_GetIsDeleted(db, 1001));
     }},
    {"Money",
     [](CGameDB& db) {
         std::uint64_t money = 7;
         // The preset 7 is overwritten with account 1001's stored 1234567.
         EXPECT_TRUE(db.character.p_User_MoneyGet(db, 1001, money));
         EXPECT_EQ(money, 1234567u);
         const auto account = UniqueNumber32();
         // A new account has no storage row, so the get fails.
         EXPECT_FALSE(db.character.p_User_MoneyGet(db, account, money)) << "no storage yet";
         // The set creates the row, and 9,000,000,000, beyond 32 bits, reads back unchanged.
         EXPECT_TRUE(db.character.p_User_MoneySet(db, account, 9000000000ull));
         EXPECT_TRUE(db.character.p_User_MoneyGet(db, account, money));
         EXPECT_EQ(money, 9000000000u);
         // Lists all three characters of account 1002, including 1005, which is deleted.
         ASSERT_TRUE(db.character.p_Char_MoneyGetCharsByUserNo(db, 1002));
         EXPECT_EQ(FirstColumns(db), (std::vector<std::int64_t>{1003, 1004, 1005}));
         // Only character 1004 holds more than 2,999,999,999.
         ASSERT_TRUE(db.character.p_Char_MoneyGetGreaterThen(db, 2999999999ull));
         EXPECT_EQ(FirstColumns(db), (std::vector<std::int64_t>{1004})) << "Hilde's account";
         // Accounts above 1,000,000 come in order of money, most first, so the new account's
         // 9,000,000,000 leads. 1001 is in the list and 1002 is not.
         ASSERT_TRUE(db.character.p_User_MoneyGetGreaterThen(db, 1000000ull));
         const std::vector<std::int64_t> accounts = FirstColumns(db);
         EXPECT_EQ(accounts.front(), account) << "the most money first";
         EXPECT_NE(std::find(accounts.begin(), accounts.end(), 1001), accounts.end());
         EXPECT_EQ(std::find(accounts.begin(), accounts.end(), 1002), accounts.end());
         // The storage row made above is removed directly.
         ASSERT_TRUE(db.Execute("DELETE FROM tUserStorage WHERE nUserNo = %u", account));
     }},
    {"ChargedBuffs",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         ChargedBuffRecord buff{no, 0, 2, Time(2010, 3, 1, 0, 0), Time(2010, 4, 1, 0, 0), 9};
         EXPECT_TRUE(db.character.p_Char_SetChargedBuffer(db, buff));
         buff.end = Time(2010, 5, 1, 12, 30);
         // A second set for the same character and buff id changes the end time instead of adding
         // a row, as the single row read below shows.
         EXPECT_TRUE(db.character.p_Char_SetChargedBuffer(db, buff)) << "a new end time";
         ASSERT_TRUE(db.character.p_Char_GetChargedBufferAll(db, no));
         std::uint32_t id = 9;
         std::uint16_t kind = 0;
         Timestamp start, end;
         ASSERT_TRUE(db.Fetch());
         db.GetULong(id).GetUShort(kind).GetTimestamp(start).GetTimestamp(end);
         EXPECT_FALSE(db.Fetch());
         db.CloseCursor();
         EXPECT_EQ(id, 0u);
         EXPECT_EQ(kind, 2);
         EXPECT_EQ(end, buff.end);
         buff.charNo = 999999999;
         // For an unknown character the set answers false, and result is set to 1.
         EXPECT_FALSE(db.character.p_Char_SetChargedBuffer(db, buff));
         EXPECT_EQ(buff.result, 1);
         db.character.p_Char_Wipe(db, no);
     }},
    {"Wedding",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         WeddingRecord wedding{no, 1002, 3, 8, Time(2009, 7, 7, 19, 0), Time(2009, 7, 8, 10, 0),
                               2,  1};
         // The record also holds two times and the values 2 and 1. Only the partner and the two
         // status bytes are read back.
         EXPECT_TRUE(db.character.p_Char_WeddingStatus_Set(db, wedding));
         ASSERT_TRUE(db.character.p_Char_WeddingStatus_Get(db, no));
         std::uint32_t partner = 0;
         std::uint8_t main = 0, sub = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetULong(partner).GetUTinyInt(main).GetUTinyInt(sub);
         db.CloseCursor();
         EXPECT_EQ(partner, 1002u);
         EXPECT_EQ(main, 3);
         EXPECT_EQ(sub, 8);
         db.character.p_Char_Wipe(db, no);
     }},
    {"Skills",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         // value4 (400), value5 and the four bytes are read back below through a record that gives
         // only the character and skill id.
         SkillRecord skill{no, 2, 3, 400, 1267700000, 30, {1, 2, 3, 4}};
         EXPECT_TRUE(db.skill.p_Skill_Set(db, skill));
         SkillRecord read{no, 2, 0, 0, 0, 0, {}};
         // p_Skill_Get answers 1 when the skill is found, 0 for a skill not learned, and -1 on a
         // statement that was never opened.
         EXPECT_EQ(db.skill.p_Skill_Get(db, read), 1);
         EXPECT_EQ(read.value4, 400u);
         EXPECT_EQ(read.value5, 1267700000u);
         EXPECT_EQ(read.bytes, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
         read.skillId = 99;
         EXPECT_EQ(db.skill.p_Skill_Get(db, read), 0) << "not learned";
         EXPECT_TRUE(db.skill.p_Skill_SetPassive(db, {no, 30005, 0, 0}));
         // Setting the same passive skill twice fails the second time.
         EXPECT_FALSE(db.skill.p_Skill_SetPassive(db, {no, 30005, 0, 0})) << "learned already";
         std::uint32_t count = 0;
         EXPECT_TRUE(db.skill.p_Skill_GetNumOfSkill(db, no, count));
         // The count of 2 covers skill 2 and passive skill 30005, listed in that order by GetAll.
         EXPECT_EQ(count, 2u);
         ASSERT_TRUE(db.skill.p_Skill_GetAll(db, no));
         std::vector<std::int64_t> ids;
         while (db.Fetch()) {
             std::uint16_t id = 0;
             db.GetUShort(id);
             ids.push_back(id);
         }
         db.CloseCursor();
         EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 30005}));
         EXPECT_TRUE(db.skill.p_Skill_Del(db, no, 2));
         // Deleting skill 2 again answers false.
         EXPECT_FALSE(db.skill.p_Skill_Del(db, no, 2));
         CGameDB closed;
         EXPECT_EQ(closed.skill.p_Skill_Get(closed, read), -1);
         db.character.p_Char_Wipe(db, no);
     }},
    {"Quests",
     [](CGameDB& db) {
         const std::uint32_t no = NewCharacter(db);
         QuestRecord quest{no, 2, 6, {}};
         // data holds 100 bytes, as the comparison with a 100-byte array shows. Byte 99 is 297
         // cast to uint8_t, which gives 41.
         for (std::size_t i = 0; i < quest.data.size(); ++i)
             quest.data[i] = static_cast<std::uint8_t>(i * 3);
         EXPECT_TRUE(db.quest.p_Quest_Set(db, quest));
         ASSERT_TRUE(db.quest.p_Quest_GetAll(db, no));
         std::uint32_t id = 0;
         std::uint8_t state = 0;
         std::array<std::uint8_t, 100> data{};
         ASSERT_TRUE(db.Fetch());
         // GetBinary fills the whole 100-byte array from the binary column.
         db.GetULong(id).GetUTinyInt(state).GetBinary(data);
         db.CloseCursor();
         EXPECT_EQ(id, 2u);
         EXPECT_EQ(state, 6);
         EXPECT_EQ(data, quest.data);
         EXPECT_TRUE(db.quest.p_Quest_Del(db, no, 2));
         // A second delete of quest 2 answers false.
         EXPECT_FALSE(db.quest.p_Quest_Del(db, no, 2));
         db.character.p_Char_Wipe(db, no);
     }},
    {"Friends",
     [](CGameDB& db) {
         std::uint32_t count = 0;
         // Character 1001 has three friends: 1002, 1003 and 1008.
         EXPECT_TRUE(db.friends.p_Friend_GetNumOfFriend(db, 1001, count));
         EXPECT_EQ(count, 3u);
         ASSERT_TRUE(db.friends.p_Friend_GetAll(db, 1001));
         EXPECT_EQ(FirstColumns(db), (std::vector<std::int64_t>{1002, 1003, 1008}));
         FriendRecord friendRecord;
         friendRecord.charNo = 1001;
         friendRecord.friendNo = 1002;
         // The record is filled from the friend's row: status SQL_SUCCESS, name, a level of 48 in
         // value7, and zone text "Eld".
         EXPECT_TRUE(db.friends.p_Friend_Get(db, friendRecord));
         EXPECT_EQ(friendRecord.status, SQL_SUCCESS);
         EXPECT_EQ(friendRecord.name, "Brenna");
         EXPECT_EQ(friendRecord.value7, 48) << "level";
         EXPECT_EQ(friendRecord.text, "Eld");
         friendRecord.friendNo = 1007;
         EXPECT_FALSE(db.friends.p_Friend_Get(db, friendRecord)) << "no friendship";
         const std::uint32_t a = NewCharacter(db);
         const std::uint32_t b = NewCharacter(db);
         // Friendship is stored as one row per direction, so both rows are inserted. Del removes
         // the a-to-b row, and Del_All clears what is left for b.
         ASSERT_TRUE(
             db.Execute("INSERT INTO tFriend (nCharNo, nFriendNo) VALUES (%u, %u), "
                        "(%u, %u)",
                        a, b, b, a));
         EXPECT_TRUE(db.friends.p_Friend_Del(db, a, b));
         EXPECT_FALSE(db.friends.p_Friend_Del(db, a, b));
         EXPECT_TRUE(db.friends.p_Friend_Del_All(db, b));
         EXPECT_TRUE(db.friends.p_Friend_GetNumOfFriend(db, b, count));
         EXPECT_EQ(count, 0u);
         db.character.p_Char_Wipe(db, a);
         db.character.p_Char_Wipe(db, b);
     }},
    {"MasterAndPupils",
     [](CGameDB& db) {
         const std::uint32_t master = NewCharacter(db);
         const std::uint32_t pupil = NewCharacter(db);
         const std::uint32_t second = NewCharacter(db);
         // A master-pupil link can be made from either side. A character named as its own pupil is
         // refused.
         EXPECT_TRUE(db.masterPupil.p_MasPup_SetMaster(db, {pupil, master, 0}));
         EXPECT_TRUE(db.masterPupil.p_MasPup_SetPupils(db, {master, second, 0}));
         EXPECT_FALSE(db.masterPupil.p_MasPup_SetPupils(db, {master, master, 0}));
         ASSERT_TRUE(db.masterPupil.p_MasPup_GetAll(db, master));
         std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
         while (db.Fetch()) {
             std::uint32_t m = 0, p = 0;
             db.GetULong(m).GetULong(p);
             links.emplace_back(m, p);
         }
         db.CloseCursor();
         // GetAll returns (master, pupil) pairs, with the link made through SetMaster first.
         EXPECT_EQ(links, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{master, pupil},
                                                                                {master, second}}));
         EXPECT_TRUE(db.masterPupil.p_MasPup_DelAll(db, master));
         ASSERT_TRUE(db.masterPupil.p_MasPup_GetAll(db, master));
         // After DelAll the listing call still succeeds but returns no rows.
         EXPECT_TRUE(FirstColumns(db).empty());
         for (std::uint32_t no : {master, pupil, second}) db.character.p_Char_Wipe(db, no);
     }},
    {"HolyPromise",
     [](CGameDB& db) {
         HolyPromiseRecord up;
         up.charNo = 1001;
         // Character 1001's entry names 1008 ("Hilde") in value2 and text.
         EXPECT_TRUE(db.holyPromise.p_HolyPromise_Get(db, up));
         EXPECT_EQ(up.value2, 1008);
         EXPECT_EQ(up.text, "Hilde");
         EXPECT_EQ(up.dates[1], Time(2009, 5, 12, 10, 10));
         HolyPromiseRecord none;
         none.charNo = 1007;
         none.text = "old";
         // With no entry the call still succeeds: value2 becomes -1, the preset text "old" is
         // cleared, dates[0] is the current time, and date7 matches dates[2].
         EXPECT_TRUE(db.holyPromise.p_HolyPromise_Get(db, none));
         EXPECT_EQ(none.value2, -1);
         EXPECT_EQ(none.text, "");
         EXPECT_GE(none.dates[0].year, 2024) << "now";
         EXPECT_EQ(none.date7, none.dates[2]);
         std::uint32_t count = 0;
         // count is passed by reference, and its value is read only after FirstColumns has fetched
         // the rows and closed the cursor.
         ASSERT_TRUE(db.holyPromise.p_HolyPromise_GetMember(db, 1001, count));
         EXPECT_EQ(FirstColumns(db), (std::vector<std::int64_t>{1002, 1003}));
         EXPECT_EQ(count, 2u) << "arrives once the rows are read";
         const std::uint32_t no = NewCharacter(db);
         HolyPromiseDateRecord dates{no, Time(2010, 6, 1, 8, 0), Time(2010, 6, 2, 9, 30), 0};
         // Setting dates fails while the character has no holy-promise row.
         EXPECT_FALSE(db.holyPromise.p_HolyPromise_SetDate(db, dates)) << "no entry to date";
         ASSERT_TRUE(
             db.Execute("INSERT INTO tHolyPromise VALUES (%u, 1001, 0, NOW(), NOW(), NOW())", no));
         EXPECT_TRUE(db.holyPromise.p_HolyPromise_SetDate(db, dates));
         EXPECT_EQ(dates.result, 0);
         EXPECT_TRUE(db.holyPromise.p_HolyPromise_Del(db, no));
         // Deleting again answers false, because the row is gone.
         EXPECT_FALSE(db.holyPromise.p_HolyPromise_Del(db, no));
         db.character.p_Char_Wipe(db, no);
     }},
};

// Each case runs as a separate test named after it, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(CharacterDB, CharacterWrapper, ::testing::ValuesIn(kCharacterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
