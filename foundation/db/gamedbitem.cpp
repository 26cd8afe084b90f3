/*
 * Moves an item's options between the database's option rows and its fixed-layout option block,
 * with the ItemOptionLayout tables mapping option ids to block fields and the item's class, read
 * from the item data box, choosing the write steps. Reading fills the block from
 * p_Item_GetOptionAll; when any option id 500-521 appeared, it then reads the monster list and the
 * title into their block areas. Writing walks the class's steps and stops at the first nonzero
 * answer. Every procedure runs on the caller's statement, and each reader closes its cursor before
 * the next procedure starts. CreateItem pairs creation with option writing and deletes the new
 * item when writing fails; item lists by storage and paged charged items come alongside.
 */
#include "foundation/db/gamedbitem.h"

#include <cstring>
#include <string>

#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/db/odbcstatement.h"
#include "foundation/debuglog.h"

namespace {

using ItemOptionLayout::Field;
using ItemOptionLayout::Place;
using ItemOptionLayout::Step;
using ItemOptionLayout::StepKind;

// Option ids 500 through 521 inclusive mark a weapon, which makes GetItemOptions also read the
// monster list and title.
constexpr std::uint16_t kFirstWeaponOption = 500;
constexpr std::uint16_t kLastWeaponOption = 521;
// A monster entry's 32-bit word keeps the kill count in the low 28 bits and the level in the top 4
// bits.
constexpr std::uint32_t kMobCountMask = 0x0FFFFFFF;

// Widens the key to unsigned long long to match %llu in the log formats.
unsigned long long Key(std::uint64_t itemKey) { return itemKey; }

}  // namespace

std::optional<std::uint32_t> CGameDB_Item::ItemClassOf(std::uint32_t itemId) const {
    // Ids above 0xFFFF are never looked up, so the 16-bit cast cannot alias another item.
    const ItemDataBox::ItemDataBoxIndex* index =
        itemId <= 0xFFFF ? m_box[static_cast<std::uint16_t>(itemId)] : nullptr;
    if (!index) {
        DebugMsg("ERROR - ItemDataBox::ItemDataBoxIndex = NULL (nItemID=%u)", itemId);
        return std::nullopt;
    }
    // The class is the little-endian 32-bit value at kClass within the record's bytes.
    return ReadU32le(index->data + ItemInfoRecord::kClass);
}

int CGameDB_Item::InitItemOptions(std::uint32_t itemId, ItemOptionBlock* block) const {
    // A null block or an unknown item gives 0 and leaves the block untouched.
    if (!block) return 0;
    std::optional<std::uint32_t> itemClass = ItemClassOf(itemId);
    if (!itemClass) return 0;
    *block = ItemOptionLayout::DefaultBlock(*itemClass);
    return 1;
}

int CGameDB_Item::GetItemOptions(CODBCStatement& statement, std::uint64_t itemKey,
                                 ItemOptionBlock& block) const {
    // Zeroed first so options missing from the rows stay 0 and a failed call leaves an empty
    // block.
    block.fill(0);
    if (!m_items.p_Item_GetOptionAll(statement, itemKey)) return 0;
    bool weapon = false;
    while (statement.Fetch()) {
        std::uint16_t id = 0;
        std::int64_t value = 0;
        statement.GetUShort(id).GetBigInt(value);
        // Ignored ids are skipped silently, and ids with no field are logged; neither ends the
        // read.
        if (ItemOptionLayout::IsIgnoredOnRead(id)) continue;
        std::optional<Field> field = ItemOptionLayout::FieldOf(id);
        if (!field) {
            DebugMsg(
                "WARNING - CGameDB_Item::GetItemOptions UNKNOWNED OPTION ID=%u, VALUE=%lld, "
                "ITEMKEY=%llu",
                id, static_cast<long long>(value), Key(itemKey));
            continue;
        }
        // The signed column value is passed on as unsigned; WriteField places it into the field's
        // slot.
        ItemOptionLayout::WriteField(block, *field, static_cast<std::uint64_t>(value));
        weapon = weapon || (id >= kFirstWeaponOption && id <= kLastWeaponOption);
    }
    statement.CloseCursor();
    // Non-weapon items return here, so their monster and title areas stay zero.
    if (!weapon) return 1;
    // A failed monster-list read fails the whole read, while a missing title does not, since
    // ReadTitle returns nothing.
    if (!ReadMobList(statement, itemKey, block)) return 0;
    ReadTitle(statement, itemKey, block);
    return 1;
}

int CGameDB_Item::ReadMobList(CODBCStatement& statement, std::uint64_t itemKey,
                              ItemOptionBlock& block) const {
    if (!m_items.p_Item_GetMobListAll(statement, itemKey)) return 0;
    std::size_t filled = 0;
    while (statement.Fetch()) {
        std::uint16_t mob = 0;
        std::uint8_t level = 0;
        std::uint32_t count = 0;
        statement.GetUShort(mob).GetUTinyInt(level).GetULong(count);
        // Rows past the number of slots are logged and skipped, but the loop keeps fetching so the
        // cursor is drained.
        if (filled == std::size(ItemOptionLayout::kMobEntryOffsets)) {
            DebugMsg("아이템의 타이틀 갯수가 버퍼수보다 많은 아이템이 존재함, Key = %llu",
                     Key(itemKey));
            continue;
        }
        const std::uint8_t at = ItemOptionLayout::kMobEntryOffsets[filled++];
        // Each slot holds a 16-bit monster id at its offset and a 32-bit word at offset+2; e.g.
        // level 3, count 10 give 0x3000000A. Level bits above 4 are shifted out.
        ItemOptionLayout::WriteField(block, {0, at, Place::U16}, mob);
        ItemOptionLayout::WriteField(block, {0, static_cast<std::uint8_t>(at + 2), Place::U32},
                                     std::uint32_t{level} << 28 | (count & kMobCountMask));
    }
    statement.CloseCursor();
    // Unused slots get kNoMob and 0, which WriteMobList skips.
    for (std::size_t i = filled; i < std::size(ItemOptionLayout::kMobEntryOffsets); ++i) {
        const std::uint8_t at = ItemOptionLayout::kMobEntryOffsets[i];
        ItemOptionLayout::WriteField(block, {0, at, Place::U16}, ItemOptionLayout::kNoMob);
        ItemOptionLayout::WriteField(block, {0, static_cast<std::uint8_t>(at + 2), Place::U32}, 0);
    }
    return 1;
}

void CGameDB_Item::ReadTitle(CODBCStatement& statement, std::uint64_t itemKey,
                             ItemOptionBlock& block) const {
    std::uint8_t* title = block.data() + ItemOptionLayout::kTitleOffset;
    // Clears one byte past the capacity so a full-length title stays zero-terminated; this is done
    // before the call so a missing title reads as empty.
    std::memset(title, 0, ItemOptionLayout::kTitleCapacity + 1);
    ItemTitleRecord record;
    record.itemKey = itemKey;
    // Only an answer of 1 counts as a title found.
    if (m_items.p_Item_GetTitle(statement, record) != 1) return;
    // Fitted to kTitleCapacity bytes; the cleared byte after it ends the text.
    const std::string game =
        CodePage::ToGameFitting(record.title, ItemOptionLayout::kTitleCapacity);
    std::memcpy(title, game.data(), game.size());
}

std::int32_t CGameDB_Item::SetItemOptions(CODBCStatement& statement, std::uint64_t itemKey,
                                          std::uint32_t itemId,
                                          const ItemOptionBlock& block) const {
    std::optional<std::uint32_t> itemClass = ItemClassOf(itemId);
    if (!itemClass) return kNoItemInfo;
    // Classes above kHighestItemClass have no option layout, so nothing is written for them.
    if (*itemClass > ItemOptionLayout::kHighestItemClass) {
        DebugMsg(
            "ERROR - CGameDB_Item::SetItemOptions, item class %u of nItemID=%u has no "
            "option layout, Key=%llu",
            *itemClass, itemId, Key(itemKey));
        return kUnknownItemClass;
    }
    // Steps run in the class's order, and the first nonzero answer returns with the earlier steps
    // already written.
    for (const Step& step : ItemOptionLayout::StepsOf(*itemClass)) {
        std::int32_t answer = 0;
        switch (step.kind) {
            case StepKind::Option:
                answer = m_items.p_Item_SetOption(statement, itemKey, step.field.id,
                                                  ItemOptionLayout::ReadField(block, step.field));
                break;
            case StepKind::CountedList:
                answer =
                    SetItemOptionList(statement, itemKey, step.field.id,
                                      ItemOptionLayout::CountedListAt(block, step.field.offset));
                break;
            case StepKind::ChestKeys: {
                // The key count is the low 4 bits of the block's first byte, capped at 8; e.g. 3
                // writes ids id, id+1, id+2 from offsets +0, +8 and +16 as 64-bit values.
                const std::uint8_t count = block[0] & 0x0F;
                for (std::uint8_t k = 0; k < count && k < 8 && answer == 0; ++k) {
                    const Field key{static_cast<std::uint16_t>(step.field.id + k),
                                    static_cast<std::uint8_t>(step.field.offset + 8 * k),
                                    Place::U64};
                    answer = m_items.p_Item_SetOption(statement, itemKey, key.id,
                                                      ItemOptionLayout::ReadField(block, key));
                }
                break;
            }
            case StepKind::MobList:
                answer = WriteMobList(statement, itemKey, block);
                break;
            case StepKind::Title:
                answer = WriteTitle(statement, itemKey, block);
                break;
        }
        if (answer != 0) return answer;
    }
    return 0;
}

std::int32_t CGameDB_Item::SetItemOptionList(CODBCStatement& statement, std::uint64_t itemKey,
                                             std::uint16_t firstId,
                                             ItemOptionLayout::CountedList list) const {
    // CountedListValues yields the id/value pairs numbered from firstId; the first nonzero answer
    // stops the list.
    for (const ItemOptionLayout::OptionValue& option :
         ItemOptionLayout::CountedListValues(list, firstId)) {
        std::int32_t answer = m_items.p_Item_SetOption(statement, itemKey, option.id, option.value);
        if (answer != 0) return answer;
    }
    return 0;
}

std::int32_t CGameDB_Item::WriteMobList(CODBCStatement& statement, std::uint64_t itemKey,
                                        const ItemOptionBlock& block) const {
    for (std::uint8_t at : ItemOptionLayout::kMobEntryOffsets) {
        const auto mob =
            static_cast<std::uint16_t>(ItemOptionLayout::ReadField(block, {0, at, Place::U16}));
        // Empty slots, marked kNoMob by ReadMobList, send nothing.
        if (mob == ItemOptionLayout::kNoMob) continue;
        const auto entry = static_cast<std::uint32_t>(
            ItemOptionLayout::ReadField(block, {0, static_cast<std::uint8_t>(at + 2), Place::U32}));
        std::int32_t answer = m_items.p_Item_SetMobList(
            statement, itemKey, mob, static_cast<std::uint8_t>(entry >> 28), entry & kMobCountMask);
        if (answer != 0) {
            DebugMsg(
                "ERROR - CGameDB_Item::SetItemOptions, monster %u of Key=%llu not written "
                "(%d)",
                mob, Key(itemKey), answer);
            return answer;
        }
    }
    return 0;
}

std::int32_t CGameDB_Item::WriteTitle(CODBCStatement& statement, std::uint64_t itemKey,
                                      const ItemOptionBlock& block) const {
    const auto* title =
        reinterpret_cast<const char*>(block.data() + ItemOptionLayout::kTitleOffset);
    // Scans for the zero byte, but no further than kTitleScanLimit; an empty title sends nothing.
    const std::string game(title, strnlen(title, ItemOptionLayout::kTitleScanLimit));
    if (game.empty()) return 0;
    // Titles that are not valid game code-page text are refused with kUnreadableTitle rather than
    // stored garbled.
    std::optional<std::string> text = CodePage::ToUtf8(game);
    if (!text) {
        DebugMsg(
            "ERROR - CGameDB_Item::SetItemOptions, the title of Key=%llu is not text of "
            "the game's code page",
            Key(itemKey));
        return kUnreadableTitle;
    }
    ItemTitleRecord record;
    record.itemKey = itemKey;
    record.title = *text;
    return m_items.p_Item_SetTitle(statement, record);
}

std::int32_t CGameDB_Item::DeleteItem(CODBCStatement& statement, std::uint64_t itemKey) const {
    return m_items.p_Item_Delete(statement, itemKey);
}

int CGameDB_Item::GetItemListByType(CODBCStatement& statement, std::uint32_t owner,
                                    std::uint8_t storageType, std::size_t maxRows,
                                    std::vector<ItemListRow>& rows) const {
    rows.clear();
    // Storage types above kHighestStorageType are refused before any call.
    if (storageType > kHighestStorageType) return 0;
    if (!m_items.p_Item_GetListType(statement, owner, storageType)) return 0;
    while (rows.size() < maxRows && statement.Fetch()) {
        ItemListRow& row = rows.emplace_back();
        row.storageType = storageType;
        // Column order: key, slot, item id, flags, date; the storage type comes from the request,
        // not from a column.
        statement.GetUBigInt(row.itemKey).GetUShort(row.slot).GetULong(row.itemId);
        statement.GetULong(row.flags).GetTimestamp(row.date);
    }
    statement.CloseCursor();
    return 1;
}

bool CGameDB_Item::GetGuildItemList(CODBCStatement& statement, std::uint32_t guildNo,
                                    GuildItemList& list) const {
    // A guild's items live in storage type 4 under the guild number as owner.
    constexpr std::uint8_t kGuildStorage = 4;
    return GetItemListByType(statement, guildNo, kGuildStorage, GuildItemList::kCapacity,
                             list.rows) == 1;
}

int CGameDB_Item::GetChargedItemList(CODBCStatement& statement, std::uint32_t userNo,
                                     ChargedItemPage& page, std::uint32_t* rowCounter,
                                     std::uint32_t first, std::uint32_t last) const {
    page.rows.clear();
    // The procedure runs only when kRunProcedure is set, and this code does not clear that flag; a
    // caller paging on must clear it, or the list restarts.
    if ((page.flags & ChargedItemPage::kRunProcedure) &&
        !m_items.usp_ChargeItem_GetList(statement, userNo)) {
        page.flags |= ChargedItemPage::kExhausted;
        return 0;
    }
    while (statement.Fetch()) {
        if (rowCounter) {
            // The counter numbers every fetched row across pages, skipped ones included; e.g.
            // first 10, last 19 keeps rows 10 to 19.
            const std::uint32_t number = (*rowCounter)++;
            if (number < first || number > last) continue;
        }
        ChargedItemRow& row = page.rows.emplace_back();
        Timestamp date;
        statement.GetLong(row.orderNo).GetLong(row.code).GetLong(row.amount).GetTimestamp(date);
        row.date = PackDateTime(date);
        // A full page leaves the rest in the cursor for the next call.
        if (page.rows.size() == ChargedItemPage::kCapacity) return 1;
    }
    // The cursor is closed only once the rows run out, since a full page leaves it open.
    page.flags |= ChargedItemPage::kExhausted;
    statement.CloseCursor();
    return 1;
}

std::int32_t CGameDB_Item::CreateItem(CODBCStatement& statement, ItemRecord& record,
                                      const ItemOptionBlock& block, bool useEmptySlot) const {
    const std::int32_t created = m_items.p_Item_Create(statement, record, useEmptySlot);
    if (created != 0) {
        DebugMsg(
            "ERROR - CreateItem's p_Item_Create( Key=%llu, id=%u, Owner=%u, Inven=%u,%u, "
            "Error=%d )",
            Key(record.nItemKey), record.nItemID, record.nOwner, record.nStorageType,
            record.nStorage, created);
        return created;
    }
    // Options are written under the key held in the record once the create call has succeeded.
    const std::int32_t written = SetItemOptions(statement, record.nItemKey, record.nItemID, block);
    if (written == 0) return 0;
    DebugMsg(
        "ERROR - CreateItem's SetItemOptions( Key=%llu, id=%u, Owner=%u, Inven=%u,%u, "
        "Error=%d )",
        Key(record.nItemKey), record.nItemID, record.nOwner, record.nStorageType, record.nStorage,
        written);
    // The rollback delete's failure is only logged, and the answer returned is still
    // SetItemOptions'.
    const std::int32_t deleted = m_items.p_Item_Delete(statement, record.nItemKey);
    if (deleted != 0)
        DebugMsg(
            "ERROR - CreateItem's p_Item_Delete(생성된 아이템 지우기 중)- FATAL ERROR ( "
            "Key=%llu, id=%u, Owner=%u, Inven=%u,%u, Error=%d )",
            Key(record.nItemKey), record.nItemID, record.nOwner, record.nStorageType,
            record.nStorage, deleted);
    return written;
}
