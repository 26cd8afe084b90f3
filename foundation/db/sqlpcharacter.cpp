/*
 * Wraps the character, user-money, title, state, buff and wedding procedures, each as one
 * ProcedureCall bound in the procedure's marker order. Calls that return rows only run, or run and
 * fetch the first row, and leave the cursor to the caller. Calls with outputs bind them to locals
 * or record fields and finish with RunToEnd, so every output has arrived before it is read. Each
 * output is preset, so a failed call returns the preset. What counts as success differs from
 * procedure to procedure, 0 for some and 1 for others, and each wrapper tests the value its
 * procedure uses. p_Char_GetCharNoByNumber chains two of these calls on the same statement.
 */
#include "foundation/db/sqlpcharacter.h"

#include "foundation/db/procedurecall.h"
#include "foundation/debuglog.h"

namespace {

// "{CALL name(?,?,...)}" with one marker per parameter and no blanks.
std::string BuildCallText(const char* name, int markers) {
    // For ("p_X", 3) this yields "{CALL p_X(?,?,?)}".
    std::string text = std::string("{CALL ") + name + "(";
    for (int i = 0; i < markers; ++i) text += i == 0 ? "?" : ",?";
    return text + ")}";
}

// The answer of the server when a row with the same key exists.
constexpr std::uint32_t kDuplicateKey = 2627;

}  // namespace

std::int32_t CSQLPCharacter::p_Char_Create(CODBCStatement& statement,
                                           const CharacterCreateRecord& record) const {
    // The call's answer is not checked, so a failed run returns the 0 preset as the result.
    std::uint32_t result = 0;
    // Twelve markers: five inputs, one per shape byte, then the output. The shape therefore has to
    // supply six bytes.
    ProcedureCall call(statement, "{CALL p_Char_Create( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}");
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::I8>(record.world)
        .In<SqlParam::I8>(record.adminLevel)
        .In<SqlParam::I8>(record.slot)
        .InText(SqlText::W, record.name, CharacterCreateRecord::kNameLimit, 20);
    // Binding references to the record's own bytes keeps each input alive until the call runs,
    // which a loop copy would not.
    for (const std::uint8_t& byte : record.shape) call.In<SqlParam::I8>(byte);
    call.Out<SqlParam::U32>(result);
    call.RunToEnd();
    return static_cast<std::int32_t>(result);
}

std::uint32_t CSQLPCharacter::p_Char_CreateSetDefaultData(
    CODBCStatement& statement, CharacterDefaultDataRecord& record) const {
    // Ten markers: four inputs, one per start value, then money and the output, which makes four
    // start values.
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Char_CreateSetDefaultData(?,?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .InText(SqlText::A, record.map, CharacterDefaultDataRecord::kMapLimit)
        .In<SqlParam::U32>(record.x)
        .In<SqlParam::U32>(record.y);
    for (const std::uint16_t& value : record.startValues) call.In<SqlParam::U16>(value);
    call.In<SqlParam::U64>(record.money).Out<SqlParam::U32>(record.result);
    call.RunToEnd();
    return record.result;
}

std::uint32_t CSQLPCharacter::p_Char_Delete(CODBCStatement& statement, std::uint32_t charNo) const {
    // kDeleteUnanswered stays in place when the call fails or the procedure never writes its
    // output.
    std::uint32_t result = kDeleteUnanswered;
    ProcedureCall call(statement, "{CALL p_Char_Delete(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result;
}

std::int32_t CSQLPCharacter::p_Char_Wipe(CODBCStatement& statement, std::uint32_t charNo) const {
    // The -1 preset is returned unchanged when the call fails.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Char_Wipe(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result;
}

std::uint32_t CSQLPCharacter::p_Char_GetNumOfUserChar(CODBCStatement& statement,
                                                      std::uint32_t userNo, bool all) const {
    // A failed run returns kCountFailed explicitly, whatever the output holds.
    std::uint32_t count = kCountFailed;
    // The flag only chooses the procedure; both take the user number and a count output.
    ProcedureCall call(statement, all ? "{CALL p_Char_GetNumOfUserCharAll( ?, ? )}"
                                      : "{CALL p_Char_GetNumOfUserChar( ?, ? )}");
    call.In<SqlParam::U32>(userNo).Out<SqlParam::U32>(count);
    if (!call.RunToEnd()) return kCountFailed;
    return count;
}

bool CSQLPCharacter::p_Char_GetListOfUserChar(CODBCStatement& statement, std::uint32_t userNo,
                                              bool all) const {
    ProcedureCall call(statement, all ? "{CALL p_Char_GetListOfUserCharAll( ? )}"
                                      : "{CALL p_Char_GetListOfUserChar( ? )}");
    call.In<SqlParam::U32>(userNo);
    // The character rows wait in the cursor for the caller.
    return call.Run();
}

bool CSQLPCharacter::p_Char_GetLoginData(CODBCStatement& statement, std::uint32_t charNo) const {
    // True only when a row came back; the caller reads its columns and closes the cursor.
    ProcedureCall call(statement, "{CALL p_Char_GetLoginData( ? )}");
    call.In<SqlParam::U32>(charNo);
    return call.RunAndFetch();
}

bool CSQLPCharacter::p_Char_SetAllData(CODBCStatement& statement,
                                       CharacterBaseRecord& record) const {
    // nRet is preset to 0 so that only the procedure's own answer of 1 counts as stored.
    record.nRet = 0;
    // 38 markers: 37 inputs in the order below, then nRet. An added field needs both a marker here
    // and a bind in the same place.
    ProcedureCall call(statement,
                       "{CALL p_Char_SetAllData(?,?,?,?,?,?,?,?,?,?,?,?,?, ?,?,?,?, ?,?,?,?, "
                       "?,?,?,?,?,?, ?,?,?, ?,?,?, ?,?,?,?, ?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U8>(record.slot)
        .InText(SqlText::W, record.name, CharacterBaseRecord::kNameLimit)
        .In<SqlParam::U16>(record.level)
        .In<SqlParam::U64>(record.experience)
        .In<SqlParam::U16>(record.hp)
        .In<SqlParam::U16>(record.sp)
        .In<SqlParam::U16>(record.ap)
        .In<SqlParam::U16>(record.hps)
        .In<SqlParam::U16>(record.sps)
        .In<SqlParam::U32>(record.ps)
        .In<SqlParam::U32>(record.gs)
        .In<SqlParam::U64>(record.money)
        .In<SqlParam::U32>(record.fame)
        .In<SqlParam::U32>(record.flags)
        .In<SqlParam::U8>(record.adminLevel)
        .InText(SqlText::A, record.loginZone, CharacterBaseRecord::kLoginZoneLimit)
        .In<SqlParam::U32>(record.loginX)
        .In<SqlParam::U32>(record.loginY)
        .In<SqlParam::U8>(record.loginDirection)
        .In<SqlParam::U16>(record.prisonMinutes)
        .In<SqlParam::U32>(record.pkCount)
        .In<SqlParam::U8>(record.pkYellowTime)
        .In<SqlParam::U8>(record.strength)
        .In<SqlParam::U8>(record.constitution)
        .In<SqlParam::U8>(record.dexterity)
        .In<SqlParam::U8>(record.intelligence)
        .In<SqlParam::U8>(record.mentalPower)
        .In<SqlParam::U8>(record.redistributePoints)
        .In<SqlParam::U32>(record.playMinutes)
        .In<SqlParam::U32>(record.loginCount)
        .In<SqlParam::Ts>(record.lastLogin)
        .In<SqlParam::Ts>(record.created)
        .In<SqlParam::U8>(record.createdWorld)
        .In<SqlParam::U8>(record.deleted)
        .In<SqlParam::Ts>(record.deleteDate)
        .Out<SqlParam::U32>(record.nRet);
    // Success needs both a successful run and the procedure's answer of 1.
    return call.RunToEnd() && record.nRet == 1;
}

bool CSQLPCharacter::p_Char_GetAllData(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_GetAllData(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.RunAndFetch();
}

bool CSQLPCharacter::p_Char_GetCharID(CODBCStatement& statement, CharacterIdRecord& record) const {
    // found is reset so that a failed call never leaves a previous lookup's 1 behind.
    record.found = 0;
    // The buffer starts as an empty text because some drivers send an output buffer in as well.
    // The extra byte holds the NUL that OutText reserves.
    char id[CharacterIdRecord::kIdCapacity + 1] = "";
    ProcedureCall call(statement, "{CALL p_Char_GetCharID(?,?,?)}");
    call.In<SqlParam::U32>(record.charNo).OutText(SqlText::W, id).Out<SqlParam::U32>(record.found);
    if (!call.RunToEnd()) return false;
    // The id is copied only after a successful run, so a failed call leaves record.id as it was.
    record.id = id;
    return true;
}

bool CSQLPCharacter::p_Char_GetCharNo(CODBCStatement& statement, CharacterNoRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Char_GetCharNo(?,?)}");
    call.InText(SqlText::W, record.id, CharacterNoRecord::kIdLimit)
        .Out<SqlParam::U32>(record.charNo);
    return call.RunToEnd();
}

std::uint32_t CSQLPCharacter::p_Char_GetCharNoByNumber(CODBCStatement& statement,
                                                       std::uint32_t number) const {
    // The procedure looks characters up by their ID, so the number goes through its ID.
    CharacterIdRecord idRecord{number, "", 0};
    if (!p_Char_GetCharID(statement, idRecord) || idRecord.found != 1) return 0;
    // Each ProcedureCall restarts the statement, so the two calls can share it in sequence.
    CharacterNoRecord record{0, idRecord.id};
    if (!p_Char_GetCharNo(statement, record)) return 0;
    return record.charNo;
}

bool CSQLPCharacter::p_Char_GetShape(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_GetShape( ? )}");
    call.In<SqlParam::U32>(charNo);
    // True only when a row came back; the caller reads the shape columns and closes the cursor.
    return call.RunAndFetch();
}

bool CSQLPCharacter::p_Char_SetShape(CODBCStatement& statement, std::uint32_t charNo,
                                     const std::array<std::uint8_t, 6>& shape) const {
    std::uint8_t result = 0;
    // Eight markers: the character number, the six shape bytes and the output.
    ProcedureCall call(statement, "{CALL p_Char_SetShape(?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(charNo);
    for (const std::uint8_t& byte : shape) call.In<SqlParam::U8>(byte);
    call.Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_DelOptions(CODBCStatement& statement, std::uint32_t charNo) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_DelOptions(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    // For this procedure success is 0, and the preset of 0 only counts if the run itself
    // succeeded.
    return call.RunToEnd() && result == 0;
}

bool CSQLPCharacter::p_Char_CheckOptionsExistance(CODBCStatement& statement,
                                                  std::uint32_t charNo) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_CheckOptionsExistance(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    // 1 means options exist, so false covers both a failed call and no options.
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_DelState(CODBCStatement& statement, std::uint32_t charNo,
                                     std::uint16_t stateNo) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Char_DelState(?,?,?)}");
    // The result is preset to -1 and the run's answer is ignored, so a failed call reads as false
    // through the preset.
    call.In<SqlParam::U32>(charNo).In<SqlParam::U16>(stateNo).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPCharacter::p_Char_GetStateAllWithSetItemAndRestTime(CODBCStatement& statement,
                                                              std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_GetStateAllWithSetItemAndRestTime(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPCharacter::p_Char_SetStateWithSetItem(CODBCStatement& statement,
                                                const StateRecord& record) const {
    // Built once and kept static, because ProcedureCall holds only a pointer to the call text.
    // Nineteen markers: ten fixed inputs, one per set item, then the output, so the set items
    // number eight, as the log line below reads them.
    static const std::string callText = BuildCallText("p_Char_SetStateWithSetItemAndRestTime", 19);
    std::int32_t nRet = -1;
    ProcedureCall call(statement, callText.c_str());
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.stateNo)
        .In<SqlParam::U16>(record.L)
        .In<SqlParam::U32>(record.T)
        .In<SqlParam::U32>(record.value5)
        .In<SqlParam::U16>(record.C)
        .In<SqlParam::U8>(record.PD)
        .In<SqlParam::U8>(record.PS)
        .In<SqlParam::U8>(record.PK)
        .In<SqlParam::U8>(record.PC);
    for (const std::uint16_t& value : record.setItems) call.In<SqlParam::U16>(value);
    call.Out<SqlParam::U32>(nRet);
    // The procedure's answer decides, not the call's.
    call.RunToEnd();
    // A duplicate-key answer counts as written, so storing a state that already exists is not an
    // error.
    if (nRet == 0 || nRet == static_cast<std::int32_t>(kDuplicateKey)) return true;
    const auto& s = record.setItems;
    // Every other answer is logged with all the state's values, including the -1 preset when the
    // call failed.
    DebugMsg(
        "ERROR, CSQLPCharacter::p_Char_SetStateWithSetItem, nCharNo=%u, nStateNo=%u, nRet=%d "
        "(L=%u,T=%u,C=%u,PD=%u,PS=%u,PK=%u,PC=%u, SIA(%u,%u), SIB(%u,%u), SIC(%u,%u), "
        "SID(%u,%u))",
        record.charNo, record.stateNo, nRet, record.L, record.T, record.C, record.PD, record.PS,
        record.PK, record.PC, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    return false;
}

std::uint32_t CSQLPCharacter::p_Char_Find(CODBCStatement& statement, const std::string& id) const {
    // The 0 preset is the answer for an ID that was not found and for a failed call alike.
    std::uint32_t charNo = 0;
    ProcedureCall call(statement, "{CALL p_Char_Find( ?, ? )}");
    call.InText(SqlText::W, id, kIdLimit).Out<SqlParam::U32>(charNo);
    call.RunToEnd();
    return charNo;
}

bool CSQLPCharacter::p_Char_ChangeID(CODBCStatement& statement, std::uint32_t charNo,
                                     const std::string& id) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_ChangeID(?,?,?)}");
    call.In<SqlParam::U32>(charNo).InText(SqlText::W, id, kIdLimit).Out<SqlParam::U32>(result);
    // 1 is the procedure's success answer, and an ID over kIdLimit refuses the call before it
    // runs.
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_MoneySet(CODBCStatement& statement, std::uint32_t charNo,
                                     std::uint64_t money) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_MoneySet( ?, ?, ? )}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U64>(money).Out<SqlParam::U8>(result);
    // Success here is an output of 1; the 0 preset covers a call that never answered.
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_SetLevelExp(CODBCStatement& statement, std::uint32_t charNo,
                                        std::uint16_t level, std::uint64_t experience) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_SetLevelExp( ?, ?, ?, ? )}");
    call.In<SqlParam::U32>(charNo)
        .In<SqlParam::U16>(level)
        .In<SqlParam::U64>(experience)
        .Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_SetAdminLevel(CODBCStatement& statement, std::uint32_t charNo,
                                          std::uint8_t level) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Char_SetAdminLevel( ?, ?, ? )}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U8>(level).Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_GetTitleAll(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_GetTitleAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPCharacter::p_Char_SetTitle(CODBCStatement& statement,
                                     CharacterTitleRecord& record) const {
    // nRet is preset to 0 so that only the procedure's 1 means the title was set.
    record.nRet = 0;
    ProcedureCall call(statement, "{CALL p_Char_SetTitle(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U8>(record.type)
        .In<SqlParam::U8>(record.elementNo)
        .In<SqlParam::U64>(record.elementValue)
        .Out<SqlParam::U8>(record.nRet);
    if (!call.RunToEnd()) return false;
    if (record.nRet == 1) return true;
    // The log runs only when the call ran but the procedure refused. The value is printed as its
    // low 32 bits.
    DebugMsg(
        "ERROR - CSQLPCharacter::p_Char_SetTitle, nCharNo=%u, nType=%u, nElementNo=%u, "
        "nElementValue=%u, nRet=%u",
        record.charNo, record.type, record.elementNo,
        static_cast<std::uint32_t>(record.elementValue), record.nRet);
    return false;
}

bool CSQLPCharacter::p_Char_DelCharTitle(CODBCStatement& statement,
                                         CharacterTitleRecord& record) const {
    record.nRet = 0;
    ProcedureCall call(statement, "{CALL p_Char_DelCharTitle(?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U8>(record.type)
        .In<SqlParam::U8>(record.elementNo)
        .Out<SqlParam::U8>(record.nRet);
    // This procedure reports success as 0, unlike p_Char_SetTitle's 1.
    return call.RunToEnd() && record.nRet == 0;
}

bool CSQLPCharacter::p_View_GetData(CODBCStatement& statement, const std::string& query) const {
    ProcedureCall call(statement, "{CALL p_View_GetData(?)}");
    // The query text is unlimited, like the console-built condition texts.
    call.InText(SqlText::A, query, ProcedureCall::kNoLimit);
    return call.Run();
}

bool CSQLPCharacter::p_Char_GetIsDeleted(CODBCStatement& statement, std::uint32_t charNo) const {
    std::uint32_t deleted = 0;
    ProcedureCall call(statement, "{CALL p_Char_GetIsDeleted(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(deleted);
    call.RunToEnd();
    // A failed call leaves the 0 preset, which reads the same as "not deleted".
    return deleted == 1;
}

bool CSQLPCharacter::p_User_MoneyGet(CODBCStatement& statement, std::uint32_t userNo,
                                     std::uint64_t& money) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_User_MoneyGet(?,?,?)}");
    // money is bound straight to the caller's variable and is only written when the procedure
    // answers.
    call.In<SqlParam::U32>(userNo).Out<SqlParam::U64>(money).Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_User_MoneySet(CODBCStatement& statement, std::uint32_t userNo,
                                     std::uint64_t money) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_User_MoneySet( ?, ?, ? )}");
    call.In<SqlParam::U32>(userNo).In<SqlParam::U64>(money).Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPCharacter::p_Char_SetChargedBuffer(CODBCStatement& statement,
                                             ChargedBuffRecord& record) const {
    // The preset of 1 keeps an unwritten output from passing as success, which is 0.
    record.result = 1;
    ProcedureCall call(statement, "{CALL p_Char_SetChargedBuffer(?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.buffId)
        .In<SqlParam::U16>(record.kind)
        .In<SqlParam::Ts>(record.start)
        .In<SqlParam::Ts>(record.end)
        .Out<SqlParam::U32>(record.result);
    return call.RunToEnd() && record.result == 0;
}

bool CSQLPCharacter::p_Char_GetChargedBufferAll(CODBCStatement& statement,
                                                std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_GetChargedBufferAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPCharacter::p_Char_MoneyGetCharsByUserNo(CODBCStatement& statement,
                                                  std::uint32_t userNo) const {
    ProcedureCall call(statement, "{CALL p_Char_MoneyGetCharsByUserNo( ? )}");
    call.In<SqlParam::U32>(userNo);
    return call.Run();
}

bool CSQLPCharacter::p_Char_MoneyGetGreaterThen(CODBCStatement& statement,
                                                std::uint64_t money) const {
    ProcedureCall call(statement, "{CALL p_Char_MoneyGetGreaterThen( ? )}");
    // Rows of characters holding more than this amount wait in the cursor for the caller.
    call.In<SqlParam::U64>(money);
    return call.Run();
}

bool CSQLPCharacter::p_User_MoneyGetGreaterThen(CODBCStatement& statement,
                                                std::uint64_t money) const {
    ProcedureCall call(statement, "{CALL p_User_MoneyGetGreaterThen( ? )}");
    call.In<SqlParam::U64>(money);
    return call.Run();
}

bool CSQLPCharacter::p_Char_WeddingStatus_Get(CODBCStatement& statement,
                                              std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Char_WeddingStatus_Get(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPCharacter::p_Char_WeddingStatus_Set(CODBCStatement& statement,
                                              const WeddingRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Char_WeddingStatus_Set(?,?,?,?,?,?,?,?)}");
    // The two statuses are unsigned bytes declared as SQL_SMALLINT through U8s.
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.partnerCharNo)
        .In<SqlParam::U8s>(record.mainStatus)
        .In<SqlParam::U8s>(record.subStatus)
        .In<SqlParam::Ts>(record.mainDate)
        .In<SqlParam::Ts>(record.subDate)
        .In<SqlParam::U8>(record.marriedCount)
        .In<SqlParam::U8>(record.disagreeCount);
    // The procedure has no output, so true means only that the call ran to its end.
    return call.RunToEnd();
}
