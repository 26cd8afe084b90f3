// The earlier edition's friend procedure: making a character another's friend.
#pragma once

#include <cstdint>

#include "foundation/db/sqlpfriend.h"

namespace Earlier {

// A friend to set (p_Friend_Set); maxFriends is the list's limit, always sent as 50.
struct FriendSetRecord {
    std::uint32_t charNo = 0;
    std::uint32_t friendNo = 0;
    std::uint8_t flag = 0;
    std::int32_t result = 0;
    std::uint16_t maxFriends = 0;
};

class CSQLPFriend : public ::CSQLPFriend {
public:
    static constexpr std::uint16_t kMaxFriends = 50;

    // The procedure's answer; -1 when it gives none or the call does not run.
    std::int32_t p_Friend_Set(CODBCStatement& statement, FriendSetRecord& record) const;
};

}  // namespace Earlier
