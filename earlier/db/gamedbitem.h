// The item part of the earlier edition's character database object: on top of the current
// one, three members that pass their arguments on, with the object's statement, to the
// earlier item procedures.
#pragma once

#include <cstdint>

#include "earlier/db/sqlpitem.h"
#include "foundation/db/gamedbitem.h"

namespace Earlier {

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

private:
    CODBCStatement& m_statement;
    const CSQLPItem& m_items;
};

}  // namespace Earlier
