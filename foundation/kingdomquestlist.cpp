/*
 * Reads kingdom quest records in two editions, told apart by record size, and writes edited fields
 * back into a record's kept bytes. It also assembles the server's list packets into one list.
 * ParseKingdomQuestList checks a part's head and size and reads its records.
 * KingdomQuestList::Take then places those records by index, and a part flagged first resets the
 * list to the announced total. KingdomQuestMapLines turns a map packet into one text line per map.
 * Text fields go through the game text conversion to UTF-8 when read, and through the code page
 * when written back.
 */
#include "foundation/kingdomquestlist.h"

#include <algorithm>

#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"

namespace {

using namespace kingdomquest;

// Each boundary map entry is 26 bytes long, with its 12-byte name at offset 13 inside the entry.
constexpr std::size_t kNameBytes = 32, kMapNameBytes = 12, kMapEntrySize = 26, kMapNameOffset = 13;

// Where the two editions' records differ: the boundary maps and the script.
struct Layout {
    std::size_t maps, script, scriptBytes;
};
// In the earlier edition the maps and the script start two bytes sooner, and the script field is
// half as long.
constexpr Layout kCurrent{84, 188, 64}, kEarlier{82, 186, 32};

constexpr const Layout& LayoutOf(std::size_t recordSize) {
    // Any record size other than the earlier edition's is read with the current layout.
    return recordSize == kEarlierRecordSize ? kEarlier : kCurrent;
}

std::uint16_t U16(const std::uint8_t* p, std::size_t offset) { return ReadU16le(p + offset); }

std::string Text(const std::uint8_t* p, std::size_t offset, std::size_t bytes) {
    return GameTextToUtf8(BoundedText(p + offset, bytes));
}

}  // namespace

// Reads fixed little-endian offsets from p, which must hold recordSize bytes. The whole record is
// kept in bytes, so writing back preserves the bytes that are not decoded here.
KingdomQuestRecord ReadKingdomQuestRecord(const std::uint8_t* p, std::size_t recordSize) {
    const Layout& layout = LayoutOf(recordSize);
    KingdomQuestRecord quest;
    quest.handle = ReadU32le(p);
    quest.status = p[4];
    quest.joined = U16(p, 5);
    quest.id = U16(p, 7);
    quest.name = Text(p, 9, kNameBytes);
    quest.timeLimit = U16(p, 41);
    quest.startTime = static_cast<std::int32_t>(ReadU32le(p + 43));
    quest.waitTime = U16(p, 47);
    quest.minLevel = p[49];
    quest.maxLevel = p[50];
    quest.minPersons = U16(p, 51);
    quest.maxPersons = U16(p, 53);
    quest.joinMode = p[55];
    quest.joinCount = U16(p, 56);
    quest.preQuest = U16(p, 60);
    quest.boundaryItem = U16(p, 62);
    quest.classes = ReadU32le(p + 64);
    quest.gender = p[68];
    quest.nextMode = p[69];
    quest.nextTime = U16(p, 70);
    quest.repeatMode = p[72];
    quest.repeatCount = U16(p, 73);
    for (std::size_t map = 0; map < quest.maps.size(); ++map)
        quest.maps[map] =
            Text(p, layout.maps + map * kMapEntrySize + kMapNameOffset, kMapNameBytes);
    quest.script = Text(p, layout.script, layout.scriptBytes);
    quest.bytes.assign(p, p + recordSize);
    return quest;
}

// Does nothing when bytes is too short to reach the end of its edition's script field. An empty
// record never read falls under this check too.
void WriteKingdomQuestFields(KingdomQuestRecord& quest) {
    std::uint8_t* p = quest.bytes.data();
    const Layout& layout = LayoutOf(quest.bytes.size());
    if (quest.bytes.size() < layout.script + layout.scriptBytes) return;
    WriteU32le(p, quest.handle);
    p[4] = quest.status;
    WriteU16le(p + 7, quest.id);
    WriteU16le(p + 41, quest.timeLimit);
    WriteU32le(p + 43, static_cast<std::uint32_t>(quest.startTime));
    WriteU16le(p + 47, quest.waitTime);
    p[49] = quest.minLevel;
    p[50] = quest.maxLevel;
    WriteU16le(p + 51, quest.minPersons);
    WriteU16le(p + 53, quest.maxPersons);
    p[55] = quest.joinMode;
    WriteU16le(p + 56, quest.joinCount);
    WriteU16le(p + 60, quest.preQuest);
    WriteU16le(p + 62, quest.boundaryItem);
    WriteU32le(p + 64, quest.classes);
    p[68] = quest.gender;
    p[69] = quest.nextMode;
    WriteU16le(p + 70, quest.nextTime);
    p[72] = quest.repeatMode;
    WriteU16le(p + 73, quest.repeatCount);
    // The conversion is asked for at most scriptBytes - 1 bytes, leaving room for a terminating
    // zero. The field is zeroed before the copy, so a shorter script leaves no tail of the old
    // one.
    const std::string script = CodePage::ToGameFitting(quest.script, layout.scriptBytes - 1);
    std::fill_n(p + layout.script, layout.scriptBytes, std::uint8_t{0});
    std::copy(script.begin(), script.end(), p + layout.script);
}

std::string KingdomQuestStatusText(std::uint8_t status, std::size_t recordSize) {
    static constexpr const char* kTexts[] = {
        "0-PREFARE",  "1-MAKEROOM",  "2-JOINNING",          "3-RUNCOUNT", "4-RUNNING",
        "5-DONE",     "6-DONE_SKIP", "7-CANCELED",          "8-NO_MAPBF", "9-NO_ACK",
        "10-INVALID", "11-DELETED",  "12-ADDED(ServerOnly)"};
    constexpr std::size_t kEarlierNamed = 11;
    // Earlier records name only the statuses 0 to 10. For example, status 11 reads 11-DELETED in
    // the current edition but 11-UNKNOWNED in the earlier one.
    const std::size_t named = recordSize == kEarlierRecordSize ? kEarlierNamed : std::size(kTexts);
    if (status < named) return kTexts[status];
    return FormatText("%d-UNKNOWNED", status);
}

std::optional<KingdomQuestListPart> ParseKingdomQuestList(std::span<const std::uint8_t> body,
                                                          std::size_t recordSize,
                                                          std::string& fault) {
    ByteCursor cursor(body);
    KingdomQuestListPart part;
    std::uint16_t count = 0;
    // The head is read in order: total (2 bytes), flags (1), first index (2) and record count (2).
    if (!cursor.u16le(part.total) || !cursor.u8(part.flags) || !cursor.u16le(part.first) ||
        !cursor.u16le(count)) {
        fault = FormatText("FAIL - Kingdom quest list of %d bytes refused: its head needs %d.",
                           static_cast<int>(body.size()), static_cast<int>(kListHeadSize));
        return std::nullopt;
    }
    // The whole size is checked before any record is read, so a short body yields a fault rather
    // than a partial list.
    const std::size_t needed = kListHeadSize + count * recordSize;
    if (body.size() < needed) {
        fault = FormatText(
            "FAIL - Kingdom quest list of %d bytes refused: its %d records need %d bytes.",
            static_cast<int>(body.size()), count, static_cast<int>(needed));
        return std::nullopt;
    }
    const std::uint8_t* record = nullptr;
    // Bytes past the counted records are ignored.
    for (std::uint16_t n = 0; n < count && cursor.Bytes(recordSize, record); ++n)
        part.records.push_back(ReadKingdomQuestRecord(record, recordSize));
    return part;
}

std::optional<std::vector<std::string>> KingdomQuestMapLines(std::span<const std::uint8_t> body,
                                                             std::string& fault) {
    ByteCursor cursor(body);
    std::int32_t maps = 0;
    // Counting the whole maps that fit after the head, rather than multiplying the count, cannot
    // overflow for a large count. A negative count is refused.
    if (!cursor.i32le(maps) || maps < 0 ||
        (body.size() - kMapHeadSize) / kMapSize < static_cast<std::size_t>(maps)) {
        fault =
            FormatText("FAIL - Kingdom quest map list of %d bytes refused: it cannot hold %d maps.",
                       static_cast<int>(body.size()), maps);
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::int32_t map = 0; map < maps; ++map) {
        // In each slot, -1 marks a slot with no quest.
        std::int32_t slots[kMapSlots];
        for (std::int32_t& slot : slots) cursor.i32le(slot);
        // For example, a map whose slot 0 holds quest 5 and whose slot 1 is -1 yields "<M0=Q5>"
        // before "Empty List - " and "1, " after it.
        std::string line = FormatText("Map ID=%d, ", map);
        for (int k = 0; k < kMapSlots; ++k)
            if (slots[k] != -1) line += FormatText("<M%d=Q%d> ", k, slots[k]);
        line += "Empty List - ";
        for (int k = 0; k < kMapSlots; ++k)
            if (slots[k] == -1) line += FormatText("%d, ", k);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string KingdomQuestList::Take(KingdomQuestListPart part) {
    // A first part fixes the total. Later parts are checked against the list's current size
    // instead of their own total field.
    const bool first = (part.flags & kFirstPacket) != 0;
    if (!first && !m_started)
        return "FAIL - Kingdom quest list part refused: no first part came before it.";
    const std::size_t total = first ? part.total : m_quests.size();
    // For example, with a total of 10, a part at first 8 with 3 records would reach index 10, so
    // it is refused before anything changes.
    if (part.first + part.records.size() > total)
        return FormatText(
            "FAIL - Kingdom quest list part refused: records %d to %d lie beyond the total of "
            "%d.",
            part.first, part.first + static_cast<int>(part.records.size()) - 1,
            static_cast<int>(total));
    if (first) {
        // A new first part clears every earlier record. Places that no part fills stay empty, and
        // At answers nullptr for them.
        m_quests.assign(total, std::nullopt);
        m_started = true;
    }
    for (std::size_t n = 0; n < part.records.size(); ++n)
        m_quests[part.first + n] = std::move(part.records[n]);
    // An empty text means the part was taken.
    return {};
}

const KingdomQuestRecord* KingdomQuestList::At(std::size_t place) const {
    if (place >= m_quests.size() || !m_quests[place]) return nullptr;
    return &*m_quests[place];
}

KingdomQuestRecord* KingdomQuestList::At(std::size_t place) {
    if (place >= m_quests.size() || !m_quests[place]) return nullptr;
    return &*m_quests[place];
}

void KingdomQuestList::Remove(std::size_t place) {
    // Erasing shifts later records down one place, so indices afterwards refer to different
    // records, and later parts are checked against the shrunk size.
    if (place < m_quests.size())
        m_quests.erase(m_quests.begin() + static_cast<std::ptrdiff_t>(place));
}
