// The item and game-log wrappers, each called against its stand-in procedure.
#include <functional>

#include "tests/foundation/gamedbtest.h"

namespace {

using namespace GameDbTest;

// Aldric's weapon in world 1.
constexpr std::uint64_t kWeaponKey = 186066592390710784ull;

// The character ID, the last of the fifteen columns of a p_GameLog_GetLog row.
std::string LogRowCharacter(CODBCStatement& db) {
    // The getters read columns strictly in order, so the fourteen columns before the character ID
    // are read into throwaway variables just to reach the fifteenth: 5 here, 4 in the loop, 1
    // BigInt, 3 more, then the BigInt before the ID.
    std::int64_t big = 0;
    std::int32_t value = 0;
    Timestamp date;
    std::string text;
    db.GetBigInt(big).GetTimestamp(date).GetLong(value).GetLong(value).GetString(text);
    for (int i = 0; i < 4; ++i) db.GetLong(value);
    db.GetBigInt(big);
    for (int i = 0; i < 3; ++i) db.GetLong(value);
    db.GetBigInt(big).GetString(text);
    return text;
}

struct ItemCase {
    const char* name;
    std::function<void(CGameDB&)> check;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

class ItemWrapper : public ::testing::TestWithParam<ItemCase> {};

// A fresh WorldDB for each case, as for the guild cases.
TEST_P(ItemWrapper, AnswersAsItsProcedure) {
    WorldDB db;
    GetParam().check(db);
}

const ItemCase kItemCases[] = {
    {"CreateAndDelete",
     [](CGameDB& db) {
         // A new owner with no items, so the place checks below start from empty storage.
         const std::uint32_t owner = NewCharacter(db);
         ItemRecord item = NewItemRecord(owner, ItemOfClass(0));
         EXPECT_EQ(db.item.p_Item_Create(db, item, false), 0);
         ItemRecord again = NewItemRecord(owner, ItemOfClass(0));
         again.nStorage = item.nStorage;
         // Create answers the procedure's code: 0 when made, 2627 when the place is already taken,
         // 547 when the owner does not exist.
         EXPECT_EQ(db.item.p_Item_Create(db, again, false), 2627) << "the place is taken";
         again.nStorage = 999;
         // With the last argument true, the requested place 999 is replaced by the first free one
         // and written back into the record: if the first item sits at 0, this one goes to 1.
         EXPECT_EQ(db.item.p_Item_Create(db, again, true), 0);
         EXPECT_EQ(again.nStorage, item.nStorage == 0 ? 1 : 0) << "the first free place";
         ItemRecord orphan = NewItemRecord(999999999, ItemOfClass(0));
         EXPECT_EQ(db.item.p_Item_Create(db, orphan, false), 547) << "no such character";
         EXPECT_EQ(db.item.p_Item_Delete(db, item.nItemKey), 0);
         // Delete answers 0 the first time and 1 once the item is gone.
         EXPECT_EQ(db.item.p_Item_Delete(db, item.nItemKey), 1) << "gone already";
         CGameDB closed;
         // On a connection that is not open, Create answers -1 and logs it, and Delete answers
         // SQL_ERROR.
         EXPECT_EQ(closed.item.p_Item_Create(closed, orphan, false), -1);
         EXPECT_TRUE(DbTest::DebugLogHas("ERROR - CSQLPItem::p_Item_Create, ret(-1), nRet(-1)"));
         EXPECT_EQ(closed.item.p_Item_Delete(closed, item.nItemKey), SQL_ERROR);
         db.character.p_Char_Wipe(db, owner);
     }},
    {"DataOfAnItem",
     [](CGameDB& db) {
         ItemDataRecord data;
         data.nItemKey = kWeaponKey;
         ASSERT_TRUE(db.item.p_item_GetData(db, data));
         EXPECT_EQ(data.nOwner, 1001u);
         EXPECT_EQ(data.nStorageType, 8);
         EXPECT_EQ(data.nStorage, 12);
         EXPECT_EQ(data.nItemID, 3u);
         EXPECT_EQ(data.dDate, (Timestamp{2009, 5, 1, 10, 20, 30, 0}));
         // nRet is 1 when the item exists and 0 for key 1, which matches no item.
         EXPECT_EQ(data.nRet, 1);
         data.nItemKey = 1;
         EXPECT_FALSE(db.item.p_item_GetData(db, data));
         EXPECT_EQ(data.nRet, 0);
     }},
    {"ListsAndCounts",
     [](CGameDB& db) {
         ASSERT_TRUE(db.item.p_Item_GetListType(db, 1001, 9));
         std::uint64_t key = 0;
         std::uint16_t slot = 9;
         std::uint32_t itemId = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetUBigInt(key).GetUShort(slot).GetULong(itemId);
         // rows starts at 1 because the first row has already been fetched and read.
         int rows = 1;
         while (db.Fetch()) ++rows;
         db.CloseCursor();
         EXPECT_EQ(slot, 0);
         EXPECT_EQ(itemId, 10u);
         EXPECT_EQ(rows, 21);
         std::uint32_t count = 0;
         EXPECT_TRUE(db.item.p_Item_GetNumOfItem_AllUser(db, 3, 0, count));
         EXPECT_EQ(count, 3u) << "the weapons of Aldric, Brenna and Hilde";
         EXPECT_TRUE(db.item.p_Item_GetNumOfItem_AllUser(db, 10, 1, count));
         // With the flag 1 the count is 136 for item 10 rather than a count of holders.
         EXPECT_EQ(count, 37u + 37 + 1 + 5 + 1 + 9 + 37 + 9) << "the lots of every holder";
         OwnerListPage page;
         page.itemId = 3;
         page.lastPage = 9;
         ASSERT_TRUE(db.item.p_Item_GetOwnerList(db, page));
         std::vector<std::int64_t> owners;
         while (db.Fetch()) db.GetBigInt(owners.emplace_back());
         db.CloseCursor();
         EXPECT_EQ(owners, (std::vector<std::int64_t>{1001, 1002, 1008}));
         // lastPage is checked only after every row is fetched and the cursor closed, since its
         // value comes back only then.
         EXPECT_EQ(page.lastPage, 0) << "arrives once the rows are read";
         ASSERT_TRUE(db.item.usp_ChargeItem_GetList(db, 1002));
         std::uint32_t orderNo = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetULong(orderNo);
         db.CloseCursor();
         EXPECT_EQ(orderNo, 601u);
     }},
    {"OptionsMonstersAndTitles",
     [](CGameDB& db) {
         const std::uint32_t owner = NewCharacter(db);
         ItemRecord item = NewItemRecord(owner, ItemOfClass(5));
         ASSERT_EQ(db.item.p_Item_Create(db, item, false), 0);
         EXPECT_EQ(db.item.p_Item_SetOption(db, item.nItemKey, 509, 300), 0);
         // 1 << 40 needs more than 32 bits; reading it back unchanged as a BigInt shows the full
         // 64-bit value is stored.
         EXPECT_EQ(db.item.p_Item_SetOption(db, item.nItemKey, 909, 1ull << 40), 0);
         EXPECT_EQ(db.item.p_Item_SetOption(db, 1, 500, 1), 1) << "no such item";
         ASSERT_TRUE(db.item.p_Item_GetOptionAll(db, item.nItemKey));
         std::uint16_t id = 0;
         std::int64_t value = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetUShort(id).GetBigInt(value);
         EXPECT_EQ(id, 509);
         EXPECT_EQ(value, 300);
         ASSERT_TRUE(db.Fetch());
         db.GetUShort(id).GetBigInt(value);
         db.CloseCursor();
         EXPECT_EQ(value, 1ll << 40);
         EXPECT_EQ(db.item.p_Item_SetMobList(db, item.nItemKey, 13, 2, 150), 0);
         // Monster 0 is refused with code 3.
         EXPECT_EQ(db.item.p_Item_SetMobList(db, item.nItemKey, 0, 2, 150), 3) << "no monster 0";
         ASSERT_TRUE(db.item.p_Item_GetMobListAll(db, item.nItemKey));
         std::uint16_t mob = 0;
         std::uint8_t level = 0;
         std::uint32_t count = 0;
         ASSERT_TRUE(db.Fetch());
         db.GetUShort(mob).GetUTinyInt(level).GetULong(count);
         db.CloseCursor();
         EXPECT_EQ(mob, 13);
         EXPECT_EQ(level, 2);
         EXPECT_EQ(count, 150u);
         ItemTitleRecord title{item.nItemKey, 0, 0, "용사의 검", 9};
         EXPECT_EQ(db.item.p_Item_SetTitle(db, title), 0);
         // The read record starts with 7s and an empty title, so the zero values and the title are
         // seen to be written by GetTitle, which answers 1 when found and 0 when not.
         ItemTitleRecord read{item.nItemKey, 7, 7, "", 9};
         EXPECT_EQ(db.item.p_Item_GetTitle(db, read), 1);
         EXPECT_EQ(read.title, "용사의 검");
         EXPECT_EQ(read.value2, 0);
         read.itemKey = 1;
         EXPECT_EQ(db.item.p_Item_GetTitle(db, read), 0) << "no title";
         title.title = std::string(17, 't');
         // 17 't's is one past the 16-character limit, and SetTitle answers 2.
         EXPECT_EQ(db.item.p_Item_SetTitle(db, title), 2) << "more than 16 characters";
         db.item.p_Item_Delete(db, item.nItemKey);
         db.character.p_Char_Wipe(db, owner);
     }},
};

INSTANTIATE_TEST_SUITE_P(CharacterDB, ItemWrapper, ::testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameLogWrapper, ConditionsOfTheLogPagesSelectRows) {
    CGameLogDB db;
    DbTest::Open(db, "kvx_gamelog1");
    // The condition text selects character 1001's rows of types 600 to 608; the loop below expects
    // them one per type, in ascending order.
    ASSERT_TRUE(db.gameLog.p_GameLog_Get(db, "(nCharNo=1001) AND (nType BETWEEN 600 AND 608)"));
    int rows = 0;
    std::int64_t logNo = 0, itemKey = 0, bigInt = 0;
    Timestamp date;
    std::int32_t charNo = 0, type = 0, x = 0, y = 0, unused = 0, target = 0, itemId = 0;
    std::string map;
    while (db.Fetch()) {
        db.GetBigInt(logNo).GetTimestamp(date).GetLong(charNo).GetLong(type).GetString(map);
        db.GetLong(x).GetLong(y).GetLong(unused).GetLong(target).GetLong(itemId);
        db.GetBigInt(itemKey);
        for (int i = 0; i < 3; ++i) db.GetLong(unused);
        db.GetBigInt(bigInt);
        EXPECT_EQ(charNo, 1001);
        EXPECT_EQ(type, 600 + rows);
        ++rows;
    }
    db.CloseCursor();
    EXPECT_EQ(rows, 9);
    // bigInt keeps only the last row's value, which needs more than 32 bits.
    EXPECT_EQ(bigInt, 5000000608) << "the last row's second 64-bit field";
    EXPECT_FALSE(db.gameLog.p_GameLog_Get(db, "")) << "an empty condition is not valid";

    // The text starts with AND and names b.bDeleted, so it is written to continue the procedure's
    // own query; without the bDeleted part the same WHERE counts 3.
    const std::string text = " AND b.bDeleted = 0  WHERE nType = 10";
    EXPECT_EQ(db.gameLog.p_GameLog_GetLogCount(db, text), 2) << "Elwin is deleted";
    EXPECT_EQ(db.gameLog.p_GameLog_GetLogCount(db, " WHERE nType = 10"), 3);
    ASSERT_TRUE(db.gameLog.p_GameLog_GetLog(db, text));
    std::vector<std::string> names;
    while (db.Fetch()) names.push_back(LogRowCharacter(db));
    db.CloseCursor();
    EXPECT_EQ(names, (std::vector<std::string>{"Aldric", "Brenna"}));
    // A condition the query cannot parse makes the count answer -1.
    EXPECT_EQ(db.gameLog.p_GameLog_GetLogCount(db, " WHERE nonsense"), -1);
}

// Opened on kvx_gamelog2, the same calls find four live characters' rows and Isolde's name, so
// names are read from this log's own world.
TEST(GameLogWrapper, EachWorldReadsItsOwnCharacters) {
    CGameLogDB db;
    DbTest::Open(db, "kvx_gamelog2");
    EXPECT_EQ(db.gameLog.p_GameLog_GetLogCount(db, " AND b.bDeleted = 0 "), 4);
    ASSERT_TRUE(db.gameLog.p_GameLog_GetLog(db, " WHERE nType = 30"));
    ASSERT_TRUE(db.Fetch());
    EXPECT_EQ(LogRowCharacter(db), "Isolde");
    db.CloseCursor();
}

}  // namespace
