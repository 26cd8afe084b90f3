// The rows of the three logs the log viewer searches, read as records: the account log, a
// world's game log and the operator action log. A search counts the rows of a condition text,
// then reads at most that many.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "foundation/db/timestamp.h"

class CAccountLogDB;
class COPDB;

// One login, logout or refused login of an account (p_AccountLog_GetLog).
struct AccountLogEntry {
    std::int64_t logNo = 0;
    Timestamp date;
    std::uint32_t userNo = 0;
    std::string userId;
    std::uint8_t type = 0;
    std::string ip;
    std::uint16_t playTime = 0;
    std::string text;
    std::uint16_t errorCode = 0;
    std::uint8_t world = 0;
};

// One operator action record as the writer stored it (p_OPLog_Get): the target number is the
// account, the target text the world, the value the character.
struct OpLogRow {
    std::int32_t logNo = 0;
    Timestamp date;
    std::int32_t operatorNo = 0;
    std::string ip;
    std::uint16_t typeCode = 0;  // category * 256 + action
    std::int32_t userNo = 0;
    std::string server;
    std::int32_t charNo = 0;
    std::string description;
};

enum class LogSearchOutcome { kRead, kCountFailed, kFetchFailed };

template <class Row>
struct LogRows {
    LogSearchOutcome outcome = LogSearchOutcome::kRead;
    // The count procedure's answer; no rows are fetched when it is 0 or below.
    std::int32_t count = 0;
    // At most count rows, in the fetch procedure's order.
    std::vector<Row> rows;
};

// Each runs its log's count procedure and, when it counts rows, its fetch procedure with the
// same condition text, and reads the rows whole, texts of any length.
LogRows<AccountLogEntry> SearchAccountLog(CAccountLogDB& db, const std::string& where);
LogRows<GameLogRow> SearchGameLog(CGameLogDB& db, const std::string& where);
LogRows<OpLogRow> SearchOpLog(COPDB& db, const std::string& where);
