// The kingdom-quest records of both editions, list parts and map lines as a World Manager sends
// them, the checks that keep a part from reading past its body or writing past the announced
// total, and the fields written back into a record's bytes.
#include "foundation/kingdomquestlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: low byte first.
void Put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// Four bytes, low byte first.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

using kingdomquest::kEarlierRecordSize;
using kingdomquest::kRecordSize;

// A record of all zeros except the handle in its first four bytes. The size selects the edition.
Bytes Quest(std::uint32_t handle, std::size_t size = kRecordSize) {
    Bytes record(size, 0);
    Put32(record, 0, handle);
    return record;
}

// A list part's body: head, then the records of the handles.
Bytes Part(std::uint16_t total, std::uint8_t flags, std::uint16_t first,
           const std::vector<std::uint32_t>& handles, std::size_t cut = 0) {
    // The head is kListHeadSize bytes: total at 0, flags at 2, first place at 3, record count at
    // 5.
    Bytes body(kingdomquest::kListHeadSize, 0);
    Put16(body, 0, total);
    body[2] = flags;
    Put16(body, 3, first);
    // The count is always the number of handles given, even when cut makes the body too short for
    // them.
    Put16(body, 5, static_cast<std::uint16_t>(handles.size()));
    for (std::uint32_t handle : handles) {
        const Bytes record = Quest(handle);
        body.insert(body.end(), record.begin(), record.end());
    }
    // cut drops trailing bytes, so the body no longer holds what its count announces.
    body.resize(body.size() - cut);
    return body;
}

TEST(KingdomQuestRecord, ReadsEveryShownFieldAtItsOffset) {
    Bytes p = Quest(0x01020304);
    p[4] = 7;
    Put16(p, 5, 12);
    Put16(p, 7, 3);
    std::memcpy(&p[9], "Harvest of the Vale", 19);
    Put16(p, 41, 45);
    // All bits set; it reads as -1, so startTime is signed.
    Put32(p, 43, 0xFFFFFFFF);
    Put16(p, 47, 10);
    p[49] = 20;
    p[50] = 40;
    Put16(p, 51, 2);
    Put16(p, 53, 8);
    p[55] = 1;
    Put16(p, 56, 3);
    Put16(p, 60, 11);
    Put16(p, 62, 22);
    Put32(p, 64, 0x80000001);
    p[68] = 1;
    p[69] = 1;
    Put16(p, 70, 90);
    p[72] = 1;
    Put16(p, 73, 4);
    // Map entries are 26 bytes apart from byte 84, each with its name 13 bytes in.
    std::memcpy(&p[84 + 13], "TwelveChars!", 12);  // not terminated: the 12 bytes are the name
    std::memcpy(&p[84 + 26 * 3 + 13], "Last", 4);
    std::memset(&p[188], 'x', 64);  // no zero in the field: all 64 bytes
    // The current record is 252 bytes: the 64-byte script at 188 ends the record.
    const KingdomQuestRecord quest = ReadKingdomQuestRecord(p.data(), kRecordSize);
    EXPECT_EQ(quest.handle, 0x01020304u);
    EXPECT_EQ(quest.status, 7);
    EXPECT_EQ(quest.joined, 12);
    EXPECT_EQ(quest.id, 3);
    EXPECT_EQ(quest.name, "Harvest of the Vale");
    EXPECT_EQ(quest.timeLimit, 45);
    EXPECT_EQ(quest.startTime, -1);
    EXPECT_EQ(quest.waitTime, 10);
    EXPECT_EQ(quest.minLevel, 20);
    EXPECT_EQ(quest.maxLevel, 40);
    EXPECT_EQ(quest.minPersons, 2);
    EXPECT_EQ(quest.maxPersons, 8);
    EXPECT_EQ(quest.joinMode, 1);
    EXPECT_EQ(quest.joinCount, 3);
    EXPECT_EQ(quest.preQuest, 11);
    EXPECT_EQ(quest.boundaryItem, 22);
    EXPECT_EQ(quest.classes, 0x80000001u);
    EXPECT_EQ(quest.gender, 1);
    EXPECT_EQ(quest.nextMode, 1);
    EXPECT_EQ(quest.nextTime, 90);
    EXPECT_EQ(quest.repeatMode, 1);
    EXPECT_EQ(quest.repeatCount, 4);
    EXPECT_EQ(quest.maps[0], "TwelveChars!");
    EXPECT_EQ(quest.maps[1], "");
    EXPECT_EQ(quest.maps[3], "Last");
    EXPECT_EQ(quest.script, std::string(64, 'x'));
    // The record also keeps its raw bytes whole, which WriteKingdomQuestFields later edits in
    // place.
    EXPECT_EQ(quest.bytes, p);
}

TEST(KingdomQuestRecord, TheEarlierRecordHoldsItsMapsAndScriptTwoBytesEarlier) {
    Bytes p = Quest(5, kEarlierRecordSize);
    // The start time is at 43 in both editions, since only the maps and the script move.
    Put32(p, 43, 1767225600);
    std::memcpy(&p[82 + 13], "FirstMap", 8);
    std::memcpy(&p[82 + 26 * 3 + 13], "LastMap", 7);
    std::memset(&p[186], 's', 32);  // no zero: all 32 bytes
    const KingdomQuestRecord quest = ReadKingdomQuestRecord(p.data(), kEarlierRecordSize);
    EXPECT_EQ(quest.startTime, 1767225600);
    EXPECT_EQ(quest.maps[0], "FirstMap");
    EXPECT_EQ(quest.maps[3], "LastMap");
    EXPECT_EQ(quest.script, std::string(32, 's'));
    EXPECT_EQ(quest.bytes.size(), kEarlierRecordSize);
}

// Every byte patterned, so that a field written in the wrong place or too wide shows.
TEST(KingdomQuestRecord, WritesTheEditedFieldsAndKeepsEveryOtherByte) {
    struct Case {
        std::size_t size, script, scriptBytes;
    };
    for (const Case c : {Case{kRecordSize, 188, 64}, Case{kEarlierRecordSize, 186, 32}}) {
        Bytes p(c.size);
        // 7 and 256 share no factor, so each of the first 256 bytes gets a different value, and no
        // record is longer than that.
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 7 + 3);
        KingdomQuestRecord quest = ReadKingdomQuestRecord(p.data(), c.size);
        quest.minLevel = 44;
        quest.classes = 0x00000008;
        quest.startTime = 1767225600;
        quest.script = "short";
        // Writes the quest's fields back into quest.bytes.
        WriteKingdomQuestFields(quest);
        Bytes expected = p;
        expected[49] = 44;
        Put32(expected, 64, 8);
        Put32(expected, 43, 1767225600);
        // The whole script field is zeroed before the text, so no patterned byte is left after
        // "short".
        std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(c.script), c.scriptBytes, 0);
        std::memcpy(&expected[c.script], "short", 5);
        EXPECT_EQ(quest.bytes, expected) << c.size;

        // A script too long for its field is cut at a character and keeps its zero: a Hangul
        // syllable takes two bytes, so the one that would fill the last byte but the zero's is
        // left out whole.
        quest.script.clear();
        // 40 syllables take 80 bytes in the game's code page, more than either script field holds.
        for (int n = 0; n < 40; ++n) quest.script += "가";
        WriteKingdomQuestFields(quest);
        EXPECT_EQ(quest.bytes[c.script + c.scriptBytes - 2], 0) << c.size;
        EXPECT_EQ(quest.bytes[c.script + c.scriptBytes - 1], 0) << c.size;
        // With a 64-byte field, 31 syllables fit in 62 bytes, and reading them back gives 31 × 3 =
        // 93 UTF-8 bytes. With 32 bytes, 15 syllables give 45.
        EXPECT_EQ(ReadKingdomQuestRecord(quest.bytes.data(), c.size).script.size(),
                  3 * (c.scriptBytes - 2) / 2)
            << c.size;
    }
}

// The record size selects the edition. The earlier one has no names for 11 and 12, so both read as
// UNKNOWNED.
TEST(KingdomQuestRecord, StatusTexts) {
    struct Case {
        std::uint8_t status;
        const char* current;
        const char* earlier;
    };
    const Case cases[] = {
        {0, "0-PREFARE", "0-PREFARE"},
        {7, "7-CANCELED", "7-CANCELED"},
        {10, "10-INVALID", "10-INVALID"},
        {11, "11-DELETED", "11-UNKNOWNED"},
        {12, "12-ADDED(ServerOnly)", "12-UNKNOWNED"},
        {13, "13-UNKNOWNED", "13-UNKNOWNED"},
        {255, "255-UNKNOWNED", "255-UNKNOWNED"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KingdomQuestStatusText(c.status, kRecordSize), c.current);
        EXPECT_EQ(KingdomQuestStatusText(c.status, kEarlierRecordSize), c.earlier);
    }
}

TEST(KingdomQuestList, PartsFillTheAnnouncedTotal) {
    KingdomQuestList quests(kRecordSize);
    std::string fault;
    // Parse checks a body on its own; Take then merges the part into the list and answers "" or a
    // fault text.
    auto first = quests.Parse(Part(3, kingdomquest::kFirstPacket, 0, {11, 12}), fault);
    ASSERT_TRUE(first);
    EXPECT_EQ(quests.Take(*first), "");
    EXPECT_EQ(quests.Total(), 3u);
    // The total is known after the first part, but place 2 stays empty until a part brings it.
    EXPECT_EQ(quests.At(2), nullptr) << "not come yet";
    auto last = quests.Parse(Part(3, kingdomquest::kLastPacket, 2, {13}), fault);
    ASSERT_TRUE(last);
    EXPECT_EQ(quests.Take(*last), "");
    ASSERT_NE(quests.At(2), nullptr);
    EXPECT_EQ(quests.At(2)->handle, 13u);
    // Places at or past the total give nullptr.
    EXPECT_EQ(quests.At(3), nullptr);

    // Flags 3 here mark a first part; with a total of 0, it leaves no places.
    auto empty = quests.Parse(Part(0, 3, 0, {}), fault);
    ASSERT_TRUE(empty);
    EXPECT_EQ(quests.Take(*empty), "");
    EXPECT_EQ(quests.Total(), 0u) << "a first part of total 0 empties the array";
}

TEST(KingdomQuestList, TheEarlierListTakesItsOwnRecordsAndRemovesOne) {
    KingdomQuestList quests(kEarlierRecordSize);
    Bytes body = Part(3, 3, 0, {});
    // Part sets the count from its handles, which are none here, so it is set to 3 by hand. The
    // earlier-edition records are then appended.
    Put16(body, 5, 3);
    for (std::uint32_t handle : {1u, 2u, 3u}) {
        const Bytes record = Quest(handle, kEarlierRecordSize);
        body.insert(body.end(), record.begin(), record.end());
    }
    std::string fault;
    auto part = quests.Parse(body, fault);
    ASSERT_TRUE(part) << fault;
    ASSERT_EQ(quests.Take(*part), "");
    // The same 3 records are too short for the current edition's record size, so a current list
    // refuses the body.
    EXPECT_FALSE(KingdomQuestList(kRecordSize).Parse(body, fault)) << "250-byte records";

    // Removing place 0 moves the later records down by one.
    quests.Remove(0);
    ASSERT_EQ(quests.Total(), 2u);
    EXPECT_EQ(quests.At(0)->handle, 2u);
    EXPECT_EQ(quests.At(1)->handle, 3u);
    // A place past the total is ignored.
    quests.Remove(5);
    EXPECT_EQ(quests.Total(), 2u) << "no such place";
}

TEST(KingdomQuestList, RefusesWhatLiesBeyondTheBodyOrTheTotal) {
    struct Case {
        const char* what;
        Bytes body;
        const char* fault;  // of the parse, or of the take when the parse passes
    };
    // The 7-byte head needs 7 bytes, and the second case is short by one: 7 + 2 × 252 = 511
    // needed, 510 given.
    const Case cases[] = {
        {"a head cut short", Bytes{1, 0, 1, 0},
         "FAIL - Kingdom quest list of 4 bytes refused: "
         "its head needs 7."},
        {"a count the body cannot hold", Part(2, 1, 0, {1, 2}, 1),
         "FAIL - Kingdom quest list of 510 bytes refused: its 2 records need 511 bytes."},
        {"records past the total", Part(2, 1, 1, {1, 2}),
         "FAIL - Kingdom quest list part refused: records 1 to 2 lie beyond the total of 2."},
        {"a later part before any first", Part(2, 2, 0, {1}),
         "FAIL - Kingdom quest list part refused: no first part came before it."},
    };
    for (const Case& c : cases) {
        KingdomQuestList quests(kRecordSize);
        std::string fault;
        auto part = quests.Parse(c.body, fault);
        // The fault comes from the parse, or from the take when the parse passes.
        if (part) fault = quests.Take(*part);
        EXPECT_EQ(fault, c.fault) << c.what;
        // After any refusal, the list stays empty.
        EXPECT_EQ(quests.Total(), 0u) << c.what;
    }

    // A refused part leaves the earlier list as it was.
    KingdomQuestList quests(kRecordSize);
    std::string fault;
    // The parse results here are used without a check, since both bodies are well formed.
    ASSERT_EQ(quests.Take(*quests.Parse(Part(2, 1, 0, {7}), fault)), "");
    // Flags 0, places 1 and 2 against a total of 2: place 2 is past the total, so the whole part
    // is refused.
    EXPECT_NE(quests.Take(*quests.Parse(Part(2, 0, 1, {8, 9}), fault)), "");
    EXPECT_EQ(quests.Total(), 2u);
    EXPECT_EQ(quests.At(0)->handle, 7u);
    // Even place 1, which would fit, is not taken from the refused part.
    EXPECT_EQ(quests.At(1), nullptr);
}

// A 32-bit map count, then each map's slots as 32-bit quest numbers. The test maps have ten slots,
// 40 bytes each.
Bytes Maps(std::int32_t count, const std::vector<std::vector<std::int32_t>>& maps) {
    Bytes body(4, 0);
    Put32(body, 0, static_cast<std::uint32_t>(count));
    for (const auto& slots : maps)
        for (std::int32_t quest : slots) {
            body.resize(body.size() + 4);
            Put32(body, body.size() - 4, static_cast<std::uint32_t>(quest));
        }
    return body;
}

TEST(KingdomQuestMap, OneLinePerMapWithItsQuestsAndEmptySlots) {
    std::string fault;
    const auto lines = KingdomQuestMapLines(
        Maps(2, {{5, -1, -1, 9, -1, -1, -1, -1, -1, -1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}), fault);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    // Filled slots show as <M slot=Q quest>. The slots holding -1 follow "Empty List - ", each one
    // followed by ", ".
    EXPECT_EQ((*lines)[0], "Map ID=0, <M0=Q5> <M3=Q9> Empty List - 1, 2, 4, 5, 6, 7, 8, 9, ");
    EXPECT_EQ((*lines)[1],
              "Map ID=1, <M0=Q0> <M1=Q1> <M2=Q2> <M3=Q3> <M4=Q4> <M5=Q5> <M6=Q6> <M7=Q7> "
              "<M8=Q8> <M9=Q9> Empty List - ");

    EXPECT_FALSE(KingdomQuestMapLines(Maps(2, {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}}), fault));
    // Two maps need 4 + 2 × 40 = 84 bytes; only 44 are given.
    EXPECT_EQ(fault, "FAIL - Kingdom quest map list of 44 bytes refused: it cannot hold 2 maps.");
    // A negative map count is refused.
    EXPECT_FALSE(KingdomQuestMapLines(Maps(-1, {}), fault));
    // Two bytes are too short for the count itself.
    EXPECT_FALSE(KingdomQuestMapLines(Bytes{0, 0}, fault));
    // A count of 0 gives no lines, not a fault.
    EXPECT_EQ(KingdomQuestMapLines(Maps(0, {}), fault)->size(), 0u);
}

}  // namespace
