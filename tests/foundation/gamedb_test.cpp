// The character database object's own members: titles, charged buffs, weddings, character IDs,
// item holders, item lists by storage and charged items page by page.
#include "tests/foundation/gamedbtest.h"

namespace {

using namespace GameDbTest;

// Character 1006 has more charged buffs than the list can hold (120, as the message says), so the
// rows stop at ChargedBuffList::kCapacity instead of failing the call.
TEST(GameDB, ChargedBuffListHoldsAHundred) {
    WorldDB db;
    ChargedBuffList list;
    ASSERT_TRUE(db.GetChargedBuffList(1006, list));
    EXPECT_EQ(list.rows.size(), ChargedBuffList::kCapacity) << "Fenna has 120";
    ASSERT_TRUE(db.GetChargedBuffList(1001, list));
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[1].buffId, 1u);
    EXPECT_EQ(list.rows[1].kind, 2);
    EXPECT_EQ(list.rows[1].start, PackDateTime({2010, 3, 2, 12, 30, 0, 0}));
    EXPECT_EQ(list.rows[1].end, PackDateTime({2010, 4, 2, 12, 30, 0, 0}));
    // A CGameDB that was never opened fails the read.
    CGameDB closed;
    EXPECT_FALSE(closed.GetChargedBuffList(1001, list));
    // The list still held the three rows of character 1001, so a failed read empties it rather
    // than leaving old rows behind.
    EXPECT_TRUE(list.rows.empty());
}

// Character 1001 has 600 charged items: 511 on the first page and 89 on the second, numbered by
// orderNo from 1.
TEST(GameDB, ChargedItemsComeInPagesOf511) {
    WorldDB db;
    ChargedItemPage page;
    ASSERT_EQ(db.gameItem.GetChargedItemList(db, 1001, page, nullptr, 0, 0), 1);
    EXPECT_EQ(page.rows.size(), 511u);
    // kExhausted stays clear while rows remain after this page.
    EXPECT_EQ(page.flags & ChargedItemPage::kExhausted, 0);
    EXPECT_EQ(page.rows[0].orderNo, 1u);
    EXPECT_EQ(page.rows[0].date, PackDateTime({2009, 1, 1, 1, 0, 0, 0}));
    // kRunProcedure is cleared before the second call; that call then answers the next page, which
    // starts at order 512 (511 + 1).
    page.flags &= static_cast<std::uint8_t>(~ChargedItemPage::kRunProcedure);
    ASSERT_EQ(db.gameItem.GetChargedItemList(db, 1001, page, nullptr, 0, 0), 1);
    EXPECT_EQ(page.rows.size(), 89u);
    EXPECT_EQ(page.rows[0].orderNo, 512u);
    // The last page sets kExhausted, which tells a caller to stop asking.
    EXPECT_NE(page.flags & ChargedItemPage::kExhausted, 0);

    // With a row counter only the window of rows is kept.
    ChargedItemPage window;
    // With a counter, rows are numbered from its value and only those numbered 100 to 109 are kept
    // (10 rows). The counter passes every one of the 600 rows, so 1 + 600 ends as 601.
    std::uint32_t counter = 1;
    ASSERT_EQ(db.gameItem.GetChargedItemList(db, 1001, window, &counter, 100, 109), 1);
    EXPECT_EQ(window.rows.size(), 10u);
    EXPECT_EQ(window.rows[0].orderNo, 100u);
    EXPECT_EQ(counter, 601u);

    // A character with no charged items still succeeds (answer 1), with no rows and kExhausted
    // set.
    ChargedItemPage none;
    ASSERT_EQ(db.gameItem.GetChargedItemList(db, 1003, none, nullptr, 0, 0), 1);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_NE(none.flags & ChargedItemPage::kExhausted, 0);
    // On an unopened database the call answers 0 and also sets kExhausted, so a paging loop ends
    // on failure too.
    CGameDB closed;
    ChargedItemPage failed;
    EXPECT_EQ(closed.gameItem.GetChargedItemList(closed, 1001, failed, nullptr, 0, 0), 0);
    EXPECT_NE(failed.flags & ChargedItemPage::kExhausted, 0);
}

TEST(GameDB, WeddingStatusReadAndWritten) {
    WorldDB db;
    WeddingRecord wedding;
    wedding.charNo = 1001;
    ASSERT_TRUE(db.GetWeddingStatus(wedding));
    EXPECT_EQ(wedding.partnerCharNo, 1002u);
    EXPECT_EQ(wedding.mainStatus, 2);
    EXPECT_EQ(wedding.subDate, (Timestamp{2009, 7, 8, 10, 0, 0, 0}));
    EXPECT_EQ(wedding.marriedCount, 1);
    // Character 1004 was never married, yet the read succeeds: partner 0 and main date 1996-01-01.
    WeddingRecord single;
    single.charNo = 1004;
    ASSERT_TRUE(db.GetWeddingStatus(single)) << "never married";
    EXPECT_EQ(single.partnerCharNo, 0u);
    EXPECT_EQ(single.mainDate, (Timestamp{1996, 1, 1, 0, 0, 0, 0}));
    WeddingRecord nobody;
    // A character number with no row makes the read fail.
    nobody.charNo = 999999999;
    EXPECT_FALSE(db.GetWeddingStatus(nobody));

    // The write goes to a new character so the rows of 1001 and 1004 read above stay as they are;
    // the character is wiped at the end.
    const std::uint32_t no = NewCharacter(db);
    WeddingRecord written{no, 1003, 1, 4, {2010, 2, 14, 18, 0, 0, 0}, {2010, 2, 15, 9, 5, 0, 0},
                          1,  2};
    EXPECT_TRUE(db.SetWeddingStatus(written));
    WeddingRecord read;
    read.charNo = no;
    ASSERT_TRUE(db.GetWeddingStatus(read));
    EXPECT_EQ(read.partnerCharNo, 1003u);
    EXPECT_EQ(read.subStatus, 4);
    EXPECT_EQ(read.mainDate, written.mainDate);
    EXPECT_EQ(read.disagreeCount, 2);
    db.character.p_Char_Wipe(db, no);
}

TEST(GameDB, TitlesByCode) {
    WorldDB db;
    const std::uint32_t no = NewCharacter(db);
    // Type 3, element 2, element value 2.
    const std::uint16_t code = 3 | 2 << 8 | 2 << 14;
    EXPECT_TRUE(db.SetTitle(no, code));
    // SetTitleValue keeps its value in a row of the same type with element number 255, as the
    // second query reads back.
    EXPECT_TRUE(db.SetTitleValue(no, 3, 50));
    EXPECT_EQ(QueryNumber(db, "SELECT nElementValue FROM tCharTitle WHERE nCharNo = " +
                                  std::to_string(no) + " AND nType = 3 AND nElementNo = 2"),
              2);
    EXPECT_EQ(QueryNumber(db, "SELECT nElementValue FROM tCharTitle WHERE nCharNo = " +
                                  std::to_string(no) + " AND nType = 3 AND nElementNo = 255"),
              50);
    // Deleting by the same code removes the element-2 row the first query found.
    EXPECT_TRUE(db.DeleteTitle(no, code));
    EXPECT_EQ(QueryNumber(db, "SELECT COUNT(*) FROM tCharTitle WHERE nCharNo = " +
                                  std::to_string(no) + " AND nElementNo = 2"),
              0);
    // A character that does not exist makes SetTitle fail.
    EXPECT_FALSE(db.SetTitle(999999999, code));
    db.character.p_Char_Wipe(db, no);
}

TEST(GameDB, CharacterIdsAndItemHolders) {
    WorldDB db;
    // id starts non-empty so the failed lookup below can show that it clears it.
    std::string id = "old";
    EXPECT_TRUE(db.GetCharID(1002, id));
    EXPECT_EQ(id, "Brenna");
    EXPECT_FALSE(db.GetCharID(999999999, id));
    // A failed lookup leaves the id empty, not holding the earlier name.
    EXPECT_EQ(id, "");
    OwnerListPage page;
    page.itemId = 10;
    ASSERT_TRUE(db.GetItemOwnerList(page));
    EXPECT_EQ(page.count, 4) << "Aldric, Corvin, Dagny, Fenna";
    EXPECT_EQ(page.owners[0], 1001u);
    // All four holders of item 10 fit on page 0, so lastPage is 0.
    EXPECT_EQ(page.lastPage, 0);
}

TEST(GameDB, ItemHoldersComeInPagesOfThirty) {
    WorldDB db;
    // An item id that depends on the process id, so holders made by tests in other processes do
    // not show up in the count.
    const std::uint32_t itemId = 60000 + ::getpid() % 5000;
    std::vector<std::uint32_t> owners;
    for (int i = 0; i < 35; ++i) {
        owners.push_back(NewCharacter(db, "holder"));
        ItemRecord item = NewItemRecord(owners.back(), itemId);
        // p_Item_Create answers 0 on success.
        ASSERT_EQ(db.item.p_Item_Create(db, item, false), 0);
    }
    OwnerListPage page;
    page.itemId = itemId;
    ASSERT_TRUE(db.GetItemOwnerList(page));
    // 35 holders make a full page 0 of 30, and lastPage is the zero-based number of the last page,
    // here 1.
    EXPECT_EQ(page.count, 30);
    EXPECT_EQ(page.lastPage, 1);
    page.page = 1;
    ASSERT_TRUE(db.GetItemOwnerList(page));
    EXPECT_EQ(page.count, 5);
    // The second page holds the other five, with the last character made at its end.
    EXPECT_EQ(page.owners[4], owners.back());
    for (std::uint32_t no : owners) db.character.p_Char_Wipe(db, no);
}

TEST(GameDB, ItemListsByStorage) {
    WorldDB db;
    std::vector<ItemListRow> rows;
    // Storage type 9 with at most 96 rows gives all 21 of character 1001's rows there; rows[7]
    // sits in slot 7.
    ASSERT_EQ(db.gameItem.GetItemListByType(db, 1001, 9, 96, rows), 1);
    EXPECT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[7].itemId, 17u) << "the portal";
    EXPECT_EQ(rows[7].slot, 7);
    EXPECT_EQ(rows[7].storageType, 9);
    EXPECT_EQ(rows[7].date, (Timestamp{2009, 5, 1, 10, 20, 30, 0}));
    // The fourth argument caps the rows: a limit of 5 cuts the same 21 down to 5.
    ASSERT_EQ(db.gameItem.GetItemListByType(db, 1001, 9, 5, rows), 1);
    EXPECT_EQ(rows.size(), 5u);
    // A storage type with no rows answers 0 and leaves the vector empty.
    EXPECT_EQ(db.gameItem.GetItemListByType(db, 1001, 17, 96, rows), 0) << "no storage type 17";
    EXPECT_TRUE(rows.empty());
    GuildItemList guild;
    ASSERT_TRUE(db.gameItem.GetGuildItemList(db, 1, guild));
    ASSERT_EQ(guild.rows.size(), 3u);
    EXPECT_EQ(guild.rows[1].itemId, 4u);
    EXPECT_EQ(guild.rows[1].storageType, 4);
    // DeleteItem answers 1 even when no item has the key.
    EXPECT_EQ(db.gameItem.DeleteItem(db, 1), 1) << "no item with key 1";
}

}  // namespace
