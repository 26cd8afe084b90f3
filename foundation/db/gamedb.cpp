/*
 * Reads and writes character, guild, item-holder and game-log data by running stored procedures
 * through the procedure-group members (character, guild, item, gameLog), plus a few raw SQL
 * statements, and turns their result rows into the console's structures. Each reader runs one call
 * on this same statement object, then Fetches row by row and pulls columns with the chained Get
 * calls in exactly the order the procedure returns them. It closes the cursor before returning,
 * because the next call reuses the same statement. Title codes are unpacked by a local helper, and
 * the renew-option queries share one fixed option-type condition.
 */
#include "foundation/db/gamedb.h"

#include "foundation/codepage.h"

namespace {

// Shift binds tighter than &, so the fields are (code>>8)&0x3F and (code>>14)&3; e.g. 0x8105 gives
// type 0x05, element number 1, element value 2.
CharacterTitleRecord TitleOf(std::uint32_t charNo, std::uint16_t code) {
    CharacterTitleRecord record;
    record.charNo = charNo;
    record.type = static_cast<std::uint8_t>(code & 0xFF);
    record.elementNo = static_cast<std::uint8_t>(code >> 8 & 0x3F);
    record.elementValue = code >> 14 & 3u;
    return record;
}

// The name cut to the bytes a log row keeps, without splitting a character.
std::string CutMapName(std::string name) {
    // A name at or under the limit is returned unchanged.
    if (name.size() <= GameLogRow::kMapNameBytes) return name;
    // Backs up past UTF-8 continuation bytes (10xxxxxx) so the cut lands on a lead byte; e.g. with
    // a 3-byte character at bytes 14-16, name[15] is a continuation byte, so the cut stops at 14.
    std::size_t cut = GameLogRow::kMapNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

// The option types whose value is an item's expiry.
constexpr const char* kRenewOptionTypes =
    "(nOptionType=417 OR nOptionType=521 OR nOptionType=620 OR nOptionType=720 OR "
    "nOptionType=820 OR nOptionType=906 OR nOptionType=1001 OR nOptionType=1500 OR "
    "nOptionType=1601)";

}  // namespace

bool CGameDB::SetTitle(std::uint32_t charNo, std::uint16_t titleCode) {
    CharacterTitleRecord record = TitleOf(charNo, titleCode);
    // Uses the same unpacking as DeleteTitle, so one code names the same record for set and
    // delete.
    return character.p_Char_SetTitle(*this, record);
}

bool CGameDB::SetTitleValue(std::uint32_t charNo, std::uint8_t type, std::uint64_t value) {
    // Built by member order rather than by names, so reordering CharacterTitleRecord's members
    // changes what this writes.
    CharacterTitleRecord record{charNo, type, kTitleCounterElement, value, 0};
    return character.p_Char_SetTitle(*this, record);
}

bool CGameDB::DeleteTitle(std::uint32_t charNo, std::uint16_t titleCode) {
    CharacterTitleRecord record = TitleOf(charNo, titleCode);
    return character.p_Char_DelCharTitle(*this, record);
}

bool CGameDB::GetChargedBuffList(std::uint32_t charNo, ChargedBuffList& list) {
    // Cleared first so a failed call leaves an empty list.
    list.rows.clear();
    if (!character.p_Char_GetChargedBufferAll(*this, charNo)) return false;
    // The size test comes before Fetch, so no row is fetched and then dropped; rows past kCapacity
    // are discarded when the cursor closes.
    while (list.rows.size() < ChargedBuffList::kCapacity && Fetch()) {
        ChargedBuffRow& row = list.rows.emplace_back();
        Timestamp start, end;
        GetULong(row.buffId).GetUShort(row.kind).GetTimestamp(start).GetTimestamp(end);
        row.start = PackDateTime(start);
        row.end = PackDateTime(end);
    }
    CloseCursor();
    return true;
}

bool CGameDB::GetWeddingStatus(WeddingRecord& record) {
    // Only record.charNo is input; the other fields are filled from the row.
    if (!character.p_Char_WeddingStatus_Get(*this, record.charNo)) return false;
    bool read = false;
    // Every row is read, so with several rows the last one's values remain.
    while (Fetch()) {
        GetULong(record.partnerCharNo).GetUTinyInt(record.mainStatus).GetUTinyInt(record.subStatus);
        GetTimestamp(record.mainDate).GetTimestamp(record.subDate);
        GetUTinyInt(record.marriedCount).GetUTinyInt(record.disagreeCount);
        read = true;
    }
    CloseCursor();
    // False when the call worked but returned no row; the fields are then left as they came in.
    return read;
}

bool CGameDB::SetWeddingStatus(const WeddingRecord& record) {
    return character.p_Char_WeddingStatus_Set(*this, record);
}

bool CGameDB::GetCharID(std::uint32_t charNo, std::string& id) {
    id.clear();
    CharacterIdRecord record;
    record.charNo = charNo;
    if (!character.p_Char_GetCharID(*this, record)) return false;
    // The id is filled even when the character is missing, so callers must go by the return value.
    id = CodePage::Fitting(record.id, kCharIdBytes);
    return record.found == 1;
}

bool CGameDB::GetBaseData(std::uint32_t charNo, CharacterBaseRecord& record) {
    // Reset first so a failed call leaves defaults with only charNo set.
    record = {};
    record.charNo = charNo;
    if (!character.p_Char_GetAllData(*this, charNo)) return false;
    record.ReadColumns(*this);
    CloseCursor();
    return true;
}

bool CGameDB::GetLoginData(std::uint32_t charNo, CharacterLoginRecord& record) {
    record = {};
    record.charNo = charNo;
    if (!character.p_Char_GetLoginData(*this, charNo)) return false;
    // Column order: name, level, slot, login zone, deleted flag, delete date.
    GetString(record.name)
        .GetUShort(record.level)
        .GetUTinyInt(record.slot)
        .GetString(record.loginZone)
        .GetUTinyInt(record.deleted)
        .GetTimestamp(record.deleteDate);
    CloseCursor();
    return true;
}

std::optional<std::vector<GuildDetailRecord>> CGameDB::GetGuildListDetail(std::uint32_t count) {
    // Presized to count so the procedure has count rows to fill.
    std::vector<GuildDetailRecord> rows(count);
    if (!guild.p_Guild_GetListDetail(*this, rows)) return std::nullopt;
    // A guild deleted since the count leaves its row unfilled; it is no guild.
    std::erase_if(rows, [](const GuildDetailRecord& row) { return row.valid == 0; });
    return rows;
}

std::optional<std::vector<GuildMemberRecord>> CGameDB::GetGuildMembers(std::uint32_t guildNo,
                                                                       std::uint32_t count) {
    if (!guild.p_Guild_Member_GetAll(*this, guildNo)) return std::nullopt;
    std::vector<GuildMemberRecord> members;
    // The size test before Fetch stops at count without consuming an extra row.
    while (members.size() < count && Fetch()) {
        GuildMemberRecord& member = members.emplace_back();
        member.guildNo = guildNo;
        // charNo is the first column; ReadColumns takes the rest in order.
        GetULong(member.charNo);
        member.ReadColumns(*this);
    }
    CloseCursor();
    return members;
}

AccountCharacters CGameDB::GetAccountCharacters(std::uint32_t userNo, bool includeDeleted) {
    AccountCharacters list;
    const std::uint32_t count = character.p_Char_GetNumOfUserChar(*this, userNo, includeDeleted);
    if (count == CSQLPCharacter::kCountFailed) {
        list.outcome = AccountCharacters::kCountFailed;
        return list;
    }
    // A zero count returns kListed with no characters, without running the list procedure.
    if (count == 0) return list;
    if (!character.p_Char_GetListOfUserChar(*this, userNo, includeDeleted)) {
        list.outcome = AccountCharacters::kListFailed;
        return list;
    }
    std::vector<std::uint32_t> numbers;
    while (Fetch()) {
        // Stops at the first row past the count; e.g. count 3 with 4 rows reads three numbers,
        // then the fourth fetch sets overCount.
        if (numbers.size() == count) {
            list.overCount = true;
            break;
        }
        GetULong(numbers.emplace_back());
    }
    // Numbers are collected and the cursor closed first, because each GetLoginData below runs its
    // own procedure on this statement.
    CloseCursor();
    for (std::uint32_t number : numbers) {
        CharacterLoginRecord record;
        // A failed login read is counted and skipped; it does not end the listing.
        if (GetLoginData(number, record))
            list.characters.push_back(std::move(record));
        else
            ++list.unreadLogins;
    }
    return list;
}

bool CGameDB::GetItemOwnerList(OwnerListPage& page) {
    // The page goes into the procedure as its request; count is reset only after the call
    // succeeds.
    if (!item.p_Item_GetOwnerList(*this, page)) return false;
    page.count = 0;
    while (static_cast<std::size_t>(page.count) < OwnerListPage::kCapacity && Fetch())
        GetLong(page.owners[static_cast<std::size_t>(page.count++)]);
    // The last page number arrives when the call is finished.
    CloseCursor();
    return true;
}

std::optional<std::vector<GameLogRow>> CGameLogDB::GetGameLog(const std::string& condition) {
    // The condition is handed to the procedure as given.
    if (!gameLog.p_GameLog_Get(*this, condition)) return std::nullopt;
    std::vector<GameLogRow> rows;
    while (Fetch()) {
        GameLogRow& row = rows.emplace_back();
        // The eighth column is read into a scratch value, only to keep the later columns aligned.
        std::int32_t unused = 0;
        GetBigInt(row.logNo)
            .GetTimestamp(row.date)
            .GetLong(row.charNo)
            .GetLong(row.type)
            .GetString(row.mapName)
            .GetLong(row.x)
            .GetLong(row.y)
            .GetLong(unused)
            .GetLong(row.targetCharNo)
            .GetLong(row.targetId)
            .GetBigInt(row.itemKey)
            .GetLong(row.int1)
            .GetLong(row.int2)
            .GetLong(row.int3)
            .GetBigInt(row.bigInt1);
        // charId is not filled by this query.
        row.mapName = CutMapName(std::move(row.mapName));
    }
    CloseCursor();
    return rows;
}

std::optional<std::int32_t> CGameDB::CountRenewOptions() {
    // Execute formats printf-style: %s takes the fixed type list, and nOptionData<>0 keeps only
    // rows holding a value.
    if (!Execute("SELECT COUNT(*) FROM tItemOptions WHERE (nOptionData<>0) AND %s",
                 kRenewOptionTypes))
        return std::nullopt;
    std::optional<std::int32_t> count;
    // No row leaves the optional empty, even though the query ran.
    if (Fetch()) GetLong(count.emplace());
    CloseCursor();
    return count;
}

std::optional<std::vector<RenewOptionRow>> CGameDB::GetRenewOptions(std::size_t most) {
    // Same WHERE clause as CountRenewOptions, so the count and the rows describe the same set.
    if (!Execute("SELECT nItemKey, nOptionType, nOptionData FROM tItemOptions WHERE "
                 "(nOptionData<>0) AND %s",
                 kRenewOptionTypes))
        return std::nullopt;
    std::vector<RenewOptionRow> rows;
    // At most `most` rows; the rest are dropped with the cursor.
    while (rows.size() < most && Fetch()) {
        RenewOptionRow& row = rows.emplace_back();
        GetUBigInt(row.itemKey).GetUShort(row.optionType).GetUBigInt(row.optionData);
    }
    CloseCursor();
    return rows;
}

bool CGameDB::SetRenewOption(std::uint64_t itemKey, std::uint16_t optionType, std::uint32_t value) {
    // itemKey is cast to match %llu, and optionType is promoted to int for %d.
    return Execute(
        "UPDATE tItemOptions SET nOptionData = %u WHERE nItemKey = %llu AND "
        "nOptionType = %d",
        value, static_cast<unsigned long long>(itemKey), optionType);
}

// The text is the game database server's, date arithmetic and the blank at its end included.
bool CGameDB::RenewChargedBuffers(std::int32_t minutes) {
    // Only minutes is formatted in; a negative value moves the ends earlier.
    return Execute(
        "UPDATE tCharacterChargedBuffer set dEndDate = dateadd(mi, %d, dEndDate) "
        "WHERE dEndDate<'2200-1-1' ",
        minutes);
}
