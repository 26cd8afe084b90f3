// Loading and cross-checking the game server's monster tables, the weapon slots and the
// species test.
#include "earlier/server/mobdatabox.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "foundation/assertclass.h"
#include "foundation/bytecursor.h"

namespace Earlier {

namespace {

// The same folder as the item tables, relative to the working directory.
constexpr const char* kFolder = "../9Data/Torvane/";

// Text fields: where each lies and how much room it has up to the next field.
constexpr std::size_t kServerName = 4, kServerNameRoom = 33;
constexpr std::size_t kWeaponMobName = 4, kWeaponMobNameRoom = 33;
// Each room runs to the next field: 37 + 66 = 103 and 103 + 35 = 138, where the u16 abstate value
// sits.
constexpr std::size_t kWeaponSkill = 37, kWeaponSkillRoom = 66;
constexpr std::size_t kWeaponAbState = 103, kWeaponAbStateRoom = 35;
constexpr std::size_t kWeaponValue = 138;
// Four species name fields, 34 bytes apart, after the u16 id. A text's leading underscores choose
// which field is compared and for how many characters.
constexpr std::array<std::size_t, 4> kSpeciesAt = {2, 36, 70, 104};
constexpr std::array<std::size_t, 4> kSpeciesCompared = {33, 32, 31, 30};

std::string TextAt(const std::uint8_t* record, std::size_t offset, std::size_t room) {
    return std::string(BoundedText(record + offset, room));
}

}  // namespace

void MobDataBox::mdb_Load() {
    m_mobInfo.bdb_ReadData(std::string(kFolder) + "MobInfo.tvd");
    m_mobSpecies.bdb_ReadData(std::string(kFolder) + "MobSpecies.tvd");
    m_mobWeapon.bdb_ReadData(std::string(kFolder) + "MobWeapon.tvd");
    m_mobInfoServer.bdb_ReadData(std::string(kFolder) + "MobInfoServer.tvd");
    // MobWeapon may have any count; only the three per-monster tables must match row for row.
    if (m_mobInfoServer.Count() != m_mobInfo.Count() || m_mobSpecies.Count() != m_mobInfo.Count())
        TableFault::Fatal("MobDataBox::mdb_Load : Mob number mismatch", 0);
    m_recordCount = static_cast<std::int32_t>(m_mobInfo.Count());
    BuildIndex();
    IndexMonsters();
}

void MobDataBox::BuildIndex() {
    m_highestId = 0;
    for (std::uint32_t i = 0; i < m_mobInfo.Count(); ++i)
        m_highestId = std::max<std::uint32_t>(m_highestId, ReadU16le(m_mobInfo[i]));
    // The index always has at least one entry, because its size is the highest id plus one; the ()
    // zeroes every entry.
    m_index.reset(new (std::nothrow) IndexEntry[m_highestId + 1]());
    if (!m_index)
        TableFault::Fatal("MobDataBox::mdb_Load : Memory leak for index in MobInfo.dat",
                          static_cast<int>(m_highestId + 1));
}

void MobDataBox::IndexMonsters() {
    for (std::uint32_t i = 0; i < m_mobInfo.Count(); ++i) {
        const std::uint8_t* info = m_mobInfo[i];
        const std::uint8_t* server = m_mobInfoServer[i];
        const std::uint8_t* species = m_mobSpecies[i];
        const std::uint16_t id = ReadU16le(info);
        // All three tables must list monsters in the same order, with row i carrying the same id
        // in each.
        if (ReadU32le(server) != id || ReadU16le(species) != id)
            TableFault::Fatal("MobDataBox::mdb_Load : DataOrder mismatch", 0);
        IndexEntry& entry = m_index[id];
        if (entry.mobInfo || entry.mobInfoServer || entry.species)
            TableFault::Fatal("MobDataBox::mdb_Load : Data duplicate", 0);
        entry.mobInfo = info;
        entry.mobInfoServer = server;
        entry.species = species;
        // Monster names come from MobInfoServer, and StoreWeapon finds a weapon's monster through
        // them.
        m_names.nt_Insert(TextAt(server, kServerName, kServerNameRoom), id);
    }
}

// Must run after mdb_Load, since it looks monsters up by name and writes into their index entries.
// The skill and abstate name tables come from the caller.
void MobDataBox::mdb_SkillStore(const NameTrie& skills, const NameTrie& abStates) {
    for (std::uint32_t i = 0; i < m_mobWeapon.Count(); ++i)
        StoreWeapon(m_mobWeapon[i], skills, abStates);
}

void MobDataBox::StoreWeapon(const std::uint8_t* weapon, const NameTrie& skills,
                             const NameTrie& abStates) {
    const std::uint32_t id = ReadU32le(weapon);
    const std::int32_t named = m_names.nt_Find(TextAt(weapon, kWeaponMobName, kWeaponMobNameRoom));
    // The weapon's own id must be the id its monster name leads to, which also keeps id inside the
    // index.
    if (named < 0 || static_cast<std::uint32_t>(named) != id)
        TableFault::Fatal("MobDataBox::mdb_Load : Error in Monster Weapon", static_cast<int>(id));
    IndexEntry& entry = m_index[id];
    // Weapon rows past kWeaponSlots for a monster are dropped without a message.
    if (entry.weaponCount >= kWeaponSlots) return;

    WeaponSlot& slot = entry.weapons[entry.weaponCount];
    slot.weapon = weapon;
    const std::string skill = TextAt(weapon, kWeaponSkill, kWeaponSkillRoom);
    slot.skillId = kNoSkill;
    // "-" means no skill. An unknown name is reported, but the slot is still kept with kNoSkill.
    if (skill != "-") {
        const std::int32_t skillId = skills.nt_Find(skill);
        if (skillId >= 0)
            slot.skillId = static_cast<std::int16_t>(skillId);
        else
            g_AssertClass.ac_AssertFail("MobDataBox::mdb_SkillStore : Invalid MobSkill Name",
                                        skill.c_str());
    }
    const std::string abState = TextAt(weapon, kWeaponAbState, kWeaponAbStateRoom);
    slot.abStateId = kNoAbState;
    slot.abStateValue = 0;
    // The value is read whenever a name is given, even if the name is not found.
    if (!abState.empty() && abState != "-") {
        slot.abStateValue = ReadU16le(weapon + kWeaponValue);
        const std::int32_t abStateId = abStates.nt_Find(abState);
        if (abStateId >= 0)
            slot.abStateId = abStateId;
        else
            g_AssertClass.ac_AssertFail("MobDataBox::mdb_SkillStore : Invalid AbState Name",
                                        abState.c_str());
    }
    // Counted last, so every stored slot counts, including one whose names were not found.
    ++entry.weaponCount;
}

// Example: "__Beast" has two leading underscores, so k is 2. The text from its third character is
// compared with the species field at offset 70 for up to 31 characters. Four or more underscores
// answer false.
bool MobDataBox::mdb_IsSpecies(std::uint32_t id, const char* text) const {
    if (id == kNoMonster || !text) return false;
    const IndexEntry* entry = (*this)[id];
    if (!entry || !entry->species) return false;
    std::size_t k = 0;
    while (k < kSpeciesAt.size() && text[k] == '_') ++k;
    if (k == kSpeciesAt.size()) return false;
    const std::string species = TextAt(entry->species, kSpeciesAt[k], kSpeciesCompared[k]);
    return std::strncmp(text + k, species.c_str(), kSpeciesCompared[k]) == 0;
}

const MobDataBox::IndexEntry* MobDataBox::operator[](std::uint32_t id) const {
    // Answers null before mdb_Load has built the index, and for any id above the highest.
    return m_index && id <= m_highestId ? &m_index[id] : nullptr;
}

}  // namespace Earlier
