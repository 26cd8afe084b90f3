// The monster tables a game server loads (MobInfo, MobInfoServer, MobWeapon, MobSpecies),
// indexed by monster id and cross-checked, with the monster names, each monster's weapons and
// the species test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "earlier/server/binarydatabox.h"
#include "foundation/data/nametrie.h"

namespace Earlier {

class MobDataBox {
public:
    using MobInfoTable = BinaryDataBox<1119, 104>;
    using MobInfoServerTable = BinaryDataBox<3990, 116>;
    using MobWeaponTable = BinaryDataBox<2349, 142>;
    using MobSpeciesTable = BinaryDataBox<591, 134>;

    static constexpr std::size_t kWeaponSlots = 8;
    static constexpr std::int16_t kNoSkill = -1;
    static constexpr std::int32_t kNoAbState = 270;
    static constexpr std::uint32_t kNoMonster = 0xFFFF;

    struct WeaponSlot {
        const std::uint8_t* weapon = nullptr;
        std::int16_t skillId = kNoSkill;
        std::int32_t abStateId = kNoAbState;
        // The weapon's value at offset 138; 0 for a weapon without an abnormal state.
        std::uint16_t abStateValue = 0;
    };

    struct IndexEntry {
        const std::uint8_t* mobInfo = nullptr;
        const std::uint8_t* mobInfoServer = nullptr;
        std::array<WeaponSlot, kWeaponSlots> weapons{};
        std::uint32_t weaponCount = 0;
        const std::uint8_t* species = nullptr;
    };

    MobDataBox() = default;
    MobDataBox(const MobDataBox&) = delete;
    MobDataBox& operator=(const MobDataBox&) = delete;

    // Loads the four tables from ../9Data/Torvane/; a table that cannot be read or does not
    // agree with the others ends the process.
    void mdb_Load();
    // Gives each monster its weapons (at most eight), with their skill and abnormal-state ids
    // looked up by name. A weapon of a monster whose name does not name it ends the process.
    void mdb_SkillStore(const NameTrie& skills, const NameTrie& abStates);
    // True when the text names the monster's species: k leading underscores (0 to 3) pick the
    // k-th species name. False for an id without a species record.
    bool mdb_IsSpecies(std::uint32_t id, const char* text) const;

    std::int32_t RecordCount() const { return m_recordCount; }
    std::uint32_t HighestId() const { return m_highestId; }
    // The entry of a monster id; nullptr above the highest id or before a load.
    const IndexEntry* operator[](std::uint32_t id) const;

private:
    void BuildIndex();
    void IndexMonsters();
    void StoreWeapon(const std::uint8_t* weapon, const NameTrie& skills, const NameTrie& abStates);

    MobInfoTable m_mobInfo;
    MobInfoServerTable m_mobInfoServer;
    MobWeaponTable m_mobWeapon;
    MobSpeciesTable m_mobSpecies;
    std::unique_ptr<IndexEntry[]> m_index;
    std::int32_t m_recordCount = 0;
    std::uint32_t m_highestId = 0;
    NameTrie m_names;
};

}  // namespace Earlier
