// The earlier edition's player-report procedures of the account-log database: adding,
// deleting and reading one report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/db/sqlpaccountlog.h"

namespace Earlier {

// A report as the servers add it (p_Report_Add). Text E lives in a fixed room; textELength
// is how much of the room the call may read, up to the first zero byte.
struct ReportAddRecord {
    static constexpr std::size_t kShortTextLimit = 15;  // texts A, B and C: rooms of 16 bytes
    static constexpr std::size_t kTextDLimit = 255;     // a room of 256 bytes
    static constexpr std::size_t kTextERoom = 4100;

    std::uint32_t number = 0;
    std::string textA;
    std::string textB;
    std::uint8_t value = 0;
    std::string textC;
    std::string textD;
    std::uint16_t textELength = 0;
    std::array<char, kTextERoom> textE{};
    std::uint32_t result = 0;
};

struct ReportDelRecord {
    std::uint32_t reportNo = 0;
    std::uint16_t answer = 0;
};

// A report read by number and value (p_Report_Get): the row's three columns, the bytes of the
// third in a room as large as text E's.
struct ReportReadRecord {
    std::uint32_t number = 0;
    std::uint8_t value = 0;
    std::int32_t column1 = 0;
    std::uint8_t column2 = 0;
    std::array<std::uint8_t, ReportAddRecord::kTextERoom> column3{};
    std::uint32_t column3Length = 0;
};

class CSQLPReport : public ::CSQLPReport {
public:
    // A textELength beyond the room is refused with a debug-log line: the call does not run.
    bool p_Report_Add(CODBCStatement& statement, ReportAddRecord& record) const;
    bool p_Report_Del(CODBCStatement& statement, ReportDelRecord& record) const;
    // 1 when the row was read; -1 when the call gave no row; 0 when the call did not run or
    // the bytes do not fit their room (a debug-log line names the column).
    std::int32_t p_Report_Get(CODBCStatement& statement, ReportReadRecord& record) const;
};

}  // namespace Earlier
