// Reading a character's records into the game server's packed records, and the title writes.
#include "earlier/server/gamedb.h"

#include <limits>
#include <string>

#include "earlier/server/packedbytes.h"
#include "foundation/debuglog.h"
#include "foundation/itemstorage.h"

namespace Earlier {

namespace {

// Where an equipped item of a slot shows in the log-in summary: its u16 item id, and the
// byte and half (0 low, 4 high) of its upgrade level when it shows one.
struct EquipmentPlace {
    std::uint8_t slot;
    std::size_t idAt;
    std::size_t upgradeAt;  // 0: no upgrade shown
    int upgradeShift;
};

// Each idAt is an even offset from 48 to 84, inside the run of 0xFFFF ids that GetLoginData
// writes, and each upgradeAt is one of the bytes 86 to 88. Two places share a byte only through
// different nibbles: slots 10 and 12 share byte 86, and slots 7 and 19 share byte 87.
constexpr EquipmentPlace kEquipmentPlaces[] = {
    {2, 64, 0, 0},   {7, 50, 87, 0},  {8, 62, 0, 0},   {9, 78, 0, 0},  {10, 52, 86, 0},
    {11, 74, 0, 0},  {12, 48, 86, 4}, {13, 76, 0, 0},  {17, 80, 0, 0}, {18, 82, 0, 0},
    {19, 54, 87, 4}, {20, 60, 0, 0},  {21, 56, 88, 0}, {22, 58, 0, 0}, {24, 66, 0, 0},
    {25, 68, 0, 0},  {26, 70, 0, 0},  {27, 72, 0, 0},  {28, 84, 0, 0},
};

// Matches the number of kEquipmentPlaces entries, and is how many 0xFFFF placeholder ids
// GetLoginData writes.
constexpr std::size_t kEquipmentSlots = 19;
// The highest title type that has a counter, which is the last index of GetTitleAll's array of
// kTitleTypes counters.
constexpr std::size_t kTitleTypeMax = 56;

// A linear search that answers nullptr for a slot with no place; PlaceEquippedItems skips such
// slots.
const EquipmentPlace* PlaceOf(std::uint16_t slot) {
    for (const EquipmentPlace& place : kEquipmentPlaces)
        if (place.slot == slot) return &place;
    return nullptr;
}

// Bits 0-3 (year - 2000) mod 16, 4-7 month, 8-12 day, 13-17 hour, 18-23 minute, 24-29 second.
std::uint32_t PackLoginTime(const Timestamp& time) {
    // Each part is masked before its shift, so an out-of-range value cannot spill into the next
    // field. Years 16 apart pack the same, and bits 30-31 stay 0. Example: minute 45 and second 3
    // put 45 << 18 and 3 << 24 into their bits.
    return (static_cast<std::uint32_t>(time.year - 2000) & 0xF) | (time.month & 0xFu) << 4 |
           (time.day & 0x1Fu) << 8 | (time.hour & 0x1Fu) << 13 | (time.minute & 0x3Fu) << 18 |
           (time.second & 0x3Fu) << 24;
}

// The shape byte: bits 0-1, 2-6 and 7 from three columns, each masked to its width.
std::uint8_t ShapeByte(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
    // Example: 2, 5 and 1 give 2 | 20 | 128 = 150, and a first value of 7 is cut to 3.
    return static_cast<std::uint8_t>((first & 0x3) | (second & 0x1F) << 2 | (third & 0x1) << 7);
}

// Reads the three shape-byte columns and the three that follow.
void AppendShape(CODBCStatement& statement, PackedBytes& out) {
    // The six columns become four bytes, which is kShapeSize and what GetLoginData places right
    // after the deletion fields.
    std::uint8_t c[6] = {};
    for (std::uint8_t& column : c) statement.GetUTinyInt(column);
    out.U8(ShapeByte(c[0], c[1], c[2])).U8(c[3]).U8(c[4]).U8(c[5]);
}

// Fills only the key fields; SetCharTitles reads the write's result back from title.nRet.
CharacterTitleRecord TitleWrite(std::uint32_t charNo, std::uint8_t type, std::uint8_t element,
                                std::uint64_t value) {
    CharacterTitleRecord title;
    title.charNo = charNo;
    title.type = type;
    title.elementNo = element;
    title.elementValue = value;
    return title;
}

// The most rows a count field of type Count can report: 65535 for u16 and 255 for u8. Each list
// checks this before it adds a row, so it fails rather than wrapping its count back to 0.
template <class Count>
constexpr std::size_t RoomOf() {
    return std::numeric_limits<Count>::max();
}

}  // namespace

// Builds the summary in two passes. The character row fills the fixed fields and leaves 0xFFFF
// placeholders for equipment, then the equipped item list overwrites those placeholders. A missing
// character or a failed item query answers 0.
int CGameDB::GetLoginData(std::uint32_t charNo, PackedRecord& summary) {
    PackedBytes out(summary);
    // The call fetches the character's row; no row, no character.
    if (!character.p_Char_GetLoginData(*this, charNo)) return 0;
    std::string id, zone, guild;
    std::uint16_t level = 0;
    std::uint8_t slot = 0, deleted = 0;
    Timestamp deleteDate, lastLogin;
    // The getters take no column index, so this order is the order they read. AppendShape's six
    // reads fall between the deletion date and fame, so they must stay in that place.
    GetString(id).GetUShort(level).GetUTinyInt(slot).GetString(zone);
    GetUTinyInt(deleted).GetTimestamp(deleteDate);
    // With each Text taking its stated width, id lies at bytes 4-23, level at 24-25, slot at 26
    // and zone at 27-38.
    out.U32(charNo).Text(id, 20).U16(level).U8(slot).Text(zone, 12);
    // Both branches write five bytes at 39-43, so every later offset is the same whether or not
    // the character is deleted.
    if (deleted) {
        // The year is stored as year minus 2000 and cut to one byte.
        out.U8(static_cast<std::uint8_t>(deleteDate.year - 2000));
        out.U8(static_cast<std::uint8_t>(deleteDate.month))
            .U8(static_cast<std::uint8_t>(deleteDate.day))
            .U8(static_cast<std::uint8_t>(deleteDate.hour))
            .U8(static_cast<std::uint8_t>(deleteDate.minute));
    } else {
        out.U8(0).U32(0);
    }
    // Bytes 44-47.
    AppendShape(*this, out);
    // Bytes 48-85; an equipment position with no item keeps 0xFFFF.
    for (std::size_t i = 0; i < kEquipmentSlots; ++i) out.U16(0xFFFF);
    // Bytes 86-88 hold the upgrade nibbles. Byte 88 starts as 0xF0, and slot 21 writes only its
    // low nibble, so a level of 7 there gives 0xF7.
    out.U8(0).U8(0).U8(0xF0);
    std::uint32_t fame = 0, pkCount = 0, flags = 0, playMinutes = 0;
    GetULong(fame).GetString(guild).GetULong(pkCount).GetULong(flags).GetULong(playMinutes);
    GetTimestamp(lastLogin);
    // The last field ends at byte 117, which is kLoginSummarySize.
    out.U32(fame).Text(guild, 12).U32(pkCount).U32(flags).U32(PackLoginTime(lastLogin));
    // The cursor is closed before the item list query runs on this same statement.
    CloseCursor();

    std::vector<ItemListRow> equipped;
    if (!earlierItem.GetItemListByType(*this, charNo, storage::kEquipped, kEquippedLimit, equipped))
        return 0;
    PlaceEquippedItems(summary, equipped);
    return 1;
}

// Writes each row's item id in little-endian order at its place. For places with an upgrade, it
// writes the low nibble of the option block's first byte into the place's nibble and keeps the
// other nibble. Example: slot 12 with level 5 and byte 86 at 0x03 keeps 0x03 through mask 0x0F and
// gives 0x53.
void CGameDB::PlaceEquippedItems(PackedRecord& summary, const std::vector<ItemListRow>& rows) {
    for (const ItemListRow& row : rows) {
        const EquipmentPlace* place = PlaceOf(row.slot);
        // A row whose slot has no place is left out of the summary.
        if (!place) continue;
        summary[place->idAt] = static_cast<std::uint8_t>(row.itemId & 0xFF);
        summary[place->idAt + 1] = static_cast<std::uint8_t>(row.itemId >> 8 & 0xFF);
        if (!place->upgradeAt) continue;
        ItemOptionBlock block{};
        const std::uint8_t upgrade =
            gameItem.GetItemOptions(*this, row.itemKey, block) ? block[0] & 0xF : 0;
        const auto keep = static_cast<std::uint8_t>(0xF0 >> place->upgradeShift);
        summary[place->upgradeAt] = static_cast<std::uint8_t>((summary[place->upgradeAt] & keep) |
                                                              upgrade << place->upgradeShift);
    }
}

// Reads 29 columns from the character row, optionally hands column 1 to the caller, and writes the
// columns in a different order.
int CGameDB::GetAllData(std::uint32_t charNo, PackedRecord& record, std::int32_t* column1) {
    PackedBytes out(record);
    // The call fetches the character's row; no row, no character.
    if (!character.p_Char_GetAllData(*this, charNo)) return 0;
    std::int32_t c1 = 0;
    std::uint8_t c2 = 0, c4 = 0, c16 = 0, c20 = 0, c23 = 0;
    std::string c3, c17;
    std::uint64_t c5 = 0, c13 = 0;
    std::uint16_t c6 = 0, c7 = 0, c9 = 0, c10 = 0, c11 = 0, c12 = 0, c21 = 0;
    std::uint32_t c8 = 0, c14 = 0, c15 = 0, c18 = 0, c19 = 0, c22 = 0;
    std::array<std::uint8_t, 6> c24to29{};
    GetLong(c1).GetUTinyInt(c2).GetString(c3).GetUTinyInt(c4).GetUBigInt(c5);
    GetUShort(c6).GetUShort(c7).GetULong(c8).GetUShort(c9).GetUShort(c10).GetUShort(c11);
    GetUShort(c12).GetUBigInt(c13).GetULong(c14).GetULong(c15).GetUTinyInt(c16).GetString(c17);
    GetULong(c18).GetULong(c19).GetUTinyInt(c20).GetUShort(c21).GetULong(c22).GetUTinyInt(c23);
    for (std::uint8_t& column : c24to29) GetUTinyInt(column);
    CloseCursor();
    // column1 may be null when the caller does not want that value.
    if (column1) *column1 = c1;
    // Two columns read as u16 (c6 and c7) are widened to u32. Adding up the widths gives 97 bytes,
    // which is kAllDataSize.
    out.U32(charNo).Text(c3, 16).U8(c2).U8(c4).U64(c5);
    out.U16(c11).U16(c12).U16(c9).U16(c10).U32(c6).U32(c7).U32(c14).U64(c13);
    // The six columns c24 to c29 go in raw, between c20 and c23.
    out.Text(c17, 12).U32(c18).U32(c19).U8(c20).Raw(c24to29).U8(c23).U32(c22).U16(c21);
    out.U8(c16).U32(c15);
    return 1;
}

// The same four shape bytes the log-in summary carries; answers 0 when the character has no row.
int CGameDB::GetShape(std::uint32_t charNo, PackedRecord& shape) {
    PackedBytes out(shape);
    if (!character.p_Char_GetShape(*this, charNo)) return 0;
    AppendShape(*this, out);
    CloseCursor();
    return 1;
}

int CGameDB::GetStateList(std::uint32_t charNo, PackedRecord& list) {
    PackedBytes out(list);
    // The header is charNo followed by a u16 row count at offset 4. The count is rewritten after
    // every row, so it stays right if the loop stops early.
    out.U32(charNo).U16(0);
    if (!earlierCharacter.p_Char_GetStateAll(*this, charNo)) return 0;
    std::uint16_t rows = 0;
    while (Fetch()) {
        // The 65536th row fails the whole list instead of wrapping the count to 0.
        if (rows == RoomOf<std::uint16_t>()) {
            CloseCursor();
            return 0;
        }
        std::uint16_t state = 0, level = 0, count = 0;
        std::uint32_t keepTime = 0;
        std::uint8_t powers[4] = {};
        GetUShort(state).GetUShort(level).GetULong(keepTime).GetUShort(count);
        for (std::uint8_t& power : powers) GetUTinyInt(power);
        std::uint16_t packed = 0;
        // The four 4-bit powers go into one u16, with power i at bits 4i; powers 1, 2, 3 and 4
        // give 0x4321.
        for (int i = 0; i < 4; ++i)
            packed = static_cast<std::uint16_t>(packed | (powers[i] & 0xF) << (4 * i));
        // level is written as one byte, so its high bits are lost above 255. Each row takes 11
        // bytes.
        out.U16(state).U8(static_cast<std::uint8_t>(level)).U32(keepTime).U16(count).U16(packed);
        out.PutU16(4, ++rows);
    }
    CloseCursor();
    return 1;
}

// Splits the skill rows into two lists. Active skills get a header of charNo and count, and
// 16-byte rows. Passive skills get only a count, and each is stored as a u16 offset from
// kFirstPassiveSkill, so 30005 is stored as 5.
int CGameDB::GetSkillList(std::uint32_t charNo, PackedRecord& active, PackedRecord& passive) {
    PackedBytes actives(active);
    PackedBytes passives(passive);
    actives.U32(charNo).U16(0);
    passives.U16(0);
    if (!skill.p_Skill_GetAll(*this, charNo)) return 0;
    std::uint16_t activeRows = 0, passiveRows = 0;
    while (Fetch()) {
        std::uint16_t id = 0;
        std::uint8_t level = 0;
        std::uint32_t exp = 0, coolTime = 0;
        std::uint64_t writeTime = 0;
        std::uint8_t powers[4] = {};
        GetUShort(id).GetUTinyInt(level).GetULong(exp).GetUBigInt(writeTime).GetULong(coolTime);
        for (std::uint8_t& power : powers) GetUTinyInt(power);
        const bool isPassive = id >= kFirstPassiveSkill;
        // Each list has its own count, checked against its own room.
        std::uint16_t& rows = isPassive ? passiveRows : activeRows;
        if (rows == RoomOf<std::uint16_t>()) {
            CloseCursor();
            return 0;
        }
        if (isPassive) {
            passives.U16(static_cast<std::uint16_t>(id - kFirstPassiveSkill));
            passives.PutU16(0, ++rows);
            continue;
        }
        // Only the low 32 bits of writeTime are kept. The powers pack two to a byte, with powers 0
        // and 2 in the low nibbles.
        actives.U32(static_cast<std::uint32_t>(writeTime)).U16(id).U32(coolTime);
        actives.U8(static_cast<std::uint8_t>((powers[0] & 0xF) | (powers[1] & 0xF) << 4));
        actives.U8(static_cast<std::uint8_t>((powers[2] & 0xF) | (powers[3] & 0xF) << 4));
        actives.U32(exp);
        actives.PutU16(4, ++rows);
    }
    CloseCursor();
    return 1;
}

int CGameDB::GetQuestsDoing(std::uint32_t charNo, PackedRecord& list) {
    constexpr std::size_t kDataBytes = 29;
    PackedBytes out(list);
    // The header is charNo, a byte of 1, and then a one-byte count at offset 5, so at most 255
    // quests fit. Each row is 32 bytes: the id cut to 16 bits, the state, and kDataBytes raw
    // bytes.
    out.U32(charNo).U8(1).U8(0);
    if (!earlierQuest.p_Quest_GetAllDoing(*this, charNo, 2)) return 0;
    std::uint8_t rows = 0;
    while (Fetch()) {
        if (rows == RoomOf<std::uint8_t>()) {
            CloseCursor();
            return 0;
        }
        std::int32_t quest = 0;
        std::uint8_t state = 0;
        std::array<std::uint8_t, kDataBytes> data{};
        GetLong(quest).GetUTinyInt(state).GetBinary(data);
        out.U16(static_cast<std::uint16_t>(quest)).U8(state).Raw(data);
        out.PutU8(5, ++rows);
    }
    CloseCursor();
    return 1;
}

int CGameDB::GetQuestsDone(std::uint32_t charNo, PackedRecord& list) {
    PackedBytes out(list);
    out.U32(charNo).U16(0);
    if (!earlierQuest.p_Quest_GetAllDone(*this, charNo, 2)) return 0;
    std::uint16_t rows = 0;
    while (Fetch()) {
        if (rows == RoomOf<std::uint16_t>()) {
            CloseCursor();
            return 0;
        }
        std::int32_t quest = 0;
        GetLong(quest);
        // Each finished quest is only its id, cut to 16 bits.
        out.U16(static_cast<std::uint16_t>(quest));
        out.PutU16(4, ++rows);
    }
    CloseCursor();
    return 1;
}

// Stores as many friends as the count said, never more than the count field holds.
int CGameDB::GetFriendList(std::uint32_t charNo, PackedRecord& list) {
    PackedBytes out(list);
    // The count is a u16 at offset 0, and this list has no charNo.
    out.U16(0);
    std::uint32_t count = 0;
    if (!friends.p_Friend_GetNumOfFriend(*this, charNo, count)) return 0;
    // The check comes before any friend rows are fetched, so a count too large for the field fails
    // without reading them.
    if (count > RoomOf<std::uint16_t>()) return 0;
    if (!friends.p_Friend_GetAll(*this, charNo)) return 0;
    std::uint16_t rows = 0;
    // Rows beyond the count reported first are never read. If fewer rows arrive, the count shows
    // what was fetched. Each row is 21 bytes.
    while (rows < count && Fetch()) {
        std::uint32_t friendNo = 0;
        std::uint8_t flag = 0;
        std::string name;
        GetULong(friendNo).GetUTinyInt(flag).GetString(name);
        out.U32(friendNo).Text(name, 16).U8(flag);
        out.PutU16(0, ++rows);
    }
    CloseCursor();
    return 1;
}

// Sorts each title row into one of three places. Type 0 elements 0 to 2 fill the header,
// kTitleCounterElement rows set one counter per type, and every other row becomes a two-byte pair.
// The pairs are collected apart so their count can come before them in the record.
int CGameDB::GetTitleAll(std::uint32_t charNo, PackedRecord& record) {
    std::array<std::uint64_t, kTitleTypes> counters{};
    std::uint8_t element0 = 0, element1 = 0;
    std::uint16_t element2 = 0;
    PackedRecord pairs;
    PackedBytes pairBytes(pairs);
    std::uint16_t pairCount = 0;
    // If the procedure fails, the loop is skipped, but the record is still written with zeros and
    // the call answers 0.
    bool ran = character.p_Char_GetTitleAll(*this, charNo);
    while (ran && Fetch()) {
        std::uint8_t type = 0, element = 0;
        std::uint64_t value = 0;
        GetUTinyInt(type).GetUTinyInt(element).GetUBigInt(value);
        if (type == 0 && element <= 2) {
            if (element == 0) element0 = static_cast<std::uint8_t>(value);
            if (element == 1) element1 = static_cast<std::uint8_t>(value);
            if (element == 2) element2 = static_cast<std::uint16_t>(value);
        } else if (element == kTitleCounterElement) {
            // A type above kTitleTypeMax has no counter slot, so it is logged and dropped.
            if (type > kTitleTypeMax) {
                DebugMsg("ERROR - CGameDB::GetTitleAll, nCharNo=%u, title type %u has no counter",
                         charNo, type);
                continue;
            }
            counters[type] = value;
        } else {
            // Once the u16 room is reached, reading stops. The record is still written with the
            // pairs gathered so far, and the call answers 0.
            if (pairCount == RoomOf<std::uint16_t>()) {
                ran = false;
                break;
            }
            // The element keeps 6 bits and the value keeps 2 bits; element 5 with value 2 packs to
            // 0x85, the form SetCharTitles unpacks.
            pairBytes.U8(type).U8(static_cast<std::uint8_t>((element & 0x3F) | (value & 0x3) << 6));
            ++pairCount;
        }
    }
    CloseCursor();
    PackedBytes out(record);
    // The record is a zero byte, the three type-0 elements (the third as u16), kTitleTypes u64
    // counters, the pair count, and then the pairs.
    out.U8(0).U8(element0).U8(element1).U16(element2);
    for (std::uint64_t counter : counters) out.U64(counter);
    out.U16(pairCount).Raw(pairs);
    return ran ? 1 : 0;
}

// titles[type] holds four 2-bit values, with element e at bits 2e; titles[3] = 0x09 writes element
// 0 = 1 and element 1 = 2. Type 0 is never written here.
int CGameDB::SetTitles(std::uint32_t charNo, const std::array<std::uint8_t, kTitleTypes>& titles) {
    bool all = true;
    for (std::size_t type = 1; type < kTitleTypes; ++type) {
        for (std::uint8_t element = 0; element < 4; ++element) {
            const std::uint8_t value = titles[type] >> (2 * element) & 0x3;
            if (value == 0) continue;
            CharacterTitleRecord title =
                TitleWrite(charNo, static_cast<std::uint8_t>(type), element, value);
            // The write comes before the && so that an earlier failure does not skip later writes.
            all = character.p_Char_SetTitle(*this, title) && all;
        }
    }
    return all ? 1 : 0;
}

// pairs must hold 2 * count bytes.
int CGameDB::SetCharTitles(std::uint32_t charNo, std::size_t count, const std::uint8_t* pairs) {
    bool all = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t type = pairs[2 * i];
        const std::uint8_t element = pairs[2 * i + 1] & 0x3F;
        // Example: 0x85 unpacks to element 5 and value 2.
        const std::uint64_t value = pairs[2 * i + 1] >> 6;
        CharacterTitleRecord title = TitleWrite(charNo, type, element, value);
        if (character.p_Char_SetTitle(*this, title)) continue;
        all = false;
        DebugMsg(
            "ERROR - SetCharTitles's CPFsCharacter::fc_NC_CT_DB_SET_CMD, nCharNo=%u, "
            "(%u,%u,%llu), nRet=%u",
            charNo, type, element, static_cast<unsigned long long>(value), title.nRet);
    }
    return all ? 1 : 0;
}

// Each option call hands the whole block to its procedure and turns the result into 1 or 0.
int CGameDB::GetOptShortCutData(std::uint32_t charNo, ShortCutDataBlock& block) {
    return earlierCharacter.p_Char_GetOptShortCutData(*this, charNo, block) ? 1 : 0;
}

int CGameDB::GetOptShortCutSize(std::uint32_t charNo, ShortCutSizeBlock& block) {
    return earlierCharacter.p_Char_GetOptShortCutSize(*this, charNo, block) ? 1 : 0;
}

int CGameDB::GetOptVideo(std::uint32_t charNo, VideoOptionBlock& block) {
    return earlierCharacter.p_Char_GetOptVideo(*this, charNo, block) ? 1 : 0;
}

int CGameDB::GetOptSound(std::uint32_t charNo, SoundOptionBlock& block) {
    return earlierCharacter.p_Char_GetOptSound(*this, charNo, block) ? 1 : 0;
}

int CGameDB::GetOptGame(std::uint32_t charNo, GameOptionBlock& block) {
    return earlierCharacter.p_Char_GetOptGame(*this, charNo, block) ? 1 : 0;
}

int CGameDB::GetOptWindowsPos(std::uint32_t charNo, WindowsPosBlock& block) {
    return earlierCharacter.p_Char_GetOptWindowsPos(*this, charNo, block) ? 1 : 0;
}

int CGameDB::GetOptKeyMapping(std::uint32_t charNo, KeyMappingBlock& block) {
    return earlierCharacter.p_Char_GetOptKeyMapping(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptShortCutData(std::uint32_t charNo, const ShortCutDataBlock& block) {
    return earlierCharacter.p_Char_SetOptShortCutData(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptShortCutSize(std::uint32_t charNo, const ShortCutSizeBlock& block) {
    return earlierCharacter.p_Char_SetOptShortCutSize(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptVideo(std::uint32_t charNo, const VideoOptionBlock& block) {
    return earlierCharacter.p_Char_SetOptVideo(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptSound(std::uint32_t charNo, const SoundOptionBlock& block) {
    return earlierCharacter.p_Char_SetOptSound(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptGame(std::uint32_t charNo, const GameOptionBlock& block) {
    return earlierCharacter.p_Char_SetOptGame(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptWindowsPos(std::uint32_t charNo, const WindowsPosBlock& block) {
    return earlierCharacter.p_Char_SetOptWindowsPos(*this, charNo, block) ? 1 : 0;
}

int CGameDB::SetOptKeyMapping(std::uint32_t charNo, const KeyMappingBlock& block) {
    return earlierCharacter.p_Char_SetOptKeyMapping(*this, charNo, block) ? 1 : 0;
}

}  // namespace Earlier
