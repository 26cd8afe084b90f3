/*
 * Runs the earlier item procedures on a statement and reads their rows. The item list, slot list
 * and monster list readers share one pattern: clear the output, check the storage type, run the
 * call, fetch rows up to a limit and close the cursor. GetItemList takes its limit from RowLimitOf
 * and hands on to GetItemListByType. BuyItem holds the purchase and the option write in one
 * transaction, and calls UndoPurchase before rolling back when the options cannot be written.
 */
#include "earlier/db/gamedbitem.h"

#include "foundation/db/odbcstatement.h"
#include "foundation/debuglog.h"

namespace Earlier {

std::uint8_t CGameDB_Item::SetItemData(ItemDataRecord& record) const {
    return m_items.p_item_SetData(m_statement, record) ? 1 : 0;
}

bool CGameDB_Item::ChargeItemDraw(std::uint32_t first, std::uint32_t second) const {
    return m_items.usp_ChargeItem_Draw(m_statement, first, second);
}

bool CGameDB_Item::ChargeItemDrawCancel(std::uint32_t first, std::uint32_t second) const {
    return m_items.usp_ChargeItem_DrawCancel(m_statement, first, second);
}

int CGameDB_Item::GetItemListByType(CODBCStatement& statement, std::uint32_t owner,
                                    std::uint8_t storageType, std::size_t limit,
                                    std::vector<ItemListRow>& rows) const {
    rows.clear();
    if (storageType >= kStorageTypeCount) return 0;
    if (!m_items.p_Item_GetListType(statement, owner, storageType)) return 0;
    while (statement.Fetch()) {
        // The check comes before a row is added, so exactly limit rows are taken and one more row
        // turns the answer to 0; with a limit of 0 the first row already does.
        if (rows.size() == limit) {
            statement.CloseCursor();
            return 0;
        }
        ItemListRow& row = rows.emplace_back();
        // The storage type is not a column of the rows; it is copied from the argument into each
        // row.
        row.storageType = storageType;
        // The columns are read in this order: item key, slot, item id, flags, date; a change in
        // the procedure's column order has to change these calls.
        statement.GetUBigInt(row.itemKey).GetUShort(row.slot).GetULong(row.itemId);
        statement.GetULong(row.flags).GetTimestamp(row.date);
    }
    statement.CloseCursor();
    return 1;
}

std::size_t CGameDB_Item::RowLimitOf(std::uint8_t storageType) {
    // Storage type 11 (items in an exchange) has no loader.
    constexpr std::array<std::size_t, kStorageTypeCount> kLimits = {100, 80, 48, 60,  200, 42, 144,
                                                                    5,   29, 96, 400, 0,   35};
    // Example: type 2 gives 48, type 11 gives 0, and type 13 or more gives 0 without reading the
    // table.
    return storageType < kStorageTypeCount ? kLimits[storageType] : 0;
}

int CGameDB_Item::GetItemList(CODBCStatement& statement, std::uint32_t owner,
                              std::uint8_t storageType, std::vector<ItemListRow>& rows) const {
    const std::size_t limit = RowLimitOf(storageType);
    // A zero limit answers 0 without running the procedure, so type 11 never reads rows.
    if (limit == 0) {
        rows.clear();
        return 0;
    }
    return GetItemListByType(statement, owner, storageType, limit, rows);
}

int CGameDB_Item::GetStorageSlotList(CODBCStatement& statement, std::uint32_t owner,
                                     std::uint8_t storageType, std::vector<std::uint16_t>& slots,
                                     std::size_t limit) const {
    slots.clear();
    if (storageType >= kStorageTypeCount) return 0;
    if (!m_items.p_Item_GetStorageListType(statement, owner, storageType)) return 0;
    while (statement.Fetch()) {
        if (slots.size() == limit) {
            statement.CloseCursor();
            return 0;
        }
        // Item key, owner and storage type come before the slot.
        std::uint64_t key = 0;
        std::uint32_t rowOwner = 0;
        std::uint8_t type = 0;
        std::uint16_t slot = 0;
        // All four columns are read in order, although only the slot is kept.
        statement.GetUBigInt(key).GetULong(rowOwner).GetUTinyInt(type).GetUShort(slot);
        slots.push_back(slot);
    }
    statement.CloseCursor();
    return 1;
}

bool CGameDB_Item::GetItemMobList(CODBCStatement& statement, std::uint64_t itemKey,
                                  ItemMobList& list) const {
    // Reset first, so count starts at 0 and no entries from an earlier call stay behind.
    list = {};
    if (!m_items.p_Item_GetMobListAll(statement, itemKey)) return false;
    while (statement.Fetch()) {
        if (list.count == ItemMobList::kEntries) {
            statement.CloseCursor();
            return false;
        }
        ItemMobList::Entry& entry = list.entries[list.count++];
        std::uint8_t level = 0;
        // The level column is read only to step past it, and is then dropped.
        statement.GetUShort(entry.mobId).GetUTinyInt(level).GetULong(entry.count);
    }
    statement.CloseCursor();
    return true;
}

bool CGameDB_Item::GetItemView(CODBCStatement& statement, const std::string& condition) const {
    return m_items.p_Item_GetData_VTITEM(statement, condition);
}

std::int32_t CGameDB_Item::BuyItem(CODBCStatement& statement, const ItemBuyRecord& record,
                                   const ItemOptionBlock& block, std::uint64_t price,
                                   std::uint32_t value) const {
    // Every way out after this point ends the transaction, and only a full success commits it.
    if (!statement.BeginTransaction()) return kNoTransaction;
    const std::int32_t bought = m_items.p_Item_BuyAll(statement, record, price, value);
    if (bought != 0) {
        statement.EndTransaction(false);
        return bought;
    }
    const std::int32_t options = SetItemOptions(statement, record.itemKey, record.itemId, block);
    // A failed commit answers kNoTransaction rather than 0, so the caller does not count a
    // purchase that was not stored.
    if (options == 0) return statement.EndTransaction(true) ? 0 : kNoTransaction;
    // Undone step by step, then the whole transaction is rolled back all the same, so that a
    // step that failed leaves nothing half done.
    UndoPurchase(statement, record, price);
    statement.EndTransaction(false);
    return options;
}

void CGameDB_Item::UndoPurchase(CODBCStatement& statement, const ItemBuyRecord& record,
                                std::uint64_t price) const {
    // Each undo step runs whatever the other one answered; their answers only reach the debug log,
    // and the caller gets the option writer's answer.
    const std::int32_t deleted = m_items.p_Item_Delete(statement, record.itemKey);
    if (deleted != 0)
        DebugMsg(
            "아이템 구입 생성 에러 - 생성된 아이템 지우기 중- 치명적인 에러( Key=%llu, id=%u, "
            "Owner=%u, Error=%d )",
            static_cast<unsigned long long>(record.itemKey), record.itemId, record.owner, deleted);
    const bool refunded = m_characters.p_Char_MoneyAdd(statement, record.owner, price);
    if (!refunded)
        DebugMsg(
            "아이템 구입 생성 에러 - 돈 원위치 중- 치명적인 에러( Key=%llu, id=%u, Owner=%u, "
            "Error=%d )",
            static_cast<unsigned long long>(record.itemKey), record.itemId, record.owner,
            refunded ? 1 : 0);
}

}  // namespace Earlier
