#include "foundation/db/dbobject.h"

#include "foundation/formattext.h"

namespace {

// A date literal the server reads the same way whatever its language and date order: the
// numeric form with the 'T' between date and time.
std::string DateLiteral(const Timestamp& time) {
    return FormatText("N'%04u-%02u-%02uT%02u:%02u:%02u'", time.year, time.month, time.day,
                      time.hour, time.minute, time.second);
}

std::string SpanCondition(const Timestamp& from, const Timestamp& to) {
    return "(dDate>=" + DateLiteral(from) + ")AND(dDate<" + DateLiteral(to) + ")";
}

}  // namespace

int CDBObject::Connect(const char* connectionString, const char* initQuery) {
    if (!Open(connectionString)) return kOpenFailed;
    if (initQuery == nullptr || initQuery[0] == '\0') return kConnected;
    return Execute("%s", initQuery) ? kConnected : kInitQueryFailed;
}

std::uint32_t COPDB::AddOpLog(const OpLogRecord& record, OpLogKind kind) {
    switch (kind) {
        case OpLogKind::kAll:
            return op.p_OPLog_Add_All(*this, record);
        case OpLogKind::kToIP:
            return op.p_OPLog_Add_ToIP(*this, record);
        // Both kinds call the same procedure, and so with the same seven markers: it has one
        // parameter list, the target number before the target text, and a six-marker call
        // would bind the text where the number goes and leave the answer unbound, so the
        // database would refuse every such record. Only the fallback line of kToUserNo6 leaves
        // the number out.
        case OpLogKind::kToUserNo:
        case OpLogKind::kToUserNo6:
            return op.p_OPLog_Add_ToUserNo(*this, record);
    }
    return 0;
}

std::optional<std::vector<OperatorEntry>> COPDB::GetOperators() {
    if (!op.p_Operator_GetAll(*this)) return std::nullopt;
    std::vector<OperatorEntry> operators;
    while (Fetch()) {
        OperatorEntry& entry = operators.emplace_back();
        GetLong(entry.number).GetString(entry.id).GetUTinyInt(entry.level);
    }
    CloseCursor();
    return operators;
}

std::optional<ConcurrentUserCount> CStatisticsDB::CountConcurrentUsers(const Timestamp& from,
                                                                       const Timestamp& to) {
    if (!Execute("SELECT COUNT(*),MAX(nWorld) FROM tSameTimeChar WHERE%s",
                 SpanCondition(from, to).c_str()))
        return std::nullopt;
    ConcurrentUserCount count;
    if (Fetch()) GetLong(count.samples).GetLong(count.highestWorld);
    CloseCursor();
    return count;
}

std::optional<std::vector<ConcurrentUserRecord>> CStatisticsDB::GetConcurrentUsers(
    const Timestamp& from, const Timestamp& to, std::size_t limit) {
    if (!statistics.p_SameTimeChar_Query(*this, SpanCondition(from, to))) return std::nullopt;
    std::vector<ConcurrentUserRecord> samples;
    while (samples.size() < limit && Fetch()) {
        ConcurrentUserRecord& sample = samples.emplace_back();
        GetLong(sample.number)
            .GetTimestamp(sample.sampled)
            .GetUTinyInt(sample.world)
            .GetLong(sample.users);
    }
    CloseCursor();
    return samples;
}

std::optional<std::vector<IPBlockRow>> CAccountLogDB::GetIPBlocks() {
    if (!accountLog.p_IPBlock_GetList(*this)) return std::nullopt;
    std::vector<IPBlockRow> rows;
    while (Fetch()) {
        IPBlockRow& row = rows.emplace_back();
        GetString(row.startIp).GetString(row.endIp).GetString(row.description);
        GetTimestamp(row.date);
    }
    CloseCursor();
    return rows;
}

std::optional<std::vector<AccountLogRow>> CAccountLogDB::GetAccountLog(
    const std::string& condition) {
    if (!accountLog.p_AccountLog_Get(*this, condition)) return std::nullopt;
    std::vector<AccountLogRow> rows;
    while (Fetch()) {
        AccountLogRow& row = rows.emplace_back();
        GetBigInt(row.logNo).GetTimestamp(row.date).GetUTinyInt(row.type).GetULong(row.userNo);
        GetUTinyInt(row.value1).GetUShort(row.value2).GetUShort(row.value3);
        GetString(row.textA).GetString(row.textB).GetString(row.textC);
    }
    CloseCursor();
    return rows;
}
