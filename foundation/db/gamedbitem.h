// The item part of the character database object: an item's options to and from its option
// block, item lists by storage, charged items page by page, and creating an item together with
// its options.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/data/itemdatabox.h"
#include "foundation/db/dbrecords.h"
#include "foundation/db/itemoptionlayout.h"
#include "foundation/db/sqlpitem.h"

class CODBCStatement;

// The items in a guild's storage (storage type 4).
struct GuildItemList {
    static constexpr std::size_t kCapacity = 36;

    std::vector<ItemListRow> rows;
};

// One charged item: order number, code, amount and the packed date-time it was bought.
struct ChargedItemRow {
    std::uint32_t orderNo = 0;
    std::uint32_t code = 0;
    std::uint32_t amount = 0;
    std::uint32_t date = 0;
};

// One page of an account's charged items. flags bit 0: run the procedure (a first page);
// bit 1: set when the rows ran out or the procedure failed.
struct ChargedItemPage {
    static constexpr std::size_t kCapacity = 511;
    static constexpr std::uint8_t kRunProcedure = 1;
    static constexpr std::uint8_t kExhausted = 2;

    std::uint8_t flags = kRunProcedure;
    std::vector<ChargedItemRow> rows;
};

class CGameDB_Item {
public:
    // SetItemOptions answers 0, the first failing procedure's answer, or one of these.
    static constexpr std::int32_t kNoItemInfo = 1;
    static constexpr std::int32_t kUnknownItemClass = 2;
    static constexpr std::int32_t kUnreadableTitle = 3;
    static constexpr std::uint8_t kHighestStorageType = 16;

    explicit CGameDB_Item(const CSQLPItem& items, const ItemDataBox& box = g_ItemDataBox)
        : m_items(items), m_box(box) {}

    // 1 and the defaults of the item's class in the block; 0 when there is no block or the
    // item id has no ItemInfo record.
    int InitItemOptions(std::uint32_t itemId, ItemOptionBlock* block) const;
    // 1 and the item's options in the block, 0 when they cannot be read.
    int GetItemOptions(CODBCStatement& statement, std::uint64_t itemKey,
                       ItemOptionBlock& block) const;
    // Writes the options of the item's class; 0 when all were written.
    std::int32_t SetItemOptions(CODBCStatement& statement, std::uint64_t itemKey,
                                std::uint32_t itemId, const ItemOptionBlock& block) const;
    // Writes a counted list under its first id; 0, or the first failing answer.
    std::int32_t SetItemOptionList(CODBCStatement& statement, std::uint64_t itemKey,
                                   std::uint16_t firstId, ItemOptionLayout::CountedList list) const;
    // 0 deleted.
    std::int32_t DeleteItem(CODBCStatement& statement, std::uint64_t itemKey) const;
    // 1 and at most maxRows rows of the owner's storage; 0 when the storage type is above 16 or
    // the call fails.
    int GetItemListByType(CODBCStatement& statement, std::uint32_t owner, std::uint8_t storageType,
                          std::size_t maxRows, std::vector<ItemListRow>& rows) const;
    bool GetGuildItemList(CODBCStatement& statement, std::uint32_t guildNo,
                          GuildItemList& list) const;
    // Fills the next page: a page with kRunProcedure runs the procedure, one without reads on
    // where the previous page stopped. With a row counter only the rows numbered first to last
    // are kept. 1, or 0 when the procedure fails.
    int GetChargedItemList(CODBCStatement& statement, std::uint32_t userNo, ChargedItemPage& page,
                           std::uint32_t* rowCounter, std::uint32_t first,
                           std::uint32_t last) const;
    // Creates the item and writes its options; when the options cannot be written the item is
    // deleted again. 0 created, or the failing answer.
    std::int32_t CreateItem(CODBCStatement& statement, ItemRecord& record,
                            const ItemOptionBlock& block, bool useEmptySlot) const;

private:
    // The item class of an item id, logged and nothing when the item data box has no record.
    std::optional<std::uint32_t> ItemClassOf(std::uint32_t itemId) const;
    std::int32_t WriteMobList(CODBCStatement& statement, std::uint64_t itemKey,
                              const ItemOptionBlock& block) const;
    std::int32_t WriteTitle(CODBCStatement& statement, std::uint64_t itemKey,
                            const ItemOptionBlock& block) const;
    int ReadMobList(CODBCStatement& statement, std::uint64_t itemKey, ItemOptionBlock& block) const;
    void ReadTitle(CODBCStatement& statement, std::uint64_t itemKey, ItemOptionBlock& block) const;

    const CSQLPItem& m_items;
    const ItemDataBox& m_box;
};
