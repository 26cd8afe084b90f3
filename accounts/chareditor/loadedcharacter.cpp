/*
 * Loads one character from a game database in fixed steps and keeps each part in public members
 * for the editor pages. Load runs the steps in order and reconnects before each one through the
 * Database callback. The first failing step stops the load, shows that step's failure line and is
 * returned. Only a full load remembers the world, which the Reload methods reuse with base.charNo
 * to refresh one part. Each step reports through a text-table row, with warnings flagged 1.
 */
#include "accounts/chareditor/loadedcharacter.h"

#include <algorithm>

#include "accounts/chareditor/characterrows.h"

#include "foundation/msglist.h"
#include "foundation/script/texttable.h"

namespace {

// A nonzero row names a text-table row; row 0 means failureText is shown as it stands.
struct StepLines {
    MsgRow failureRow;  // 0: the failure text below
    const char* failureText;
};
// Rows for the steps that have one; the last four steps in the table use literal text instead.
constexpr MsgRow kBaseFailedRow = 210, kStatesFailedRow = 240, kItemsFailedRow = 220,
                 kSkillsFailedRow = 250, kMasterPupilsStepFailedRow = 260, kFriendsFailedRow = 270,
                 kTitlesFailedRow = 290, kQuestsFailedRow = 291;
// The failure line of each step, by step number.
constexpr StepLines kStepLines[] = {
    {0, ""},
    {kBaseFailedRow, ""},
    {kStatesFailedRow, ""},
    {kItemsFailedRow, ""},
    {kSkillsFailedRow, ""},
    {kMasterPupilsStepFailedRow, ""},
    {kFriendsFailedRow, ""},
    {kTitlesFailedRow, ""},
    {kQuestsFailedRow, ""},
    {0, "FAIL - Load Character Misc Information."},
    {0, "FAIL - Load Character Charged Buff."},
    {0, "FAIL - Load Character Holy Promise."},
    {0, "FAIL - Load Character Wedding."},
};

constexpr MsgRow kAllLoadedRow = 103;
constexpr MsgRow kBaseRow = 104, kBaseDataFailedRow = 211, kShapeFailedRow = 212;
constexpr MsgRow kItemsRow = 105, kItemListFailedRow = 222, kSkinListFailedRow = 224,
                 kItemOptionsFailedRow = 223;
// Storage type 12 fails with the skin list row instead of the item list row.
constexpr std::uint8_t kSkinStorage = 12;
constexpr MsgRow kSkillsRow = 106, kSkillCountFailedRow = 251, kSkillRowsShortRow = 252;
constexpr MsgRow kMasterPupilsRow = 107, kMasterPupilsFailedRow = 261, kTooManyPupilsRow = 262;
constexpr MsgRow kFriendsRow = 108, kFriendCountFailedRow = 271, kFriendRowsFailedRow = 272;
constexpr MsgRow kTitlesRow = 109, kQuestsRow = 110, kStatesRow = 111, kClientOptionsRow = 112,
                 kChargedBuffsRow = 113, kHolyPromiseRow = 114, kWeddingRow = 115;
// The partner name shown when the partner's number does not resolve to a character.
constexpr const char* kNoPartner = "NO CHAR";

}  // namespace

CLoadedCharacter::CLoadedCharacter(const CTextTable& msg, MsgList& messages, Database database,
                                   std::function<std::size_t()> questCount)
    : m_msg(msg),
      m_messages(messages),
      m_database(std::move(database)),
      m_questCount(std::move(questCount)) {}

void CLoadedCharacter::Show(std::uint32_t row, int warn) const {
    m_messages.AddMessage(m_msg.GetText(row), warn);
}

// world is cleared first, so after a failed load the Reload methods find no world and fail in
// Connect. Steps before the failing one hold the new character's data, and later parts keep what
// they held.
CLoadedCharacter::Step CLoadedCharacter::Load(kit::World from, std::uint32_t charNo) {
    world = kit::World::None();
    for (int step = kBase; step < kAllLoaded; ++step) {
        if (RunStep(from, static_cast<Step>(step), charNo)) continue;
        // The table is indexed by step, so its order has to follow the Step numbering.
        const StepLines& lines = kStepLines[step];
        if (lines.failureRow != 0)
            Show(lines.failureRow, 1);
        else
            m_messages.AddMessage(lines.failureText, 1);
        return static_cast<Step>(step);
    }
    Show(kAllLoadedRow);
    world = from;
    return kAllLoaded;
}

// Uses the world and character number of the last full load.
bool CLoadedCharacter::ReloadSkills() { return Connect(world) && LoadSkills(base.charNo); }

bool CLoadedCharacter::ReloadHolyPromise() {
    return Connect(world) && LoadHolyPromise(base.charNo);
}

bool CLoadedCharacter::ReloadWedding() { return Connect(world) && LoadWedding(base.charNo); }

bool CLoadedCharacter::Connect(kit::World from) {
    // A None world gives null without calling the callback.
    m_db = from.IsNone() ? nullptr : m_database(from);
    return m_db != nullptr;
}

bool CLoadedCharacter::RunStep(kit::World from, Step step, std::uint32_t charNo) {
    if (!Connect(from)) return false;
    switch (step) {
        case kBase:
            return LoadBase(charNo);
        case kStates:
            return LoadStates(charNo);
        case kItems:
            return LoadItems(charNo);
        case kSkills:
            return LoadSkills(charNo);
        case kMasterPupils:
            return LoadMasterPupils(charNo);
        case kFriends:
            return LoadFriends(charNo);
        case kTitles:
            return LoadTitles(charNo);
        case kQuests:
            return LoadQuests(charNo);
        case kClientOptions:
            return LoadClientOptions(charNo);
        case kChargedBuffs:
            return LoadChargedBuffs(charNo);
        case kHolyPromise:
            return LoadHolyPromise(charNo);
        case kWedding:
            return LoadWedding(charNo);
        case kAllLoaded:
            break;
    }
    // kAllLoaded is not a step to run, so it fails.
    return false;
}

bool CLoadedCharacter::LoadBase(std::uint32_t charNo) {
    CharacterBaseRecord record;
    if (!m_db->GetBaseData(charNo, record)) {
        Show(kBaseDataFailedRow, 1);
        return false;
    }
    // The shape procedure opens a cursor. Its bytes are read one by one into record.shape, and the
    // cursor is closed after.
    if (!m_db->character.p_Char_GetShape(*m_db, charNo)) {
        Show(kShapeFailedRow);
        return false;
    }
    for (std::uint8_t& byte : record.shape) m_db->GetUTinyInt(byte);
    m_db->CloseCursor();
    std::uint32_t guildNo = 0;
    // Guild data is fetched only for a nonzero guild number, and a failed member fetch still lets
    // the base load.
    if (m_db->guild.p_Guild_GetMyNo(*m_db, charNo, guildNo) && guildNo != 0) {
        record.guildMember.guildNo = guildNo;
        record.guildMember.charNo = charNo;
        m_db->guild.p_Guild_Member_Get(*m_db, record.guildMember);
    }
    record.charNo = charNo;
    // base is replaced only on success, so a failed step keeps the previous character's base.
    base = std::move(record);
    Show(kBaseRow);
    return true;
}

bool CLoadedCharacter::LoadStates(std::uint32_t charNo) {
    // Emptied first, so a failed read leaves no states; Load shows this step's failure line.
    states = {};
    const auto rows = ReadStates(*m_db, charNo, CharacterStateList::kCapacity);
    if (!rows) return false;
    std::ranges::copy(*rows, states.rows.begin());
    states.count = static_cast<std::int32_t>(rows->size());
    Show(kStatesRow);
    return true;
}

bool CLoadedCharacter::LoadItems(std::uint32_t charNo) {
    items.charNo = charNo;
    items.rows.clear();
    items.count = 0;
    std::vector<ItemRecord> rows;
    for (const StorageLimit& storage : kStorages) {
        const auto stored = ReadItems(*m_db, charNo, storage.type, storage.rows);
        if (!stored) {
            Show(storage.type == kSkinStorage ? kSkinListFailedRow : kItemListFailedRow, 1);
            return false;
        }
        rows.insert(rows.end(), stored->begin(), stored->end());
    }
    // A character with no items loads without the items message.
    if (rows.empty()) return true;
    for (ItemRecord& row : rows) {
        // If any option read fails, the step fails and items stays empty.
        if (!m_db->gameItem.GetItemOptions(*m_db, row.nItemKey, row.options)) {
            Show(kItemOptionsFailedRow, 1);
            return false;
        }
    }
    items.rows = std::move(rows);
    items.count = static_cast<std::int32_t>(items.rows.size());
    Show(kItemsRow);
    return true;
}

bool CLoadedCharacter::LoadSkills(std::uint32_t charNo) {
    std::uint32_t count = 0;
    if (!m_db->skill.p_Skill_GetNumOfSkill(*m_db, charNo, count)) {
        Show(kSkillCountFailedRow, 1);
        return false;
    }
    // Cleared only once the count is known, so a failed count keeps the old skills.
    skills.rows.clear();
    skills.count = static_cast<std::int32_t>(count);
    skills.charNo = charNo;
    if (count == 0) return true;
    auto rows = ReadSkills(*m_db, charNo, count);
    if (rows) skills.rows = std::move(*rows);
    // The rows the procedure did not give stay unread.
    const bool whole = skills.rows.size() == count;
    // Example: a count of 5 with 3 rows read keeps the 3 and adds 2 default rows, then warns and
    // fails. A failed read leaves 5 default rows.
    skills.rows.resize(count);
    if (!rows) return false;
    if (!whole) {
        Show(kSkillRowsShortRow, 1);
        return false;
    }
    Show(kSkillsRow);
    return true;
}

bool CLoadedCharacter::LoadMasterPupils(std::uint32_t charNo) {
    masterPupils = {};
    const auto rows = ReadMasterPupils(*m_db, charNo);
    if (!rows) {
        Show(kMasterPupilsFailedRow, 1);
        return false;
    }
    std::size_t pupils = 0;
    for (const MasterPupilRow& row : *rows) {
        // The master comes from a row naming this character as pupil. Rows naming it as master are
        // its pupils, up to kPupils; each further pupil is warned about but does not fail the
        // step.
        if (row.pupil == charNo) masterPupils.masterCharNo = row.master;
        if (row.master != charNo) continue;
        if (pupils < MasterPupilRecord::kPupils)
            masterPupils.pupilCharNos[pupils++] = row.pupil;
        else
            Show(kTooManyPupilsRow, 1);
    }
    Show(kMasterPupilsRow);
    return true;
}

bool CLoadedCharacter::LoadFriends(std::uint32_t charNo) {
    std::uint32_t count = 0;
    if (!m_db->friends.p_Friend_GetNumOfFriend(*m_db, charNo, count)) {
        Show(kFriendCountFailedRow, 1);
        return false;
    }
    friends.rows.clear();
    // The list counts in one byte, as the page shows it.
    friends.count = static_cast<std::uint8_t>(count);
    if (friends.count == 0) return true;
    auto rows = ReadFriends(*m_db, charNo, friends.count);
    if (!rows) return false;
    // Fewer rows than the count fail the step; each row is then completed by p_Friend_Get.
    if (rows->size() < friends.count) {
        Show(kFriendRowsFailedRow, 1);
        return false;
    }
    friends.rows = std::move(*rows);
    for (FriendRecord& row : friends.rows) {
        if (!m_db->friends.p_Friend_Get(*m_db, row)) {
            Show(kFriendRowsFailedRow, 1);
            return false;
        }
    }
    Show(kFriendsRow);
    return true;
}

bool CLoadedCharacter::LoadTitles(std::uint32_t charNo) {
    const auto rows = ReadTitles(*m_db, charNo);
    if (!rows) return false;
    // Replaced only after the read succeeds.
    titles = {};
    for (const auto& [type, element, value] : *rows) {
        // Type 0 elements 0 and 1 hold the current title's type and element, which the title page
        // colours.
        if (type == 0) {
            if (element == 0)
                titles.type0Element0 = static_cast<std::uint8_t>(value);
            else if (element == 1)
                titles.type0Element1 = static_cast<std::uint8_t>(value);
            else if (element == 2)
                titles.type0Element2 = static_cast<std::uint16_t>(value);
        } else if (element == CGameDB::kTitleCounterElement) {
            // Counter rows fill counters[type - 1], only for types 1 to kCountedTypes.
            if (type <= TitleRecord::kCountedTypes) titles.counters[type - 1u] = value;
        } else if (titles.count < TitleRecord::kEntryCapacity) {
            // Packed like TitleCode, with the element masked to 6 bits and the value to 2.
            // Example: type 5, element 2, value 2 gives 33285. Rows past kEntryCapacity are
            // dropped without a message.
            titles.entries[titles.count++] =
                static_cast<std::uint16_t>(type | (element & 0x3F) << 8 | (value & 3) << 14);
        }
    }
    Show(kTitlesRow);
    return true;
}

bool CLoadedCharacter::LoadQuests(std::uint32_t charNo) {
    const std::size_t tableQuests = m_questCount();
    // The rows grow to the quest table's size but never shrink. The first tableQuests rows are
    // reset, and count stays 0 if the read fails.
    if (quests.rows.size() < tableQuests) quests.rows.resize(tableQuests);
    std::fill_n(quests.rows.begin(), tableQuests, QuestRow{});
    quests.count = 0;
    const auto rows = ReadQuests(*m_db, charNo, tableQuests);
    if (!rows) return false;
    std::ranges::copy(*rows, quests.rows.begin());
    quests.count = static_cast<std::int32_t>(rows->size());
    Show(kQuestsRow);
    return true;
}

bool CLoadedCharacter::LoadClientOptions(std::uint32_t charNo) {
    // Copies from base, so LoadBase has to run first. This step always succeeds and shows its
    // message only when options exist.
    misc.charId = base.name;
    misc.charNo = base.charNo;
    misc.optionsExist = m_db->character.p_Char_CheckOptionsExistance(*m_db, charNo) ? 1 : 0;
    if (misc.optionsExist) Show(kClientOptionsRow);
    return true;
}

bool CLoadedCharacter::LoadChargedBuffs(std::uint32_t charNo) {
    if (!m_db->GetChargedBuffList(charNo, chargedBuffs)) return false;
    Show(kChargedBuffsRow);
    return true;
}

bool CLoadedCharacter::LoadHolyPromise(std::uint32_t charNo) {
    holyPromise.record = {};
    holyPromise.record.charNo = charNo;
    // The fetch result is not checked, and members that cannot be read leave the list empty, so
    // this step always succeeds.
    m_db->holyPromise.p_HolyPromise_Get(*m_db, holyPromise.record);
    holyPromise.memberCount = 0;
    holyPromise.members.clear();
    if (auto members = ReadHolyPromiseMembers(*m_db, charNo, HolyPromiseData::kMemberCapacity)) {
        holyPromise.members = std::move(*members);
        holyPromise.memberCount = static_cast<std::int32_t>(holyPromise.members.size());
    }
    Show(kHolyPromiseRow);
    return true;
}

bool CLoadedCharacter::LoadWedding(std::uint32_t charNo) {
    WeddingRecord record;
    record.charNo = charNo;
    if (!m_db->GetWeddingStatus(record)) {
        // A game that keeps no wedding row for an unmarried character answers no row: that
        // character loads with the defaults. Only a character that cannot be read fails.
        std::string id;
        if (!m_db->GetCharID(charNo, id)) return false;
        wedding = {};
        Show(kWeddingRow);
        return true;
    }
    WeddingData data;
    data.partnerCharNo = record.partnerCharNo;
    // A partner number that resolves to no character shows as "NO CHAR".
    if (!m_db->GetCharID(record.partnerCharNo, data.partnerId)) data.partnerId = kNoPartner;
    data.mainStatus = record.mainStatus;
    data.subStatus = record.subStatus;
    data.mainDate = record.mainDate;
    data.subDate = record.subDate;
    // Fractions are cleared, matching CombineDateTime on the wedding page, which writes them as 0.
    data.mainDate.fraction = data.subDate.fraction = 0;
    data.marriedCount = record.marriedCount;
    data.disagreeCount = record.disagreeCount;
    wedding = std::move(data);
    Show(kWeddingRow);
    return true;
}
