// The item part of the earlier edition's character database object: on top of the current
// one, three members that pass their arguments on, with the object's statement, to the
// earlier item procedures, and what a game server reads and writes: item lists storage by
// storage, slot lists, an item's monster list, the item view, and buying an item.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "earlier/db/sqlpcharacter.h"
#include "earlier/db/sqlpitem.h"
#include "foundation/db/gamedbitem.h"

namespace Earlier {

// An item's monster list: at most three entries.
struct ItemMobList {
    static constexpr std::size_t kEntries = 3;
    struct Entry {
        std::uint16_t mobId = 0;
        std::uint32_t count = 0;
    };

    std::uint8_t count = 0;
    std::array<Entry, kEntries> entries{};
};

class CGameDB_Item : public ::CGameDB_Item {
public:
    CGameDB_Item(CODBCStatement& statement, const CSQLPItem& items,
                 const ItemDataBox& box = g_ItemDataBox)
        : ::CGameDB_Item(items, box), m_statement(statement), m_items(items) {}

    // p_item_SetData's answer as one byte: 1 written, 0 not.
    std::uint8_t SetItemData(ItemDataRecord& record) const;
    bool ChargeItemDraw(std::uint32_t first, std::uint32_t second) const;
    bool ChargeItemDrawCancel(std::uint32_t first, std::uint32_t second) const;

    // The storage types this edition knows: 0 to 12.
    static constexpr std::uint8_t kStorageTypeCount = 13;

    // 1 and the owner's items of the storage type in rows; 0 for a storage type of 13 or more,
    // a call that fails, or more than limit rows (the rows read so far stay).
    int GetItemListByType(CODBCStatement& statement, std::uint32_t owner, std::uint8_t storageType,
                          std::size_t limit, std::vector<ItemListRow>& rows) const;
    // The items of one storage type with that type's row limit; 0 for a type without a loader
    // (11 and 13 on), else as GetItemListByType.
    int GetItemList(CODBCStatement& statement, std::uint32_t owner, std::uint8_t storageType,
                    std::vector<ItemListRow>& rows) const;
    // The row limit of a storage type's loader; 0 for a type without one.
    static std::size_t RowLimitOf(std::uint8_t storageType);
    // 1 and the slots of the owner's items of the storage type; 0 for a storage type of 13 or
    // more, a call that fails, or more than limit rows.
    int GetStorageSlotList(CODBCStatement& statement, std::uint32_t owner, std::uint8_t storageType,
                           std::vector<std::uint16_t>& slots, std::size_t limit) const;
    // True with the item's monster list; false when the call fails or a fourth row comes (the
    // count is then 3).
    bool GetItemMobList(CODBCStatement& statement, std::uint64_t itemKey, ItemMobList& list) const;
    // Runs the item view with the condition; the rows wait in the cursor for the caller.
    bool GetItemView(CODBCStatement& statement, const std::string& condition) const;

    static constexpr std::int32_t kNoTransaction = -1;
    // Buys the item, writes its options and, when they cannot be written, deletes the item and
    // gives the price back, all in one transaction: a purchase that does not complete leaves
    // item and money as they were. 0 bought; p_Item_BuyAll's answer; the option writer's
    // answer; kNoTransaction when the transaction cannot be opened or committed.
    std::int32_t BuyItem(CODBCStatement& statement, const ItemBuyRecord& record,
                         const ItemOptionBlock& block, std::uint64_t price,
                         std::uint32_t value) const;

private:
    // Deletes the item and refunds the price, with a line for each step that fails.
    void UndoPurchase(CODBCStatement& statement, const ItemBuyRecord& record,
                      std::uint64_t price) const;

    CODBCStatement& m_statement;
    const CSQLPItem& m_items;
    CSQLPCharacter m_characters;
};

}  // namespace Earlier
