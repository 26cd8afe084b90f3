// The World Manager's kingdom quests as it sends them: the quest records (252 bytes in the
// current edition, 250 in the earlier one), the list packets that carry them in parts, the
// map-assignment packet, and the quest array that the parts fill. Every count is checked against
// the body it comes in and every record against the total the list announced, so nothing is read or
// written beyond either.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kingdomquest {
constexpr std::size_t kRecordSize = 252, kEarlierRecordSize = 250;
// u16 total, u8 flags, u16 first index, u16 count: the records follow.
constexpr std::size_t kListHeadSize = 7;
constexpr std::uint8_t kFirstPacket = 1, kLastPacket = 2;
// i32 map count: per map, ten i32 quest slots follow (-1 an empty slot).
constexpr std::size_t kMapHeadSize = 4;
constexpr int kMapSlots = 10;
constexpr std::size_t kMapSize = kMapSlots * 4;
constexpr std::uint8_t kCancelled = 7;
constexpr int kBoundaryMaps = 4;
}  // namespace kingdomquest

struct KingdomQuestRecord {
    std::uint32_t handle = 0;
    std::uint8_t status = 0;
    std::uint16_t joined = 0;
    std::uint16_t id = 0;
    std::string name;
    std::uint16_t timeLimit = 0;
    std::int32_t startTime = 0;  // seconds since 1970-01-01 00:00 UTC
    std::uint16_t waitTime = 0;
    std::uint8_t minLevel = 0, maxLevel = 0;
    std::uint16_t minPersons = 0, maxPersons = 0;
    std::uint8_t joinMode = 0;
    std::uint16_t joinCount = 0;
    std::uint16_t preQuest = 0;
    std::uint16_t boundaryItem = 0;
    std::uint32_t classes = 0;  // bit i: class i may join
    std::uint8_t gender = 0;    // bit 0 female, bit 1 male
    std::uint8_t nextMode = 0;
    std::uint16_t nextTime = 0;
    std::uint8_t repeatMode = 0;
    std::uint16_t repeatCount = 0;
    std::array<std::string, kingdomquest::kBoundaryMaps> maps;
    std::string script;
    // The record's bytes as they came, the fields nobody reads included.
    std::vector<std::uint8_t> bytes;
};

// The record of the recordSize bytes at p (kRecordSize, or kEarlierRecordSize, whose maps and
// script stand two bytes earlier and whose script holds 32 bytes); texts in UTF-8.
KingdomQuestRecord ReadKingdomQuestRecord(const std::uint8_t* p, std::size_t recordSize);

// Writes the handle and the fields a page edits into quest.bytes, the script cut at a
// character boundary to leave room for its zero; the join number, the name, the maps and the
// bytes nobody reads keep their values.
void WriteKingdomQuestFields(KingdomQuestRecord& quest);

// "7-CANCELED" and the other texts of the status column; "%d-UNKNOWNED" for a code without one.
// The earlier edition (records of kEarlierRecordSize) names the codes up to 10 only.
std::string KingdomQuestStatusText(std::uint8_t status, std::size_t recordSize);

struct KingdomQuestListPart {
    std::uint16_t total = 0;
    std::uint8_t flags = 0;
    std::uint16_t first = 0;
    std::vector<KingdomQuestRecord> records;
};

// One list packet's body with records of recordSize bytes; nothing, with the operator's line in
// fault, when it is shorter than its head or than the records its count announces.
std::optional<KingdomQuestListPart> ParseKingdomQuestList(std::span<const std::uint8_t> body,
                                                          std::size_t recordSize,
                                                          std::string& fault);

// The lines of a map packet's body, one per map: "Map ID=0, <M0=Q5> Empty List - 1, 2, ";
// nothing, with the operator's line in fault, when the count is negative or needs more bytes
// than the body holds.
std::optional<std::vector<std::string>> KingdomQuestMapLines(std::span<const std::uint8_t> body,
                                                             std::string& fault);

// The quests of the last list: as many places as its first packet announced, each filled when
// its record came.
class KingdomQuestList {
public:
    explicit KingdomQuestList(std::size_t recordSize) : m_recordSize(recordSize) {}

    std::size_t RecordSize() const { return m_recordSize; }
    // A list packet's body with this list's records: ParseKingdomQuestList.
    std::optional<KingdomQuestListPart> Parse(std::span<const std::uint8_t> body,
                                              std::string& fault) const {
        return ParseKingdomQuestList(body, m_recordSize, fault);
    }
    // Takes a part: a first part starts a new array of its total. A part whose records would
    // lie at or beyond the total, or that comes before any first part, changes nothing and
    // answers the operator's line; otherwise empty.
    std::string Take(KingdomQuestListPart part);
    // The quest at the place; null when the place is beyond the array or its record has not
    // come.
    const KingdomQuestRecord* At(std::size_t place) const;
    KingdomQuestRecord* At(std::size_t place);
    // Takes the place out of the array: the later places move down one, the total drops by one.
    void Remove(std::size_t place);
    std::size_t Total() const { return m_quests.size(); }

private:
    std::size_t m_recordSize;
    std::vector<std::optional<KingdomQuestRecord>> m_quests;
    bool m_started = false;
};
