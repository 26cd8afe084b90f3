#include "accounts/chareditor/loadedcharacter.h"

#include <algorithm>

#include "foundation/msglist.h"
#include "foundation/script/texttable.h"

namespace {

struct StepLines {
    MsgRow failureRow;  // 0: the failure text below
    const char* failureText;
};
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
constexpr std::uint8_t kSkinStorage = 12;
constexpr MsgRow kSkillsRow = 106, kSkillCountFailedRow = 251, kSkillRowsShortRow = 252;
constexpr MsgRow kMasterPupilsRow = 107, kMasterPupilsFailedRow = 261, kTooManyPupilsRow = 262;
constexpr MsgRow kFriendsRow = 108, kFriendCountFailedRow = 271, kFriendRowsFailedRow = 272;
constexpr MsgRow kTitlesRow = 109, kQuestsRow = 110, kStatesRow = 111, kClientOptionsRow = 112,
                 kChargedBuffsRow = 113, kHolyPromiseRow = 114, kWeddingRow = 115;
constexpr const char* kNoPartner = "NO CHAR";

}  // namespace

CLoadedCharacter::CLoadedCharacter(CGameDB& db, const CTextTable& msg, MsgList& messages,
                                   std::function<bool()> ensureDb,
                                   std::function<std::size_t()> questCount)
    : m_db(db), m_msg(msg), m_messages(messages), m_ensureDb(std::move(ensureDb)), m_questCount(std::move(questCount)) {}

void CLoadedCharacter::Show(std::uint32_t row, int warn) const {
    m_messages.AddMessage(m_msg.GetText(row), warn);
}

CLoadedCharacter::Step CLoadedCharacter::Load(std::uint32_t charNo) {
    for (int step = kBase; step < kAllLoaded; ++step) {
        if (RunStep(static_cast<Step>(step), charNo)) continue;
        const StepLines& lines = kStepLines[step];
        if (lines.failureRow != 0)
            Show(lines.failureRow, 1);
        else
            m_messages.AddMessage(lines.failureText, 1);
        return static_cast<Step>(step);
    }
    Show(kAllLoadedRow);
    return kAllLoaded;
}

bool CLoadedCharacter::RunStep(Step step, std::uint32_t charNo) {
    if (!m_ensureDb()) return false;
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
    return false;
}

bool CLoadedCharacter::LoadBase(std::uint32_t charNo) {
    CharacterBaseRecord record;
    if (!m_db.GetBaseData(charNo, record)) {
        Show(kBaseDataFailedRow, 1);
        return false;
    }
    if (!m_db.character.p_Char_GetShape(m_db, charNo)) {
        Show(kShapeFailedRow);
        return false;
    }
    for (std::uint8_t& byte : record.shape) m_db.GetUTinyInt(byte);
    m_db.CloseCursor();
    std::uint32_t guildNo = 0;
    if (m_db.guild.p_Guild_GetMyNo(m_db, charNo, guildNo) && guildNo != 0) {
        record.guildMember.guildNo = guildNo;
        record.guildMember.charNo = charNo;
        m_db.guild.p_Guild_Member_Get(m_db, record.guildMember);
    }
    record.charNo = charNo;
    base = std::move(record);
    Show(kBaseRow);
    return true;
}

bool CLoadedCharacter::LoadStates(std::uint32_t charNo) {
    states = {};
    if (!m_db.character.p_Char_GetStateAllWithSetItemAndRestTime(m_db, charNo)) return false;
    std::size_t count = 0;
    while (count < CharacterStateList::kCapacity && m_db.Fetch()) {
        StateRecord& row = states.rows[count++];
        row.charNo = charNo;
        m_db.GetUShort(row.stateNo).GetUShort(row.L).GetULong(row.T).GetUShort(row.C);
        m_db.GetUTinyInt(row.PD).GetUTinyInt(row.PS).GetUTinyInt(row.PK).GetUTinyInt(row.PC);
    }
    m_db.CloseCursor();
    states.count = static_cast<std::int32_t>(count);
    Show(kStatesRow);
    return true;
}

bool CLoadedCharacter::LoadItems(std::uint32_t charNo) {
    items.charNo = charNo;
    items.rows.clear();
    items.count = 0;
    std::vector<ItemRecord> rows;
    for (const StorageLimit& storage : kStorages) {
        if (!m_db.item.p_Item_GetListType(m_db, charNo, storage.type)) {
            Show(storage.type == kSkinStorage ? kSkinListFailedRow : kItemListFailedRow, 1);
            return false;
        }
        for (std::size_t kept = 0; kept < storage.rows && m_db.Fetch(); ++kept) {
            ItemRecord& row = rows.emplace_back();
            row.nOwner = charNo;
            row.nStorageType = storage.type;
            m_db.GetUBigInt(row.nItemKey).GetUShort(row.nStorage).GetULong(row.nItemID);
            m_db.GetULong(row.nFlags).GetTimestamp(row.dDate);
        }
        m_db.CloseCursor();
    }
    if (rows.empty()) return true;
    for (ItemRecord& row : rows) {
        if (!m_db.gameItem.GetItemOptions(m_db, row.nItemKey, row.options)) {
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
    if (!m_db.skill.p_Skill_GetNumOfSkill(m_db, charNo, count)) {
        Show(kSkillCountFailedRow, 1);
        return false;
    }
    skills.rows.clear();
    skills.count = static_cast<std::int32_t>(count);
    skills.charNo = charNo;
    if (count == 0) return true;
    skills.rows.assign(count, CharacterSkillRow{});
    if (!m_db.skill.p_Skill_GetAll(m_db, charNo)) return false;
    for (CharacterSkillRow& row : skills.rows) {
        if (!m_db.Fetch()) {
            m_db.CloseCursor();
            Show(kSkillRowsShortRow, 1);
            return false;
        }
        m_db.GetUShort(row.skillId).GetUTinyInt(row.value2).GetLong(row.value3);
        m_db.GetUBigInt(row.value4).GetLong(row.value5);
        for (std::uint8_t& byte : row.bytes) m_db.GetUTinyInt(byte);
    }
    m_db.CloseCursor();
    Show(kSkillsRow);
    return true;
}

bool CLoadedCharacter::LoadMasterPupils(std::uint32_t charNo) {
    masterPupils = {};
    if (!m_db.masterPupil.p_MasPup_GetAll(m_db, charNo)) {
        Show(kMasterPupilsFailedRow, 1);
        return false;
    }
    std::size_t pupils = 0;
    while (m_db.Fetch()) {
        std::uint32_t master = 0, pupil = 0, ignored = 0;
        m_db.GetULong(master).GetULong(pupil).GetULong(ignored);
        if (pupil == charNo) masterPupils.masterCharNo = master;
        if (master != charNo) continue;
        if (pupils < MasterPupilRecord::kPupils)
            masterPupils.pupilCharNos[pupils++] = pupil;
        else
            Show(kTooManyPupilsRow, 1);
    }
    m_db.CloseCursor();
    Show(kMasterPupilsRow);
    return true;
}

bool CLoadedCharacter::LoadFriends(std::uint32_t charNo) {
    std::uint32_t count = 0;
    if (!m_db.friends.p_Friend_GetNumOfFriend(m_db, charNo, count)) {
        Show(kFriendCountFailedRow, 1);
        return false;
    }
    friends.rows.clear();
    // The list counts in one byte, as the page shows it.
    friends.count = static_cast<std::uint8_t>(count);
    if (friends.count == 0) return true;
    if (!m_db.friends.p_Friend_GetAll(m_db, charNo)) return false;
    friends.rows.assign(friends.count, FriendRecord{});
    for (FriendRecord& row : friends.rows) {
        if (!m_db.Fetch()) {
            m_db.CloseCursor();
            Show(kFriendRowsFailedRow, 1);
            return false;
        }
        row.charNo = charNo;
        m_db.GetULong(row.friendNo).GetUTinyInt(row.value4).GetString(row.name);
    }
    m_db.CloseCursor();
    for (FriendRecord& row : friends.rows) {
        if (!m_db.friends.p_Friend_Get(m_db, row)) {
            Show(kFriendRowsFailedRow, 1);
            return false;
        }
    }
    Show(kFriendsRow);
    return true;
}

bool CLoadedCharacter::LoadTitles(std::uint32_t charNo) {
    if (!m_db.character.p_Char_GetTitleAll(m_db, charNo)) return false;
    titles = {};
    while (m_db.Fetch()) {
        std::uint8_t type = 0, element = 0;
        std::uint64_t value = 0;
        m_db.GetUTinyInt(type).GetUTinyInt(element).GetUBigInt(value);
        if (type == 0) {
            if (element == 0)
                titles.type0Element0 = static_cast<std::uint8_t>(value);
            else if (element == 1)
                titles.type0Element1 = static_cast<std::uint8_t>(value);
            else if (element == 2)
                titles.type0Element2 = static_cast<std::uint16_t>(value);
        } else if (element == CGameDB::kTitleCounterElement) {
            if (type <= TitleRecord::kCountedTypes) titles.counters[type - 1u] = value;
        } else if (titles.count < TitleRecord::kEntryCapacity) {
            titles.entries[titles.count++] =
                static_cast<std::uint16_t>(type | (element & 0x3F) << 8 | (value & 3) << 14);
        }
    }
    m_db.CloseCursor();
    Show(kTitlesRow);
    return true;
}

bool CLoadedCharacter::LoadQuests(std::uint32_t charNo) {
    const std::size_t tableQuests = m_questCount();
    if (quests.rows.size() < tableQuests) quests.rows.resize(tableQuests);
    std::fill_n(quests.rows.begin(), tableQuests, QuestRow{});
    quests.count = 0;
    if (!m_db.quest.p_Quest_GetAll(m_db, charNo)) return false;
    std::size_t count = 0;
    std::array<std::uint8_t, 100> data{};
    while (count < tableQuests && m_db.Fetch()) {
        QuestRow& row = quests.rows[count++];
        m_db.GetULong(row.questId).GetUTinyInt(row.state).GetBinary(data);
        std::copy_n(data.begin(), QuestRow::kDataBytes, row.data.begin());
    }
    m_db.CloseCursor();
    quests.count = static_cast<std::int32_t>(count);
    Show(kQuestsRow);
    return true;
}

bool CLoadedCharacter::LoadClientOptions(std::uint32_t charNo) {
    misc.charId = base.name;
    misc.charNo = base.charNo;
    misc.optionsExist = m_db.character.p_Char_CheckOptionsExistance(m_db, charNo) ? 1 : 0;
    if (misc.optionsExist) Show(kClientOptionsRow);
    return true;
}

bool CLoadedCharacter::LoadChargedBuffs(std::uint32_t charNo) {
    if (!m_db.GetChargedBuffList(charNo, chargedBuffs)) return false;
    Show(kChargedBuffsRow);
    return true;
}

bool CLoadedCharacter::LoadHolyPromise(std::uint32_t charNo) {
    holyPromise.record = {};
    holyPromise.record.charNo = charNo;
    m_db.holyPromise.p_HolyPromise_Get(m_db, holyPromise.record);
    holyPromise.memberCount = 0;
    holyPromise.members.clear();
    std::uint32_t announced = 0;
    if (m_db.holyPromise.p_HolyPromise_GetMember(m_db, charNo, announced)) {
        while (holyPromise.members.size() < HolyPromiseData::kMemberCapacity && m_db.Fetch()) {
            HolyPromiseMember& member = holyPromise.members.emplace_back();
            m_db.GetLong(member.charNo).GetUTinyInt(member.flag);
            for (Timestamp& date : member.dates) m_db.GetTimestamp(date);
            m_db.GetString(member.charId).GetUShort(member.level).GetTimestamp(member.lastLogin);
        }
        m_db.CloseCursor();
        holyPromise.memberCount = static_cast<std::int32_t>(holyPromise.members.size());
    }
    Show(kHolyPromiseRow);
    return true;
}

bool CLoadedCharacter::LoadWedding(std::uint32_t charNo) {
    WeddingRecord record;
    record.charNo = charNo;
    if (!m_db.GetWeddingStatus(record)) {
        // A game that keeps no wedding row for an unmarried character answers no row: that
        // character loads with the defaults. Only a character that cannot be read fails.
        std::string id;
        if (!m_db.GetCharID(charNo, id)) return false;
        wedding = {};
        Show(kWeddingRow);
        return true;
    }
    WeddingData data;
    data.partnerCharNo = record.partnerCharNo;
    if (!m_db.GetCharID(record.partnerCharNo, data.partnerId)) data.partnerId = kNoPartner;
    data.mainStatus = record.mainStatus;
    data.subStatus = record.subStatus;
    data.mainDate = record.mainDate;
    data.subDate = record.subDate;
    data.mainDate.fraction = data.subDate.fraction = 0;
    data.marriedCount = record.marriedCount;
    data.disagreeCount = record.disagreeCount;
    wedding = std::move(data);
    Show(kWeddingRow);
    return true;
}
