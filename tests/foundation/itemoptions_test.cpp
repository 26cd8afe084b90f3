// Item option blocks: every item class to the database's (id, value) rows and back, the
// defaults of new items, and an item created together with its options or not at all.
#include <cstring>
#include <map>

#include "foundation/db/itemoptionlayout.h"
#include "tests/foundation/gamedbtest.h"

namespace {

using namespace GameDbTest;
using ItemOptionLayout::Field;
using ItemOptionLayout::Place;
using ItemOptionLayout::Step;
using ItemOptionLayout::StepKind;

// A block in which every field of the class holds a value of its own: full counted lists with
// values above 255, the chest's eight keys, three monsters and a title.
ItemOptionBlock DistinctBlock(std::uint32_t itemClass) {
    // Zero-initialised, so every byte that no step writes stays 0; the round trip then also checks
    // that reading leaves those bytes 0.
    ItemOptionBlock block{};
    for (const Step& step : ItemOptionLayout::StepsOf(itemClass)) {
        const Field& f = step.field;
        switch (step.kind) {
            case StepKind::Option:
                // Each option gets a value derived from its own id, so two fields written to each
                // other's places would show: id 1 gives 0x0100019A, or as much of it as the
                // field's width keeps.
                ItemOptionLayout::WriteField(block, f, f.id * 0x01000193ull + 7);
                break;
            case StepKind::CountedList:
                // The list's leading byte is set to 16 before the entries. Each entry takes three
                // bytes: an id byte at offset+1+3k and a 16-bit value at offset+2+3k.
                block[f.offset] = 16;
                for (std::uint8_t k = 0; k < 8; ++k) {
                    block[f.offset + 1 + 3 * k] = k;
                    // Values run 250, 300, … 600, so from the second entry on, both bytes of the
                    // value are needed, and a reader that keeps only the low byte would fail.
                    ItemOptionLayout::WriteField(
                        block, {0, static_cast<std::uint8_t>(f.offset + 2 + 3 * k), Place::U16},
                        250u + 50u * k);
                }
                break;
            case StepKind::ChestKeys:
                // Eight 8-byte keys laid end to end from the field's offset, each differing in its
                // lowest byte by k, so a key read from its neighbour's place shows.
                for (std::uint8_t k = 0; k < 8; ++k)
                    ItemOptionLayout::WriteField(
                        block, {0, static_cast<std::uint8_t>(f.offset + 8 * k), Place::U64},
                        0x0123456789ABCDull + k);
                break;
            case StepKind::MobList:
                for (std::uint8_t i = 0; i < 3; ++i) {
                    // Each monster starts at its own offset from kMobEntryOffsets: a 16-bit value
                    // (13, 12, 11) and, two bytes later, a 32-bit value. With i = 0 that value is
                    // 0x10000000 | 1000, which sets both a high bit and low bits.
                    const std::uint8_t at = ItemOptionLayout::kMobEntryOffsets[i];
                    ItemOptionLayout::WriteField(block, {0, at, Place::U16}, 13u - i);
                    ItemOptionLayout::WriteField(block,
                                                 {0, static_cast<std::uint8_t>(at + 2), Place::U32},
                                                 (i + 1u) << 28 | (1000u * (i + 1)));
                }
                break;
            case StepKind::Title:
                // Ten bytes with no terminator; the zero after them comes from the zero-filled
                // block, which is why the seed weapon test can read the title as a C string.
                std::memcpy(block.data() + f.offset, "Dragonbane", 10);
                break;
        }
    }
    return block;
}

// The option rows the database holds for an item.
std::map<std::uint16_t, std::uint64_t> OptionRows(CGameDB& db, std::uint64_t key) {
    std::map<std::uint16_t, std::uint64_t> rows;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(db.item.p_Item_GetOptionAll(db, key));
    while (db.Fetch()) {
        std::uint16_t id = 0;
        std::int64_t value = 0;
        db.GetUShort(id).GetBigInt(value);
        rows[id] = static_cast<std::uint64_t>(value);
    }
    // The cursor is closed after the last row, before the caller runs its next query on the same
    // connection, as MobRows does.
    db.CloseCursor();
    return rows;
}

// The number of monster rows stored for the item, counted straight from the table.
std::int64_t MobRows(CGameDB& db, std::uint64_t key) {
    return QueryNumber(db,
                       "SELECT COUNT(*) FROM tItemMobList WHERE nItemKey = " + std::to_string(key));
}

// The parameter is an item class; ItemOfClass turns it into an item of that class.
class OptionBlockOfClass : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(OptionBlockOfClass, SurvivesTheRoundTripThroughTheDatabase) {
    WorldDB db;
    const std::uint32_t owner = NewCharacter(db, "opt");
    const ItemOptionBlock block = DistinctBlock(GetParam());
    ItemRecord item = NewItemRecord(owner, ItemOfClass(GetParam()));
    // CreateItem answers 0 on success and a nonzero code otherwise, as the rollback cases below
    // show.
    ASSERT_EQ(db.gameItem.CreateItem(db, item, block, false), 0);
    ItemOptionBlock read{};
    // The 0xEE fill shows whether GetItemOptions writes every byte of the block. Otherwise, bytes
    // that no row covers would keep 0xEE and differ from the zero bytes in block.
    read.fill(0xEE);
    // GetItemOptions answers 1 when it has read the item's options.
    ASSERT_EQ(db.gameItem.GetItemOptions(db, item.nItemKey, read), 1);
    EXPECT_EQ(read, block);
    // Removes the character made for this test so that runs do not add up in the database.
    db.character.p_Char_Wipe(db, owner);
}

// Range is half-open, so the + 1 takes kHighestItemClass itself in. Each instance is named after
// its class, e.g. Class5.
INSTANTIATE_TEST_SUITE_P(ItemOptions, OptionBlockOfClass,
                         ::testing::Range<std::uint32_t>(0,
                                                         ItemOptionLayout::kHighestItemClass + 1),
                         [](const auto& info) { return "Class" + std::to_string(info.param); });

// What a block writes, row by row.
struct WrittenCase {
    // Shown as the test's name through PrintTo and the name generator below.
    const char* name;
    std::uint32_t itemClass;
    // Edits a block that starts as the class's default block.
    void (*fill)(ItemOptionBlock&);
    // Gets the option rows keyed by id, and the number of monster rows.
    void (*check)(const std::map<std::uint16_t, std::uint64_t>& rows, std::int64_t mobRows);
};

// Without this, gtest would print the case as raw bytes, including the function pointers.
void PrintTo(const WrittenCase& c, std::ostream* out) { *out << c.name; }

class OptionRowsWritten : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(OptionRowsWritten, AreTheRowsOfTheLayout) {
    const WrittenCase& c = GetParam();
    WorldDB db;
    const std::uint32_t owner = NewCharacter(db, "rows");
    // Starting from the default block means that every byte that fill leaves alone keeps its class
    // default, which the checks then rely on.
    ItemOptionBlock block = ItemOptionLayout::DefaultBlock(c.itemClass);
    c.fill(block);
    ItemRecord item = NewItemRecord(owner, ItemOfClass(c.itemClass));
    ASSERT_EQ(db.gameItem.CreateItem(db, item, block, false), 0);
    c.check(OptionRows(db, item.nItemKey), MobRows(db, item.nItemKey));
    db.character.p_Char_Wipe(db, owner);
}

INSTANTIATE_TEST_SUITE_P(
    ItemOptions, OptionRowsWritten,
    ::testing::Values(WrittenCase{"ListOfFiveValuesWritesTwoPairs", 4,
                                  [](ItemOptionBlock& b) {
                                      // Count byte 5 at 17. Bytes 18 to 41 are the 24 bytes of the
                                      // eight three-byte entries, all set to 0x11.
                                      b[17] = 5;
                                      for (int at = 18; at < 42; ++at) b[at] = 0x11;
                                  },
                                  [](const auto& rows, std::int64_t) {
                                      // Only ids 400 to 404 are written with a count of 5. Entries
                                      // past the count make no rows, even though their bytes are
                                      // not zero.
                                      for (std::uint16_t id = 400; id <= 416; ++id)
                                          EXPECT_EQ(rows.count(id), id <= 404 ? 1u : 0u) << id;
                                      EXPECT_EQ(rows.at(400), 5u);
                                      // 0x1111 is a 16-bit value whose two bytes are both 0x11.
                                      EXPECT_EQ(rows.at(402), 0x1111u);
                                  }},
                      WrittenCase{"ChestCountOf15WritesEightKeys", 15,
                                  [](ItemOptionBlock& b) {
                                      // Chest count 15, then bytes 1 to 64 hold 1 to 64, the eight
                                      // 8-byte keys.
                                      b[0] = 0x0F;
                                      for (int at = 1; at < 65; ++at)
                                          b[at] = static_cast<std::uint8_t>(at);
                                  },
                                  [](const auto& rows, std::int64_t) {
                                      EXPECT_EQ(rows.at(1400), 15u);
                                      EXPECT_EQ(rows.at(1401), 0u);
                                      for (std::uint16_t id = 1402; id <= 1409; ++id)
                                          EXPECT_EQ(rows.count(id), 1u);
                                      EXPECT_EQ(rows.count(1410), 0u);
                                      // Bytes 1 to 8 hold 1 to 8; read little-endian, they give
                                      // 0x0807060504030201.
                                      EXPECT_EQ(rows.at(1402), 0x0807060504030201u);
                                  }},
                      WrittenCase{"EmptySecondMonsterIsSkipped", 5,
                                  [](ItemOptionBlock& b) {
                                      // First monster id 13 at byte 3 and third monster id 5 at
                                      // byte 15. The second keeps the class default 0xFFFF at
                                      // bytes 9 and 10.
                                      b[3] = 13;
                                      b[4] = 0;
                                      b[15] = 5;
                                      b[16] = 0;
                                  },
                                  [](const auto& rows, std::int64_t mobRows) {
                                      // Two monster rows, not three: the entry holding 0xFFFF
                                      // writes no row.
                                      EXPECT_EQ(mobRows, 2);
                                      EXPECT_EQ(rows.at(520), 0xFFFFu);
                                  }},
                      WrittenCase{"MountKeepsOnlyFifteenBitsOfItsRideNumber", 23,
                                  [](ItemOptionBlock& b) {
                                      // Bytes 6 and 7 make 0x9234; masked to 15 bits, that is
                                      // 0x9234 & 0x7FFF = 0x1234.
                                      b[6] = 0x34;
                                      b[7] = 0x92;
                                  },
                                  [](const auto& rows, std::int64_t) {
                                      // 100 is the class-23 default in byte 0, which fill left
                                      // unchanged.
                                      EXPECT_EQ(rows.at(1600), 100u);
                                      EXPECT_EQ(rows.at(1602), 0x1234u);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// InitItemOptions takes an item, not a class, and answers 1 when it has filled the block.
TEST(ItemOptions, NewItemsStartWithTheDefaultsOfTheirClass) {
    struct Case {
        std::uint32_t itemClass;
        // The only nonzero bytes of the class's default block, as (offset, value) pairs. Classes 6
        // and 28 default to all zeros.
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    };
    const Case cases[] = {
        {0, {{0, 1}}},
        {25, {{0, 1}}},
        {1, {{0, 1}, {1, 0}}},
        {3, {{0, 1}}},
        {2, {{0, 1}}},
        {24, {{0, 1}}},
        {23, {{0, 100}, {1, 0}}},
        {6, {}},
        {5,
         {{3, 0xFF},
          {4, 0xFF},
          {9, 0xFF},
          {10, 0xFF},
          {15, 0xFF},
          {16, 0xFF},
          {21, 0xFF},
          {22, 0xFF}}},
        {28, {}},
    };
    WorldDB db;
    for (const Case& c : cases) {
        ItemOptionBlock block;
        // The 0xAA fill shows that InitItemOptions writes every byte, zeroing those the class
        // leaves empty.
        block.fill(0xAA);
        ASSERT_EQ(db.gameItem.InitItemOptions(ItemOfClass(c.itemClass), &block), 1) << c.itemClass;
        ItemOptionBlock expected{};
        for (auto [at, value] : c.bytes) expected[at] = value;
        EXPECT_EQ(block, expected) << c.itemClass;
    }
    ItemOptionBlock block{};
    // No block answers 0.
    EXPECT_EQ(db.gameItem.InitItemOptions(ItemOfClass(0), nullptr), 0);
    // 99 is an item that does not exist, which also answers 0.
    EXPECT_EQ(db.gameItem.InitItemOptions(99, &block), 0) << "no such item";
}

// An item whose options cannot all be written is not created.
struct RollbackCase {
    const char* name;
    // An item, not a class; 99 is one that does not exist.
    std::uint32_t itemId;
    void (*fill)(ItemOptionBlock&);
    // The code CreateItem is expected to answer with.
    std::int32_t answer;
};

void PrintTo(const RollbackCase& c, std::ostream* out) { *out << c.name; }

class ItemCreation : public ::testing::TestWithParam<RollbackCase> {};

TEST_P(ItemCreation, IsUndoneWhenItsOptionsCannotBeWritten) {
    const RollbackCase& c = GetParam();
    WorldDB db;
    const std::uint32_t owner = NewCharacter(db, "undo");
    // Every case starts from the class-5 default block; the item's own class decides how the block
    // is written.
    ItemOptionBlock block = ItemOptionLayout::DefaultBlock(5);
    c.fill(block);
    ItemRecord item = NewItemRecord(owner, c.itemId);
    EXPECT_EQ(db.gameItem.CreateItem(db, item, block, false), c.answer);
    ItemDataRecord data;
    data.nItemKey = item.nItemKey;
    // The item's own row is gone, so the create was undone, not left half done.
    EXPECT_FALSE(db.item.p_item_GetData(db, data)) << "the item was deleted again";
    EXPECT_TRUE(OptionRows(db, item.nItemKey).empty());
    EXPECT_EQ(MobRows(db, item.nItemKey), 0);
    // The log line names the failing step and the item's key.
    EXPECT_TRUE(DbTest::DebugLogHas("ERROR - CreateItem's SetItemOptions( Key=" +
                                    std::to_string(item.nItemKey)));
    db.character.p_Char_Wipe(db, owner);
}

// A class with no layout, an unknown item, a second monster set to id 0, and a 17-byte title that
// does not fit its field each stop CreateItem.
INSTANTIATE_TEST_SUITE_P(
    ItemOptions, ItemCreation,
    ::testing::Values(
        RollbackCase{"ClassWithoutLayout", ItemOfClass(28), [](ItemOptionBlock&) {},
                     CGameDB_Item::kUnknownItemClass},
        RollbackCase{"NoItemInfo", 99, [](ItemOptionBlock&) {}, CGameDB_Item::kNoItemInfo},
        RollbackCase{"MonsterThatDoesNotExist", ItemOfClass(5),
                     [](ItemOptionBlock& b) { b[9] = b[10] = 0; }, 3},
        RollbackCase{
            "TitleTooLong", ItemOfClass(5),
            [](ItemOptionBlock& b) { std::memcpy(b.data() + 23, "ABCDEFGHIJKLMNOPQ", 17); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A second create on a key that is already taken, with only the storage changed.
TEST(ItemOptions, CreatingOnATakenKeyLeavesTheItemThatHasIt) {
    WorldDB db;
    const std::uint32_t owner = NewCharacter(db, "taken");
    ItemRecord item = NewItemRecord(owner, ItemOfClass(0));
    ItemOptionBlock block = ItemOptionLayout::DefaultBlock(0);
    ASSERT_EQ(db.gameItem.CreateItem(db, item, block, false), 0);
    ItemRecord again = item;
    again.nStorage = static_cast<std::uint16_t>(item.nStorage + 1);
    // The second create answers 2627 and must not touch the item that already holds the key.
    EXPECT_EQ(db.gameItem.CreateItem(db, again, block, false), 2627);
    // Option 1 still holds 1, the class-0 default written by the first create.
    EXPECT_EQ(OptionRows(db, item.nItemKey).at(1), 1u);
    EXPECT_TRUE(DbTest::DebugLogHas("ERROR - CreateItem's p_Item_Create( Key=" +
                                    std::to_string(item.nItemKey)));
    db.character.p_Char_Wipe(db, owner);
}

// Rows are added behind CreateItem's back: an id no layout knows (1234), ids 1000 and 1300 that
// class 5's block does not hold, and a fourth monster.
TEST(ItemOptions, ReadingSkipsWhatNoBlockHoldsAndKeepsThreeMonsters) {
    WorldDB db;
    const std::uint32_t owner = NewCharacter(db, "odd");
    ItemRecord item = NewItemRecord(owner, ItemOfClass(5));
    ASSERT_EQ(db.gameItem.CreateItem(db, item, DistinctBlock(5), false), 0);
    const std::string key = std::to_string(item.nItemKey);
    ASSERT_TRUE(
        db.Execute("INSERT INTO tItemOptions VALUES (%s, 1234, 9), (%s, 1000, 1), "
                   "(%s, 1300, 1)",
                   key.c_str(), key.c_str(), key.c_str()));
    ASSERT_TRUE(
        db.Execute("INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount) "
                   "VALUES (%s, 77, 1, 1)",
                   key.c_str()));
    ItemOptionBlock read{};
    ASSERT_EQ(db.gameItem.GetItemOptions(db, item.nItemKey, read), 1);
    // The extra rows leave the block exactly as it was written, so rows the block has no place for
    // are dropped.
    EXPECT_EQ(read, DistinctBlock(5)) << "the fourth monster is dropped";
    EXPECT_TRUE(DbTest::DebugLogHas("UNKNOWNED OPTION ID=1234, VALUE=9, ITEMKEY=" + key));
    // Only 1234 is logged as unknown; 1000 is dropped without a log line.
    EXPECT_FALSE(DbTest::DebugLogHas("UNKNOWNED OPTION ID=1000, VALUE=1, ITEMKEY=" + key));
    // The Korean log line reports that more items exist than the buffer holds, here the fourth
    // monster.
    EXPECT_TRUE(DbTest::DebugLogHas("버퍼수보다 많은 아이템이 존재함, Key = " + key));
    db.character.p_Char_Wipe(db, owner);
}

// Reads an item from the seed data; nothing is created or wiped.
TEST(ItemOptions, SeedWeaponReadsItsWholeListValue) {
    WorldDB db;
    ItemOptionBlock block{};
    const std::uint64_t weapon = 186066592390710784ull;
    ASSERT_EQ(db.gameItem.GetItemOptions(db, weapon, block), 1);
    EXPECT_EQ(block[44], 7) << "three options, identified";
    // Bytes 52 and 53 read little-endian as one 16-bit value.
    EXPECT_EQ(block[52] | block[53] << 8, 300) << "the third value, above 255";
    EXPECT_EQ(block[3] | block[4] << 8, 13);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 23)), "Dragonbane");
    EXPECT_EQ(block[15] | block[16] << 8, 0xFFFF) << "only two monsters";
}

}  // namespace
