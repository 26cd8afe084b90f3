/*
 * Wraps the earlier edition's account procedures. The log-in calls bind the ID (and the password)
 * as wide text and write the answer and account values into the caller's references. The setters
 * preset a result and return Finish's verdict. p_UserGetData runs, fetches one row and copies its
 * 27 columns into fixed rooms through a RoomReader, closing the cursor once the run has succeeded.
 */
#include "earlier/db/sqlpuser.h"

#include "earlier/db/earlierprocedure.h"
#include "earlier/db/roomreader.h"

namespace Earlier {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;
using EarlierProcedure::FinishOut;

std::int32_t CSQLPUser::p_UserLoginGame(CODBCStatement& statement, const std::string& userId,
                                        const std::string& password, std::uint8_t& authority,
                                        std::uint32_t& userNo, std::uint32_t& loginCount) const {
    // Preset, so an answer the call never writes reads as -1.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_UserLoginGame(?,?,?,?,?,?)}");
    call.InText(SqlText::W, userId, kLoginIdLimit)
        .InText(SqlText::W, password, kPasswordLimit)
        .Out<SqlParam::I32>(result)
        .Out<SqlParam::I8>(authority)
        .Out<SqlParam::U32>(userNo)
        .Out<SqlParam::U32>(loginCount);
    return FinishOut(call, result);
}

std::int32_t CSQLPUser::usp_User_LoginLumbrix(CODBCStatement& statement, const std::string& userId,
                                              std::uint8_t& authority, std::uint32_t& userNo,
                                              std::uint32_t& loginCount) const {
    std::int32_t result = -1;
    // Binds like p_UserLoginGame without the password, so five placeholders.
    ProcedureCall call(statement, "{CALL usp_User_LoginLumbrix(?,?,?,?,?)}");
    call.InText(SqlText::W, userId, kLoginIdLimit)
        .Out<SqlParam::U32>(result)
        .Out<SqlParam::I8>(authority)
        .Out<SqlParam::U32>(userNo)
        .Out<SqlParam::U32>(loginCount);
    return FinishOut(call, result);
}

bool CSQLPUser::p_UserSetLoginCount(CODBCStatement& statement, LoginCountRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_UserSetLoginCount(?,?)}");
    call.In<SqlParam::U32>(record.userNo).Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::XIs1, record.result);
}

bool CSQLPUser::p_UserSetPlayMin(CODBCStatement& statement, PlayMinutesRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_UserSetPlayMin(?,?,?)}");
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U32>(record.minutes)
        .Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::XIs1, record.result);
}

bool CSQLPUser::p_UserGetData(CODBCStatement& statement, UserDataRecord& record) const {
    // The second input is always the text FULL, bound as wide text with a limit of 10.
    static const std::string kFull = "FULL";
    constexpr std::size_t kFullLimit = 10;
    // Cleared before the run, so tail reads 0 after every call, failed ones included.
    record.tail = 0;
    ProcedureCall call(statement, "{CALL p_UserGetData(?,?)}");
    call.In<SqlParam::U32>(record.userNo).InText(SqlText::W, kFull, kFullLimit);
    if (!call.Run()) return false;
    // No row: close the cursor and return false, the same answer as a failed run or a text that
    // does not fit.
    if (!statement.Fetch()) {
        statement.CloseCursor();
        return false;
    }
    RoomReader row(statement, "p_UserGetData");
    // Columns are read strictly in order. Column 1 overwrites userNo, whose input value was
    // already sent by the run, and DropText skips column 5, which has no room.
    row.Long(record.userNo).Text(record.userId).Text(record.text3).Text(record.text4);
    row.DropText().Text(record.text6).Text(record.text7).Text(record.text8).Text(record.text9);
    row.Text(record.text10).Text(record.text11);
    // Zeroed after column 11 is read, so the word behind text11's room reads 0 after the read.
    record.text11End = 0;
    row.Text(record.text12).UTinyInt(record.value13);
    // Unlike text11End, text14End is zeroed before its column is read.
    record.text14End = 0;
    row.Text(record.text14).UTinyInt(record.value15).UTinyInt(record.value16);
    row.UTinyInt(record.value17).UTinyInt(record.value18).Time(record.date19).Time(record.date20);
    row.UTinyInt(record.value21).Long(record.value22).Long(record.value23).Text(record.text24);
    row.Text(record.text25).Text(record.text26).Text(record.text27);
    statement.CloseCursor();
    // Fits tells whether every column fitted its room; it is checked after the cursor is closed.
    return row.Fits();
}

std::int32_t CSQLPUser::usp_User_CharacterInsert(CODBCStatement& statement,
                                                 UserCharacterRecord& record) const {
    // The insert binds six placeholders, with name (limit 40) and slot; the delete below binds
    // only the three numbers and the result.
    record.result = -1;
    ProcedureCall call(statement, "{CALL usp_User_CharacterInsert(?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U32>(record.worldNo)
        .In<SqlParam::U32>(record.charNo)
        .InText(SqlText::W, record.name, UserCharacterRecord::kNameLimit)
        .In<SqlParam::I8>(record.slot)
        .Out<SqlParam::I32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPUser::usp_User_CharacterDelete(CODBCStatement& statement,
                                                 UserCharacterRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL usp_User_CharacterDelete(?,?,?,?)}");
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U32>(record.worldNo)
        .In<SqlParam::U32>(record.charNo)
        .Out<SqlParam::I32>(record.result);
    return FinishOut(call, record.result);
}

bool CSQLPUser::usp_Item_setSerialKey(CODBCStatement& statement, SerialKeyRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL usp_Item_setSerialKey(?,?,?)}");
    call.In<SqlParam::U32>(record.worldNo)
        .In<SqlParam::U32>(record.serialKey)
        .Out<SqlParam::I32>(record.result);
    // Success is judged by Finish under Answer::XIs1 against the signed result.
    return Finish(call, Answer::XIs1, record.result);
}

bool CSQLPUser::usp_Event_addCash(CODBCStatement& statement, const std::string& userId,
                                  std::uint64_t amount) const {
    std::int32_t result = 0;
    ProcedureCall call(statement, "{CALL usp_Event_addCash(?,?,?)}");
    call.InText(SqlText::W, userId, kEventCashTextLimit)
        .In<SqlParam::U64>(amount)
        .Out<SqlParam::I32>(result);
    // Judged under Answer::RanXIs1, where the other setters in this file use XIs1.
    return Finish(call, Answer::RanXIs1, result);
}

}  // namespace Earlier
