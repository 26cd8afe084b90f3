// The monster table (MobInfo.tvd) with a direct index from monster id to record and a name
// index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/binarydatabox.h"
#include "foundation/data/nametrie.h"

namespace MobInfoRecord {
constexpr std::size_t kSize = 108;
constexpr std::uint32_t kFormatKey = 1234;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 2;
constexpr std::size_t kNameSize = kSize - kName;  // NUL-terminated within the record
}  // namespace MobInfoRecord

class MobDataBox {
public:
    struct MobDataBoxIndex {
        const std::uint8_t* data = nullptr;  // the MobInfo record; nullptr when no record
        std::uint32_t words[4] = {};
    };

    // -1 gives an empty box. Any other mode would have the box read its own tables, which the
    // console does not support: that is a fatal error.
    explicit MobDataBox(int mode);
    MobDataBox(const MobDataBox&) = delete;
    MobDataBox& operator=(const MobDataBox&) = delete;

    bool mdb_LoadMobInfo(const std::string& path);
    bool mdb_IsLoaded() const { return !m_index.empty(); }
    // The index entry of a monster id; nullptr when the id has no record.
    const MobDataBoxIndex* operator[](std::uint16_t id) const;
    // The id of the monster whose MobInfo name equals name (UTF-8); 0xFFFF when none does.
    std::uint16_t mdb_MobIDByName(std::string_view name) const;

    std::int32_t RecordCount() const { return m_recordCount; }
    std::uint32_t HighestId() const { return m_highestId; }
    const BinaryDataBox<MobInfoRecord::kSize>& MobInfo() const { return m_mobInfo; }

private:
    BinaryDataBox<MobInfoRecord::kSize> m_mobInfo;
    std::vector<MobDataBoxIndex> m_index;
    std::int32_t m_recordCount = 0;
    std::uint32_t m_highestId = 0;
    NameTrie m_names;
};

extern MobDataBox g_MobDataBox;
