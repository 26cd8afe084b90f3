// The procedure wrappers of a character's skills.
#pragma once

#include <cstdint>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

// A passive skill to learn (p_Skill_SetPassive); its id carries the 30000 offset.
struct PassiveSkillRecord {
    std::uint32_t charNo = 0;
    std::uint16_t skillId = 0;
    std::uint8_t value3 = 0;
    std::uint16_t value4 = 0;
};

class CSQLPSkill {
public:
    // Fills the record's skill of record.skillId; the procedure's answer, 1 when the skill was
    // read, -1 when the call failed.
    std::int32_t p_Skill_Get(CODBCStatement& statement, SkillRecord& record) const;
    bool p_Skill_Set(CODBCStatement& statement, const SkillRecord& record) const;
    bool p_Skill_SetPassive(CODBCStatement& statement, const PassiveSkillRecord& record) const;
    bool p_Skill_Del(CODBCStatement& statement, std::uint32_t charNo, std::uint16_t skillId) const;
    bool p_Skill_GetAll(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Skill_GetNumOfSkill(CODBCStatement& statement, std::uint32_t charNo,
                               std::uint32_t& count) const;
};
