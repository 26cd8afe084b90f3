// The game server's packed character records read from the sandbox's seeded characters, byte
// by byte at the offsets the server reads them from, and the title writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "earlier/server/gamedb.h"
#include "tests/foundation/dbtest.h"

namespace {

using Earlier::PackedRecord;

// A seeded character. The expected numbers and texts below are its seeded values.
constexpr std::uint32_t kAldric = 1001;
constexpr std::uint32_t kElwin = 1005;  // deleted

// A field expected at an offset: a little-endian number of 1 to 8 bytes, or a text of its width
// (zero-filled).
struct Field {
    // The field's first byte in the record.
    std::size_t at;
    // Bytes covered by the field. A number field reads at most 8 of them.
    std::size_t width;
    // Compared when text is empty and width is at most 8.
    std::uint64_t number = 0;
    // Padded with NUL bytes up to width. An empty text with a width above 8 expects all zeros.
    std::string text = {};
};

// The record must have exactly the given size. Each field's bytes are checked and then marked
// covered, and at the end every byte must be covered by some field. A byte the server writes that
// no field lists therefore fails the test.
void ExpectFields(const PackedRecord& record, std::size_t size, const std::vector<Field>& fields) {
    ASSERT_EQ(record.size(), size);
    std::vector<bool> covered(size);
    for (const Field& field : fields) {
        SCOPED_TRACE("offset " + std::to_string(field.at));
        // For example, {24, 2, 65} is a number field, while {4, 20, 0, "Aldric"} and any empty
        // wide field are compared as text.
        if (field.text.empty() && field.width <= 8) {
            std::uint64_t value = 0;
            for (std::size_t i = 0; i < field.width; ++i)
                value |= std::uint64_t{record[field.at + i]} << (8 * i);
            EXPECT_EQ(value, field.number);
        } else {
            std::string expected = field.text;
            // Pads a short text with NUL bytes, so the bytes after the name must be zero.
            expected.resize(field.width, '\0');
            EXPECT_EQ(
                std::string(record.begin() + field.at, record.begin() + field.at + field.width),
                expected);
        }
        for (std::size_t i = 0; i < field.width; ++i) covered[field.at + i] = true;
    }
    // A gap in the field list reports each unchecked byte by its number.
    for (std::size_t i = 0; i < size; ++i) EXPECT_TRUE(covered[i]) << "byte " << i << " unchecked";
}

class CharRecords : public testing::Test {
protected:
    // Each test uses a database object opened on kvx_character1. The unopened test below builds
    // its own object instead.
    void SetUp() override { DbTest::Open(db, "kvx_character1"); }
    // Runs "SELECT " plus the query and returns the first column of the first row as text, or an
    // empty string if no row comes back.
    std::string Hex(const std::string& query) {
        db.Execute("SELECT %s", query.c_str());
        std::string text;
        if (db.Fetch()) db.GetString(text);
        db.CloseCursor();
        return text;
    }
    // Two uppercase digits per byte, high nibble first, from `from` for `count` bytes; for
    // example, byte 0x8D gives "8D". Uppercase matches what MySQL's HEX returns.
    static std::string HexOf(const PackedRecord& bytes, std::size_t from, std::size_t count) {
        static const char* digits = "0123456789ABCDEF";
        std::string text;
        for (std::size_t i = from; i < from + count; ++i) {
            text += digits[bytes[i] >> 4];
            text += digits[bytes[i] & 0xF];
        }
        return text;
    }
    // A character of the test's own, without titles or friends.
    std::uint32_t NewCharacter() {
        // A fresh character, so the title tests see only the rows they insert.
        const std::string id = DbTest::UniqueName("cr");
        EXPECT_TRUE(
            db.Execute("INSERT INTO tCharacter (nUserNo, sID) VALUES (1, '%s')", id.c_str()));
        // The new character number is read back as text and parsed. An empty result would make
        // stoul throw.
        return static_cast<std::uint32_t>(std::stoul(Hex("LAST_INSERT_ID()")));
    }

    Earlier::CGameDB db;
};

TEST_F(CharRecords, TheLoginSummaryShowsTheEquippedItemsByTheirSlot) {
    // Starts with three 0xAA bytes. The size and coverage checks then show that the load replaces
    // the buffer's content rather than appending to it.
    PackedRecord summary(3, 0xAA);
    ASSERT_EQ(db.GetLoginData(kAldric, summary), 1);
    std::vector<Field> fields = {
        {0, 4, kAldric},
        {4, 20, 0, "Aldric"},
        {24, 2, 65},
        {26, 1, 0},
        {27, 12, 0, "Rou"},
        {39, 1, 0},
        {40, 4, 0},  // not deleted: no delete date, every byte written
        {44, 1, 0x8D},
        {45, 1, 4},
        {46, 1, 2},
        {47, 1, 6},
        // weapon in slot 12, armour in 7, shield in 10, boots in 21; the amulet (slot 6) and
        // the costume (slot 1) are not shown
        {48, 2, 3},
        {50, 2, 4},
        {52, 2, 5},
        {56, 2, 6},
        // upgrade halves: weapon 7 / shield 3, armour 5, boots 1 under the fixed 15
        {86, 1, 0x73},
        {87, 1, 0x05},
        {88, 1, 0xF1},
        {89, 4, 1500},
        {93, 12, 0, "Ironhold"},
        {105, 4, 2},
        {109, 4, 4},
        {113, 4, 10 | 3 << 4 | 5 << 8 | 14 << 13 | 37 << 18}};
    // These slots show no item, so each holds 0xFFFF.
    for (std::size_t at : {54, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84})
        fields.push_back({at, 2, 0xFFFF});
    ExpectFields(summary, Earlier::CGameDB::kLoginSummarySize, fields);
}

TEST_F(CharRecords, ADeletedCharacterCarriesItsDeleteDateInTheSummary) {
    PackedRecord summary;
    ASSERT_EQ(db.GetLoginData(kElwin, summary), 1);
    ASSERT_EQ(summary.size(), Earlier::CGameDB::kLoginSummarySize);
    // Bytes 39 to 43 hold the delete date in place of the zeros a live character has.
    EXPECT_EQ(HexOf(summary, 39, 5), "0A010A102D");  // 2010-01-10 16:45
}

TEST_F(CharRecords, TheFullDataPacksItsColumnsWithEveryByteWritten) {
    PackedRecord record;
    std::int32_t column1 = 0;
    ASSERT_EQ(db.GetAllData(kAldric, record, &column1), 1);
    // The extra output carries the character's own number.
    EXPECT_EQ(column1, 1001);
    ExpectFields(record, Earlier::CGameDB::kAllDataSize,
                 {{0, 4, kAldric},    {4, 16, 0, "Aldric"}, {20, 1, 0},    {21, 1, 65},
                  {22, 8, 123456789}, {30, 2, 310},         {32, 2, 95},   {34, 2, 12},
                  {36, 2, 9},         {38, 4, 2150},        {42, 4, 880},  {46, 4, 1500},
                  {50, 8, 987654321}, {58, 12, 0, "Rou"},   {70, 4, 6120}, {74, 4, 5230},
                  {78, 1, 90},        {79, 1, 30},          {80, 1, 25},   {81, 1, 20},
                  {82, 1, 10},        {83, 1, 12},          {84, 1, 5},    {85, 1, 0},
                  {86, 4, 2},         {90, 2, 0},           {92, 1, 0},    {93, 4, 4}});
}

TEST_F(CharRecords, ShapeStatesAndSkillsArePackedRowByRow) {
    PackedRecord shape, states, active, passive;
    ASSERT_EQ(db.GetShape(kAldric, shape), 1);
    // Matches bytes 44 to 47 of the login summary.
    EXPECT_EQ(HexOf(shape, 0, shape.size()), "8D040206");

    ASSERT_EQ(db.GetStateList(kAldric, states), 1);
    // A 6-byte head (character number and a row count of 3) followed by three 11-byte rows of 2,
    // 1, 4, 2 and 2 bytes; 6 + 3 × 11 = 39.
    ExpectFields(states, 6 + 3 * 11,
                 {{0, 4, kAldric},
                  {4, 2, 3},
                  {6, 2, 1},
                  {8, 1, 1},
                  {9, 4, 60000},
                  {13, 2, 1},
                  {15, 2, 0},
                  {17, 2, 10},
                  {19, 1, 3},
                  {20, 4, 600000},
                  {24, 2, 2},
                  {26, 2, 0x4321},
                  {28, 2, 20},
                  {30, 1, 2},
                  {31, 4, 86400000},
                  {35, 2, 1},
                  {37, 2, 0x0500}});

    ASSERT_EQ(db.GetSkillList(kAldric, active, passive), 1);
    // The same head followed by three 16-byte rows of 4, 2, 4, 1, 1 and 4 bytes; 6 + 3 × 16 = 54.
    ExpectFields(active, 6 + 3 * 16,
                 {{0, 4, kAldric},     {4, 2, 3},     {6, 4, 1267800000},  {10, 2, 1},
                  {12, 4, 0},          {16, 1, 0x23}, {17, 1, 0x01},       {18, 4, 12000},
                  {22, 4, 1267700000}, {26, 2, 2},    {28, 4, 30},         {32, 1, 0},
                  {33, 1, 0},          {34, 4, 400},  {38, 4, 1267600000}, {42, 2, 10},
                  {44, 4, 120},        {48, 1, 0x55}, {49, 1, 0x55},       {50, 4, 99999}});
    EXPECT_EQ(HexOf(passive, 0, passive.size()), "020001000500");  // 30001 and 30005
}

TEST_F(CharRecords, QuestsFriendsAndTitlesArePackedRowByRow) {
    PackedRecord doing, done, friends, titles;
    ASSERT_EQ(db.GetQuestsDoing(kAldric, doing), 1);
    // A 6-byte head followed by two 32-byte quest rows.
    ASSERT_EQ(doing.size(), 6u + 2 * 32);
    EXPECT_EQ(HexOf(doing, 0, 9),
              "E903000001020100"
              "06");
    // The 29 bytes after the row head must equal the start of the quest's stored bData column, as
    // read straight from the database.
    EXPECT_EQ(HexOf(doing, 9, 29),
              Hex("HEX(LEFT(bData, 29)) FROM tQuest WHERE nCharNo = 1001 AND nQuestID = 1"));
    EXPECT_EQ(HexOf(doing, 38, 3), "030004");

    ASSERT_EQ(db.GetQuestsDone(kAldric, done), 1);
    // The completed quests make one 8-byte record.
    EXPECT_EQ(HexOf(done, 0, done.size()), "E903000001000200");

    ASSERT_EQ(db.GetFriendList(kAldric, friends), 1);
    // A 2-byte count followed by three 21-byte rows: a 4-byte character number, a 16-byte name and
    // 1 flag byte.
    ExpectFields(friends, 2 + 3 * 21,
                 {{0, 2, 3},
                  {2, 4, 1002},
                  {6, 16, 0, "Brenna"},
                  {22, 1, 1},
                  {23, 4, 1003},
                  {27, 16, 0, "Corvin"},
                  {43, 1, 0},
                  {44, 4, 1008},
                  {48, 16, 0, "Hilde"},
                  {64, 1, 0}});

    ASSERT_EQ(db.GetTitleAll(kAldric, titles), 1);
    // Three single header bytes and a 2-byte value come first, then 57 counters of 8 bytes
    // starting at 5 (5 + 8 × 57 = 461). A 2-byte count sits at 461, followed by four 2-byte
    // entries.
    std::vector<Field> fields = {{0, 1, 0},        {1, 1, 3},        {2, 1, 1},
                                 {3, 2, 250},      {461, 2, 4},      {463, 2, 0x8001},
                                 {465, 2, 0x8101}, {467, 2, 0x8002}, {469, 2, 0x8203}};
    for (std::size_t type = 0; type < 57; ++type)
        fields.push_back({5 + 8 * type, 8,
                          type == 1   ? 120u
                          : type == 2 ? 15u
                          : type == 3 ? 60u
                                      : 0u});
    // 461 + 2 + 4 × 2 = 471 bytes, every one of them listed.
    ExpectFields(titles, 463 + 4 * 2, fields);
}

TEST_F(CharRecords, ATitleCounterOfAnUnknownTypeIsRefused) {
    const std::uint32_t charNo = NewCharacter();
    // Type 56 is the last counter slot. Types 57 and 200 fall outside the 57 counters.
    ASSERT_TRUE(
        db.Execute("INSERT INTO tCharTitle (nCharNo, nType, nElementNo, nElementValue) VALUES "
                   "(%u, 56, 255, 7), (%u, 57, 255, 9), (%u, 200, 255, 9)",
                   charNo, charNo, charNo));
    PackedRecord titles;
    ASSERT_EQ(db.GetTitleAll(charNo, titles), 1);
    // 463 bytes means the count at 461 ends the record with no entries after it.
    ASSERT_EQ(titles.size(), 463u);
    // Covers type 56's 8 counter bytes (value 7) and the zero count after them, so neither of the
    // out-of-range types leaked in.
    EXPECT_EQ(HexOf(titles, 5 + 8 * 56, 10), "07000000000000000000");
}

TEST_F(CharRecords, TitleWritesMakeOneCallPerNonZeroField) {
    const std::uint32_t charNo = NewCharacter();
    std::array<std::uint8_t, 57> bytes{};
    bytes[0] = 0xFF;  // type 0 is never written this way
    // Written as type 7; the three rows expected below are its only stored effect.
    bytes[7] = 0xE4;
    EXPECT_EQ(db.SetTitles(charNo, bytes), 1);
    EXPECT_EQ(Hex("GROUP_CONCAT(CONCAT_WS('/', nType, nElementNo, nElementValue) ORDER BY "
                  "nElementNo) FROM tCharTitle WHERE nCharNo = " +
                  std::to_string(charNo)),
              "7/1/1,7/2/2,7/3/3");

    const std::uint8_t pairs[] = {9, 0x41, 10, 0xC2};
    // Two (type, byte) pairs are written in one call.
    EXPECT_EQ(db.SetCharTitles(charNo, 2, pairs), 1);
    EXPECT_EQ(Hex("GROUP_CONCAT(CONCAT_WS('/', nType, nElementNo, nElementValue)) FROM "
                  "tCharTitle WHERE nType > 8 AND nCharNo = " +
                  std::to_string(charNo)),
              "9/1/1,10/2/3");

    // A character number that does not exist makes the write return 0 and log an error. The logged
    // number 4294967280 is 0xFFFFFFF0 in decimal.
    EXPECT_EQ(db.SetCharTitles(0xFFFFFFF0u, 2, pairs), 0);
    EXPECT_TRUE(DbTest::DebugLogHas(
        "ERROR - SetCharTitles's CPFsCharacter::fc_NC_CT_DB_SET_CMD, nCharNo=4294967280, "
        "(10,2,3), nRet=0"));
    std::array<std::uint8_t, 57> one{};
    one[3] = 0x01;
    // SetTitles also returns 0 for that number.
    EXPECT_EQ(db.SetTitles(0xFFFFFFF0u, one), 0);
}

TEST(CharRecordsUnopened, EveryLoadFailsWhenItsProcedureCannotRun) {
    // Never opened, so every procedure call fails and each load must return 0.
    Earlier::CGameDB db;
    PackedRecord a, b;
    EXPECT_EQ(db.GetLoginData(kAldric, a), 0);
    EXPECT_EQ(db.GetAllData(kAldric, a), 0);
    EXPECT_EQ(db.GetShape(kAldric, a), 0);
    EXPECT_EQ(db.GetStateList(kAldric, a), 0);
    EXPECT_EQ(db.GetSkillList(kAldric, a, b), 0);
    EXPECT_EQ(db.GetQuestsDoing(kAldric, a), 0);
    EXPECT_EQ(db.GetQuestsDone(kAldric, a), 0);
    EXPECT_EQ(db.GetFriendList(kAldric, a), 0);
    EXPECT_EQ(db.GetTitleAll(kAldric, a), 0);
}

TEST_F(CharRecords, AMissingCharacterIsNotLoaded) {
    PackedRecord record;
    // An unknown character number returns 0 rather than an empty record.
    EXPECT_EQ(db.GetLoginData(999999, record), 0);
    EXPECT_EQ(db.GetAllData(999999, record), 0);
    EXPECT_EQ(db.GetShape(999999, record), 0);
}

}  // namespace
