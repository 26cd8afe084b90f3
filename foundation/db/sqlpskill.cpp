/*
 * Wraps the skill procedures, binding each call's arguments in the order of its placeholders, with
 * the output answer last. The per-skill calls bind the character number and skill id first, then
 * the skill's values. p_Skill_Get reads those values back through outputs and hands over the raw
 * answer. The setters and the delete count an answer of 0 as success. p_Skill_GetAll leaves the
 * rows on the statement, and p_Skill_GetNumOfSkill answers only through count.
 */
#include "foundation/db/sqlpskill.h"

#include "foundation/db/procedurecall.h"

std::int32_t CSQLPSkill::p_Skill_Get(CODBCStatement& statement, SkillRecord& record) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_Get(?,?,?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.skillId)
        .Out<SqlParam::U8>(record.value3)
        .Out<SqlParam::U32>(record.value4)
        .Out<SqlParam::U64>(record.value5)
        .Out<SqlParam::U32>(record.value6);
    // The eleven placeholders leave four between the six fixed ones and the answer. So
    // record.bytes must hold four elements, each bound as one output, for the answer to land on
    // the last placeholder.
    for (std::uint8_t& byte : record.bytes) call.Out<SqlParam::U8>(byte);
    call.Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result;
}

bool CSQLPSkill::p_Skill_Set(CODBCStatement& statement, const SkillRecord& record) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_Set(?,?,?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.skillId)
        .In<SqlParam::U8>(record.value3)
        .In<SqlParam::U32>(record.value4)
        .In<SqlParam::U64>(record.value5)
        .In<SqlParam::U32>(record.value6);
    // Same layout as p_Skill_Get, with every value bound as input.
    for (const std::uint8_t& byte : record.bytes) call.In<SqlParam::U8>(byte);
    call.Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPSkill::p_Skill_SetPassive(CODBCStatement& statement,
                                    const PassiveSkillRecord& record) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_SetPassive(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.skillId)
        .In<SqlParam::U8>(record.value3)
        .In<SqlParam::U16>(record.value4)
        .Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPSkill::p_Skill_Del(CODBCStatement& statement, std::uint32_t charNo,
                             std::uint16_t skillId) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_Del(?,?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U16>(skillId).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPSkill::p_Skill_GetAll(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Skill_GetAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPSkill::p_Skill_GetNumOfSkill(CODBCStatement& statement, std::uint32_t charNo,
                                       std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Skill_GetNumOfSkill(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(count);
    // Success here only means the call ran; count is whatever the procedure wrote, and it is
    // unchanged if the procedure wrote nothing.
    return call.RunToEnd();
}
