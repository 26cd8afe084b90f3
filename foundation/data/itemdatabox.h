// The item table (ItemInfo.tvd) with a direct index from item id to record and a name index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/binarydatabox.h"
#include "foundation/data/nametrie.h"

// Fields of an ItemInfo record (offsets within its data).
namespace ItemInfoRecord {
constexpr std::size_t kSize = 380;
constexpr std::uint32_t kFormatKey = 50629;
constexpr std::size_t kId = 0;
constexpr std::size_t kName = 2;  // the name the name index holds, 32 bytes
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kDisplayName = 34;  // the name the forms show, 64 bytes
constexpr std::size_t kDisplayNameSize = 64;
constexpr std::size_t kClass = 102;  // u32, 0 to 25
}  // namespace ItemInfoRecord

class ItemDataBox {
public:
    static constexpr const char* kDefaultPath = "../9Data/Torvane/ItemInfo.tvd";

    struct ItemDataBoxIndex {
        const std::uint8_t* data = nullptr;  // the ItemInfo record; nullptr when no record
        std::uint32_t word1 = 0;
        std::uint32_t word2 = 0;
        std::uint16_t slot = 0xFFFF;
    };

    // An empty box.
    ItemDataBox() = default;
    // A box that loads path at once; with onlyIfPresent only when the file exists.
    ItemDataBox(const std::string& path, bool onlyIfPresent);
    ItemDataBox(const ItemDataBox&) = delete;
    ItemDataBox& operator=(const ItemDataBox&) = delete;

    bool idb_LoadItemInfo(const std::string& path);
    // False when the file cannot be opened, else idb_LoadItemInfo.
    bool idb_LoadIfExists(const std::string& path);
    bool idb_IsLoaded() const { return !m_index.empty(); }
    // The index entry of an item id; nullptr when the id has no record.
    const ItemDataBoxIndex* operator[](std::uint16_t id) const;
    // The id of the item whose ItemInfo name equals name (UTF-8); 0xFFFF when none does.
    std::uint16_t idb_ItemIDByName(std::string_view name) const;

    std::int32_t RecordCount() const { return m_recordCount; }
    const BinaryDataBox<ItemInfoRecord::kSize>& ItemInfo() const { return m_itemInfo; }

private:
    void Unload();
    // Puts a record into the id index and the name index.
    void Index(const std::uint8_t* record);

    std::int32_t m_recordCount = 0;
    NameTrie m_names;
    BinaryDataBox<ItemInfoRecord::kSize> m_itemInfo;
    std::vector<ItemDataBoxIndex> m_index;
};

extern ItemDataBox g_ItemDataBox;
