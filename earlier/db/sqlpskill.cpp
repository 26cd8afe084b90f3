/*
 * Wraps the earlier edition's skill procedures. Each binds the character and, where it has one,
 * the skill, then the skill values, with the procedure's answer as the last placeholder, an output
 * held in a local. It returns what Finish makes of that answer under Answer::XIs1.
 */
#include "earlier/db/sqlpskill.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;

bool CSQLPSkill::p_Skill_SetCoolTime(CODBCStatement& statement, const SkillRecord& record) const {
    // The answer stays local, so the caller sees only Finish's verdict.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_SetCoolTime(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.skillId)
        .In<SqlParam::U64>(record.value5)
        .In<SqlParam::U32>(record.value6)
        .Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

bool CSQLPSkill::p_Skill_SetPower(CODBCStatement& statement, const SkillPowerRecord& record) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_SetPower(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U16>(record.skillId)
        .In<SqlParam::U8>(record.a)
        .In<SqlParam::U8>(record.b)
        .Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

bool CSQLPSkill::p_Skill_SetPowerAll(CODBCStatement& statement, const SkillRecord& record) const {
    std::int32_t result = -1;
    // Seven placeholders: charNo, skillId, one U8 for each element of record.bytes, then the
    // result, so bytes must hold exactly four elements for the bindings to line up.
    ProcedureCall call(statement, "{CALL p_Skill_SetPowerAll(?,?,?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo).In<SqlParam::U16>(record.skillId);
    for (const std::uint8_t& power : record.bytes) call.In<SqlParam::U8>(power);
    call.Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

bool CSQLPSkill::p_Skill_ResetPower(CODBCStatement& statement, std::uint32_t charNo) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Skill_ResetPower(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    return Finish(call, Answer::XIs1, result);
}

}  // namespace Earlier
