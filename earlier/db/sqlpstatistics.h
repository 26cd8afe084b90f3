// The earlier edition's statistics procedures: users counted by gender, age and place, and
// the daily statistics written and read back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/db/sqlpstatistics.h"

namespace Earlier {

// The statistics add records: the procedure's answer first, then 16 bytes that are the
// caller's (the wrapper neither sends nor changes them), then the values sent.
struct SameTimeCharAddRecord {
    std::int32_t result = 0;
    std::array<std::uint8_t, 16> reserved{};
    std::uint8_t world = 0;
    std::uint32_t users = 0;
};

struct DayUserAddRecord {
    std::int32_t result = 0;
    std::array<std::uint8_t, 16> reserved{};
    std::uint32_t newUsers = 0;
    std::uint32_t totalUsers = 0;
};

struct DayConnectUserAddRecord {
    std::int32_t result = 0;
    std::array<std::uint8_t, 16> reserved{};
    std::uint32_t users = 0;
};

struct DayClassLevelAddRecord {
    std::int32_t result = 0;
    std::array<std::uint8_t, 16> reserved{};
    std::uint8_t race = 0;
    std::uint8_t charClass = 0;
    std::uint16_t level = 0;
    std::uint32_t characters = 0;
};

struct DayClassLevelPlayAddRecord {
    std::int32_t result = 0;
    std::array<std::uint8_t, 16> reserved{};
    std::uint8_t race = 0;
    std::uint8_t charClass = 0;
    std::uint16_t level = 0;
    std::uint32_t characters = 0;
    std::uint32_t playMinutes = 0;
};

class CSQLPStatistics : public ::CSQLPStatistics {
public:
    static constexpr std::size_t kDateLimit = 10;

    // The counts wait in the cursor for the caller. The text (a date, at most 10 bytes) is
    // passed on; an empty one when none is given.
    bool p_UserGender(CODBCStatement& statement, const std::string& date = "") const;
    bool p_UserAge(CODBCStatement& statement, const std::string& date = "") const;
    bool p_UserLocation(CODBCStatement& statement, const std::string& date = "") const;
    // The counts of the accounts that meet the condition (a WHERE clause), in the cursor.
    bool p_UserGender_Query(CODBCStatement& statement, const std::string& condition) const;
    bool p_UserAge_Query(CODBCStatement& statement, const std::string& condition) const;
    bool p_UserLocation_Query(CODBCStatement& statement, const std::string& condition) const;

    // The add members answer the procedure's result (also left in record.result); 0 when it
    // gives none or the call does not run.
    std::int32_t p_SameTimeChar_Add(CODBCStatement& statement, SameTimeCharAddRecord& record) const;

    // The day's figures, in the cursor for the caller.
    bool p_DayUser(CODBCStatement& statement) const;
    bool p_DayConnectUser(CODBCStatement& statement) const;
    bool p_DayClassLevel(CODBCStatement& statement) const;
    bool p_DayClassLevelPlay(CODBCStatement& statement) const;
    bool p_DayConnectionTime(CODBCStatement& statement) const;

    std::int32_t p_DayUser_Add(CODBCStatement& statement, DayUserAddRecord& record) const;
    std::int32_t p_DayConnectUser_Add(CODBCStatement& statement,
                                      DayConnectUserAddRecord& record) const;
    std::int32_t p_DayClassLevel_Add(CODBCStatement& statement,
                                     DayClassLevelAddRecord& record) const;
    std::int32_t p_DayClassLevelPlay_Add(CODBCStatement& statement,
                                         DayClassLevelPlayAddRecord& record) const;

    // The stored daily rows that meet the condition (a WHERE clause), in the cursor.
    bool p_DayUser_Query(CODBCStatement& statement, const std::string& condition) const;
    bool p_DayConnectUser_Query(CODBCStatement& statement, const std::string& condition) const;
    bool p_DayClassLevel_Query(CODBCStatement& statement, const std::string& condition) const;
    bool p_DayClassLevelPlay_Query(CODBCStatement& statement, const std::string& condition) const;
};

}  // namespace Earlier
