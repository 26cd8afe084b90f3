// The earlier edition's quest procedures: one quest of a character, and its running and
// finished quests.
#pragma once

#include <cstdint>

#include "foundation/db/sqlpquest.h"

namespace Earlier {

// One quest read back (p_Quest_Get): quest.charNo and quest.questId go in, the state and the
// data come back.
struct QuestGetRecord {
    QuestRecord quest;
    std::int32_t result = 0;
};

class CSQLPQuest : public ::CSQLPQuest {
public:
    // The procedure's answer; -1 when it gives none or the call does not run.
    std::int32_t p_Quest_Get(CODBCStatement& statement, QuestGetRecord& record) const;
    // The quest rows wait in the cursor for the caller; limit is passed on to the procedure.
    bool p_Quest_GetAllDoing(CODBCStatement& statement, std::uint32_t charNo,
                             std::uint8_t limit) const;
    bool p_Quest_GetAllDone(CODBCStatement& statement, std::uint32_t charNo,
                            std::uint8_t limit) const;

private:
    bool GetList(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                 std::uint8_t limit) const;
};

}  // namespace Earlier
