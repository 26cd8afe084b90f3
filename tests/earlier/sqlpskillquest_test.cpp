// The earlier edition's skill, master-and-pupil, friend and quest wrappers against their
// stand-ins.
#include "earlier/db/sqlpfriend.h"
#include "earlier/db/sqlpmaspup.h"
#include "earlier/db/sqlpquest.h"
#include "earlier/db/sqlpskill.h"
#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;

// Four const wrapper objects serve the rows below.
const Earlier::CSQLPSkill kSkill;
const Earlier::CSQLPMasPup kMasterPupil;
const Earlier::CSQLPFriend kFriend;
const Earlier::CSQLPQuest kQuest;

// A character of the test's own with skill 100 (powers 1, 2, 3, 4); userNo is a number no
// character has, used as a stand-in master.
Ids NewCharacter(CODBCStatement& db) {
    Ids ids;
    ids.userNo = UniqueNumber();
    ids.id = DbTest::UniqueName("sk");
    EXPECT_TRUE(db.Execute("INSERT INTO tCharacter (nUserNo, sID) VALUES (%u, '%s')", ids.userNo,
                           ids.id.c_str()));
    // The character number is needed as the key of the skill insert that follows.
    ids.charNo = static_cast<std::uint32_t>(std::stoul(SessionText(db, "LAST_INSERT_ID()")));
    EXPECT_TRUE(
        db.Execute("INSERT INTO tSkill (nCharNo, nSkillID, nPowerDamage, nPowerSP, "
                   "nPowerKeep, nPowerCool) VALUES (%u, 100, 1, 2, 3, 4)",
                   ids.charNo));
    return ids;
}

const Family kCharacters{"kvx_character1", NewCharacter};

// A column of the character's skill 100 as text.
std::string SkillColumn(CODBCStatement& db, const Ids& ids, const char* column) {
    // The character number and skill ID 100 pick out the one row the test made.
    return SessionText(db, ("(SELECT " + std::string(column) + " FROM tSkill WHERE nCharNo = " +
                            std::to_string(ids.charNo) + " AND nSkillID = 100)")
                               .c_str());
}

// The powers are listed in the order damage, SP, keep and cool, so a fresh row reads "1,2,3,4".
const char* const kPowers = "CONCAT_WS(',', nPowerDamage, nPowerSP, nPowerKeep, nPowerCool)";

const Row kRows[] = {
    {"p_Skill_SetCoolTime",
     [](CODBCStatement& db, const Ids& ids) {
         // 9876543210 needs more than 32 bits and 4000000000 exceeds the signed 32-bit range. The
         // stored text therefore shows whether either value was narrowed on the way.
         SkillRecord record{ids.charNo, 100, 0, 0, 9876543210ull, 4000000000u, {}};
         const bool ok = kSkill.p_Skill_SetCoolTime(db, record);
         return Tell(ok, " cool=", SkillColumn(db, ids, "CONCAT(nWriteTime, '/', nCoolTime)"));
     },
     "p_Skill_SetCoolTime,{c},100,9876543210,4000000000", "true cool=9876543210/4000000000",
     "false cool=0/0", "false cool="},
    {"p_Skill_SetPower",
     [](CODBCStatement& db, const Ids& ids) {
         // Sets power index 2 to 200. The expected "1,2,200,4" shows the index counts from zero
         // and the third power, keep, changes.
         const Earlier::SkillPowerRecord record{ids.charNo, 100, 2, 200};
         const bool ok = kSkill.p_Skill_SetPower(db, record);
         return Tell(ok, " powers=", SkillColumn(db, ids, kPowers));
     },
     "p_Skill_SetPower,{c},100,2,200", "true powers=1,2,200,4", "false powers=1,2,3,4",
     "false powers="},
    {"p_Skill_SetPowerAll",
     [](CODBCStatement& db, const Ids& ids) {
         const SkillRecord record{ids.charNo, 100, 0, 0, 0, 0, {9, 8, 7, 250}};
         // All four powers are replaced at once with 9, 8, 7 and 250.
         const bool ok = kSkill.p_Skill_SetPowerAll(db, record);
         return Tell(ok, " powers=", SkillColumn(db, ids, kPowers));
     },
     "p_Skill_SetPowerAll,{c},100,9,8,7,250", "true powers=9,8,7,250", "false powers=1,2,3,4",
     "false powers="},
    {"p_Skill_ResetPower",
     [](CODBCStatement& db, const Ids& ids) {
         // Takes only the character number, and the expected answer puts all four powers at 0.
         const bool ok = kSkill.p_Skill_ResetPower(db, ids.charNo);
         return Tell(ok, " powers=", SkillColumn(db, ids, kPowers));
     },
     "p_Skill_ResetPower,{c}", "true powers=0,0,0,0", "false powers=1,2,3,4", "false powers="},
    {"p_MasPup_DelMaster",
     [](CODBCStatement& db, const Ids& ids) {
         // The master column holds userNo, and the Execute result is not checked.
         db.Execute("INSERT INTO tMasterPupil (nPupilNo, nMasterNo) VALUES (%u, %u)", ids.charNo,
                    ids.userNo);
         Earlier::MasterRecord record{ids.charNo, 77};
         const bool ok = kMasterPupil.p_MasPup_DelMaster(db, record);
         return Tell(ok, " result=", record.result);
     },
     "p_MasPup_DelMaster,{c}", "true result=0", "false result=-1", "false result=-1"},
    {"p_MasPup_DelPupIls",
     [](CODBCStatement& db, const Ids& ids) {
         db.Execute("INSERT INTO tMasterPupil (nPupilNo, nMasterNo) VALUES (%u, %u)", ids.charNo,
                    ids.userNo);
         // result starts at 77, so the expected 0 or -1 must come from the wrapper.
         Earlier::PupilsRecord record{{ids.userNo, ids.charNo, 99}, 77};
         const bool ok = kMasterPupil.p_MasPup_DelPupIls(db, record);
         return Tell(ok, " result=", record.result);
     },
     "p_MasPup_DelPupIls,{u},{c}", "true result=0", "false result=-1", "false result=-1"},
    {"p_Friend_Set",
     [](CODBCStatement& db, const Ids& ids) {
         Earlier::FriendSetRecord record{ids.charNo, 1001, 1, 77, 7};
         const auto result = kFriend.p_Friend_Set(db, record);
         // maxFriends is 50 in every expected answer, failure included. It matches the leading 50
         // of the call text.
         return Tell(result, " result=", record.result, " most=", record.maxFriends);
     },
     "p_Friend_Set,50,{c},1001,1", "0 result=0 most=50", "-1 result=-1 most=50",
     "-1 result=-1 most=50"},
    {"p_Quest_Get",
     [](CODBCStatement& db, const Ids& ids) {
         // The data is kQuest's 100-byte quest record. The quest ID 4000000005 lies above the
         // signed 32-bit range, and the state is negative, so narrowing or sign loss would show.
         const auto data = Pattern<std::array<std::uint8_t, QuestRecord::kDataSize>>();
         db.Execute("INSERT INTO tQuest VALUES (%u, 4000000005, -3, X'%s')", ids.charNo,
                    Hex(data).c_str());
         Earlier::QuestGetRecord record;
         record.quest.charNo = ids.charNo;
         record.quest.questId = 4000000005u;
         record.quest.state = 77;
         // The output fields start as 77 and 0xEE bytes, which the failing answers keep.
         record.quest.data.fill(0xEE);
         record.result = 77;
         const auto result = kQuest.p_Quest_Get(db, record);
         return Tell(result, " state=", record.quest.state, " ", Digest(record.quest.data),
                     record.quest.data == data ? " whole" : "");
     },
     "p_Quest_Get,{c},4000000005",
     "1 state=-3 " + Digest(Pattern<std::array<std::uint8_t, QuestRecord::kDataSize>>()) + " whole",
     "-1 state=77 100:EEEEEEEE..EEEEEEEE", "-1 state=77 100:EEEEEEEE..EEEEEEEE"},
    {"p_Quest_GetAllDoing",
     [](CODBCStatement& db, const Ids& ids) {
         // Quests 1 to 4 have states 1, 2, 6 and 0.
         db.Execute(
             "INSERT INTO tQuest VALUES (%u, 1, 1, ''), (%u, 2, 2, ''), (%u, 3, 6, ''), "
             "(%u, 4, 0, '')",
             ids.charNo, ids.charNo, ids.charNo, ids.charNo);
         // Asked with 2, the expected "1:1;3:6" leaves out quest 2, whose state equals the
         // argument, and quest 4, whose state is 0.
         const bool ok = kQuest.p_Quest_GetAllDoing(db, ids.charNo, 2);
         // The rows are read only after a successful call. Each row is shown as its two columns
         // joined by ':', and rows are ended by ';'.
         return Tell(ok, " ", ok ? Rows(db, 2) : "");
     },
     "p_Quest_GetAllDoing,{c},2", "true 1:1;3:6", "true ", "false "},
    {"p_Quest_GetAllDone",
     [](CODBCStatement& db, const Ids& ids) {
         // Three quests, two of them in state 2.
         db.Execute("INSERT INTO tQuest VALUES (%u, 1, 1, ''), (%u, 2, 2, ''), (%u, 5, 2, '')",
                    ids.charNo, ids.charNo, ids.charNo);
         // Asked with 20, the expected "2:2;5:2" returns only the two quests in state 2.
         const bool ok = kQuest.p_Quest_GetAllDone(db, ids.charNo, 20);
         return Tell(ok, " ", ok ? Rows(db, 2) : "");
     },
     "p_Quest_GetAllDone,{c},20", "true 2:2;5:2", "true ", "false "},
};

class SkillQuestWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(SkillQuestWrapper, AnswersAsItsRowSays) { Check(kCharacters, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, SkillQuestWrapper, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarlierSkill, ResetPowerOfNoCharacterIsFalse) {
    CDBObject db;
    DbTest::Open(db, "kvx_character1");
    // 999999999 is used as a character number with no rows.
    EXPECT_FALSE(kSkill.p_Skill_ResetPower(db, 999999999)) << "the procedure answers 0";
}

TEST(EarlierFriend, FullListIsAnswered) {
    CDBObject db;
    DbTest::Open(db, "kvx_character1");
    const Ids ids = NewCharacter(db);
    // Fills the friend list to kMaxFriends with friend numbers from 2000000000 upward.
    for (std::uint32_t i = 0; i < Earlier::CSQLPFriend::kMaxFriends; ++i)
        ASSERT_TRUE(db.Execute("INSERT INTO tFriend (nCharNo, nFriendNo) VALUES (%u, %u)",
                               ids.charNo, 2000000000u + i));
    Earlier::FriendSetRecord record{ids.charNo, 1001, 0, 0, 0};
    // 1 is the answer for a full list.
    EXPECT_EQ(kFriend.p_Friend_Set(db, record), 1) << "50 friends already";
    record.friendNo = 999999999;
    // With the list still full, the unknown friend is answered with 2. The unknown-character
    // answer therefore comes before the full-list one.
    EXPECT_EQ(kFriend.p_Friend_Set(db, record), 2) << "no such character";
}

}  // namespace
