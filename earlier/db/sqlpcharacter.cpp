/*
 * Wraps the earlier character and user procedures. Each method builds its call text, binds inputs
 * and outputs in marker order to local presets or record fields, runs the call to its end and
 * answers through the shared result table. Procedures that differ only in name share one private
 * helper that takes the call text: option get and set, money, fame, stat points and experience.
 * Writing a state treats a duplicate-key answer as success and traces any other nonzero answer.
 * The all-state read leaves its rows in the cursor for the caller, while the KQ map read fetches
 * its one row itself through RoomReader.
 */
#include "earlier/db/sqlpcharacter.h"

#include <cstdio>

#include "earlier/db/earlierprocedure.h"
#include "earlier/db/roomreader.h"
#include "foundation/debuglog.h"

namespace Earlier {

namespace {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;
using EarlierProcedure::FinishOut;
using EarlierProcedure::FinishRan;

// The answer of the server when a row with the same key exists.
constexpr std::int32_t kDuplicateKey = 2627;

// The game-server library's trace: one line on the debugger's output (standard error here),
// after the local date and time.
void TraceToDebugger(const std::string& line) {
    // GetTimeStampText(0) supplies the date and time prefix, which is written directly before the
    // line with no separator.
    std::fprintf(stderr, "%s%s\n", GetTimeStampText(0).c_str(), line.c_str());
}

}  // namespace

std::int32_t CSQLPCharacter::p_Char_Rename(CODBCStatement& statement, std::uint32_t charNo,
                                           const std::string& name) const {
    // A call that does not run answers -1 here, through FinishOut.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Char_Rename(?,?,?)}");
    // The name is bound as wide text, with kNameLimit as its limit.
    call.In<SqlParam::U32>(charNo).InText(SqlText::W, name, kNameLimit).Out<SqlParam::U32>(result);
    return FinishOut(call, result);
}

bool CSQLPCharacter::p_Char_Login(CODBCStatement& statement, std::uint32_t charNo) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_Login(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    // XIs1 looks only at the output, so a call that did not run answers false through the 0
    // preset.
    return Finish(call, Answer::XIs1, result);
}

// The value goes in as the second marker, after the character number; the answer is true only on a
// result of 1.
bool CSQLPCharacter::p_Char_Logout(CODBCStatement& statement, std::uint32_t charNo,
                                   std::uint32_t value) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_Logout(?,?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U32>(value).Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

// Shared by the seven option readers. The block is bound as a binary output sized by the span, and
// the answer needs both a run and a result of 1.
bool CSQLPCharacter::GetOption(CODBCStatement& statement, const char* callText,
                               std::uint32_t charNo, std::span<std::uint8_t> block) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, callText);
    // The result marker comes before the block here, matching the second and third markers of
    // every option call text.
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U8>(result).OutBinary(block);
    return Finish(call, Answer::RanXIs1, result);
}

// Shared by the seven option writers. The block goes in as binary input, and the answer looks at
// the output alone: true on 1, with the 0 preset covering a call that did not run.
bool CSQLPCharacter::SetOption(CODBCStatement& statement, const char* callText,
                               std::uint32_t charNo, std::span<const std::uint8_t> block) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(charNo).InBinary(block).Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

bool CSQLPCharacter::p_Char_GetOptShortCutData(CODBCStatement& statement, std::uint32_t charNo,
                                               ShortCutDataBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptShortCutData(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_GetOptShortCutSize(CODBCStatement& statement, std::uint32_t charNo,
                                               ShortCutSizeBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptShortCutSize(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_GetOptVideo(CODBCStatement& statement, std::uint32_t charNo,
                                        VideoOptionBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptVideo(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_GetOptSound(CODBCStatement& statement, std::uint32_t charNo,
                                        SoundOptionBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptSound(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_GetOptGame(CODBCStatement& statement, std::uint32_t charNo,
                                       GameOptionBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptGame(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_GetOptWindowsPos(CODBCStatement& statement, std::uint32_t charNo,
                                             WindowsPosBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptWindowsPos(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_GetOptKeyMapping(CODBCStatement& statement, std::uint32_t charNo,
                                             KeyMappingBlock& block) const {
    return GetOption(statement, "{CALL p_Char_GetOptKeyMapping(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptShortCutData(CODBCStatement& statement, std::uint32_t charNo,
                                               const ShortCutDataBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptShortCutData(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptShortCutSize(CODBCStatement& statement, std::uint32_t charNo,
                                               const ShortCutSizeBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptShortCutSize(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptVideo(CODBCStatement& statement, std::uint32_t charNo,
                                        const VideoOptionBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptVideo(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptSound(CODBCStatement& statement, std::uint32_t charNo,
                                        const SoundOptionBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptSound(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptGame(CODBCStatement& statement, std::uint32_t charNo,
                                       const GameOptionBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptGame(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptWindowsPos(CODBCStatement& statement, std::uint32_t charNo,
                                             const WindowsPosBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptWindowsPos(?,?,?)}", charNo, block);
}

bool CSQLPCharacter::p_Char_SetOptKeyMapping(CODBCStatement& statement, std::uint32_t charNo,
                                             const KeyMappingBlock& block) const {
    return SetOption(statement, "{CALL p_Char_SetOptKeyMapping(?,?,?)}", charNo, block);
}

std::int32_t CSQLPCharacter::p_Char_GetState(CODBCStatement& statement,
                                             CharStateRecord& record) const {
    // The eight outputs are bound directly to record fields, so the record is filled when the call
    // ends; the -1 preset comes back through FinishOut when the call does not run.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Char_GetState(?,?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.stateNo)
        .Out<SqlParam::U16>(record.L)
        .Out<SqlParam::U32>(record.T)
        .Out<SqlParam::U16>(record.C)
        .Out<SqlParam::U8>(record.PD)
        .Out<SqlParam::U8>(record.PS)
        .Out<SqlParam::U8>(record.PK)
        .Out<SqlParam::U8>(record.PC)
        .Out<SqlParam::U32>(result);
    return FinishOut(call, result);
}

bool CSQLPCharacter::p_Char_SetState(CODBCStatement& statement,
                                     const CharStateRecord& record) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Char_SetState(?,?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.stateNo)
        .In<SqlParam::U16>(record.L)
        .In<SqlParam::U32>(record.T)
        .In<SqlParam::U16>(record.C)
        .In<SqlParam::U8>(record.PD)
        .In<SqlParam::U8>(record.PS)
        .In<SqlParam::U8>(record.PK)
        .In<SqlParam::U8>(record.PC)
        .Out<SqlParam::U32>(result);
    // The call runs to its end before result is examined, because the output only arrives then.
    const bool ran = call.RunToEnd();
    // A duplicate key (2627) is turned into 0, so writing a state that already exists counts as
    // success and is not traced.
    if (result == kDuplicateKey) result = 0;
    // Example: a call that does not run keeps the -1 preset, is traced, and Decide then answers
    // false; a result of 0 skips the trace and answers true.
    if (result != 0) {
        char line[256];
        // snprintf stops at 255 characters plus the terminating zero, so a longer message is
        // shortened to fit the buffer.
        std::snprintf(line, sizeof line,
                      "ERROR, CSQLPCharacter::p_Char_SetState, nCharNo=%d, nStateNo=%d, "
                      "nRet=%d (L=%d,T=%d,C=%d,PD=%d,PS=%d,PK=%d,PC=%d)",
                      static_cast<int>(record.charNo), record.stateNo, result, record.L,
                      static_cast<int>(record.T), record.C, record.PD, record.PS, record.PK,
                      record.PC);
        TraceToDebugger(line);
    }
    // XIs0 looks at result alone, after the duplicate key has already been turned into 0.
    return EarlierProcedure::Decide(Answer::XIs0, ran, result);
}

bool CSQLPCharacter::p_Char_DelStateAll(CODBCStatement& statement,
                                        const std::uint32_t& charNo) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Char_DelStateAll(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    // XIs0 with a -1 preset: a call that does not run answers false.
    return Finish(call, Answer::XIs0, result);
}

// Run, not RunToEnd: the state rows stay in the cursor for the caller to fetch and close.
bool CSQLPCharacter::p_Char_GetStateAll(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_GetStateAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPCharacter::p_Char_MoneyGet(CODBCStatement& statement, std::uint32_t charNo,
                                     std::uint64_t& money) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_MoneyGet( ?, ?, ? )}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U64>(money).Out<SqlParam::U8>(result);
    // money is bound directly to the caller's variable; the answer needs a run and a result of 1.
    return Finish(call, Answer::RanXIs1, result);
}

// Shared by the character and the user money procedures: number is a character number for the
// p_Char_ calls and a user number for the p_User_ calls.
bool CSQLPCharacter::MoneyChange(CODBCStatement& statement, const char* callText,
                                 std::uint32_t number, std::uint64_t amount) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(number).In<SqlParam::U64>(amount).Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPCharacter::p_Char_MoneyAdd(CODBCStatement& statement, std::uint32_t charNo,
                                     std::uint64_t amount) const {
    return MoneyChange(statement, "{CALL p_Char_MoneyAdd( ?, ?, ? )}", charNo, amount);
}

bool CSQLPCharacter::p_Char_MoneySub(CODBCStatement& statement, std::uint32_t charNo,
                                     std::uint64_t amount) const {
    return MoneyChange(statement, "{CALL p_Char_MoneySub( ?, ?, ? )}", charNo, amount);
}

// Same shape as the money read: fame is bound to the caller's variable, and the answer is true on
// a run with a result of 1.
bool CSQLPCharacter::p_Char_FameGet(CODBCStatement& statement, std::uint32_t charNo,
                                    std::uint32_t& fame) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_FameGet(?,?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(fame).Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

// Shared by set, add and sub, which differ only in their call text; the wrapper binds the same
// inputs for all three.
bool CSQLPCharacter::FameChange(CODBCStatement& statement, const char* callText,
                                std::uint32_t charNo, std::uint32_t fame) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(charNo).In<SqlParam::U32>(fame).Out<SqlParam::U8>(result);
    return Finish(call, Answer::RanXIs1, result);
}

bool CSQLPCharacter::p_Char_FameSet(CODBCStatement& statement, std::uint32_t charNo,
                                    std::uint32_t fame) const {
    return FameChange(statement, "{CALL p_Char_FameSet(?,?,?)}", charNo, fame);
}

bool CSQLPCharacter::p_Char_FameAdd(CODBCStatement& statement, std::uint32_t charNo,
                                    std::uint32_t fame) const {
    return FameChange(statement, "{CALL p_Char_FameAdd(?,?,?)}", charNo, fame);
}

bool CSQLPCharacter::p_Char_FameSub(CODBCStatement& statement, std::uint32_t charNo,
                                    std::uint32_t fame) const {
    return FameChange(statement, "{CALL p_Char_FameSub(?,?,?)}", charNo, fame);
}

std::int32_t CSQLPCharacter::p_Char_GetTitleCount(CODBCStatement& statement,
                                                  std::uint32_t charNo) const {
    std::uint32_t count = 0;
    ProcedureCall call(statement, "{CALL p_Char_GetTitleCount(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(count);
    // The 0 preset makes a call that does not run read as no titles.
    return FinishOut(call, count);
}

// Shared by the increment and the decrement; the answer is true only when the output is 1.
bool CSQLPCharacter::StatPointChange(CODBCStatement& statement, const char* callText,
                                     std::uint32_t charNo, std::uint8_t stat) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(charNo).In<SqlParam::I8>(stat).Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

bool CSQLPCharacter::p_Char_StatPoint_Inc(CODBCStatement& statement, std::uint32_t charNo,
                                          std::uint8_t stat) const {
    return StatPointChange(statement, "{CALL p_Char_StatPoint_Inc(?,?,?)}", charNo, stat);
}

bool CSQLPCharacter::p_Char_StatPoint_Dec(CODBCStatement& statement, std::uint32_t charNo,
                                          std::uint8_t stat) const {
    return StatPointChange(statement, "{CALL p_Char_StatPoint_Dec(?,?,?)}", charNo, stat);
}

// There is no output, so the answer tells only whether the call ran.
bool CSQLPCharacter::ExpChange(CODBCStatement& statement, const char* callText,
                               std::uint32_t charNo, const std::uint64_t& experience) const {
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(charNo).In<SqlParam::U64>(experience);
    return FinishRan(call);
}

bool CSQLPCharacter::p_Char_AddExp(CODBCStatement& statement, std::uint32_t charNo,
                                   const std::uint64_t& experience) const {
    return ExpChange(statement, "{CALL p_Char_AddExp(?,?)}", charNo, experience);
}

bool CSQLPCharacter::p_Char_SubExp(CODBCStatement& statement, std::uint32_t charNo,
                                   const std::uint64_t& experience) const {
    return ExpChange(statement, "{CALL p_Char_SubExp(?,?)}", charNo, experience);
}

bool CSQLPCharacter::p_Char_ChangeClass(CODBCStatement& statement, std::uint32_t charNo,
                                        std::uint8_t charClass) const {
    ProcedureCall call(statement, "{CALL p_Char_ChangeClass(?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::I8>(charClass);
    return FinishRan(call);
}

// No output is checked: the answer is true whenever the call runs.
bool CSQLPCharacter::p_Char_SaveLevelExpFrame(CODBCStatement& statement, std::uint32_t charNo,
                                              std::uint16_t level, const std::uint64_t& experience,
                                              std::uint32_t value) const {
    ProcedureCall call(statement, "{CALL p_Char_SaveLevelExpFrame(?,?,?,?)}");
    call.In<SqlParam::U32>(charNo)
        .In<SqlParam::U16>(level)
        .In<SqlParam::U64>(experience)
        .In<SqlParam::U32>(value);
    return FinishRan(call);
}

bool CSQLPCharacter::p_Char_SaveLocation(CODBCStatement& statement,
                                         const LocationRecord& record) const {
    // The space in the call text does not change the count: there are eight markers, bound in
    // field order.
    ProcedureCall call(statement, "{CALL p_Char_SaveLocation(?,?,?,?, ?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .InText(SqlText::A, record.map1, LocationRecord::kMapLimit)
        .In<SqlParam::I32>(record.a)
        .In<SqlParam::I32>(record.b)
        .In<SqlParam::I32>(record.c)
        .InText(SqlText::A, record.map2, LocationRecord::kMapLimit)
        .In<SqlParam::I32>(record.d)
        .In<SqlParam::I32>(record.e);
    return FinishRan(call);
}

bool CSQLPCharacter::p_Char_SaveStat(CODBCStatement& statement, const StatRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Char_SaveStat(?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U32>(record.value3);
    // Each entry of values is bound after the three fixed inputs. The call text has seven markers,
    // so values must hold four entries for the count to match.
    for (const std::uint16_t& value : record.values) call.In<SqlParam::U16>(value);
    return FinishRan(call);
}

bool CSQLPCharacter::p_Char_SavePKCount(CODBCStatement& statement, std::uint32_t charNo,
                                        std::uint32_t count) const {
    ProcedureCall call(statement, "{CALL p_Char_SavePKCount(?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U32>(count);
    return FinishRan(call);
}

// Reads its one row itself and answers false when the call fails, when no row comes back, or when
// a text does not fit.
bool CSQLPCharacter::p_Char_GetKQMap(CODBCStatement& statement, KQMapRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Char_GetKQMap(?)}");
    call.In<SqlParam::U32>(record.charNo);
    // Run leaves the row in the cursor for the fetch below.
    if (!call.Run()) return false;
    // No row means no map; the cursor is still closed before answering false.
    if (!statement.Fetch()) {
        statement.CloseCursor();
        return false;
    }
    RoomReader row(statement, "p_Char_GetKQMap");
    // The columns are read as number, map, x, y, state, date. The map text has to fit the room of
    // record.map, or the answer is false.
    row.Long(record.number).Text(record.map).ULong(record.x).ULong(record.y);
    row.UTinyInt(record.state).Time(record.date);
    // The cursor is closed before answering, whether the map fitted or not, so the statement is
    // free for the next call.
    statement.CloseCursor();
    return row.Fits();
}

// Shared by deposit and withdraw: the user and character numbers go first, then the amount, and
// the new storage money and the result come back.
bool CSQLPCharacter::StorageMoneyMove(CODBCStatement& statement, const char* callText,
                                      StorageMoneyRecord& record) const {
    // Preset 0 with RanXIs0: a call that did not run is refused by the run check, because a result
    // of 0 alone would pass.
    record.result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U64>(record.amount)
        .Out<SqlParam::U64>(record.storageMoney)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs0, record.result);
}

bool CSQLPCharacter::p_User_Deposit(CODBCStatement& statement, StorageMoneyRecord& record) const {
    // Deposit and withdraw share one binding; the direction is decided by the procedure alone.
    return StorageMoneyMove(statement, "{CALL p_User_Deposit(?,?,?,?,?)}", record);
}

bool CSQLPCharacter::p_User_Withdraw(CODBCStatement& statement, StorageMoneyRecord& record) const {
    return StorageMoneyMove(statement, "{CALL p_User_Withdraw(?,?,?,?,?)}", record);
}

bool CSQLPCharacter::p_User_MoneyAdd(CODBCStatement& statement, std::uint32_t userNo,
                                     std::uint64_t amount) const {
    // User money reuses the character money helper, with the user number as the first input.
    return MoneyChange(statement, "{CALL p_User_MoneyAdd( ?, ?, ? )}", userNo, amount);
}

bool CSQLPCharacter::p_User_MoneySub(CODBCStatement& statement, std::uint32_t userNo,
                                     std::uint64_t amount) const {
    return MoneyChange(statement, "{CALL p_User_MoneySub( ?, ?, ? )}", userNo, amount);
}

bool CSQLPCharacter::p_Char_DelChargedBuff(CODBCStatement& statement,
                                           ChargedBuffRecord& record) const {
    // Preset 1, so an output the procedure leaves unset counts as failure under RanXIs0 rather
    // than as success.
    record.result = 1;
    ProcedureCall call(statement, "{CALL p_Char_DelChargedBuff(?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.buffId)
        .Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::RanXIs0, record.result);
}

bool CSQLPCharacter::p_Char_GetChargedBufferCount(CODBCStatement& statement, std::uint32_t charNo,
                                                  std::uint32_t& count) const {
    // count is zeroed first, so a call that does not run leaves 0; the answer tells only whether
    // the call ran.
    count = 0;
    ProcedureCall call(statement, "{CALL p_Char_GetChargedBufferCount(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(count);
    return FinishRan(call);
}

}  // namespace Earlier
