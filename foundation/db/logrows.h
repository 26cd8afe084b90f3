// The rows of the three logs the log viewer searches, read as records: the account log, a
// world's game log and the operator action log; and the player reports the report viewer
// searches. A search counts the rows of a condition text, then reads at most that many. Also the
// rows of the viewers beside them: accounts found by a key, and the characters, items and titles
// of a world's character database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "foundation/db/timestamp.h"

class CAccountDB;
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
    std::uint16_t operatorNo = 0;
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
// The operator log reads its rows after a count of 0 too.
LogRows<OpLogRow> SearchOpLog(COPDB& db, const std::string& where);
LogRows<ReportRecord> SearchReports(CAccountLogDB& db, const std::string& where);


// One account usp_UserSearch finds: the columns the account viewer shows.
struct AccountSearchRow {
    std::int32_t userNo = 0;
    std::string userId;
    std::string name;
    std::string rnn;
    std::string email;
    std::uint8_t gender = 0;
    std::uint8_t blocked = 0;
    std::uint8_t authority = 0;
    std::int32_t playTime = 0;
};

// The accounts usp_UserSearch finds for the kind (0 to 5) and the text; nothing when the call
// fails.
std::optional<std::vector<AccountSearchRow>> SearchAccounts(CAccountDB& db, std::uint32_t kind,
                                                            const std::string& text);

// One character of the character view VT_CHAR, in the view's column order.
struct ViewCharacterRow {
    std::uint32_t charNo = 0;
    std::string charId;
    std::uint32_t userNo = 0;
    std::uint8_t adminLevel = 0;
    std::uint32_t ps = 0;
    std::uint32_t gs = 0;
    Timestamp created;
    std::uint8_t deleted = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    Timestamp deleteDate;
    std::uint16_t ap = 0;
    std::string zone;
    std::uint16_t level = 0;
    std::int64_t experience = 0;
    std::uint8_t slot = 0;
    std::uint16_t hp = 0, sp = 0, hps = 0, sps = 0;
    Timestamp lastLogin;
    std::uint32_t loginCount = 0;
    std::uint8_t createdWorld = 0;
    std::uint32_t playTime = 0;
    std::uint32_t flags = 0;
    std::int64_t money = 0;
    std::uint8_t characterClass = 0, race = 0, gender = 0, hair = 0, hairColor = 0, face = 0;
};

// One row of the item table tItem, in its column order.
struct ViewItemRow {
    std::int64_t itemKey = 0;
    std::uint8_t storageType = 0;
    std::int32_t owner = 0;
    std::uint16_t slot = 0;
    std::int32_t itemId = 0;
    std::int32_t flags = 0;
    Timestamp date;
};

// Each counts the rows of "SELECT ... FROM <view or table> WHERE <where>" through
// p_View_GetData, then reads at most that many.
LogRows<ViewCharacterRow> SearchViewCharacters(CGameDB& db, const std::string& where);
LogRows<ViewItemRow> SearchViewItems(CGameDB& db, const std::string& where);

// A title a character holds: its type and element number (p_Char_GetTitleAll).
struct TitleHeld {
    std::uint8_t type = 0;
    std::uint8_t element = 0;
};

// The titles of the character, without the counters (type 0 and element 255); nothing when the
// call fails.
std::optional<std::vector<TitleHeld>> ReadTitlesHeld(CGameDB& db, std::uint32_t charNo);
