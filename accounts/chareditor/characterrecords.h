// The records a character load fills, one per page of the character editor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"
#include "foundation/db/gamedb.h"

// Holds at most kCapacity state rows in a fixed array next to a separate count.
struct CharacterStateList {
    static constexpr std::size_t kCapacity = 20;

    std::int32_t count = 0;
    std::array<StateRecord, kCapacity> rows{};
};

struct CharacterItemList {
    std::int32_t count = 0;
    std::uint32_t charNo = 0;
    std::vector<ItemRecord> rows;
};

struct CharacterSkillRow {
    // The skillId every row starts with, before a read fills it.
    static constexpr std::uint16_t kUnread = 0xFFFF;

    std::uint16_t skillId = kUnread;
    std::uint8_t value2 = 0;
    std::int32_t value3 = 0;
    std::uint64_t value4 = 0;
    std::int32_t value5 = 0;
    std::array<std::uint8_t, 4> bytes{};
};

struct CharacterSkillList {
    std::int32_t count = 0;
    std::uint32_t charNo = 0;
    std::vector<CharacterSkillRow> rows;
};

struct MasterPupilRecord {
    static constexpr std::size_t kPupils = 3;

    std::uint32_t masterCharNo = 0;
    std::array<std::uint32_t, kPupils> pupilCharNos{};  // 0: none
};

struct FriendList {
    std::uint8_t count = 0;
    std::vector<FriendRecord> rows;
};

// Example of the entry packing: type 5, element 3, value 2 gives 5 + (3 << 8) + (2 << 14) = 33541.
// The element has six bits, so 0 to 63, and the value has two bits, so 0 to 3.
struct TitleRecord {
    // counters has one slot for each of types 1 to 59; type 0 has its three fields instead.
    static constexpr int kCountedTypes = 59;
    static constexpr std::size_t kEntryCapacity = 243;

    // Elements 0, 1 and 2 of title type 0.
    std::uint8_t type0Element0 = 0;
    std::uint8_t type0Element1 = 0;
    std::uint16_t type0Element2 = 0;
    // The counter of title types 1 to 59 (index type - 1).
    std::array<std::uint64_t, kCountedTypes> counters{};
    std::uint16_t count = 0;
    // Type in the low byte; element in bits 8 to 13, value in bits 14 and 15.
    std::array<std::uint16_t, kEntryCapacity> entries{};
};

struct QuestRow {
    // ReadQuests reads the quest's binary column into a 100-byte buffer and keeps only its first
    // 29 bytes here.
    static constexpr std::size_t kDataBytes = 29;

    std::uint32_t questId = 0;
    std::uint8_t state = 0;
    std::array<std::uint8_t, kDataBytes> data{};
};

struct QuestList {
    // One row per quest of the quest data table.
    std::vector<QuestRow> rows;
    std::int32_t count = 0;
};

struct CharacterMiscRecord {
    std::string charId;
    std::uint32_t charNo = 0;
    std::uint8_t optionsExist = 0;
};

struct HolyPromiseMember {
    std::int32_t charNo = 0;
    std::uint8_t flag = 0;
    std::array<Timestamp, 3> dates{};
    std::string charId;
    std::uint16_t level = 0;
    Timestamp lastLogin;
    std::int32_t extra = 0;
};

struct HolyPromiseData {
    // The largest number of members this record is meant to hold.
    static constexpr std::size_t kMemberCapacity = 100;

    HolyPromiseRecord record;
    std::int32_t memberCount = 0;
    std::vector<HolyPromiseMember> members;
};

struct WeddingData {
    // Every field starts at these defaults, with the partner number all ones and both dates at
    // kNoDate, until the fields are filled.
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    static constexpr Timestamp kNoDate{1996, 1, 1, 0, 0, 0, 0};

    std::uint32_t unused = kNone;
    std::uint32_t partnerCharNo = kNone;
    std::string partnerId;
    std::uint8_t mainStatus = 0;
    std::uint8_t subStatus = 0;
    Timestamp mainDate = kNoDate;
    Timestamp subDate = kNoDate;
    std::uint8_t marriedCount = 0;
    std::uint8_t disagreeCount = 0;
};
