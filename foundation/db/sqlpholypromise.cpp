/*
 * Wraps the holy promise procedures: each method binds its parameters through a ProcedureCall,
 * runs it and turns the output into a bool. p_HolyPromise_Get and p_HolyPromise_GetMember use Run,
 * after which rows can still be fetched. p_HolyPromise_Get reads its one row itself and closes the
 * cursor, while the member rows stay for the caller. Outputs start at a failing value, so a call
 * that never writes them reads as failure.
 */
#include "foundation/db/sqlpholypromise.h"

#include <ctime>

#include "foundation/db/procedurecall.h"

namespace {

// tm_year counts from 1900 and tm_mon from 0, hence the additions; the fraction field is always 0.
Timestamp Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<std::uint16_t>(local.tm_year + 1900),
            static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_mday),
            static_cast<std::uint16_t>(local.tm_hour),
            static_cast<std::uint16_t>(local.tm_min),
            static_cast<std::uint16_t>(local.tm_sec),
            0};
}

}  // namespace

bool CSQLPHolyPromise::p_HolyPromise_Del(CODBCStatement& statement, std::uint32_t charNo) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_HolyPromise_Del(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPHolyPromise::p_HolyPromise_Get(CODBCStatement& statement,
                                         HolyPromiseRecord& record) const {
    record.nRet = -1;
    ProcedureCall call(statement, "{CALL p_HolyPromise_Get(?,?)}");
    call.In<SqlParam::U32>(record.charNo).Out<SqlParam::I32>(record.nRet);
    if (!call.Run()) return false;
    // Cleared before the fetch so that a character with no row ends with an empty name.
    record.text.clear();
    if (statement.Fetch()) {
        // Each Get reads the next column, so this order must match the procedure's column order.
        statement.GetLong(record.value2).GetUTinyInt(record.value3);
        for (Timestamp& date : record.dates) statement.GetTimestamp(date);
        statement.GetString(record.text).GetUShort(record.value6).GetTimestamp(record.date7);
    } else {
        const Timestamp now = Now();
        record.value2 = -1;
        record.value3 = 0;
        record.dates = {now, now, now};
        record.date7 = now;
        record.value6 = 0;
    }
    // Closed on both branches so the statement is ready for its next call.
    statement.CloseCursor();
    return true;
}

bool CSQLPHolyPromise::p_HolyPromise_GetMember(CODBCStatement& statement, std::uint32_t charNo,
                                               std::uint32_t& count) const {
    count = 0;
    ProcedureCall call(statement, "{CALL p_HolyPromise_GetMember(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(count);
    return call.Run();
}

bool CSQLPHolyPromise::p_HolyPromise_SetDate(CODBCStatement& statement,
                                             HolyPromiseDateRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_HolyPromise_SetDate(?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::Ts>(record.rejoinable)
        .In<SqlParam::Ts>(record.memberAcceptable)
        .Out<SqlParam::U32>(record.result);
    return call.RunToEnd() && record.result == 0;
}
