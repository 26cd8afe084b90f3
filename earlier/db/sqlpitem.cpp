/*
 * Item procedure calls: listing, counting, option look-ups, weapon titles, storage moves and
 * swaps, owner checks, buying, selling, merging, splitting, upgrading, and charged-item draws and
 * uses. Each member binds its values to the call text's markers in marker order, presets the
 * output it judges by, and ends through Run, FinishRan, Finish, FinishOut or LookUpAnswer, so
 * members answer as bool, as an unsigned answer or as a signed result. DeleteOwnedItem and
 * SetOwnedItemOption chain p_Item_IsValidOwner before a change, so the change only runs once the
 * owner check answers 0.
 */
#include "earlier/db/sqlpitem.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

namespace {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;
using EarlierProcedure::FinishOut;
using EarlierProcedure::FinishRan;

// What a charged-item procedure that sets nothing answers: not used.
constexpr std::uint8_t kChargedItemNotUsed = 3;

// The answer of a look-up: its result minus 1, or the ODBC answer of a call that did not run.
std::int32_t LookUpAnswer(ProcedureCall& call, CODBCStatement& statement,
                          const std::int32_t& result) {
    // The caller's result is read through the reference after Execute, not copied before it, so
    // the value subtracted is the one left after the call.
    const SQLRETURN ret = call.Execute();
    if (!OdbcSucceeded(ret)) return ret;
    statement.CloseCursor();
    // A result of 1 answers 0; a result left at the callers' preset of -1 answers -2.
    return result - 1;
}

// A charged item used up by an initialisation (no u8 value).
bool UseInitDel(CODBCStatement& statement, const char* callText, ChargedUseRecord& record) {
    // Binds value1 and value3 only; value2 has no marker in these call texts.
    record.result = kChargedItemNotUsed;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(record.value1)
        .In<SqlParam::U64>(record.value3)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs0, record.result);
}

bool UseInitLotChange(CODBCStatement& statement, const char* callText,
                      ChargedChangeRecord& record) {
    // Markers are value1, value3, value4, value5 and result, five in all; value2 is skipped as in
    // UseInitDel.
    record.result = kChargedItemNotUsed;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(record.value1)
        .In<SqlParam::U64>(record.value3)
        .In<SqlParam::U16>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs0, record.result);
}

}  // namespace

bool CSQLPItem::p_Item_GetList(CODBCStatement& statement, std::uint32_t charNo) const {
    // The item rows of charNo are left open on the statement for the caller.
    ProcedureCall call(statement, "{CALL p_Item_GetList( ? )}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPItem::p_Item_GetNumOfItem(CODBCStatement& statement, std::uint32_t charNo,
                                    std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Item_GetNumOfItem( ?, ? )}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(count);
    // Only whether the call ran is judged; count keeps whatever the procedure wrote.
    return FinishRan(call);
}

bool CSQLPItem::p_Item_GetStorageListType(CODBCStatement& statement, std::uint32_t charNo,
                                          std::uint8_t storageType) const {
    ProcedureCall call(statement, "{CALL p_Item_GetStorageListType(?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U8>(storageType);
    return call.Run();
}

bool CSQLPItem::p_item_SetData(CODBCStatement& statement, ItemDataRecord& record) const {
    // Preset to 0, so an unset nRet is not taken for the 1 that Finish is asked to see.
    record.nRet = 0;
    ProcedureCall call(statement, "{CALL p_item_SetData(?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.nItemKey)
        .In<SqlParam::U32>(record.nOwner)
        .In<SqlParam::U8>(record.nStorageType)
        .In<SqlParam::U16>(record.nStorage)
        .In<SqlParam::U32>(record.nItemID)
        .In<SqlParam::U32>(record.nFlags)
        .In<SqlParam::Ts>(record.dDate)
        .Out<SqlParam::U32>(record.nRet);
    return Finish(call, Answer::RanXIs1, record.nRet);
}

std::int32_t CSQLPItem::p_Item_GetOption(CODBCStatement& statement, std::uint64_t itemKey,
                                         std::uint16_t optionId, std::uint64_t& value) const {
    // Preset -1 before binding; with LookUpAnswer an unset result gives -2.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Item_GetOption( ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(itemKey)
        .In<SqlParam::U16>(optionId)
        .Out<SqlParam::U64>(value)
        .Out<SqlParam::U32>(result);
    return LookUpAnswer(call, statement, result);
}

bool CSQLPItem::p_Item_GetOptionCount(CODBCStatement& statement, std::uint64_t itemKey,
                                      std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Item_GetOptionCount( ?, ? )}");
    call.In<SqlParam::U64>(itemKey).Out<SqlParam::U32>(count);
    return FinishRan(call);
}

std::int32_t CSQLPItem::p_Item_GetMobList(CODBCStatement& statement, std::uint64_t itemKey,
                                          std::uint16_t entry, std::uint8_t& value1,
                                          std::uint32_t& value2) const {
    std::int32_t result = -1;
    // Five markers: item key and entry in, value1, value2 and the result out.
    ProcedureCall call(statement, "{CALL p_Item_GetMobList( ?, ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(itemKey)
        .In<SqlParam::U16>(entry)
        .Out<SqlParam::U8>(value1)
        .Out<SqlParam::U32>(value2)
        .Out<SqlParam::U32>(result);
    return LookUpAnswer(call, statement, result);
}

std::int32_t CSQLPItem::p_Item_SetWeaponTitle(CODBCStatement& statement,
                                              WeaponTitleRecord& record) const {
    // Preset -1 so an unset result stays negative; the title is bound as wide text limited by
    // kTitleLimit.
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Item_SetWeaponTitle(?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U64>(record.value2)
        .In<SqlParam::U16>(record.value3)
        .In<SqlParam::U32>(record.value4)
        .InText(SqlText::W, record.title, WeaponTitleRecord::kTitleLimit)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::p_Item_ClrWeaponTitle(CODBCStatement& statement,
                                              WeaponTitleClearRecord& record) const {
    record.result = -1;
    // Seven markers: six values in, then the result.
    ProcedureCall call(statement, "{CALL p_Item_ClrWeaponTitle(?,?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U16>(record.value2)
        .In<SqlParam::U64>(record.value3)
        .In<SqlParam::U8>(record.value4)
        .In<SqlParam::U16>(record.value5)
        .In<SqlParam::U64>(record.value6)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

// The four storage members preset their result to 0, so that a procedure that sets nothing
// does not pass for one that answered 1.

bool CSQLPItem::p_Item_GetStorage(CODBCStatement& statement, ItemStorageRecord& record) const {
    // A local, not a record field; storageType and slot are written into the record.
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Item_GetStorage( ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(record.itemKey)
        .Out<SqlParam::U8>(record.storageType)
        .Out<SqlParam::U16>(record.slot)
        .Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPItem::p_Item_GetStorageAndOwner(CODBCStatement& statement,
                                          ItemStorageRecord& record) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Item_GetStorageAndOwner(?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.itemKey)
        .Out<SqlParam::U32>(record.owner)
        .Out<SqlParam::U8>(record.storageType)
        .Out<SqlParam::U16>(record.slot)
        .Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPItem::p_Item_SetStorage(CODBCStatement& statement,
                                  const ItemStorageRecord& record) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Item_SetStorage( ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U8>(record.storageType)
        .In<SqlParam::U16>(record.slot)
        .Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPItem::p_Item_SetStorageAndOwner(CODBCStatement& statement,
                                          const ItemStorageRecord& record) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Item_SetStorageAndOwner(?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U32>(record.owner)
        .In<SqlParam::U8>(record.storageType)
        .In<SqlParam::U16>(record.slot)
        .Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPItem::p_Item_ExchangeStorage(CODBCStatement& statement,
                                       ItemExchangeRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Item_ExchangeStorage( ?, ?, ?, ?, ?, ?, ? )}");
    // first is bound before second, three markers each, and the result takes marker 7; swapping
    // the loop order swaps the items in the call.
    for (const ItemStorageRecord* item : {&record.first, &record.second})
        call.In<SqlParam::U64>(item->itemKey)
            .In<SqlParam::U8>(item->storageType)
            .In<SqlParam::U16>(item->slot);
    call.Out<SqlParam::U8>(record.result);
    // record.result is bound but not passed to FinishRan, so the caller reads it from the record.
    return FinishRan(call);
}

bool CSQLPItem::p_Item_ExchangeStorageAndOwner(CODBCStatement& statement,
                                               ItemExchangeRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Item_ExchangeStorageAndOwner(?,?,?,?,?,?,?,?,?)}");
    // Four markers per item, eight in all, with the result at marker 9.
    for (const ItemStorageRecord* item : {&record.first, &record.second})
        call.In<SqlParam::U64>(item->itemKey)
            .In<SqlParam::U32>(item->owner)
            .In<SqlParam::U8>(item->storageType)
            .In<SqlParam::U16>(item->slot);
    call.Out<SqlParam::U8>(record.result);
    return FinishRan(call);
}

std::uint8_t CSQLPItem::p_Item_IsValidOwner(CODBCStatement& statement, std::uint64_t itemKey,
                                            std::uint32_t owner) const {
    // Preset: an answer the procedure leaves unset must not read as "the owner holds it" (0),
    // or DeleteOwnedItem would delete.
    std::uint8_t answer = kNotTheOwner;
    ProcedureCall call(statement, "{CALL p_Item_IsValidOwner( ?, ?, ? )}");
    call.In<SqlParam::U64>(itemKey).In<SqlParam::U32>(owner).Out<SqlParam::U8>(answer);
    // A call that does not run answers kNotTheOwner, the same as an unset answer.
    return call.RunToEnd() ? answer : kNotTheOwner;
}

std::int32_t CSQLPItem::p_Item_BuyAll(CODBCStatement& statement, const ItemBuyRecord& record,
                                      std::uint64_t price, std::uint32_t value) const {
    std::int32_t result = -1;
    // price and value come as arguments, not from the record, at markers 7 and 8.
    ProcedureCall call(statement, "{CALL p_Item_BuyAll(?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U32>(record.owner)
        .In<SqlParam::U8>(record.storageType)
        .In<SqlParam::U16>(record.slot)
        .In<SqlParam::U32>(record.itemId)
        .In<SqlParam::U32>(record.flags)
        .In<SqlParam::U64>(price)
        .In<SqlParam::U32>(value)
        .Out<SqlParam::U32>(result);
    return FinishOut(call, result);
}

std::int32_t CSQLPItem::p_Item_BuyLot(CODBCStatement& statement, ItemBuyLotRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Item_BuyLot(?,?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U16>(record.value3)
        .In<SqlParam::U64>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .In<SqlParam::U32>(record.value6)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::p_Item_SellAll(CODBCStatement& statement, ItemSellAllRecord& record) const {
    // Preset to 100, not -1 as in the other buy and sell members.
    record.result = 100;
    ProcedureCall call(statement, "{CALL p_Item_SellAll( ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U64>(record.value3)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::p_Item_SellLot(CODBCStatement& statement, ItemSellLotRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Item_SellLot( ?, ?, ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U16>(record.value3)
        .In<SqlParam::U64>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::p_Item_Merge(CODBCStatement& statement, ItemMergeRecord& record) const {
    record.result = -1;
    // The first two markers are U32 values, not the item key as in the buy and sell members.
    ProcedureCall call(statement, "{CALL p_Item_Merge(?,?,?,?,?,?,? )}");
    call.In<SqlParam::U32>(record.value1)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U64>(record.value3)
        .In<SqlParam::U64>(record.value4)
        .In<SqlParam::U16>(record.value5)
        .In<SqlParam::U64>(record.value6)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::p_Item_Split_N_Merge(CODBCStatement& statement,
                                             ItemSplitMergeRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Item_Split_N_Merge(?,?,?,?,?,?,?,?,?)}");
    // Nine markers: eight values in, then the result.
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U16>(record.value3)
        .In<SqlParam::U64>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .In<SqlParam::U32>(record.value6)
        .In<SqlParam::U16>(record.value7)
        .In<SqlParam::U64>(record.value8)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::p_Item_Upgrade(CODBCStatement& statement, ItemUpgradeRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Item_Upgrade(?,?,?,?,?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.value1)
        .In<SqlParam::U64>(record.value2)
        .In<SqlParam::U32>(record.value3)
        .In<SqlParam::U16>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .In<SqlParam::U16>(record.value6);
    // The six values bind markers 7 to 12 in array order; the result takes marker 13.
    for (const std::uint64_t& value : record.values7to12) call.In<SqlParam::U64>(value);
    call.Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPItem::DeleteOwnedItem(CODBCStatement& statement, OwnedItemRecord& record) const {
    // Any nonzero answer, kNotTheOwner from a failed call among them, is returned as it stands and
    // nothing is deleted.
    record.result = p_Item_IsValidOwner(statement, record.itemKey, record.owner);
    if (record.result != 0) return record.result;
    record.result = p_Item_Delete(statement, record.itemKey);
    // record.result keeps p_Item_Delete's own answer while the return is folded to 3 or 0; a
    // delete answering 5 leaves record.result 5 and returns 3.
    return record.result != 0 ? 3 : 0;
}

std::int32_t CSQLPItem::SetOwnedItemOption(CODBCStatement& statement,
                                           OwnedOptionRecord& record) const {
    // Same order as DeleteOwnedItem: the option is only set once the owner check answers 0.
    record.result = p_Item_IsValidOwner(statement, record.itemKey, record.owner);
    if (record.result != 0) return record.result;
    record.result =
        p_Item_SetOption(statement, record.itemKey, record.optionId, record.optionValue);
    // As in DeleteOwnedItem, any nonzero answer from p_Item_SetOption returns 3, while
    // record.result keeps the raw answer.
    return record.result != 0 ? 3 : 0;
}

std::int32_t CSQLPItem::SetItemOptionRecord(CODBCStatement& statement,
                                            ItemOptionRecord& record) const {
    // No owner check here, and the raw answer is returned unchanged.
    record.result =
        p_Item_SetOption(statement, record.itemKey, record.optionId, record.optionValue);
    return record.result;
}

bool CSQLPItem::p_Item_GetData_VTITEM(CODBCStatement& statement,
                                      const std::string& condition) const {
    ProcedureCall call(statement, "{CALL p_Item_GetData_VTITEM(?)}");
    // The condition is bound as narrow text with no length limit.
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit);
    return call.Run();
}

bool CSQLPItem::usp_ChargeItem_Draw(CODBCStatement& statement, std::uint32_t first,
                                    std::uint32_t second) const {
    std::int32_t result = 0;
    ProcedureCall call(statement, "{CALL usp_ChargeItem_Draw(?,?,?)}");
    // second is bound at marker 1 and first at marker 2, the reverse of usp_ChargeItem_DrawCancel.
    call.In<SqlParam::U32>(second).In<SqlParam::U32>(first).Out<SqlParam::I32>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPItem::usp_ChargeItem_DrawCancel(CODBCStatement& statement, std::uint32_t first,
                                          std::uint32_t second) const {
    // Preset 1, so with Answer::RanXIs0 an unset result does not pass.
    std::uint32_t result = 1;
    ProcedureCall call(statement, "{CALL usp_ChargeItem_DrawCancel(?,?,?)}");
    call.In<SqlParam::U32>(first).In<SqlParam::U32>(second).Out<SqlParam::U32>(result);
    return Finish(call, Answer::RanXIs0, result);
}

bool CSQLPItem::usp_ChargeItem_UseStatPointDecDel(CODBCStatement& statement,
                                                  ChargedUseRecord& record) const {
    record.result = kChargedItemNotUsed;
    ProcedureCall call(statement, "{CALL usp_ChargeItem_UseStatPointDecDel(?,?,?,?)}");
    // Unlike the initialisation uses, value2 is bound here as a u8 at marker 2.
    call.In<SqlParam::U32>(record.value1)
        .In<SqlParam::U8>(record.value2)
        .In<SqlParam::U64>(record.value3)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs0, record.result);
}

bool CSQLPItem::usp_ChargeItem_UseStatPointDecLotChange(CODBCStatement& statement,
                                                        ChargedChangeRecord& record) const {
    record.result = kChargedItemNotUsed;
    ProcedureCall call(statement, "{CALL usp_ChargeItem_UseStatPointDecLotChange(?,?,?,?,?,?)}");
    // Six markers: the four layout values around value2, then the result.
    call.In<SqlParam::U32>(record.value1)
        .In<SqlParam::U8>(record.value2)
        .In<SqlParam::U64>(record.value3)
        .In<SqlParam::U16>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs0, record.result);
}

bool CSQLPItem::usp_ChargeItem_UseStatPointInitDel(CODBCStatement& statement,
                                                   ChargedUseRecord& record) const {
    // Shares UseInitDel with the skill-power form; only the call text differs.
    return UseInitDel(statement, "{CALL usp_ChargeItem_UseStatPointInitDel(?,?,?)}", record);
}

bool CSQLPItem::usp_ChargeItem_UseSkillPowerInitDel(CODBCStatement& statement,
                                                    ChargedUseRecord& record) const {
    return UseInitDel(statement, "{CALL usp_ChargeItem_UseSkillPowerInitDel(?,?,?)}", record);
}

bool CSQLPItem::usp_ChargeItem_UseStatPointInitLotChange(CODBCStatement& statement,
                                                         ChargedChangeRecord& record) const {
    // Shares UseInitLotChange with the skill-power form; only the call text differs.
    return UseInitLotChange(statement, "{CALL usp_ChargeItem_UseStatPointInitLotChange(?,?,?,?,?)}",
                            record);
}

bool CSQLPItem::usp_ChargeItem_UseSkillPowerInitLotChange(CODBCStatement& statement,
                                                          ChargedChangeRecord& record) const {
    return UseInitLotChange(statement,
                            "{CALL usp_ChargeItem_UseSkillPowerInitLotChange(?,?,?,?,?)}", record);
}

}  // namespace Earlier
