// The procedure wrappers of the kingdom quests stored in the character database.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class CODBCStatement;

namespace Earlier {

// One stored kingdom quest: its number and 256 bytes of quest data, zero bytes included.
struct KingdomQuestRecord {
    static constexpr std::size_t kDataSize = 256;

    std::uint16_t number = 0;
    std::array<std::uint8_t, kDataSize> data{};
    std::int32_t result = 0;
};

struct KingdomQuestDelRecord {
    std::uint16_t number = 0;
    std::int32_t result = 0;
};

class CSQLPKingdomQuest {
public:
    // Fills record.data of record.number; the procedure's answer, -1 when it gives none or
    // the call does not run.
    std::int32_t p_KingdomQuest_Get(CODBCStatement& statement, KingdomQuestRecord& record) const;
    bool p_KingdomQuest_Set(CODBCStatement& statement, KingdomQuestRecord& record) const;
    bool p_KingdomQuest_Del(CODBCStatement& statement, KingdomQuestDelRecord& record) const;
    // The quest rows wait in the cursor for the caller.
    bool p_KingdomQuest_GetAll(CODBCStatement& statement) const;
    // count is 0 when the procedure gives none or the call does not run.
    bool p_KingdomQuest_GetNumOfKQ(CODBCStatement& statement, std::uint32_t& count) const;
};

}  // namespace Earlier
