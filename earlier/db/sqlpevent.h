// The earlier edition's friend-event procedures of the account-log database: requests, the
// event's messages, giving up, completing and the reward.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/sqlpaccountlog.h"

namespace Earlier {

// Whether the event's first message shows (p_Event_Friend_GetInitMsg).
struct FriendEventInitRecord {
    std::uint32_t userNo = 0;
    std::uint8_t hidden = 0;
    std::uint8_t requests = 0;
};

// A request for a friend (p_Event_Friend_SetRequest): the friend's character number and the
// procedure's answer come back.
struct FriendEventRequestRecord {
    static constexpr std::size_t kNameLimit = 16;

    std::uint32_t userNo = 0;
    std::uint32_t eventCharNo = 0;
    std::string friendName;
    std::uint8_t world = 0;
    std::uint32_t friendCharNo = 0;
    std::uint16_t result = 0;
};

// Giving up or completing the event (p_Event_Friend_Giveup, p_Event_Friend_EventComplete).
struct FriendEventEndRecord {
    std::uint32_t userNo = 0;
    std::uint32_t friendCharNo = 0;
    std::uint16_t result = 0;
};

struct FriendEventRewardRecord {
    std::uint32_t userNo = 0;
    std::uint64_t reward = 0;
    std::uint16_t result = 0;
};

class CSQLPEvent : public ::CSQLPEvent {
public:
    // The number of the account's requests; -1 when the call does not run, 0 when the
    // procedure gives no count.
    std::int32_t p_Event_Friend_GetCount(CODBCStatement& statement, std::uint32_t userNo) const;
    bool p_Event_Friend_SetHideMsg(CODBCStatement& statement, std::uint32_t userNo,
                                   std::uint16_t& result) const;
    bool p_Event_Friend_GetInitMsg(CODBCStatement& statement, FriendEventInitRecord& record) const;
    bool p_Event_Friend_SetRequest(CODBCStatement& statement,
                                   FriendEventRequestRecord& record) const;
    bool p_Event_Friend_DelRequest(CODBCStatement& statement, std::uint32_t userNo,
                                   std::uint16_t& result) const;
    bool p_Event_Friend_Giveup(CODBCStatement& statement, FriendEventEndRecord& record) const;
    bool p_Event_Friend_EventComplete(CODBCStatement& statement,
                                      FriendEventEndRecord& record) const;
    bool p_Event_Friend_Reward(CODBCStatement& statement, FriendEventRewardRecord& record) const;

private:
    bool UserAnswer(CODBCStatement& statement, const char* callText, std::uint32_t userNo,
                    std::uint16_t& result) const;
    bool End(CODBCStatement& statement, const char* callText, FriendEventEndRecord& record) const;
};

}  // namespace Earlier
