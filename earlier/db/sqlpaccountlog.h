// The earlier edition's account-log procedures: counting rows by condition, adding a row (kept
// in the day's fallback file when the call does not run) and marking a log-out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/db/sqlpaccountlog.h"

namespace Earlier {

// One account-log row (p_AccountLog_Add): the values a to h in marker order, their roles the
// servers' own; the log number comes back. The game's record holds 16 bytes after the log
// number that no call reads.
struct AccountLogRecord {
    static constexpr std::size_t kTextLimit = 15;  // f, g and h: rooms of 16 bytes

    std::uint64_t logNo = 0;
    std::uint8_t a = 0;
    std::uint32_t b = 0;
    std::uint8_t c = 0;
    std::uint16_t d = 0;
    std::uint16_t e = 0;
    std::string f;
    std::string g;
    std::string h;
};

// A log-out (usp_Log_setLogout): field valueN goes to marker N.
struct LogoutRecord {
    std::uint8_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint8_t value4 = 0;
    std::uint16_t value5 = 0;
    std::uint64_t value6 = 0;
    std::uint16_t value7 = 0;
    std::uint32_t result = 0;
};

class CSQLPAccountLog : public ::CSQLPAccountLog {
public:
    // The number of rows that meet the condition; -1 when the call does not run.
    std::int32_t p_AccountLog_GetCount(CODBCStatement& statement,
                                       const std::string& condition) const;
    // The row's log number; 0 when the procedure gives none. A row whose call does not run goes
    // to the day's account-log file.
    std::uint64_t p_AccountLog_Add(CODBCStatement& statement, AccountLogRecord& record) const;
    bool usp_Log_setLogout(CODBCStatement& statement, LogoutRecord& record) const;
    // Appends the line to "AccountLog_<YYYY-MM-DD>.txt" (DailyFallbackFile).
    bool WriteAccountLogFile(const std::string& line) const;
};

}  // namespace Earlier
