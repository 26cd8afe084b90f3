// The item tables a game server loads (ItemInfo, ItemInfoServer, GradeItemOption), indexed by
// item id and cross-checked, with the item names and the ids of the items the server handles
// by name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "earlier/server/binarydatabox.h"
#include "foundation/data/nametrie.h"

namespace Earlier {

class ItemDataBox {
public:
    using ItemInfoTable = BinaryDataBox<40328, 290>;
    using ItemInfoServerTable = BinaryDataBox<5877, 161>;
    using GradeItemOptionTable = BinaryDataBox<469, 58>;

    struct IndexEntry {
        const std::uint8_t* itemInfo = nullptr;
        const std::uint8_t* itemInfoServer = nullptr;
        const std::uint8_t* gradeItemOption = nullptr;
    };

    // The items kept by name, in slot order; slot 1 names none.
    static constexpr std::size_t kSpecialCount = 19;
    static constexpr std::uint16_t kNoItem = 0xFFFF;

    ItemDataBox() = default;
    ItemDataBox(const ItemDataBox&) = delete;
    ItemDataBox& operator=(const ItemDataBox&) = delete;

    // Loads the three tables from ../9Data/Torvane/; a table that cannot be read or does not
    // agree with the others ends the process.
    void idb_Load();
    // The id of the item with this ItemInfo name; a name no item carries ends the process.
    std::uint16_t idb_MakeSpecialID(const char* name) const;

    std::int32_t RecordCount() const { return m_recordCount; }
    std::uint32_t IndexSize() const { return m_indexSize; }
    // The entry of an item id; nullptr at or past the index size.
    const IndexEntry* operator[](std::uint32_t id) const;
    std::uint16_t SpecialID(std::size_t slot) const { return m_specialIds[slot]; }

private:
    void CheckCounts() const;
    void BuildIndex();
    void IndexItems();
    void IndexGradeOptions();
    void FillSpecialIds();

    std::int32_t m_recordCount = 0;
    std::uint32_t m_indexSize = 0;
    NameTrie m_names;
    ItemInfoTable m_itemInfo;
    ItemInfoServerTable m_itemInfoServer;
    GradeItemOptionTable m_gradeItemOption;
    std::unique_ptr<IndexEntry[]> m_index;
    std::array<std::uint16_t, kSpecialCount> m_specialIds{};
};

}  // namespace Earlier
