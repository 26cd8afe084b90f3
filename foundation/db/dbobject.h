// The database objects: a statement that carries the procedure groups of one database. The
// forms own one per database they use, connect it, call its groups' wrappers on it, close it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/db/odbcstatement.h"
#include "foundation/db/sqlpaccountlog.h"
#include "foundation/db/sqlpoperator.h"
#include "foundation/db/sqlpstatistics.h"

class CDBObject : public CODBCStatement {
public:
    enum ConnectResult { kConnected = 0, kOpenFailed = 1, kInitQueryFailed = 2 };

    // Opens the statement, then runs the init query as it stands when one is given. When the
    // init query fails the connection stays open until the next Open or Close.
    int Connect(const char* connectionString, const char* initQuery);
};

// The account-log database (kind 1).
class CAccountLogDB : public CDBObject {
public:
    CSQLPReport report;
    CSQLPAccountLog accountLog;
    CSQLPEvent event;

    // The blocked address ranges in the database's order; nothing when the call fails.
    std::optional<std::vector<IPBlockRow>> GetIPBlocks();
    // The account-log entries of a WHERE condition; nothing when the call fails.
    std::optional<std::vector<AccountLogRow>> GetAccountLog(const std::string& condition);
};

// One operator of the operator list.
struct OperatorEntry {
    std::int32_t number = 0;
    std::string id;
    std::uint8_t level = 0;
};

// The operator database (kind 5).
class COPDB : public CDBObject {
public:
    CSQLPOperator op;

    // Every operator, in the order the database lists them; nothing when the call fails.
    std::optional<std::vector<OperatorEntry>> GetOperators();

    // Stores the record with the kind's procedure; the procedure's nRet, 0 when not stored.
    std::uint32_t AddOpLog(const OpLogRecord& record, OpLogKind kind);
};

// One sample of the number of users connected to a world, as p_SameTimeChar_Query gives it.
struct ConcurrentUserRecord {
    std::int32_t number = 0;
    Timestamp sampled;
    std::uint8_t world = 0;
    std::int32_t users = 0;
};

// How many samples a span holds, and the highest world number among them (0 for none).
struct ConcurrentUserCount {
    std::int32_t samples = 0;
    std::int32_t highestWorld = 0;
};

// The statistics database (kind 6).
class CStatisticsDB : public CDBObject {
public:
    CSQLPStatistics statistics;

    // The samples taken from `from` up to, not including, `to`; nothing when the query fails.
    std::optional<ConcurrentUserCount> CountConcurrentUsers(const Timestamp& from,
                                                            const Timestamp& to);
    // The samples of the same span in the database's order, at most limit of them; nothing
    // when the call fails.
    std::optional<std::vector<ConcurrentUserRecord>> GetConcurrentUsers(const Timestamp& from,
                                                                        const Timestamp& to,
                                                                        std::size_t limit);
};
