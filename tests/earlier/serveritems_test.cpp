// The game server's item reads and the purchase against the sandbox: lists bounded per storage
// type, slot lists, monster lists, the item view, and a purchase that either completes or
// leaves item and money as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "earlier/db/gamedbitem.h"
#include "foundation/data/itemdatabox.h"
#include "tests/foundation/dbtest.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/filebytes.h"
#include "tests/support/scratchdir.h"

namespace {

using Earlier::CGameDB_Item;
using Earlier::ItemBuyRecord;

// Both ids must fit the u16 written into the first two bytes of an ItemInfo record.
constexpr std::uint32_t kWeaponItem = 9001;   // item class 5: options, then the monster list
constexpr std::uint32_t kClass27Item = 9002;  // item class 27: one u32 option

// An item table with the two items of the test's own.
void LoadItems(ItemDataBox& box) {
    // Builds one zeroed ItemInfo record with the id little-endian in bytes 0 and 1 and the item
    // class at kClass.
    const auto item = [](std::uint16_t id, std::uint32_t itemClass) {
        std::string data(ItemInfoRecord::kSize, '\0');
        data[0] = static_cast<char>(id & 0xFF);
        data[1] = static_cast<char>(id >> 8);
        TvdBuilder::Put32(data, ItemInfoRecord::kClass, itemClass);
        return data;
    };
    TvdBuilder table(ItemInfoRecord::kFormatKey, ItemInfoRecord::kSize);
    table.AddRaw(item(kWeaponItem, 5)).AddRaw(item(kClass27Item, 27));
    WriteBytes("ItemInfo.tvd", table.Bytes());
    ASSERT_TRUE(box.idb_LoadItemInfo("ItemInfo.tvd"));
}

class ServerItems : public testing::Test {
protected:
    // Each test gets a new character with 1000 money. LAST_INSERT_ID is read on the same
    // connection that did the insert.
    void SetUp() override {
        DbTest::Open(db, "kvx_character1");
        LoadItems(box);
        const std::string id = DbTest::UniqueName("si");
        ASSERT_TRUE(db.Execute(
            "INSERT INTO tCharacter (nUserNo, sID, nMoney) VALUES (1, '%s', 1000)", id.c_str()));
        charNo = static_cast<std::uint32_t>(std::stoul(Text("LAST_INSERT_ID()")));
        // Each character gets its own block of 64 item keys, for example character 3 starts at
        // 0x91000000000000C0. nextKey walks through that block, and Rows counts only the first
        // key.
        key = 0x9100000000000000ull + std::uint64_t{charNo} * 64;
    }
    // Returns the first column of the first row, or an empty string if there is no row. It closes
    // the cursor so the next Execute can run.
    std::string Text(const std::string& select) {
        db.Execute("SELECT %s", select.c_str());
        std::string text;
        if (db.Fetch()) db.GetString(text);
        db.CloseCursor();
        return text;
    }
    // Inserts count rows of item 77 with consecutive keys in slots firstSlot, firstSlot + 1, and
    // so on.
    void AddItems(std::uint8_t storageType, int count, int firstSlot = 0) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(db.Execute(
                "INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID) VALUES "
                "(%llu, %u, %u, %d, 77)",
                static_cast<unsigned long long>(key + nextKey++), storageType, charNo,
                firstSlot + i));
    }
    std::string Money() {
        return Text("nMoney FROM tCharacter WHERE nCharNo = " + std::to_string(charNo));
    }
    std::string Rows(const char* table) {
        return Text(std::string("COUNT(*) FROM ") + table +
                    " WHERE nItemKey = " + std::to_string(key));
    }

    ScratchDir dir;
    CDBObject db;
    Earlier::CSQLPItem items;
    ItemDataBox box;
    // Declared after db, items and box, so those are built before it.
    CGameDB_Item gameItem{db, items, box};
    std::uint32_t charNo = 0;
    std::uint64_t key = 0;
    std::uint64_t nextKey = 0;
};

TEST_F(ServerItems, EachStorageTypeIsBoundedByItsOwnLimit) {
    AddItems(8, 29);
    std::vector<ItemListRow> rows;
    // Storage type 8 allows 29 rows (see limits below), so exactly 29 still succeed.
    ASSERT_EQ(gameItem.GetItemList(db, charNo, 8, rows), 1);
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows[28].slot, 28);
    EXPECT_EQ(rows[28].itemId, 77u);
    EXPECT_EQ(rows[28].storageType, 8);

    AddItems(8, 1, 29);
    // A 30th row makes the call fail, and rows keeps the 29 that were read before the limit was
    // passed.
    EXPECT_EQ(gameItem.GetItemList(db, charNo, 8, rows), 0);
    EXPECT_EQ(rows.size(), 29u);  // the rows read before the one too many

    AddItems(7, 5);
    EXPECT_EQ(gameItem.GetItemList(db, charNo, 7, rows), 1);
    EXPECT_EQ(rows.size(), 5u);
    // Types whose limit is 0 are refused, and the refusal empties rows.
    EXPECT_EQ(gameItem.GetItemList(db, charNo, 11, rows), 0);  // no loader
    EXPECT_EQ(gameItem.GetItemList(db, charNo, 13, rows), 0);
    EXPECT_EQ(gameItem.GetItemListByType(db, charNo, 13, 100, rows), 0);
    EXPECT_TRUE(rows.empty());
    // Indexed by storage type 0 to 13.
    const std::size_t limits[] = {100, 80, 48, 60, 200, 42, 144, 5, 29, 96, 400, 0, 35, 0};
    for (std::uint8_t type = 0; type < 14; ++type)
        EXPECT_EQ(CGameDB_Item::RowLimitOf(type), limits[type]) << int{type};
}

TEST_F(ServerItems, TheSlotListIsRefusedBeforeAnyCallForAnUnknownStorageType) {
    AddItems(9, 1, 3);
    AddItems(9, 1, 1);
    std::vector<std::uint16_t> slots;
    // Slots were inserted as 3 then 1 but come back in ascending order.
    ASSERT_EQ(gameItem.GetStorageSlotList(db, charNo, 9, slots, 96), 1);
    EXPECT_EQ(slots, (std::vector<std::uint16_t>{1, 3}));
    // A limit of 1 against two slots fails, keeping the one slot read before the limit.
    EXPECT_EQ(gameItem.GetStorageSlotList(db, charNo, 9, slots, 1), 0);
    EXPECT_EQ(slots, std::vector<std::uint16_t>{1});

    // If the database were reached, the session variable would be changed. Since it still reads
    // untouched afterwards, the unknown type was refused before any database call.
    db.Execute("SET @kvx_in = 'untouched'");
    EXPECT_EQ(gameItem.GetStorageSlotList(db, charNo, 13, slots, 96), 0);
    EXPECT_TRUE(slots.empty());
    EXPECT_EQ(Text("@kvx_in"), "untouched");
}

TEST_F(ServerItems, AMonsterListHoldsThreeEntriesAndRefusesAFourth) {
    AddItems(9, 1);
    for (int mob = 1; mob <= 3; ++mob)
        ASSERT_TRUE(db.Execute(
            "INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount) VALUES (%llu, %d, 1, %d)",
            static_cast<unsigned long long>(key), 10 * mob, 100 * mob));
    Earlier::ItemMobList list;
    ASSERT_TRUE(gameItem.GetItemMobList(db, key, list));
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.entries[2].mobId, 30);
    EXPECT_EQ(list.entries[2].count, 300u);

    ASSERT_TRUE(db.Execute(
        "INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount) VALUES (%llu, 40, 1, 4)",
        static_cast<unsigned long long>(key)));
    // A fourth entry fails the read, and the list keeps the three entries it already had.
    EXPECT_FALSE(gameItem.GetItemMobList(db, key, list));
    EXPECT_EQ(list.count, 3);
}

TEST_F(ServerItems, TheItemViewLeavesItsRowsInTheCursor) {
    AddItems(9, 2);
    // GetItemView leaves the result set open, so the caller fetches the rows and must close the
    // cursor.
    ASSERT_TRUE(gameItem.GetItemView(db, "nOwner = " + std::to_string(charNo)));
    int rows = 0;
    while (db.Fetch()) ++rows;
    db.CloseCursor();
    EXPECT_EQ(rows, 2);
}

TEST_F(ServerItems, APurchaseWritesItemOptionsAndMoneyTogether) {
    ItemBuyRecord record{key, charNo, 9, 4, kClass27Item, 0};
    ItemOptionBlock block{};
    block[0] = 42;
    // Result 0 means success: the price of 300 is taken from 1000, and the item's single class-27
    // option is stored as type 1900 with value 42.
    ASSERT_EQ(gameItem.BuyItem(db, record, block, 300, 7), 0);
    EXPECT_EQ(Money(), "700");
    EXPECT_EQ(Rows("tItem"), "1");
    EXPECT_EQ(Text("nOptionData FROM tItemOptions WHERE nOptionType = 1900 AND nItemKey = " +
                   std::to_string(key)),
              "42");
}

TEST_F(ServerItems, APurchaseWhoseOptionsFailLeavesItemAndMoneyAsTheyWere) {
    // The weapon's first three options are written, then its monster list names monster 0,
    // which the option writer refuses (3).
    ItemBuyRecord record{key, charNo, 9, 4, kWeaponItem, 0};
    ItemOptionBlock block{};
    block.fill(0xFF);
    block[0] = 7;
    block[1] = 1;
    block[2] = 1;
    block[3] = 0;
    block[4] = 0;
    block[44] = 0;
    // The option writer's result, 3, is passed back. Money, item row and options are all as
    // before, so the whole purchase was undone together.
    ASSERT_EQ(gameItem.BuyItem(db, record, block, 300, 7), 3);
    EXPECT_EQ(Money(), "1000");
    EXPECT_EQ(Rows("tItem"), "0");
    EXPECT_EQ(Rows("tItemOptions"), "0");

    // Not enough money: refused by the purchase itself.
    record.itemId = kClass27Item;
    // A price of 5000 is more than the 1000 held, so the purchase returns 1.
    EXPECT_EQ(gameItem.BuyItem(db, record, block, 5000, 7), 1);
    EXPECT_EQ(Money(), "1000");
    EXPECT_EQ(Rows("tItem"), "0");

    // An item the item table does not know cannot get its options.
    record.itemId = 4242;
    // Id 4242 is not in the loaded table, so no options can be built and nothing is written.
    EXPECT_EQ(gameItem.BuyItem(db, record, block, 300, 7), CGameDB_Item::kNoItemInfo);
    EXPECT_EQ(Money(), "1000");
    EXPECT_EQ(Rows("tItem"), "0");
}

TEST(ServerItemsUnopened, APurchaseWithoutAConnectionIsRefused) {
    CDBObject db;
    Earlier::CSQLPItem items;
    // db was never opened and no item table is given, so no transaction can begin.
    CGameDB_Item gameItem{db, items};
    EXPECT_EQ(gameItem.BuyItem(db, ItemBuyRecord{}, ItemOptionBlock{}, 1, 1),
              CGameDB_Item::kNoTransaction);
}

}  // namespace
