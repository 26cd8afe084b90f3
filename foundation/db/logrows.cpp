#include "foundation/db/logrows.h"

#include <algorithm>
#include <array>

#include "foundation/db/dbobject.h"
#include "foundation/db/gamedb.h"

namespace {

// Rows are reserved up to this many at once: the count comes from the database, and a wild
// one must not take the memory before a single row is read.
constexpr std::size_t kReserveLimit = 1 << 16;

template <class Row, class Db, class Count, class Fetch, class Read>
LogRows<Row> Search(Db& db, const std::string& where, Count count, Fetch fetch, Read read) {
    LogRows<Row> found;
    found.count = count(db, where);
    if (found.count < 0) {
        found.outcome = LogSearchOutcome::kCountFailed;
        return found;
    }
    if (found.count == 0) return found;
    if (!fetch(db, where)) {
        found.outcome = LogSearchOutcome::kFetchFailed;
        return found;
    }
    const auto limit = static_cast<std::size_t>(found.count);
    found.rows.reserve(std::min(limit, kReserveLimit));
    while (found.rows.size() < limit && db.Fetch()) read(db, found.rows.emplace_back());
    db.CloseCursor();
    return found;
}

void ReadAccountLogRow(CODBCStatement& db, AccountLogEntry& row) {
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
    db.GetLong(row.logNo).GetTimestamp(row.date).GetLong(row.operatorNo).GetString(row.ip);
    db.GetUShort(row.typeCode).GetLong(row.userNo).GetString(row.server).GetLong(row.charNo);
    db.GetString(row.description);
}

void ReadReport(CODBCStatement& db, ReportRecord& row) {
    db.GetLong(row.reportNo).GetString(row.type).GetULong(row.reporterNo);
    db.GetString(row.reporterId).GetString(row.harmerId).GetUTinyInt(row.world);
    db.GetString(row.reason);
    std::array<std::uint8_t, ReportRecord::kChatLogRoom> chat;
    std::uint32_t length = 0;
    db.GetVarBinary(chat, length);
    row.chatLog.assign(chat.begin(), chat.begin() + length);
    db.GetTimestamp(row.date).GetUTinyInt(row.result).GetString(row.comment);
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
        [](COPDB& d, const std::string& w) { return d.op.p_OPLog_Get(d, w); }, &ReadOpLogRow);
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
