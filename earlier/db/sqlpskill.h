// The earlier edition's skill procedures: a skill's cool time, its powers, and the reset of
// every empowered skill of a character.
#pragma once

#include <cstdint>

#include "foundation/db/sqlpskill.h"

namespace Earlier {

// One power of a skill (p_Skill_SetPower): which power (a) and its new value (b).
struct SkillPowerRecord {
    std::uint32_t charNo = 0;
    std::uint16_t skillId = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
};

class CSQLPSkill : public ::CSQLPSkill {
public:
    // Writes the skill record's value5 and value6 (the cool time).
    bool p_Skill_SetCoolTime(CODBCStatement& statement, const SkillRecord& record) const;
    bool p_Skill_SetPower(CODBCStatement& statement, const SkillPowerRecord& record) const;
    // Writes the skill record's four powers (its bytes).
    bool p_Skill_SetPowerAll(CODBCStatement& statement, const SkillRecord& record) const;
    bool p_Skill_ResetPower(CODBCStatement& statement, std::uint32_t charNo) const;
};

}  // namespace Earlier
