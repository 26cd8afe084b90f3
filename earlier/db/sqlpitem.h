// The earlier edition's item procedures: item lists and counts, writing an item row, single
// options and monster-list entries, weapon titles, storage places and owners, exchanges, the
// ownership test, buying, selling, merging, splitting and upgrading, the item view, the
// charged-item procedures, and the ownership test combined with a delete or an option write.
// A record's value whose role only the servers know is named valueN after the marker it goes to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/db/sqlpitem.h"

namespace Earlier {

struct WeaponTitleRecord {
    static constexpr std::size_t kTitleLimit = 23;  // a room of 24 bytes

    std::uint64_t itemKey = 0;
    std::uint64_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint32_t value4 = 0;
    std::string title;
    std::int32_t result = 0;
};

struct WeaponTitleClearRecord {
    std::uint64_t itemKey = 0;
    std::uint16_t value2 = 0;
    std::uint64_t value3 = 0;
    std::uint8_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint64_t value6 = 0;
    std::int32_t result = 0;
};

// Where an item lies; the owner only for the members that name it.
struct ItemStorageRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t owner = 0;
    std::uint8_t storageType = 0;
    std::uint16_t slot = 0;
};

// Two items and the places they go to; the owners only for the member that names them.
struct ItemExchangeRecord {
    ItemStorageRecord first;
    ItemStorageRecord second;
    std::uint8_t result = 0;
};

// The leading fields of an item row, as an item is bought (p_Item_BuyAll).
struct ItemBuyRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t owner = 0;
    std::uint8_t storageType = 0;
    std::uint16_t slot = 0;
    std::uint32_t itemId = 0;
    std::uint32_t flags = 0;
};

struct ItemBuyLotRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint64_t value4 = 0;
    std::uint64_t value5 = 0;
    std::uint32_t value6 = 0;
    std::int32_t result = 0;
};

struct ItemSellAllRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t value2 = 0;
    std::uint64_t value3 = 0;
    std::int32_t result = 0;
};

struct ItemSellLotRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint64_t value4 = 0;
    std::uint64_t value5 = 0;
    std::int32_t result = 0;
};

struct ItemMergeRecord {
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint64_t value3 = 0;
    std::uint64_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint64_t value6 = 0;
    std::int32_t result = 0;
};

struct ItemSplitMergeRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t value2 = 0;
    std::uint16_t value3 = 0;
    std::uint64_t value4 = 0;
    std::uint64_t value5 = 0;
    std::uint32_t value6 = 0;
    std::uint16_t value7 = 0;
    std::uint64_t value8 = 0;
    std::int32_t result = 0;
};

struct ItemUpgradeRecord {
    std::uint32_t value1 = 0;
    std::uint64_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint64_t value5 = 0;
    std::uint16_t value6 = 0;
    std::array<std::uint64_t, 6> values7to12{};
    std::int32_t result = 0;
};

// An item and who must hold it for a delete (DeleteOwnedItem) or an option write
// (SetOwnedItemOption).
struct OwnedItemRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t owner = 0;
    std::int32_t result = 0;
};

struct OwnedOptionRecord {
    std::uint64_t itemKey = 0;
    std::uint32_t owner = 0;
    std::uint16_t optionId = 0;
    std::uint64_t optionValue = 0;
    std::int32_t result = 0;
};

struct ItemOptionRecord {
    std::uint64_t itemKey = 0;
    std::uint16_t optionId = 0;
    std::uint64_t optionValue = 0;
    std::int32_t result = 0;
};

// A charged item used up (the ...Del procedures); value2 goes only to the stat-point
// decrease.
struct ChargedUseRecord {
    std::uint32_t value1 = 0;
    std::uint8_t value2 = 0;
    std::uint64_t value3 = 0;
    std::uint8_t result = 0;
};

// A charged item whose quantity changes (the ...LotChange procedures); value2 as above.
struct ChargedChangeRecord {
    std::uint32_t value1 = 0;
    std::uint8_t value2 = 0;
    std::uint64_t value3 = 0;
    std::uint16_t value4 = 0;
    std::uint64_t value5 = 0;
    std::uint8_t result = 0;
};

class CSQLPItem : public ::CSQLPItem {
public:
    // The ownership answer when the call does not run (or the procedure gives none): not the
    // owner.
    static constexpr std::uint8_t kNotTheOwner = 3;

    // The item rows wait in the cursor for the caller.
    bool p_Item_GetList(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Item_GetNumOfItem(CODBCStatement& statement, std::uint32_t charNo,
                             std::uint32_t& count) const;
    // The item rows wait in the cursor for the caller.
    bool p_Item_GetStorageListType(CODBCStatement& statement, std::uint32_t charNo,
                                   std::uint8_t storageType) const;
    bool p_item_SetData(CODBCStatement& statement, ItemDataRecord& record) const;
    // The procedure's result minus 1 (0 found); -2 when it gives none; the ODBC answer when
    // the call does not run.
    std::int32_t p_Item_GetOption(CODBCStatement& statement, std::uint64_t itemKey,
                                  std::uint16_t optionId, std::uint64_t& value) const;
    bool p_Item_GetOptionCount(CODBCStatement& statement, std::uint64_t itemKey,
                               std::uint32_t& count) const;
    // As p_Item_GetOption, for one monster-list entry.
    std::int32_t p_Item_GetMobList(CODBCStatement& statement, std::uint64_t itemKey,
                                   std::uint16_t entry, std::uint8_t& value1,
                                   std::uint32_t& value2) const;
    // The procedure's answer; -1 when it gives none or the call does not run.
    std::int32_t p_Item_SetWeaponTitle(CODBCStatement& statement, WeaponTitleRecord& record) const;
    std::int32_t p_Item_ClrWeaponTitle(CODBCStatement& statement,
                                       WeaponTitleClearRecord& record) const;

    // True when the call ran and the procedure answered 1.
    bool p_Item_GetStorage(CODBCStatement& statement, ItemStorageRecord& record) const;
    bool p_Item_GetStorageAndOwner(CODBCStatement& statement, ItemStorageRecord& record) const;
    bool p_Item_SetStorage(CODBCStatement& statement, const ItemStorageRecord& record) const;
    bool p_Item_SetStorageAndOwner(CODBCStatement& statement,
                                   const ItemStorageRecord& record) const;
    bool p_Item_ExchangeStorage(CODBCStatement& statement, ItemExchangeRecord& record) const;
    bool p_Item_ExchangeStorageAndOwner(CODBCStatement& statement,
                                        ItemExchangeRecord& record) const;
    // 0 when the owner holds the item, else the procedure's answer; kNotTheOwner when it gives
    // none or the call does not run.
    std::uint8_t p_Item_IsValidOwner(CODBCStatement& statement, std::uint64_t itemKey,
                                     std::uint32_t owner) const;

    // The procedure's answer; -1 when it gives none or the call does not run (100 for
    // p_Item_SellAll).
    std::int32_t p_Item_BuyAll(CODBCStatement& statement, const ItemBuyRecord& record,
                               std::uint64_t price, std::uint32_t value) const;
    std::int32_t p_Item_BuyLot(CODBCStatement& statement, ItemBuyLotRecord& record) const;
    std::int32_t p_Item_SellAll(CODBCStatement& statement, ItemSellAllRecord& record) const;
    std::int32_t p_Item_SellLot(CODBCStatement& statement, ItemSellLotRecord& record) const;
    std::int32_t p_Item_Merge(CODBCStatement& statement, ItemMergeRecord& record) const;
    std::int32_t p_Item_Split_N_Merge(CODBCStatement& statement,
                                      ItemSplitMergeRecord& record) const;
    std::int32_t p_Item_Upgrade(CODBCStatement& statement, ItemUpgradeRecord& record) const;

    // Deletes the item only when record.owner holds it: 0 deleted; 3 the delete failed; else
    // the ownership answer. The answer of the last step taken is left in record.result.
    std::int32_t DeleteOwnedItem(CODBCStatement& statement, OwnedItemRecord& record) const;
    // As DeleteOwnedItem, writing the option instead.
    std::int32_t SetOwnedItemOption(CODBCStatement& statement, OwnedOptionRecord& record) const;
    // Writes the option; its answer (0 written) in record.result and returned.
    std::int32_t SetItemOptionRecord(CODBCStatement& statement, ItemOptionRecord& record) const;

    // condition: a WHERE condition over the item rows, which wait in the cursor for the caller.
    bool p_Item_GetData_VTITEM(CODBCStatement& statement, const std::string& condition) const;

    // The two draw procedures take the same two numbers in opposite orders.
    bool usp_ChargeItem_Draw(CODBCStatement& statement, std::uint32_t first,
                             std::uint32_t second) const;
    bool usp_ChargeItem_DrawCancel(CODBCStatement& statement, std::uint32_t first,
                                   std::uint32_t second) const;
    // True when the call ran and the procedure answered 0.
    bool usp_ChargeItem_UseStatPointDecDel(CODBCStatement& statement,
                                           ChargedUseRecord& record) const;
    bool usp_ChargeItem_UseStatPointDecLotChange(CODBCStatement& statement,
                                                 ChargedChangeRecord& record) const;
    bool usp_ChargeItem_UseStatPointInitDel(CODBCStatement& statement,
                                            ChargedUseRecord& record) const;
    bool usp_ChargeItem_UseSkillPowerInitDel(CODBCStatement& statement,
                                             ChargedUseRecord& record) const;
    bool usp_ChargeItem_UseStatPointInitLotChange(CODBCStatement& statement,
                                                  ChargedChangeRecord& record) const;
    bool usp_ChargeItem_UseSkillPowerInitLotChange(CODBCStatement& statement,
                                                   ChargedChangeRecord& record) const;
};

}  // namespace Earlier
