// The earlier edition's item and charged-item wrappers against their stand-ins: the table of
// every wrapper, the ownership test with the delete and option writes it guards, the order in
// which the two draw procedures take their numbers, and the pass-throughs of the item part of
// the character database object.
#include "earlier/db/sqlpitem.h"

#include <vector>

#include "earlier/db/gamedbitem.h"
#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::CSQLPItem;

// Runs each item and charged-item wrapper of CSQLPItem as a parameterized row against a character
// or a charge order made for the test. Each row checks the procedure inputs the call records and
// what the run reports in three outcomes. NewCharacter and NewOrder build the rows' data through a
// Family, and each row's lambda calls the wrapper through the shared kItem. Query and its helpers
// read the database state back, and Tell turns it into one line of text. Answering and ChargedUse
// build rows for wrappers whose records have a common shape. Fixture tests then cover ownership
// refusals, lookup misses and CGameDB_Item passing its statement on to the same wrappers.
const CSQLPItem kItem;

// A character of the test's own with 1000 in money, strength 9, every other stat 5 and skill
// 100 (powers 1, 2, 3, 4), holding item key (id 1234) in its inventory (storage type 9), slot 1.
// Keys lie above 2^63, so they travel as unsigned 64-bit numbers.
Ids NewCharacter(CODBCStatement& db) {
    // Only userNo, id, charNo and key are filled; the charge-order fields stay as Ids defaults.
    Ids ids;
    ids.userNo = UniqueNumber();
    ids.id = DbTest::UniqueName("it");
    EXPECT_TRUE(
        db.Execute("INSERT INTO tCharacter (nUserNo, sID, nMoney, nStr) VALUES (%u, '%s', "
                   "1000, 9)",
                   ids.userNo, ids.id.c_str()));
    // LAST_INSERT_ID is read on the same statement right after the insert, so it yields this
    // character's auto-numbered nCharNo and not another session's.
    ids.charNo = static_cast<std::uint32_t>(std::stoul(SessionText(db, "LAST_INSERT_ID()")));
    // Spacing keys 16 apart gives each character a block of its own. For character 5 the key is
    // 0x9000000000000050, and key+1, key+2 and key+5 used below stay below the next character's
    // key 0x9000000000000060.
    ids.key = 0x9000000000000000ull + std::uint64_t{ids.charNo} * 16;
    EXPECT_TRUE(
        db.Execute("INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID) "
                   "VALUES (%llu, 9, %u, 1, 1234)",
                   static_cast<unsigned long long>(ids.key), ids.charNo));
    EXPECT_TRUE(
        db.Execute("INSERT INTO tSkill (nCharNo, nSkillID, nPowerDamage, nPowerSP, nPowerKeep, "
                   "nPowerCool) VALUES (%u, 100, 1, 2, 3, 4)",
                   ids.charNo));
    // Returned by value into the Family, which hands the same Ids to the row's run and to Expand
    // for the expected strings.
    return ids;
}

// Every item row is checked against a fresh character from this family in the named database.
const Family kCharacters{"kvx_character1", NewCharacter};

// A value read with a query of the test's own; {c} and {k} stand for the character and key.
std::string Query(CODBCStatement& db, const Ids& ids, const std::string& select) {
    // The SELECT is wrapped in parentheses so that it becomes a scalar subquery, which SessionText
    // can evaluate like LAST_INSERT_ID(). A query that finds no row or fails yields text the rows
    // expect to be empty.
    return SessionText(db, ('(' + Expand(select, ids) + ')').c_str());
}

std::string Places(CODBCStatement& db, const Ids& ids) {
    // Ordered by key, so the test item comes first and the second item, if present, after a comma.
    // For example "{c}/8/7" means owner, storage type and slot of the one item.
    return Query(db, ids,
                 "SELECT GROUP_CONCAT(CONCAT_WS('/', nOwner, nStorageType, nStorage) ORDER BY "
                 "nItemKey) FROM tItem WHERE nItemKey IN ({k}, {k} + 1)");
}

void AddSecondItem(CODBCStatement& db, const Ids& ids) {
    // A second item of the same character at key+1, storage type 8, slot 2, item id 4321, so that
    // list, filter and exchange wrappers have two rows to tell apart.
    db.Execute(
        "INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID) VALUES "
        "(%llu, 8, %u, 2, 4321)",
        static_cast<unsigned long long>(ids.key + 1), ids.charNo);
}

std::string ItemCount(CODBCStatement& db, const Ids& ids) {
    // "1" while the test item exists, "0" once a wrapper has deleted it.
    return Query(db, ids, "SELECT COUNT(*) FROM tItem WHERE nItemKey = {k}");
}

// The six values appear in column order, so the fresh character reads "9,5,5,5,5,0".
const char* const kStats =
    "SELECT CONCAT_WS(',', nStr, nCon, nDex, nInt, nMen, nRedistPoint) "
    "FROM tCharacter WHERE nCharNo = {c}";
// The fresh character's skill reads "1,2,3,4".
const char* const kPowers =
    "SELECT CONCAT_WS(',', nPowerDamage, nPowerSP, nPowerKeep, "
    "nPowerCool) FROM tSkill WHERE nCharNo = {c}";
// The fresh character reads "1000".
const char* const kMoney = "SELECT nMoney FROM tCharacter WHERE nCharNo = {c}";

// A row of a procedure that only answers: "0" while it answers, its preset otherwise.
template <class Record>
Row Answering(const char* name, std::int32_t (CSQLPItem::*call)(CODBCStatement&, Record&) const,
              Record record, const std::string& inputs) {
    // In the silent and failing outcomes, this row expects the preset -1 to come back unchanged.
    return {name,
            [=](CODBCStatement& db, const Ids& ids) {
                // The lambda is not mutable, so its captured record is const. Each run copies it
                // to set itemKey from the current Ids and starts again from the preset values.
                Record copy = record;
                copy.itemKey = ids.key;
                return Tell((kItem.*call)(db, copy));
            },
            std::string(name) + "," + inputs,
            "0",
            "-1",
            "-1"};
}

// A charged-item use: the character's stats (or skill powers) and whether it still holds the
// item.
template <class Record>
Row ChargedUse(const char* name, bool (CSQLPItem::*use)(CODBCStatement&, Record&) const,
               Record record, const char* inputs, const char* values, const char* used,
               const char* unused) {
    // The silent outcome expects result 3 with stats and item untouched, and the failing outcome
    // expects empty query text.
    return {name,
            [=](CODBCStatement& db, const Ids& ids) {
                Record copy = record;
                // value1 carries the character number and value3 the item key. The recorded inputs
                // start with "{c}," and then list only what each row's inputs string names.
                copy.value1 = ids.charNo;
                copy.value3 = ids.key;
                const bool ok = (kItem.*use)(db, copy);
                // The report joins the wrapper's bool, the record's result, the stats or powers
                // after the call and whether the item is still there.
                return Tell(ok, " result=", copy.result, " values=", Query(db, ids, values),
                            " items=", ItemCount(db, ids));
            },
            std::string(name) + ",{c}," + inputs,
            std::string("true result=0 values=") + used,
            std::string("false result=3 values=") + unused + " items=1",
            "false result=3 values= items="};
}

std::vector<Row> ItemRows() {
    // Each row gives the wrapper name, its run, the procedure inputs it should record, then the
    // expected report when the procedure answers, when it falls silent and when it fails; {c},
    // {k}, {u} and {k+1} are filled in from the Ids.
    std::vector<Row> rows = {
        {"p_Item_GetList",
         [](CODBCStatement& db, const Ids& ids) {
             // With two items, the expected list puts key+1 (type 8) before key (type 9), so the
             // order checked is the procedure's, not key order.
             AddSecondItem(db, ids);
             const bool ok = kItem.p_Item_GetList(db, ids.charNo);
             // Rows is read only on success, so silent and failing runs report just the bool.
             return Tell(ok, " ", ok ? Rows(db, 4) : "");
         },
         "p_Item_GetList,{c}", "true {k+1}:8:2:4321;{k}:9:1:1234", "true ", "false "},
        {"p_Item_GetNumOfItem",
         [](CODBCStatement& db, const Ids& ids) {
             // 77 is a sentinel. The silent and failing outcomes expect it back, which shows the
             // wrapper leaves count alone when no row comes.
             std::uint32_t count = 77;
             const bool ok = kItem.p_Item_GetNumOfItem(db, ids.charNo, count);
             return Tell(ok, " count=", count);
         },
         "p_Item_GetNumOfItem,{c}", "true count=1", "true count=77", "false count=77"},
        {"p_Item_GetStorageListType",
         [](CODBCStatement& db, const Ids& ids) {
             // The second item has storage type 8, so filtering on type 9 must return only the
             // test item.
             AddSecondItem(db, ids);
             const bool ok = kItem.p_Item_GetStorageListType(db, ids.charNo, 9);
             return Tell(ok, " ", ok ? Rows(db, 4) : "");
         },
         "p_Item_GetStorageListType,{c},9", "true {k}:{c}:9:1", "true ", "false "},
        {"p_item_SetData",
         [](CODBCStatement& db, const Ids& ids) {
             // Expected results: nRet becomes 1 on a write, and the date comparison in the query
             // yields 1 only when the passed timestamp was stored.
             ItemDataRecord record{ids.key, ids.charNo, 8, 5, 4321, 6, {2010, 3, 5, 14, 37, 9, 0},
                                   77};
             const bool ok = kItem.p_item_SetData(db, record);
             return Tell(ok, " result=", record.nRet, " stored=",
                         Query(db, ids,
                               "SELECT CONCAT_WS(',', nStorageType, nStorage, nItemID, nFlags, "
                               "dDate = '2010-03-05 14:37:09') FROM tItem WHERE nItemKey = {k}"));
         },
         "p_item_SetData,{k},{c},8,5,4321,6,2010-03-05 14:37:09",
         "true result=1 stored=8,5,4321,6,1", "false result=0 stored=9,1,1234,0,0",
         "false result=0 stored="},
        {"p_Item_GetOption",
         [](CODBCStatement& db, const Ids& ids) {
             // 5000000000 does not fit in 32 bits, so reading it back whole shows the value
             // travels as 64 bits.
             db.Execute("INSERT INTO tItemOptions VALUES (%llu, 7, 5000000000)",
                        static_cast<unsigned long long>(ids.key));
             std::uint64_t value = 77;
             // The expected answers are 0 with the value, -2 when silent and -1 on failure. The
             // fixture test below expects 1 when the option is missing.
             const auto answer = kItem.p_Item_GetOption(db, ids.key, 7, value);
             return Tell(answer, " value=", value);
         },
         "p_Item_GetOption,{k},7", "0 value=5000000000", "-2 value=77", "-1 value=77"},
        {"p_Item_GetOptionCount",
         [](CODBCStatement& db, const Ids& ids) {
             // Two options for the key, so count must read 2.
             db.Execute("INSERT INTO tItemOptions VALUES (%llu, 7, 1), (%llu, 8, 2)",
                        static_cast<unsigned long long>(ids.key),
                        static_cast<unsigned long long>(ids.key));
             std::uint32_t count = 77;
             const bool ok = kItem.p_Item_GetOptionCount(db, ids.key, count);
             return Tell(ok, " count=", count);
         },
         "p_Item_GetOptionCount,{k}", "true count=2", "true count=77", "false count=77"},
        {"p_Item_GetMobList",
         [](CODBCStatement& db, const Ids& ids) {
             // 4000000000 is above the signed 32-bit range, so it checks that the count is read as
             // unsigned.
             db.Execute(
                 "INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount) VALUES "
                 "(%llu, 300, 5, 4000000000)",
                 static_cast<unsigned long long>(ids.key));
             std::uint8_t level = 77;
             std::uint32_t count = 77;
             const auto answer = kItem.p_Item_GetMobList(db, ids.key, 300, level, count);
             return Tell(answer, " ", level, "/", count);
         },
         "p_Item_GetMobList,{k},300", "0 5/4000000000", "-2 77/77", "-1 77/77"},
        {"p_Item_SetWeaponTitle",
         [](CODBCStatement& db, const Ids& ids) {
             // 70000 does not fit in 16 bits, so the stored text shows whether nValue2 arrived
             // whole.
             Earlier::WeaponTitleRecord record{ids.key, ids.charNo, 3, 70000, "Dragonslayer", 77};
             const auto result = kItem.p_Item_SetWeaponTitle(db, record);
             return Tell(result, " stored=",
                         Query(db, ids,
                               "SELECT CONCAT_WS(',', nValue1, nValue2, sTitle) FROM tItemTitle "
                               "WHERE nItemKey = {k}"));
         },
         "p_Item_SetWeaponTitle,{k},{c},3,70000,Dragonslayer", "0 stored=3,70000,Dragonslayer",
         "-1 stored=", "-1 stored="},
        {"p_Item_ClrWeaponTitle",
         [](CODBCStatement& db, const Ids& ids) {
             // A title is stored first, so success shows as 0 titles and the silent outcome keeps
             // 1.
             db.Execute("INSERT INTO tItemTitle VALUES (%llu, 1, 2, 'Old')",
                        static_cast<unsigned long long>(ids.key));
             Earlier::WeaponTitleClearRecord record{ids.key, 2, 3, 4, 5, 6, 77};
             const auto result = kItem.p_Item_ClrWeaponTitle(db, record);
             return Tell(result, " titles=",
                         Query(db, ids, "SELECT COUNT(*) FROM tItemTitle WHERE nItemKey = {k}"));
         },
         "p_Item_ClrWeaponTitle,{k},2,3,4,5,6", "0 titles=0", "-1 titles=1", "-1 titles="},
        {"p_Item_GetStorage",
         [](CODBCStatement& db, const Ids& ids) {
             // All three outputs are preset to 77. A successful GetStorage fills type and slot but
             // leaves owner at 77.
             Earlier::ItemStorageRecord record{ids.key, 77, 77, 77};
             const bool ok = kItem.p_Item_GetStorage(db, record);
             return Tell(ok, " ", record.owner, " ", record.storageType, "/", record.slot);
         },
         "p_Item_GetStorage,{k}", "true 77 9/1", "false 77 77/77", "false 77 77/77"},
        {"p_Item_GetStorageAndOwner",
         [](CODBCStatement& db, const Ids& ids) {
             // Unlike GetStorage, this one also fills the owner, expected as {c}.
             Earlier::ItemStorageRecord record{ids.key, 77, 77, 77};
             const bool ok = kItem.p_Item_GetStorageAndOwner(db, record);
             return Tell(ok, " ", record.owner, " ", record.storageType, "/", record.slot);
         },
         "p_Item_GetStorageAndOwner,{k}", "true {c} 9/1", "false 77 77/77", "false 77 77/77"},
        {"p_Item_SetStorage",
         [](CODBCStatement& db, const Ids& ids) {
             // The record's owner 77 is passed, yet the expected place keeps {c} as owner. This
             // wrapper moves the item without changing who holds it.
             const bool ok = kItem.p_Item_SetStorage(db, {ids.key, 77, 8, 7});
             return Tell(ok, " at=", Places(db, ids));
         },
         "p_Item_SetStorage,{k},8,7", "true at={c}/8/7", "false at={c}/9/1", "false at="},
        {"p_Item_SetStorageAndOwner",
         [](CODBCStatement& db, const Ids& ids) {
             // Here the owner changes to the account number, so the expected place reads {u}/6/7.
             const bool ok = kItem.p_Item_SetStorageAndOwner(db, {ids.key, ids.userNo, 6, 7});
             return Tell(ok, " at=", Places(db, ids));
         },
         "p_Item_SetStorageAndOwner,{k},{u},6,7", "true at={u}/6/7", "false at={c}/9/1",
         "false at="},
        {"p_Item_ExchangeStorage",
         [](CODBCStatement& db, const Ids& ids) {
             AddSecondItem(db, ids);
             // The items start at 9/1 and 8/2, and the record asks for the reverse, so success
             // swaps them. A silent procedure still yields true but leaves result at 77 and the
             // places unchanged.
             Earlier::ItemExchangeRecord record{{ids.key, 77, 8, 2}, {ids.key + 1, 77, 9, 1}, 77};
             const bool ok = kItem.p_Item_ExchangeStorage(db, record);
             return Tell(ok, " result=", record.result, " at=", Places(db, ids));
         },
         "p_Item_ExchangeStorage,{k},8,2,{k+1},9,1", "true result=1 at={c}/8/2,{c}/9/1",
         "true result=77 at={c}/9/1,{c}/8/2", "false result=77 at="},
        {"p_Item_ExchangeStorageAndOwner",
         [](CODBCStatement& db, const Ids& ids) {
             AddSecondItem(db, ids);
             // The same swap, except that the first item also passes to the account number.
             Earlier::ItemExchangeRecord record{
                 {ids.key, ids.userNo, 6, 2}, {ids.key + 1, ids.charNo, 9, 1}, 77};
             const bool ok = kItem.p_Item_ExchangeStorageAndOwner(db, record);
             return Tell(ok, " result=", record.result, " at=", Places(db, ids));
         },
         "p_Item_ExchangeStorageAndOwner,{k},{u},6,2,{k+1},{c},9,1",
         "true result=1 at={u}/6/2,{c}/9/1", "true result=77 at={c}/9/1,{c}/8/2",
         "false result=77 at="},
        {"p_Item_IsValidOwner",
         [](CODBCStatement& db, const Ids& ids) {
             // The expected answer is 0 for the holder and 3 when the procedure is silent or
             // fails.
             return Tell(kItem.p_Item_IsValidOwner(db, ids.key, ids.charNo));
         },
         "p_Item_IsValidOwner,{k},{c}", "0", "3", "3"},
        {"p_Item_BuyAll",
         [](CODBCStatement& db, const Ids& ids) {
             // key+2 has no item yet, so the buy creates one inside the character's key block.
             const Earlier::ItemBuyRecord record{ids.key + 2, ids.charNo, 9, 2, 555, 0};
             // The expected money falls from 1000 by the 300 passed here to 700.
             const auto result = kItem.p_Item_BuyAll(db, record, 300, 7);
             return Tell(result, " money=", Query(db, ids, kMoney));
         },
         "p_Item_BuyAll,{k+2},{c},9,2,555,0,300,7", "0 money=700", "-1 money=1000", "-1 money="},
        Answering("p_Item_BuyLot", &CSQLPItem::p_Item_BuyLot,
                  Earlier::ItemBuyLotRecord{0, 2, 3, 4, 5, 6, 77}, "{k},2,3,4,5,6"),
        {"p_Item_SellAll",
         [](CODBCStatement& db, const Ids& ids) {
             // Selling for 250 raises money from 1000 to 1250 and removes the item. A silent
             // procedure answers 100 and changes neither.
             Earlier::ItemSellAllRecord record{ids.key, ids.charNo, 250, 77};
             const auto result = kItem.p_Item_SellAll(db, record);
             return Tell(result, " money=", Query(db, ids, kMoney), " items=", ItemCount(db, ids));
         },
         "p_Item_SellAll,{k},{c},250", "0 money=1250 items=0", "100 money=1000 items=1",
         "100 money= items="},
        Answering("p_Item_SellLot", &CSQLPItem::p_Item_SellLot,
                  Earlier::ItemSellLotRecord{0, 2, 3, 4, 5, 77}, "{k},2,3,4,5"),
        {"p_Item_Merge",
         [](CODBCStatement& db, const Ids& ids) {
             // The key sits in the fourth field, unlike the Answering records, whose key comes
             // first.
             Earlier::ItemMergeRecord record{1, 2, 3, ids.key, 5, 6, 77};
             return Tell(kItem.p_Item_Merge(db, record));
         },
         "p_Item_Merge,1,2,3,{k},5,6", "0", "-1", "-1"},
        Answering("p_Item_Split_N_Merge", &CSQLPItem::p_Item_Split_N_Merge,
                  Earlier::ItemSplitMergeRecord{0, 2, 3, 4, 5, 6, 7, 8, 77}, "{k},2,3,4,5,6,7,8"),
        {"p_Item_Upgrade",
         [](CODBCStatement& db, const Ids& ids) {
             // The key sits in the second field here; the six inner values are recorded in order
             // after it.
             Earlier::ItemUpgradeRecord record{1, ids.key, 3, 4, 5, 6, {7, 8, 9, 10, 11, 12}, 77};
             return Tell(kItem.p_Item_Upgrade(db, record));
         },
         "p_Item_Upgrade,1,{k},3,4,5,6,7,8,9,10,11,12", "0", "-1", "-1"},
        {"DeleteOwnedItem",
         [](CODBCStatement& db, const Ids& ids) {
             // The recorded call is p_Item_IsValidOwner, because the delete first asks for
             // ownership. Only an answer of 0 removes the item; on 3 it stays and the code is
             // copied to result.
             Earlier::OwnedItemRecord record{ids.key, ids.charNo, 77};
             const auto answer = kItem.DeleteOwnedItem(db, record);
             return Tell(answer, " result=", record.result, " items=", ItemCount(db, ids));
         },
         "p_Item_IsValidOwner,{k},{c}", "0 result=0 items=0", "3 result=3 items=1",
         "3 result=3 items="},
        {"SetOwnedItemOption",
         [](CODBCStatement& db, const Ids& ids) {
             // 123456789012 does not fit in 32 bits, so the stored option text shows the 64-bit
             // value passed whole. As with the delete, it is written only after an ownership
             // answer of 0.
             Earlier::OwnedOptionRecord record{ids.key, ids.charNo, 9, 123456789012ull, 77};
             const auto answer = kItem.SetOwnedItemOption(db, record);
             return Tell(
                 answer, " result=", record.result, " option=",
                 Query(db, ids, "SELECT nOptionData FROM tItemOptions WHERE nItemKey = {k}"));
         },
         "p_Item_IsValidOwner,{k},{c}", "0 result=0 option=123456789012",
         "3 result=3 option=", "3 result=3 option="},
        // The option writer is the current edition's: its stand-in neither records its inputs
        // nor falls silent.
        {"SetItemOptionRecord",
         [](CODBCStatement& db, const Ids& ids) {
             // The expected inputs are empty and the silent outcome matches the answering one, so
             // only a failure (-1, no option) differs.
             Earlier::ItemOptionRecord record{ids.key, 9, 42, 77};
             const auto answer = kItem.SetItemOptionRecord(db, record);
             return Tell(
                 answer, " result=", record.result, " option=",
                 Query(db, ids, "SELECT nOptionData FROM tItemOptions WHERE nItemKey = {k}"));
         },
         "", "0 result=0 option=42", "0 result=0 option=42", "-1 result=-1 option="},
        {"p_Item_GetData_VTITEM",
         [](CODBCStatement& db, const Ids& ids) {
             // The wrapper takes a WHERE condition as text. Here it selects by owner, and it
             // reports key, owner and storage type.
             const bool ok =
                 kItem.p_Item_GetData_VTITEM(db, "nOwner = " + std::to_string(ids.charNo));
             return Tell(ok, " ", ok ? Rows(db, 3) : "");
         },
         "p_Item_GetData_VTITEM,nOwner = {c}", "true {k}:{c}:9", "true ", "false "},
    };
    // With value2 2, the expected stats show dex dropping from 5 to 4 and one redistribution point
    // appearing, and the item is gone.
    rows.push_back(ChargedUse("usp_ChargeItem_UseStatPointDecDel",
                              &CSQLPItem::usp_ChargeItem_UseStatPointDecDel,
                              Earlier::ChargedUseRecord{0, 2, 0, 77}, "2,{k}", kStats,
                              "9,5,4,5,5,1 items=0", "9,5,5,5,5,0"));
    // Same stat change as DecDel, but the item stays (items=1) and the recorded inputs add fields
    // 4 and 5.
    rows.push_back(ChargedUse("usp_ChargeItem_UseStatPointDecLotChange",
                              &CSQLPItem::usp_ChargeItem_UseStatPointDecLotChange,
                              Earlier::ChargedChangeRecord{0, 2, 0, 4, 5, 77}, "2,{k},4,5", kStats,
                              "9,5,4,5,5,1 items=1", "9,5,5,5,5,0"));
    // Only the key is recorded. Every stat ends at 5 with no redistribution points, and the item
    // is deleted.
    rows.push_back(ChargedUse("usp_ChargeItem_UseStatPointInitDel",
                              &CSQLPItem::usp_ChargeItem_UseStatPointInitDel,
                              Earlier::ChargedUseRecord{0, 2, 0, 77}, "{k}", kStats,
                              "5,5,5,5,5,0 items=0", "9,5,5,5,5,0"));
    // Each skill power ends at 0 and the item is deleted.
    rows.push_back(ChargedUse(
        "usp_ChargeItem_UseSkillPowerInitDel", &CSQLPItem::usp_ChargeItem_UseSkillPowerInitDel,
        Earlier::ChargedUseRecord{0, 2, 0, 77}, "{k}", kPowers, "0,0,0,0 items=0", "1,2,3,4"));
    // Same reset as InitDel but the item is kept.
    rows.push_back(ChargedUse("usp_ChargeItem_UseStatPointInitLotChange",
                              &CSQLPItem::usp_ChargeItem_UseStatPointInitLotChange,
                              Earlier::ChargedChangeRecord{0, 2, 0, 4, 5, 77}, "{k},4,5", kStats,
                              "5,5,5,5,5,0 items=1", "9,5,5,5,5,0"));
    // Skill powers reset as in SkillPowerInitDel, with the item kept and the two extra fields
    // recorded.
    rows.push_back(ChargedUse("usp_ChargeItem_UseSkillPowerInitLotChange",
                              &CSQLPItem::usp_ChargeItem_UseSkillPowerInitLotChange,
                              Earlier::ChargedChangeRecord{0, 2, 0, 4, 5, 77}, "{k},4,5", kPowers,
                              "0,0,0,0 items=1", "1,2,3,4"));
    return rows;
}

class ItemWrapper : public ::testing::TestWithParam<Row> {};

// Check builds fresh data from the family, runs the row in each outcome and compares each report
// with the row's expected text.
TEST_P(ItemWrapper, AnswersAsItsRowSays) { Check(kCharacters, GetParam()); }

// Test names come from the row names, which must stay unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Earlier, ItemWrapper, ::testing::ValuesIn(ItemRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// A charged item in the box of an account of the test's own; the order number is the key.
Ids NewOrder(CODBCStatement& db) {
    // Only userNo and key are filled; the order number takes the place of the item key so that {k}
    // expands to it.
    Ids ids;
    ids.userNo = UniqueNumber();
    EXPECT_TRUE(
        db.Execute("INSERT INTO tChargeItem (nUserNo, nItemCode, nAmount, dDate) VALUES "
                   "(%u, 31000, 1, NOW())",
                   ids.userNo));
    // The order number is read from the same statement right after the insert.
    ids.key = std::stoull(SessionText(db, "LAST_INSERT_ID()"));
    return ids;
}

// Orders use the same database as characters but a family of their own, so each draw row gets a
// fresh order.
const Family kOrders{"kvx_character1", NewOrder};

std::string Boxes(CODBCStatement& db, const Ids& ids) {
    // Reports "box/drawn", the order's count in the box table and in the drawn table. A fresh
    // order reads "1/0".
    return Query(db, ids,
                 "SELECT CONCAT((SELECT COUNT(*) FROM tChargeItem WHERE nOrderNo = {k}), '/', "
                 "(SELECT COUNT(*) FROM tChargeItemDrawn WHERE nOrderNo = {k}))");
}

// Both draw procedures take the account number first and the order number second: the one
// binds them in the order given, the other the other way round, as their procedures expect.
const Row kDrawRows[] = {
    {"usp_ChargeItem_Draw",
     [](CODBCStatement& db, const Ids& ids) {
         const bool ok =
             kItem.usp_ChargeItem_Draw(db, ids.userNo, static_cast<std::uint32_t>(ids.key));
         return Tell(ok, " box/drawn=", Boxes(db, ids));
     },
     "usp_ChargeItem_Draw,{k},{u}", "true box/drawn=0/1", "false box/drawn=1/0",
     "false box/drawn="},
    {"usp_ChargeItem_DrawCancel",
     [](CODBCStatement& db, const Ids& ids) {
         // The order is moved into the drawn table by hand first. The cancel should then bring it
         // back to "1/0", and a silent procedure leaves "0/1".
         db.Execute("INSERT INTO tChargeItemDrawn SELECT * FROM tChargeItem WHERE nOrderNo = %llu",
                    static_cast<unsigned long long>(ids.key));
         db.Execute("DELETE FROM tChargeItem WHERE nOrderNo = %llu",
                    static_cast<unsigned long long>(ids.key));
         const bool ok =
             kItem.usp_ChargeItem_DrawCancel(db, ids.userNo, static_cast<std::uint32_t>(ids.key));
         return Tell(ok, " box/drawn=", Boxes(db, ids));
     },
     "usp_ChargeItem_DrawCancel,{u},{k}", "true box/drawn=1/0", "false box/drawn=0/1",
     "false box/drawn="},
};

class DrawWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(DrawWrapper, AnswersAsItsRowSays) { Check(kOrders, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, DrawWrapper, ::testing::ValuesIn(kDrawRows),
                         [](const auto& info) { return std::string(info.param.name); });

class EarlierItem : public ::testing::Test {
protected:
    EarlierItem() {
        // Each fixture test opens a connection of its own and makes a new character, so the tests
        // share no rows.
        DbTest::Open(db, "kvx_character1");
        ids = NewCharacter(db);
    }

    CDBObject db;
    Ids ids;
};

// Answers 1 mean someone else holds the item and 2 that the key has no item. In both cases the
// item and its options must stay as they were.
TEST_F(EarlierItem, AnItemSomeoneElseHoldsIsNeitherDeletedNorWritten) {
    // charNo+1 is another number that does not hold this key.
    Earlier::OwnedItemRecord owned{ids.key, ids.charNo + 1, 77};
    EXPECT_EQ(kItem.DeleteOwnedItem(db, owned), 1);
    EXPECT_EQ(owned.result, 1);
    Earlier::OwnedOptionRecord option{ids.key, ids.charNo + 1, 9, 42, 77};
    EXPECT_EQ(kItem.SetOwnedItemOption(db, option), 1);
    // key+5 lies inside this character's key block but was never inserted.
    Earlier::OwnedItemRecord missing{ids.key + 5, ids.charNo, 77};
    EXPECT_EQ(kItem.DeleteOwnedItem(db, missing), 2);
    EXPECT_EQ(ItemCount(db, ids), "1");
    EXPECT_EQ(Query(db, ids, "SELECT COUNT(*) FROM tItemOptions WHERE nItemKey = {k}"), "0");
    // The option writer does no ownership check, yet it still answers 1 for a key with no item.
    Earlier::ItemOptionRecord unowned{ids.key + 5, 9, 42, 77};
    EXPECT_EQ(kItem.SetItemOptionRecord(db, unowned), 1) << "no such item";
    EXPECT_EQ(unowned.result, 1);
}

// A missing option or monster answers 1, unlike the -2 a silent procedure gives in the rows.
TEST_F(EarlierItem, LookUpsAnswerTheirResultLessOne) {
    std::uint64_t value = 77;
    EXPECT_EQ(kItem.p_Item_GetOption(db, ids.key, 7, value), 1) << "no such option";
    std::uint8_t level = 77;
    std::uint32_t count = 77;
    EXPECT_EQ(kItem.p_Item_GetMobList(db, ids.key, 300, level, count), 1) << "no such monster";
}

TEST_F(EarlierItem, ItemPartPassesItsStatementOn) {
    // CGameDB_Item is built on this statement and kItem, so its calls must reach the same rows the
    // fixture made.
    const Earlier::CGameDB_Item gameItem(db, kItem);
    ItemDataRecord record{ids.key, ids.charNo, 8, 5, 4321, 6, {2010, 3, 5, 14, 37, 9, 0}, 77};
    // 1 when the item's data is written, 0 when the key has no item.
    EXPECT_EQ(gameItem.SetItemData(record), 1);
    record.nItemKey = ids.key + 5;
    EXPECT_EQ(gameItem.SetItemData(record), 0) << "no such item";

    // The order is made on the same statement so that the pass-throughs can find it.
    const Ids order = NewOrder(db);
    EXPECT_TRUE(gameItem.ChargeItemDraw(order.userNo, static_cast<std::uint32_t>(order.key)));
    EXPECT_TRUE(gameItem.ChargeItemDrawCancel(order.userNo, static_cast<std::uint32_t>(order.key)));
    // A draw followed by its cancel leaves the order back in the box with nothing drawn.
    EXPECT_EQ(Boxes(db, order), "1/0");
}

}  // namespace
