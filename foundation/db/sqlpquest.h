// The procedure wrappers of a character's quests.
#pragma once

#include <array>
#include <cstdint>

class CODBCStatement;

// One quest of a character with its 100 bytes of progress data (p_Quest_Set).
struct QuestRecord {
    static constexpr std::size_t kDataSize = 100;

    std::uint32_t charNo = 0;
    std::uint32_t questId = 0;
    std::int8_t state = 0;
    std::array<std::uint8_t, kDataSize> data{};
};

class CSQLPQuest {
public:
    bool p_Quest_Set(CODBCStatement& statement, const QuestRecord& record) const;
    bool p_Quest_Del(CODBCStatement& statement, std::uint32_t charNo, std::uint32_t questId) const;
    bool p_Quest_GetAll(CODBCStatement& statement, std::uint32_t charNo) const;
};
