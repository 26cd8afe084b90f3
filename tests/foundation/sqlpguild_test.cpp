// The guild wrappers (guilds, members, tournaments, academies), each called against its
// stand-in procedure.
#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/foundation/gamedbtest.h"

namespace {

using namespace GameDbTest;

// A guild of the test's own with the given members (grade 6); answers its number.
std::uint32_t NewGuild(CGameDB& db, std::initializer_list<std::uint32_t> members = {}) {
    // The guild number is assigned by the database, so it is read back by this name; the name must
    // therefore match no other guild, which is why it comes from DbTest::UniqueName.
    const std::string name = DbTest::UniqueName("g");
    EXPECT_TRUE(
        db.Execute("INSERT INTO tGuild (sName, sPassword) VALUES ('%s', 'pw')", name.c_str()));
    const auto guildNo = static_cast<std::uint32_t>(
        QueryNumber(db, "SELECT nGuildNo FROM tGuild WHERE sName = '" + name + "'"));
    // An empty list leaves the guild with no member rows at all.
    for (std::uint32_t charNo : members)
        EXPECT_TRUE(db.Execute("INSERT INTO tGuildMember (nCharNo, nGuildNo) VALUES (%u, %u)",
                               charNo, guildNo));
    return guildNo;
}

// A bracket of stage 4 whose guilds are numbered from first.
std::vector<TournamentPair> Bracket(std::uint32_t first) {
    // The first pair holds key 0 and value 4, the stage; then 16 pairs keyed 2000..2015 hold guild
    // numbers first..first+15 (Bracket(100) gives 100..115); then 31 pairs keyed 3000..3030 hold
    // 0, 1, 2 repeating. That makes 48 pairs in all.
    std::vector<TournamentPair> pairs = {{0, 4}};
    for (std::uint16_t i = 0; i < 16; ++i)
        pairs.push_back({static_cast<std::uint16_t>(2000 + i), first + i});
    for (std::uint16_t s = 0; s < 31; ++s)
        pairs.push_back({static_cast<std::uint16_t>(3000 + s), s % 3u});
    return pairs;
}

// One named check, run against a freshly opened world connection.
struct GuildCase {
    const char* name;
    std::function<void(CGameDB&)> check;
};

// Lets GoogleTest print a case by its name rather than by its bytes.
void PrintTo(const GuildCase& c, std::ostream* out) { *out << c.name; }

class GuildWrapper : public ::testing::TestWithParam<GuildCase> {};

// Each case gets its own WorldDB, so an open cursor or failed call in one case cannot reach the
// next.
TEST_P(GuildWrapper, AnswersAsItsProcedure) {
    WorldDB db;
    GetParam().check(db);
}

// The checks rely on seeded guilds 1 to 3 (Ironhold, Silverleaf and a third) and their members; a
// case that writes makes its own guild and character and removes them at the end.
const GuildCase kGuildCases[] = {
    {"GetAndSet",
     [](CGameDB& db) {
         GuildRecord guild;
         guild.guildNo = 1;
         ASSERT_TRUE(db.guild.p_Guild_Get(db, guild));
         EXPECT_EQ(guild.name, "Ironhold");
         EXPECT_EQ(guild.maxMembers, 40);
         EXPECT_EQ(guild.fame, 8800);
         EXPECT_EQ(guild.intro, "Smiths and soldiers of the northern pass.");
         EXPECT_EQ(guild.notifyCharId, "Aldric");
         EXPECT_EQ(guild.createDate, (Timestamp{2008, 12, 1, 20, 0, 0, 0}));
         // The write goes to a new guild so that Ironhold stays as other cases read it; every
         // other field still carries Ironhold's values from the read above.
         guild.guildNo = NewGuild(db);
         guild.name = DbTest::UniqueName("n");
         guild.fame = 123;
         guild.notify = "A notice of 512 bytes at most.";
         EXPECT_TRUE(db.guild.p_Guild_Set(db, guild));
         GuildRecord read;
         read.guildNo = guild.guildNo;
         ASSERT_TRUE(db.guild.p_Guild_Get(db, read));
         EXPECT_EQ(read.name, guild.name);
         EXPECT_EQ(read.fame, 123);
         EXPECT_EQ(read.notify, guild.notify);
         // The war dates and war record were never changed here, so reading them back equal shows
         // that Set stores them as given.
         EXPECT_EQ(std::tie(read.warRequestDate, read.warStartDate, read.warEndDate),
                   std::tie(guild.warRequestDate, guild.warStartDate, guild.warEndDate));
         EXPECT_EQ(std::tie(read.enemyGuildNo, read.winCount, read.loseCount, read.drawCount),
                   std::tie(guild.enemyGuildNo, guild.winCount, guild.loseCount, guild.drawCount));
         // 19 bytes is one past the 18-byte limit.
         guild.name = std::string(19, 'n');
         EXPECT_FALSE(db.guild.p_Guild_Set(db, guild)) << "a name over 18 bytes is refused";
         // Delete succeeds once; the second call finds no guild and fails, and so does a Get on
         // the deleted number.
         EXPECT_TRUE(db.guild.p_Guild_Delete(db, guild.guildNo));
         EXPECT_FALSE(db.guild.p_Guild_Delete(db, guild.guildNo));
         read.guildNo = guild.guildNo;
         EXPECT_FALSE(db.guild.p_Guild_Get(db, read));
     }},
    {"CountNamesAndLists",
     [](CGameDB& db) {
         std::uint32_t count = 0;
         EXPECT_TRUE(db.guild.p_Guild_GetCount(db, count));
         // Only a lower bound is checked, because other cases add guilds of their own.
         EXPECT_GE(count, 3u);
         // valid starts at 0 so the check shows it set to 1 on a hit and back to 0 on a miss.
         GuildNameRecord name{2, "", 0};
         EXPECT_TRUE(db.guild.p_Guild_GetName(db, name));
         EXPECT_EQ(name.name, "Silverleaf");
         EXPECT_EQ(name.valid, 1);
         name.guildNo = 999999;
         EXPECT_FALSE(db.guild.p_Guild_GetName(db, name));
         EXPECT_EQ(name.valid, 0);
         // Every row the guilds do not reach says so, not only the first.
         std::vector<GuildNameRecord> rows(count + 50, GuildNameRecord{0, "", 9});
         EXPECT_TRUE(db.guild.p_Guild_GetList(db, rows));
         EXPECT_EQ(rows[0].name, "Ironhold");
         EXPECT_EQ(rows[2].guildNo, 3u);
         // The loop below then requires the valid rows to form a prefix: rows 0..filled-1 hold 1
         // and every later row holds 0.
         const auto filled = static_cast<std::size_t>(std::count_if(
             rows.begin(), rows.end(), [](const GuildNameRecord& row) { return row.valid == 1; }));
         EXPECT_GE(filled, 3u);
         for (std::size_t i = 0; i < rows.size(); ++i)
             EXPECT_EQ(rows[i].valid, i < filled ? 1 : 0) << i;
         // Only two slots are offered, so just the first two guilds come back, with Silverleaf at
         // index 1.
         std::vector<GuildDetailRecord> details(2);
         EXPECT_TRUE(db.guild.p_Guild_GetListDetail(db, details));
         EXPECT_EQ(details[1].name, "Silverleaf");
         EXPECT_EQ(details[1].maxMembers, 30);
         EXPECT_EQ(details[1].fame, 2100);
         EXPECT_EQ(details[1].experience, 400000);
         EXPECT_EQ(details[1].valid, 1);
     }},
    {"MyGuild",
     [](CGameDB& db) {
         // guildNo starts at 7 so a miss shows the wrapper writing 0 rather than leaving the
         // input.
         std::uint32_t guildNo = 7;
         EXPECT_TRUE(db.guild.p_Guild_GetMyNo(db, 1001, guildNo));
         EXPECT_EQ(guildNo, 1u);
         EXPECT_FALSE(db.guild.p_Guild_GetMyNo(db, 1007, guildNo));
         EXPECT_EQ(guildNo, 0u);
     }},
    {"Members",
     [](CGameDB& db) {
         GuildMemberRecord member;
         member.guildNo = 1;
         member.charNo = 1002;
         ASSERT_TRUE(db.guild.p_Guild_Member_Get(db, member));
         EXPECT_EQ(member.grade, 1);
         EXPECT_EQ(member.expRatio, 5);
         EXPECT_EQ(member.charId, "Brenna");
         EXPECT_EQ(member.loginZone, "Eld");
         std::uint32_t count = 0;
         EXPECT_TRUE(db.guild.p_Guild_Member_GetCount(db, 1, count));
         EXPECT_EQ(count, 4u);
         // GetAll leaves a cursor open on db; only the first row is read, and CloseCursor must
         // follow before db runs anything else.
         ASSERT_TRUE(db.guild.p_Guild_Member_GetAll(db, 1));
         std::uint32_t first = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetULong(first);
         db.CloseCursor();
         EXPECT_EQ(first, 1001u) << "the master first";
         const std::uint32_t a = NewCharacter(db);
         // A new character in a new guild, so grade and ratio changes leave the seeded members
         // alone.
         const std::uint32_t guildNo = NewGuild(db, {a});
         EXPECT_TRUE(db.guild.p_Guild_Member_SetGrade(db, guildNo, a, 3));
         EXPECT_TRUE(db.guild.p_Guild_Member_SetExpRatio(db, guildNo, a, 15));
         member = {};
         member.guildNo = guildNo;
         member.charNo = a;
         ASSERT_TRUE(db.guild.p_Guild_Member_Get(db, member));
         EXPECT_EQ(member.grade, 3);
         EXPECT_EQ(member.expRatio, 15);
         // After the member has left, a second Leave, SetGrade and SetExpRatio all find no
         // membership row and fail.
         EXPECT_TRUE(db.guild.p_Guild_Member_Leave(db, guildNo, a));
         EXPECT_FALSE(db.guild.p_Guild_Member_Leave(db, guildNo, a));
         EXPECT_FALSE(db.guild.p_Guild_Member_SetGrade(db, guildNo, a, 2)) << "not a member";
         EXPECT_FALSE(db.guild.p_Guild_Member_SetExpRatio(db, guildNo, a, 2));
         // Cleanup; the results are not checked.
         db.guild.p_Guild_Delete(db, guildNo);
         db.character.p_Char_Wipe(db, a);
     }},
    {"TournamentsRead",
     [](CGameDB& db) {
         TournamentKeyList keys;
         EXPECT_TRUE(db.guild.p_GuildTournament_GetAllTournamentList(db, keys));
         // status is 0 on success; the closed-connection calls below show -1.
         EXPECT_EQ(keys.status, 0);
         for (std::int32_t seeded : {1262606400, 1267444800})
             EXPECT_NE(std::find(keys.keys.begin(), keys.keys.end(), seeded), keys.keys.end());
         TournamentPairList list;
         list.tournamentKey = 1267444800;
         EXPECT_TRUE(db.guild.p_GuildTournament_Get(db, list));
         // The seeded tournament has 73 pairs, and its first pair is the stage pair with key 0,
         // shaped like the one Bracket builds.
         EXPECT_EQ(list.pairs.size(), 73u);
         EXPECT_EQ(list.pairs[0].key, 0);
         EXPECT_EQ(list.pairs[0].value, 6u);
         // A tournament of more pairs than the list holds gives the first 126.
         const std::uint32_t big = UniqueNumber32();
         // The recursive query yields i from 0 to 129, that is 130 rows whose pair key and value
         // are both i; because key equals i, a last key of 125 shows the first 126 arrive in
         // order.
         ASSERT_TRUE(
             db.Execute("INSERT INTO tGuildTournament WITH RECURSIVE n (i) AS (SELECT 0 "
                        "UNION ALL SELECT i + 1 FROM n WHERE i < 129) SELECT %u, i, i "
                        "FROM n",
                        big));
         list.tournamentKey = big;
         EXPECT_TRUE(db.guild.p_GuildTournament_Get(db, list));
         EXPECT_EQ(list.pairs.size(), TournamentPairList::kReadCapacity);
         EXPECT_EQ(list.pairs.back().key, 125);
         ASSERT_TRUE(db.Execute("DELETE FROM tGuildTournament WHERE nTournamentKey = %u", big));
         std::uint32_t last = 0;
         // Only the bound on last is checked.
         EXPECT_TRUE(db.guild.p_GuildTournament_Sync_with_world(db, 42, last));
         EXPECT_LT(last, 32u);
         // A default-constructed CGameDB has no open connection, so both reads fail and report
         // status -1.
         CGameDB closed;
         EXPECT_FALSE(closed.guild.p_GuildTournament_Get(closed, list));
         EXPECT_EQ(list.status, -1);
         EXPECT_FALSE(closed.guild.p_GuildTournament_GetAllTournamentList(closed, keys));
         EXPECT_EQ(keys.status, -1);
     }},
    {"TournamentWrittenWholeOrNotAtAll",
     [](CGameDB& db) {
         TournamentPairList list;
         list.tournamentKey = UniqueNumber32();
         list.pairs = Bracket(100);
         EXPECT_TRUE(db.guild.p_GuildTournament_Set(db, list));
         // A bracket whose write fails half-way: the key 1500 has no place.
         TournamentPairList broken = list;
         broken.pairs = Bracket(500);
         broken.pairs.insert(broken.pairs.begin() + 20, TournamentPair{1500, 1});
         EXPECT_FALSE(db.guild.p_GuildTournament_Set(db, broken));
         EXPECT_EQ(broken.status, 1);
         TournamentPairList read;
         read.tournamentKey = list.tournamentKey;
         // Reading back the old values 100..115 rather than a mix with 500..515 shows that those
         // first twenty pairs were undone.
         EXPECT_TRUE(db.guild.p_GuildTournament_Get(db, read));
         ASSERT_EQ(read.pairs.size(), list.pairs.size());
         for (std::size_t i = 0; i < read.pairs.size(); ++i)
             EXPECT_EQ(read.pairs[i].value, list.pairs[i].value) << "the old bracket, pair " << i;
         // The connection commits on its own again afterwards.
         TournamentPairList empty;
         empty.tournamentKey = list.tournamentKey;
         // An empty pair list writes nothing and still succeeds.
         EXPECT_TRUE(db.guild.p_GuildTournament_Set(db, empty)) << "nothing to write";
         ASSERT_TRUE(db.Execute("DELETE FROM tGuildTournament WHERE nTournamentKey = %u",
                                list.tournamentKey));
         // A second connection sees the DELETE only once it is committed, so zero rows there shows
         // db is no longer inside an open transaction.
         CGameDB other(ItemBox());
         DbTest::Open(other, "kvx_character1");
         EXPECT_EQ(
             QueryNumber(other, "SELECT COUNT(*) FROM tGuildTournament WHERE nTournamentKey = " +
                                    std::to_string(list.tournamentKey)),
             0);
     }},
    {"AcademyReads",
     [](CGameDB& db) {
         // nRet starts at 9 so each call is seen to overwrite it: 0 on success, the procedure's
         // code on failure.
         std::int32_t nRet = 9;
         ASSERT_TRUE(db.guild.p_GuildAcademy_getGuildAcademyList(db, nRet));
         std::int32_t guildNo = 0, master = 0;
         std::string masterName;
         ASSERT_TRUE(db.Fetch());
         // Columns arrive as guild number, master character number and master name; the getters
         // must be called in that order.
         db.GetLong(guildNo).GetLong(master).GetString(masterName);
         db.CloseCursor();
         EXPECT_EQ(guildNo, 1);
         EXPECT_EQ(masterName, "Brenna");
         EXPECT_EQ(nRet, 0);
         ASSERT_TRUE(db.guild.p_Guild_Academy_Member_GetAll(db, 1, nRet));
         // The academy of guild 1 holds characters 1004 and 1007, read as 64-bit values.
         std::vector<std::int64_t> members;
         while (db.Fetch()) db.GetBigInt(members.emplace_back());
         db.CloseCursor();
         EXPECT_EQ(members, (std::vector<std::int64_t>{1004, 1007}));
         ASSERT_TRUE(db.guild.p_Get_Guild_Academy_Graduate_List(db, 1, nRet));
         std::string graduate;
         ASSERT_TRUE(db.Fetch());
         db.GetString(graduate);
         db.CloseCursor();
         EXPECT_EQ(graduate, "Brenna");
         ASSERT_TRUE(db.guild.p_Get_Guild_Academy_Reward_All(db, 1, 2, nRet));
         int rewards = 0;
         while (db.Fetch()) ++rewards;
         db.CloseCursor();
         EXPECT_EQ(rewards, 4);
         // Guild 3 has no academy: the wrapper answers false, leaves nRet at 1 and logs both
         // codes.
         EXPECT_FALSE(db.guild.p_Guild_Academy_Member_GetAll(db, 3, nRet)) << "no academy";
         EXPECT_EQ(nRet, 1);
         EXPECT_TRUE(DbTest::DebugLogHas(
             "ERROR - CSQLPGuild::p_Guild_Academy_Member_GetAll, ret(0), nRet(1)"));
         EXPECT_FALSE(db.guild.p_Get_Guild_Academy_Reward_All(db, 3, 2, nRet));
         EXPECT_FALSE(db.guild.p_Get_Guild_Academy_Graduate_List(db, 3, nRet));
     }},
    {"AcademyWrites",
     [](CGameDB& db) {
         const std::uint32_t master = NewCharacter(db);
         const std::uint32_t guildNo = NewGuild(db);
         // An academy row with master 1001 is inserted directly so that SetMaster has a row to
         // replace.
         ASSERT_TRUE(
             db.Execute("INSERT INTO tGuildAcademy (nGuildNo, nMasterCharNo, nRank) "
                        "VALUES (%u, 1001, 999)",
                        guildNo));
         std::int32_t nRet = 9;
         EXPECT_TRUE(db.guild.p_Guild_Academy_SetMaster(db, guildNo, master, nRet));
         EXPECT_EQ(nRet, 0);
         // 1000 bytes of notice are accepted; valid starts at 9.
         GuildAcademyNotifyRecord notify{guildNo, std::string(1000, 'n'), 9};
         EXPECT_TRUE(db.guild.p_Guild_Academy_SetNotify(db, notify));
         EXPECT_EQ(QueryNumber(db, "SELECT nMasterCharNo FROM tGuildAcademy WHERE nGuildNo = " +
                                       std::to_string(guildNo)),
                   master);
         // A character number that does not exist gives nRet 2, which is logged.
         EXPECT_FALSE(db.guild.p_Guild_Academy_SetMaster(db, guildNo, 999999999, nRet));
         EXPECT_EQ(nRet, 2);
         EXPECT_TRUE(
             DbTest::DebugLogHas("ERROR - CSQLPGuild::p_Guild_Academy_SetMaster, ret(0), nRet(2)"));
         // A guild with no academy makes SetNotify fail with nRet 1.
         notify.guildNo = 999999;
         EXPECT_FALSE(db.guild.p_Guild_Academy_SetNotify(db, notify));
         EXPECT_TRUE(
             DbTest::DebugLogHas("ERROR - CSQLPGuild::p_Guild_Academy_SetNotify, ret(0), nRet(1)"));
         // The academy row is removed before its guild is deleted.
         ASSERT_TRUE(db.Execute("DELETE FROM tGuildAcademy WHERE nGuildNo = %u", guildNo));
         db.guild.p_Guild_Delete(db, guildNo);
         db.character.p_Char_Wipe(db, master);
     }},
};

// Each test is named after its case's name, so the names must be unique and valid as test
// identifiers.
INSTANTIATE_TEST_SUITE_P(CharacterDB, GuildWrapper, ::testing::ValuesIn(kGuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
