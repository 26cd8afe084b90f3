// The rows of the three logs the log viewer searches, read as records: the account log, a
// world's game log and the operator action log; and the player reports the report viewer
// searches. A search counts the rows of a condition text, then reads at most that many.
#pragma once

#include <cstddef>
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

// One player report (p_Report_Get_KVX): who reported whom in which world and why, the chat
// around it, and the operator's dealing so far.
struct ReportRecord {
    static constexpr std::size_t kChatLogRoom = 4096;

    std::int32_t reportNo = 0;
    std::string type;
    std::uint32_t reporterNo = 0;
    std::string reporterId;
    std::string harmerId;
    std::uint8_t world = 0;
    std::string reason;
    // The chat's bytes in the game's code page, at most the room's: the servers keep no more.
    std::vector<std::uint8_t> chatLog;
    Timestamp date;
    std::uint8_t result = 0;  // 0 processing, 1 done, 2 hold
    std::string comment;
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
LogRows<ReportRecord> SearchReports(CAccountLogDB& db, const std::string& where);
