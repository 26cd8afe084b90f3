/*
 * Turns log, report and viewer queries into row records. Most searches share the Search template.
 * It runs a count callback and stops on a negative count, or on 0 unless told to fetch. It then
 * runs the fetch callback with the same condition text, reads at most count rows with a per-table
 * reader and closes the cursor at the end. The view searches build their count and fetch SQL
 * around a view or table name and send both through p_View_GetData. Account search and title reads
 * fetch their procedure's rows directly, reading past columns their records do not keep.
 */
#include "foundation/db/logrows.h"

#include <algorithm>
#include <array>

#include "foundation/db/accountdb.h"
#include "foundation/db/dbobject.h"
#include "foundation/db/gamedb.h"

namespace {

// Rows are reserved up to this many at once: the count comes from the database, and a wild
// one must not take the memory before a single row is read.
constexpr std::size_t kReserveLimit = 1 << 16;

// What a search does with a count of 0.
enum class OnZero { kStop, kFetch };

// Count returns the row count or a negative value on failure, Fetch returns whether the fetch
// procedure ran, and Read fills one row from the current result row.
template <class Row, class Db, class Count, class Fetch, class Read>
LogRows<Row> Search(Db& db, const std::string& where, Count count, Fetch fetch, Read read,
                    OnZero onZero = OnZero::kStop) {
    LogRows<Row> found;
    found.count = count(db, where);
    // A negative answer, including ViewCount's -1, ends the search before any fetch.
    if (found.count < 0) {
        found.outcome = LogSearchOutcome::kCountFailed;
        return found;
    }
    // With kStop a count of 0 returns kRead with no rows, and the fetch procedure never runs.
    if (found.count == 0 && onZero == OnZero::kStop) return found;
    if (!fetch(db, where)) {
        found.outcome = LogSearchOutcome::kFetchFailed;
        return found;
    }
    const auto limit = static_cast<std::size_t>(found.count);
    // For a count of 1,000,000 only 65,536 rows are reserved; the vector still grows past that as
    // rows arrive.
    found.rows.reserve(std::min(limit, kReserveLimit));
    while (found.rows.size() < limit && db.Fetch()) read(db, found.rows.emplace_back());
    // Closed after a short or cut-off read alike, before the next call on db.
    db.CloseCursor();
    return found;
}

void ReadAccountLogRow(CODBCStatement& db, AccountLogEntry& row) {
    // Columns are taken in the fetch procedure's order; each chained getter reads the next column.
    db.GetBigInt(row.logNo).GetTimestamp(row.date).GetULong(row.userNo).GetString(row.userId);
    db.GetUTinyInt(row.type).GetString(row.ip).GetUShort(row.playTime).GetString(row.text);
    db.GetUShort(row.errorCode).GetUTinyInt(row.world);
}

void ReadGameLogRow(CODBCStatement& db, GameLogRow& row) {
    db.GetBigInt(row.logNo).GetTimestamp(row.date).GetLong(row.charNo).GetLong(row.type);
    db.GetString(row.mapName).GetLong(row.x).GetLong(row.y).GetLong(row.targetCharNo);
    db.GetLong(row.targetId).GetBigInt(row.itemKey).GetLong(row.int1).GetLong(row.int2);
    db.GetLong(row.int3).GetBigInt(row.bigInt1).GetString(row.charId);
}

void ReadOpLogRow(CODBCStatement& db, OpLogRow& row) {
    db.GetLong(row.logNo).GetTimestamp(row.date).GetUShort(row.operatorNo).GetString(row.ip);
    db.GetUShort(row.typeCode).GetLong(row.userNo).GetString(row.server).GetLong(row.charNo);
    db.GetString(row.description);
}

void ReadReport(CODBCStatement& db, ReportRecord& row) {
    db.GetLong(row.reportNo).GetString(row.type).GetULong(row.reporterNo);
    db.GetString(row.reporterId).GetString(row.harmerId).GetUTinyInt(row.world);
    db.GetString(row.reason);
    // The chat column arrives as binary into a buffer of kChatLogRoom bytes; length gives how many
    // of them are the chat, and only those are kept.
    std::array<std::uint8_t, ReportRecord::kChatLogRoom> chat;
    std::uint32_t length = 0;
    db.GetVarBinary(chat, length);
    row.chatLog.assign(chat.begin(), chat.begin() + length);
    db.GetTimestamp(row.date).GetUTinyInt(row.result).GetString(row.comment);
}

// The first column of the first row of the text p_View_GetData runs; -1 when it fails.
std::int32_t ViewCount(CGameDB& db, const std::string& text) {
    if (!db.character.p_View_GetData(db, text)) return -1;
    // Starting at -1 makes an empty result count as a failure, like a failed call.
    std::int32_t count = -1;
    if (db.Fetch()) db.GetLong(count);
    db.CloseCursor();
    return count;
}

void ReadViewCharacterRow(CODBCStatement& db, ViewCharacterRow& row) {
    db.GetULong(row.charNo).GetString(row.charId).GetULong(row.userNo).GetUTinyInt(row.adminLevel);
    db.GetULong(row.ps).GetULong(row.gs).GetTimestamp(row.created).GetUTinyInt(row.deleted);
    db.GetULong(row.x).GetULong(row.y).GetTimestamp(row.deleteDate).GetUShort(row.ap);
    db.GetString(row.zone).GetUShort(row.level).GetBigInt(row.experience).GetUTinyInt(row.slot);
    db.GetUShort(row.hp).GetUShort(row.sp).GetUShort(row.hps).GetUShort(row.sps);
    db.GetTimestamp(row.lastLogin).GetULong(row.loginCount).GetUTinyInt(row.createdWorld);
    db.GetULong(row.playTime).GetULong(row.flags).GetBigInt(row.money);
    db.GetUTinyInt(row.characterClass).GetUTinyInt(row.race).GetUTinyInt(row.gender);
    db.GetUTinyInt(row.hair).GetUTinyInt(row.hairColor).GetUTinyInt(row.face);
}

void ReadViewItemRow(CODBCStatement& db, ViewItemRow& row) {
    db.GetBigInt(row.itemKey).GetUTinyInt(row.storageType).GetLong(row.owner);
    db.GetUShort(row.slot).GetLong(row.itemId).GetLong(row.flags).GetTimestamp(row.date);
}

template <class Row>
LogRows<Row> SearchView(CGameDB& db, const char* source, const std::string& where,
                        void (*read)(CODBCStatement&, Row&)) {
    // Both statements put the same condition text after WHERE, so count and rows match; SELECT *
    // relies on the view's column order matching the row reader.
    return Search<Row>(
        db, where,
        [source](CGameDB& d, const std::string& w) {
            return ViewCount(d, std::string("SELECT COUNT(*) FROM ") + source + " WHERE " + w);
        },
        [source](CGameDB& d, const std::string& w) {
            return d.character.p_View_GetData(
                d, std::string("SELECT * FROM ") + source + " WHERE " + w);
        },
        read);
}

}  // namespace

LogRows<AccountLogEntry> SearchAccountLog(CAccountLogDB& db, const std::string& where) {
    return Search<AccountLogEntry>(
        db, where,
        [](CAccountLogDB& d, const std::string& w) {
            return d.accountLog.p_AccountLog_GetLogCount(d, w);
        },
        [](CAccountLogDB& d, const std::string& w) {
            return d.accountLog.p_AccountLog_GetLog(d, w);
        },
        &ReadAccountLogRow);
}

LogRows<GameLogRow> SearchGameLog(CGameLogDB& db, const std::string& where) {
    return Search<GameLogRow>(
        db, where,
        [](CGameLogDB& d, const std::string& w) { return d.gameLog.p_GameLog_GetLogCount(d, w); },
        [](CGameLogDB& d, const std::string& w) { return d.gameLog.p_GameLog_GetLog(d, w); },
        &ReadGameLogRow);
}

LogRows<OpLogRow> SearchOpLog(COPDB& db, const std::string& where) {
    return Search<OpLogRow>(
        db, where, [](COPDB& d, const std::string& w) { return d.op.p_OPLog_GetCount(d, w); },
        [](COPDB& d, const std::string& w) { return d.op.p_OPLog_Get(d, w); }, &ReadOpLogRow,
        OnZero::kFetch);
}

LogRows<ReportRecord> SearchReports(CAccountLogDB& db, const std::string& where) {
    return Search<ReportRecord>(
        db, where,
        [](CAccountLogDB& d, const std::string& w) {
            return d.report.p_Report_Get_Count_KVX(d, w);
        },
        [](CAccountLogDB& d, const std::string& w) { return d.report.p_Report_Get_KVX(d, w); },
        &ReadReport);
}

std::optional<std::vector<AccountSearchRow>> SearchAccounts(CAccountDB& db, std::uint32_t kind,
                                                            const std::string& text) {
    if (!db.user.usp_UserSearch(db, kind, text)) return std::nullopt;
    std::vector<AccountSearchRow> found;
    // Columns the record does not keep are still read into these throwaway variables, so each
    // later getter lands on its own column.
    std::string unshown;
    std::int32_t unshownNumber = 0;
    std::uint8_t unshownFlag = 0;
    Timestamp unshownDate;
    while (db.Fetch()) {
        AccountSearchRow& row = found.emplace_back();
        db.GetLong(row.userNo).GetString(row.userId).GetString(unshown).GetString(row.name);
        db.GetString(row.rnn).GetString(unshown).GetString(unshown).GetString(row.email);
        db.GetString(unshown).GetString(unshown).GetLong(unshownNumber).GetString(unshown);
        db.GetUTinyInt(row.gender).GetUTinyInt(unshownFlag).GetUTinyInt(row.blocked);
        db.GetUTinyInt(unshownFlag).GetUTinyInt(row.authority).GetLong(unshownNumber);
        db.GetLong(row.playTime).GetString(unshown).GetTimestamp(unshownDate);
        db.GetTimestamp(unshownDate);
    }
    db.CloseCursor();
    // An empty vector means the call ran but found no accounts, unlike nullopt.
    return found;
}

LogRows<ViewCharacterRow> SearchViewCharacters(CGameDB& db, const std::string& where) {
    return SearchView(db, "VT_CHAR", where, &ReadViewCharacterRow);
}

LogRows<ViewItemRow> SearchViewItems(CGameDB& db, const std::string& where) {
    return SearchView(db, "tItem", where, &ReadViewItemRow);
}

std::optional<std::vector<TitleHeld>> ReadTitlesHeld(CGameDB& db, std::uint32_t charNo) {
    if (!db.character.p_Char_GetTitleAll(db, charNo)) return std::nullopt;
    std::vector<TitleHeld> titles;
    while (db.Fetch()) {
        TitleHeld title;
        std::uint64_t value = 0;
        // The value column is read but not stored.
        db.GetUTinyInt(title.type).GetUTinyInt(title.element).GetUBigInt(value);
        // A skipped row does not end the fetch; kept titles stay in fetch order.
        if (title.type != 0 && title.element != CGameDB::kTitleCounterElement)
            titles.push_back(title);
    }
    db.CloseCursor();
    return titles;
}
