/*
 * Wraps the item procedures. Writers either go through WriteAnswer or return their preset output
 * after RunToEnd. WriteAnswer answers the ODBC return code when execution fails and the
 * procedure's output otherwise. Readers that return bool run the call and leave the result rows
 * for the caller to fetch. p_item_GetData receives its date as text and parses it with
 * ParseTimestampText, and p_Item_Create logs the statement's first diagnostic record when its call
 * fails.
 */
#include "foundation/db/sqlpitem.h"

#include <cstdio>

#include "foundation/db/procedurecall.h"
#include "foundation/debuglog.h"

namespace {

// The answer of a writing item procedure: its result, or the ODBC answer of a call that failed.
std::int32_t WriteAnswer(ProcedureCall& call, CODBCStatement& statement,
                         const std::int32_t& result) {
    // The caller passes the same variable it bound as output, so result is read only after Execute
    // and CloseCursor. On failure the cursor is left open and the ODBC code is returned instead,
    // for example SQL_ERROR as -1.
    SQLRETURN ret = call.Execute();
    if (!OdbcSucceeded(ret)) return ret;
    statement.CloseCursor();
    return result;
}

// The ODBC text form "YYYY-MM-DD hh:mm:ss[.fff]" of a timestamp.
bool ParseTimestampText(const char* text, Timestamp& time) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // All six fields must parse. Any fraction after the seconds is dropped and stored as 0, so
    // "2000-01-01 00:00:00.500" gives 2000, 1, 1, 0, 0, 0, 0. With fewer fields, time is left
    // untouched.
    if (std::sscanf(text, "%u-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second) != 6)
        return false;
    time = {static_cast<std::uint16_t>(year),
            static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(day),
            static_cast<std::uint16_t>(hour),
            static_cast<std::uint16_t>(minute),
            static_cast<std::uint16_t>(second),
            0};
    return true;
}

void LogCreateFailure(CODBCStatement& statement, SQLRETURN ret, std::int32_t nRet) {
    DebugMsg("ERROR - CSQLPItem::p_Item_Create, ret(%d), nRet(%d)", ret, nRet);
    // Room for the five-character SQLSTATE plus its terminator.
    SQLCHAR state[6] = "";
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = "";
    SQLSMALLINT length = 0;
    // Only the first diagnostic record is read, and the message is bounded by the 1024-byte
    // buffer.
    SQLRETURN diag = SQLGetDiagRec(SQL_HANDLE_STMT, statement.GetHandle(), 1, state, &native,
                                   message, sizeof message, &length);
    // A length of 0 means no text came back, so nothing is logged.
    if (length != 0)
        DebugMsg("ERROR - CSQLPItem::p_Item_Create, state = %s error_num = %d error_str = %s",
                 reinterpret_cast<const char*>(state), static_cast<int>(native),
                 reinterpret_cast<const char*>(message));
    // SQLGetDiagRec answers SQL_NO_DATA when there is no record and SQL_SUCCESS_WITH_INFO when the
    // message was cut; both land in the unknown branch.
    if (diag == SQL_ERROR)
        DebugMsg("ERROR - CSQLPItem::p_Item_Create, SQLError = %d = SQL_ERROR", diag);
    else if (diag != SQL_SUCCESS)
        DebugMsg("ERROR - CSQLPItem::p_Item_Create, SQLError = %d = unknown return value", diag);
}

}  // namespace

std::int32_t CSQLPItem::p_Item_Create(CODBCStatement& statement, ItemRecord& record,
                                      bool useEmptySlot) const {
    std::int32_t nRet = -1;
    // Both call texts have seven placeholders with the storage slot fourth, so the same bindings
    // serve either procedure; only the slot's direction changes.
    ProcedureCall call(statement, useEmptySlot
                                      ? "{CALL p_Item_Create_UseEmptyStorage(?,?,?,?,?,?,? )}"
                                      : "{CALL p_Item_Create(?,?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.nItemKey)
        .In<SqlParam::U32>(record.nOwner)
        .In<SqlParam::U8>(record.nStorageType);
    // With useEmptySlot the slot comes back from the procedure instead of being sent to it.
    if (useEmptySlot)
        call.Out<SqlParam::U16>(record.nStorage);
    else
        call.In<SqlParam::U16>(record.nStorage);
    call.In<SqlParam::U32>(record.nItemID)
        .In<SqlParam::U32>(record.nFlags)
        .Out<SqlParam::U32>(nRet);
    SQLRETURN ret = call.Execute();
    // On failure nRet is returned as it stands, still -1 unless the call wrote it, and the cursor
    // is not closed.
    if (!OdbcSucceeded(ret)) {
        LogCreateFailure(statement, ret, nRet);
        return nRet;
    }
    statement.CloseCursor();
    return nRet;
}

std::int32_t CSQLPItem::p_Item_Delete(CODBCStatement& statement, std::uint64_t itemKey) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Item_Delete( ?, ? )}");
    call.In<SqlParam::U64>(itemKey).Out<SqlParam::U32>(result);
    return WriteAnswer(call, statement, result);
}

bool CSQLPItem::p_Item_GetNumOfItem_AllUser(CODBCStatement& statement, std::uint32_t itemId,
                                            std::uint16_t kind, std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Item_GetNumOfItem_AllUser( ?, ?, ? )}");
    call.In<SqlParam::U32>(itemId).In<SqlParam::U16>(kind).Out<SqlParam::U32>(count);
    // count is not preset; it holds only what the call wrote.
    return call.RunToEnd();
}

bool CSQLPItem::p_Item_GetListType(CODBCStatement& statement, std::uint32_t owner,
                                   std::uint8_t storageType) const {
    ProcedureCall call(statement, "{CALL p_Item_GetListType( ?, ? )}");
    call.In<SqlParam::U32>(owner).In<SqlParam::U8>(storageType);
    return call.Run();
}

bool CSQLPItem::p_item_GetData(CODBCStatement& statement, ItemDataRecord& record) const {
    // 0 is not 1, so a call that never writes nRet reads as a missing item.
    record.nRet = 0;
    // The date comes back as text: not every driver returns a timestamp output, every driver
    // converts one to text. The text also goes in, so it starts as a valid date.
    char date[32] = "2000-01-01 00:00:00";
    ProcedureCall call(statement, "{CALL p_item_GetData(?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U64>(record.nItemKey)
        .Out<SqlParam::U32>(record.nOwner)
        .Out<SqlParam::U8>(record.nStorageType)
        .Out<SqlParam::U16>(record.nStorage)
        .Out<SqlParam::U32>(record.nItemID)
        .Out<SqlParam::U32>(record.nFlags)
        .OutTimestampText(date)
        .Out<SqlParam::U32>(record.nRet);
    // Only nRet 1 counts as found. Any other answer, or a failed run, returns false with the
    // outputs as the call left them.
    if (!call.RunToEnd() || record.nRet != 1) return false;
    // A date that does not parse is logged but still returns true, and dDate keeps its previous
    // value.
    if (!ParseTimestampText(date, record.dDate))
        DebugMsg("ERROR - CSQLPItem::p_item_GetData, Key=%llu: date '%s' is not a date",
                 static_cast<unsigned long long>(record.nItemKey), date);
    return true;
}

std::int32_t CSQLPItem::p_Item_SetOption(CODBCStatement& statement, std::uint64_t itemKey,
                                         std::uint16_t optionId, std::uint64_t value) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Item_SetOption( ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(itemKey)
        .In<SqlParam::U16>(optionId)
        .In<SqlParam::U64>(value)
        .Out<SqlParam::U32>(result);
    return WriteAnswer(call, statement, result);
}

bool CSQLPItem::p_Item_GetOptionAll(CODBCStatement& statement, std::uint64_t itemKey) const {
    ProcedureCall call(statement, "{CALL p_Item_GetOptionAll( ? )}");
    call.In<SqlParam::U64>(itemKey);
    return call.Run();
}

std::int32_t CSQLPItem::p_Item_SetMobList(CODBCStatement& statement, std::uint64_t itemKey,
                                          std::uint16_t mobId, std::uint8_t level,
                                          std::uint32_t count) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Item_SetMobList( ?, ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(itemKey)
        .In<SqlParam::U16>(mobId)
        .In<SqlParam::U8>(level)
        .In<SqlParam::U32>(count)
        .Out<SqlParam::U32>(result);
    return WriteAnswer(call, statement, result);
}

bool CSQLPItem::p_Item_GetMobListAll(CODBCStatement& statement, std::uint64_t itemKey) const {
    ProcedureCall call(statement, "{CALL p_Item_GetMobListAll( ? )}");
    call.In<SqlParam::U64>(itemKey);
    return call.Run();
}

std::int32_t CSQLPItem::p_Item_SetTitle(CODBCStatement& statement, ItemTitleRecord& record) const {
    // Preset to 1 so that a call which never writes the output answers 1; only result decides the
    // return, not RunToEnd.
    record.result = 1;
    ProcedureCall call(statement, "{CALL p_Item_SetTitle( ?, ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(record.itemKey)
        .In<SqlParam::U16>(record.value2)
        .In<SqlParam::U32>(record.value3)
        .InText(SqlText::W, record.title, ItemTitleRecord::kTitleCapacity)
        .Out<SqlParam::U32>(record.result);
    call.RunToEnd();
    return record.result;
}

std::int32_t CSQLPItem::p_Item_GetTitle(CODBCStatement& statement, ItemTitleRecord& record) const {
    record.result = 0;
    // Sized 24 * 4 + 1 = 97 chars for the wide output converted into it.
    char title[ItemTitleRecord::kTitleCapacity * 4 + 1] = "";
    ProcedureCall call(statement, "{CALL p_Item_GetTitle( ?, ?, ?, ?, ? )}");
    call.In<SqlParam::U64>(record.itemKey)
        .Out<SqlParam::U16>(record.value2)
        .Out<SqlParam::U32>(record.value3)
        .OutText(SqlText::W, title)
        .Out<SqlParam::U32>(record.result);
    // record.title changes only when the call ran; otherwise it keeps its previous text.
    if (call.RunToEnd()) record.title = title;
    return record.result;
}

bool CSQLPItem::usp_ChargeItem_GetList(CODBCStatement& statement, std::uint32_t userNo) const {
    ProcedureCall call(statement, "{CALL usp_ChargeItem_GetList(?)}");
    call.In<SqlParam::U32>(userNo);
    // The charged items wait in the cursor for the caller to fetch.
    return call.Run();
}

bool CSQLPItem::p_Item_GetOwnerList(CODBCStatement& statement, OwnerListPage& page) const {
    ProcedureCall call(statement, "{CALL p_Item_GetOwnerList( ?, ?, ? )}");
    call.In<SqlParam::U32>(page.itemId)
        .In<SqlParam::U16>(page.page)
        .Out<SqlParam::U16>(page.lastPage);
    // page.count and page.owners are not set here.
    return call.Run();
}
