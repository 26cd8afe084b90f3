// The game server's monster tables: a consistent set loads with its index and names, weapons
// fill at most eight slots with their skill and abnormal-state ids, the species test stays
// inside the index, and every inconsistency ends the process with a failure code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "earlier/server/mobdatabox.h"
#include "tests/earlier/serverdata.h"

namespace {

using Earlier::MobDataBox;
using serverdata::Record;

// A MobInfo record is 104 bytes, with a u16 id.
Record Info(std::uint16_t id) { return Record(104).U16(0, id); }
// A MobInfoServer record is 116 bytes: a u32 id and the monster name from offset 4.
Record Server(std::uint32_t id, const std::string& name) {
    return Record(116).U32(0, id).Text(4, name);
}
// A species record is 134 bytes: a u16 id and up to four names, 34 bytes apart.
Record Species(std::uint16_t id, const std::vector<std::string>& names) {
    Record record(134);
    record.U16(0, id);
    const std::size_t at[] = {2, 36, 70, 104};
    for (std::size_t k = 0; k < names.size(); ++k) record.Text(at[k], names[k]);
    return record;
}
// A weapon record is 142 bytes: a u32 monster id, the monster's name at 4, a skill name at 37, an
// abnormal-state name at 103 and a u16 value at 138.
Record Weapon(std::uint32_t id, const std::string& monster, const std::string& skill,
              const std::string& abState, std::uint16_t value = 0) {
    return Record(142)
        .U32(0, id)
        .Text(4, monster)
        .Text(37, skill)
        .Text(103, abState)
        .U16(138, value);
}

// 33 characters, used as monster 5's third name to show that only the first 31 are compared.
const std::string kLongThird = std::string(31, 'U') + "VW";

class ServerMobData : public serverdata::ServerDataTest {
protected:
    // Ids 1, 2 and 5 appear in the same order in every table, and the weapon table starts empty.
    ServerMobData() {
        infos = {Info(1), Info(2), Info(5)};
        servers = {Server(1, "Wolf"), Server(2, "Bat"), Server(5, "Golem")};
        species = {Species(1, {"Beast"}), Species(2, {"Beast", "Flyer"}),
                   Species(5, {"Rock", "Giant", kLongThird, "Boss"})};
    }
    void WriteAll() {
        WriteTable("MobInfo.tvd", 1119, 104, infos);
        WriteTable("MobInfoServer.tvd", 3990, 116, servers);
        WriteTable("MobWeapon.tvd", 2349, 142, weapons);
        WriteTable("MobSpecies.tvd", 591, 134, species);
    }
    void ExpectFatal(const std::string& line) {
        WriteAll();
        EXPECT_EXIT(MobDataBox().mdb_Load(), testing::ExitedWithCode(EXIT_FAILURE), "");
        EXPECT_EQ(AssertLines(), std::vector<std::string>{line});
    }

    std::vector<Record> infos, servers, weapons, species;
};

TEST_F(ServerMobData, AConsistentSetLoadsWithItsIndex) {
    WriteAll();
    MobDataBox box;
    box.mdb_Load();
    EXPECT_EQ(box.RecordCount(), 3);
    EXPECT_EQ(box.HighestId(), 5u);
    ASSERT_NE(box[5], nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(box[5]->mobInfoServer + 4)), "Golem");
    EXPECT_NE(box[5]->mobInfo, nullptr);
    // Id 3 lies inside the index (0..5) but has no record, while 6 is past it.
    EXPECT_EQ(box[3]->mobInfo, nullptr);
    EXPECT_EQ(box[6], nullptr);
}

TEST_F(ServerMobData, WeaponsFillEightSlotsWithTheirSkillsAndStates) {
    NameTrie skills, abStates;
    skills.nt_Insert("Bite", 40);
    abStates.nt_Insert("Poison", 12);
    weapons.push_back(Weapon(1, "Wolf", "Bite", "Poison", 77));
    weapons.push_back(Weapon(1, "Wolf", "-", "-", 88));
    weapons.push_back(Weapon(1, "Wolf", "Howl", "", 99));
    weapons.push_back(Weapon(1, "Wolf", "-", "Sleep", 55));
    // Wolf now has nine weapon records, one more than its eight slots.
    for (int i = 0; i < 5; ++i) weapons.push_back(Weapon(1, "Wolf", "Bite", "-"));
    weapons.push_back(Weapon(2, "Bat", "Bite", "-"));
    WriteAll();
    MobDataBox box;
    box.mdb_Load();
    box.mdb_SkillStore(skills, abStates);

    const auto& wolf = *box[1];
    ASSERT_EQ(wolf.weaponCount, 8u);  // the ninth record is left out
    struct Expected {
        std::int16_t skill;
        std::int32_t state;
        std::uint16_t value;
    };
    // "-" and an empty state both give 270 with value 0, dropping 88 and 99. An unknown state name
    // (Sleep) also gives 270 but keeps its value, 55. An unknown or "-" skill gives -1.
    const Expected expected[] = {{40, 12, 77}, {-1, 270, 0}, {-1, 270, 0}, {-1, 270, 55}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wolf.weapons[i].skillId, expected[i].skill);
        EXPECT_EQ(wolf.weapons[i].abStateId, expected[i].state);
        EXPECT_EQ(wolf.weapons[i].abStateValue, expected[i].value);
        EXPECT_NE(wolf.weapons[i].weapon, nullptr);
    }
    EXPECT_EQ(box[2]->weaponCount, 1u);
    EXPECT_EQ(box[5]->weaponCount, 0u);
    // Unknown names are logged but do not end the process.
    EXPECT_EQ(AssertLines(), (std::vector<std::string>{
                                 "MobDataBox::mdb_SkillStore : Invalid MobSkill Name[Howl]",
                                 "MobDataBox::mdb_SkillStore : Invalid AbState Name[Sleep]"}));
}

TEST_F(ServerMobData, AWeaponWhoseMonsterNameNamesAnotherMonsterEndsTheProcess) {
    // Id 2 is Bat, so the name Wolf does not match. This only fails once the names are checked in
    // mdb_SkillStore.
    weapons.push_back(Weapon(2, "Wolf", "-", "-"));
    WriteAll();
    MobDataBox box;
    box.mdb_Load();
    EXPECT_EXIT(box.mdb_SkillStore(NameTrie(), NameTrie()), testing::ExitedWithCode(EXIT_FAILURE),
                "");
    EXPECT_EQ(AssertLines(),
              std::vector<std::string>{"MobDataBox::mdb_Load : Error in Monster Weapon[2]"});
}

TEST_F(ServerMobData, CountsThatDifferEndTheLoad) {
    species.pop_back();
    ExpectFatal("MobDataBox::mdb_Load : Mob number mismatch[0]");
}

TEST_F(ServerMobData, IdsInAnotherOrderEndTheLoad) {
    std::swap(species[0], species[1]);
    ExpectFatal("MobDataBox::mdb_Load : DataOrder mismatch[0]");
}

TEST_F(ServerMobData, ADuplicateMonsterEndsTheLoad) {
    // The duplicate is added to every table, so counts and order still agree and only the
    // duplicate check fires.
    infos.push_back(Info(2));
    servers.push_back(Server(2, "Bat2"));
    species.push_back(Species(2, {}));
    ExpectFatal("MobDataBox::mdb_Load : Data duplicate[0]");
}

TEST_F(ServerMobData, TheSpeciesTestPicksANameByItsUnderscoresAndStaysInsideTheIndex) {
    WriteAll();
    MobDataBox box;
    EXPECT_FALSE(box.mdb_IsSpecies(1, "Beast"));  // nothing loaded yet
    box.mdb_Load();
    struct Case {
        std::uint32_t id;
        std::string text;
        bool expected;
    };
    // Each leading underscore moves to the next name slot, so zero underscores select the first
    // name. A fifth slot does not exist, and a shorter prefix ("Beas") does not match.
    const Case cases[] = {
        {1, "Beast", true},
        {1, "Beas", false},
        {2, "_Flyer", true},
        {2, "Flyer", false},
        {5, "__" + std::string(31, 'U') + "zz", true},  // only 31 characters are compared
        {5, "__" + std::string(30, 'U') + "x", false},
        {5, "___Boss", true},
        {5, "____Boss", false},
        {5, "Rock", true},  // the highest id
        {6, "Rock", false},
        {3, "", false},  // inside the index, without records
        {0xFFFF, "Rock", false},
        {100000, "Rock", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.mdb_IsSpecies(c.id, c.text.c_str()), c.expected) << c.id << " " << c.text;
}

}  // namespace
