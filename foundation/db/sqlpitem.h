// The procedure wrappers of items: rows, options, monster lists and titles, charged items and
// the holders of an item.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

// A weapon's title (p_Item_SetTitle, p_Item_GetTitle).
struct ItemTitleRecord {
    static constexpr std::size_t kTitleCapacity = 24;

    std::uint64_t itemKey = 0;
    std::uint16_t value2 = 0;
    std::uint32_t value3 = 0;
    std::string title;
    std::int32_t result = 0;
};

// One page of the characters that hold an item id (p_Item_GetOwnerList): the page number
// asked for, the last page number the database has and up to 30 holders.
struct OwnerListPage {
    static constexpr std::size_t kCapacity = 30;

    std::uint32_t itemId = 0;
    std::uint16_t page = 0;
    std::uint16_t lastPage = 0;
    std::int32_t count = 0;
    std::array<std::uint32_t, kCapacity> owners{};
};

class CSQLPItem {
public:
    // Creates the record's item; with useEmptySlot the procedure picks the first free slot and
    // answers it in record.nStorage. 0 created, else the procedure's error, -1 when it never
    // ran.
    std::int32_t p_Item_Create(CODBCStatement& statement, ItemRecord& record,
                               bool useEmptySlot) const;
    // 0 deleted; the ODBC answer when the call failed.
    std::int32_t p_Item_Delete(CODBCStatement& statement, std::uint64_t itemKey) const;
    bool p_Item_GetNumOfItem_AllUser(CODBCStatement& statement, std::uint32_t itemId,
                                     std::uint16_t kind, std::uint32_t& count) const;
    bool p_Item_GetListType(CODBCStatement& statement, std::uint32_t owner,
                            std::uint8_t storageType) const;
    // Fills the record of record.nItemKey; true when the item exists.
    bool p_item_GetData(CODBCStatement& statement, ItemDataRecord& record) const;
    // 0 written; the ODBC answer when the call failed.
    std::int32_t p_Item_SetOption(CODBCStatement& statement, std::uint64_t itemKey,
                                  std::uint16_t optionId, std::uint64_t value) const;
    bool p_Item_GetOptionAll(CODBCStatement& statement, std::uint64_t itemKey) const;
    // 0 written; the ODBC answer when the call failed.
    std::int32_t p_Item_SetMobList(CODBCStatement& statement, std::uint64_t itemKey,
                                   std::uint16_t mobId, std::uint8_t level,
                                   std::uint32_t count) const;
    bool p_Item_GetMobListAll(CODBCStatement& statement, std::uint64_t itemKey) const;
    // The procedure's answer: 0 written; 1 when the call failed.
    std::int32_t p_Item_SetTitle(CODBCStatement& statement, ItemTitleRecord& record) const;
    // The procedure's answer: 1 when the item has a title, 0 otherwise.
    std::int32_t p_Item_GetTitle(CODBCStatement& statement, ItemTitleRecord& record) const;
    bool usp_ChargeItem_GetList(CODBCStatement& statement, std::uint32_t userNo) const;
    // The holders wait in the cursor; page.lastPage arrives after them.
    bool p_Item_GetOwnerList(CODBCStatement& statement, OwnerListPage& page) const;
};
