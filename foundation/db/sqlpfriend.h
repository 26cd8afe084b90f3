// The procedure wrappers of a character's friends.
#pragma once

#include <cstdint>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

class CSQLPFriend {
public:
    bool p_Friend_Del(CODBCStatement& statement, std::uint32_t charNo,
                      std::uint32_t friendNo) const;
    bool p_Friend_Del_All(CODBCStatement& statement, std::uint32_t charNo) const;
    // Fills the rest of the record of record.friendNo; record.status is the call's ODBC
    // answer. The cursor stays open until the next call on the statement.
    bool p_Friend_Get(CODBCStatement& statement, FriendRecord& record) const;
    bool p_Friend_GetAll(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Friend_GetNumOfFriend(CODBCStatement& statement, std::uint32_t charNo,
                                 std::uint32_t& count) const;
};
