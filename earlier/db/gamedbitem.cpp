#include "earlier/db/gamedbitem.h"

#include "foundation/db/odbcstatement.h"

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
        if (rows.size() == limit) {
            statement.CloseCursor();
            return 0;
        }
        ItemListRow& row = rows.emplace_back();
        row.storageType = storageType;
        statement.GetUBigInt(row.itemKey).GetUShort(row.slot).GetULong(row.itemId);
        statement.GetULong(row.flags).GetTimestamp(row.date);
    }
    statement.CloseCursor();
    return 1;
}

}  // namespace Earlier
