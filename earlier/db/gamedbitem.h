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

private:
    CODBCStatement& m_statement;
    const CSQLPItem& m_items;
};

}  // namespace Earlier
