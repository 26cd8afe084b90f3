#include "earlier/db/gamedbitem.h"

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

}  // namespace Earlier
