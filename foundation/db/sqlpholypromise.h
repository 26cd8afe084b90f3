// The procedure wrappers of the holy promise: who stands above a character and below it.
#pragma once

#include <cstdint>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

// The two dates of a character's entry (p_HolyPromise_SetDate).
struct HolyPromiseDateRecord {
    std::uint32_t charNo = 0;
    Timestamp rejoinable;
    Timestamp memberAcceptable;
    std::int32_t result = 0;
};

class CSQLPHolyPromise {
public:
    bool p_HolyPromise_Del(CODBCStatement& statement, std::uint32_t charNo) const;
    // Reads the entry above record.charNo; a character with none gets number -1, the current
    // time in every date and an empty name. False only when the call fails.
    bool p_HolyPromise_Get(CODBCStatement& statement, HolyPromiseRecord& record) const;
    // The members' rows wait in the cursor; count arrives after them, so the caller counts
    // the rows it reads.
    bool p_HolyPromise_GetMember(CODBCStatement& statement, std::uint32_t charNo,
                                 std::uint32_t& count) const;
    // True when the dates were written.
    bool p_HolyPromise_SetDate(CODBCStatement& statement, HolyPromiseDateRecord& record) const;
};
