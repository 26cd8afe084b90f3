// The procedure wrappers of the account-log database: the account log, IP blocks, player
// reports and friend events. Condition texts are WHERE clauses the log pages build.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/timestamp.h"

class CODBCStatement;

// A range of blocked addresses (p_IPBlock_Add).
struct IPBlockRecord {
    static constexpr std::size_t kAddressLimit = 19;
    static constexpr std::size_t kDescriptionLimit = 30;

    std::string startIp;
    std::string endIp;
    std::string description;
    std::int32_t result = 0;
};

// One listed range of blocked addresses (p_IPBlock_GetList).
struct IPBlockRow {
    std::string startIp;
    std::string endIp;
    std::string description;
    Timestamp date;
};

// One entry of the account log (p_AccountLog_Get); the meaning of the values and texts depends
// on the type.
struct AccountLogRow {
    std::uint64_t logNo = 0;
    Timestamp date;
    std::uint8_t type = 0;
    std::uint32_t userNo = 0;
    std::uint8_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    std::string textA;
    std::string textB;
    std::string textC;
};

// An operator's dealing with one player report (p_Report_Deal_KVX): the result, 0 processing,
// 1 done or 2 hold, and the GM comment.
struct ReportDealRecord {
    // The comment is a wide text of at most this many characters; in the game's code page a
    // character takes at most two bytes.
    static constexpr std::size_t kCommentLimit = 128;
    static constexpr std::size_t kCommentBytes = 2 * kCommentLimit;

    std::uint32_t reportNo = 0;
    std::uint8_t result = 0;
    std::string comment;
};

class CSQLPAccountLog {
public:
    static constexpr std::size_t kAddressLimit = 19;

    bool p_AccountLog_Get(CODBCStatement& statement, const std::string& condition) const;
    bool p_AccountLog_GetLog(CODBCStatement& statement, const std::string& condition) const;
    // The number of matching entries; -1 when the call fails.
    std::int32_t p_AccountLog_GetLogCount(CODBCStatement& statement,
                                          const std::string& condition) const;
    // blocked: the procedure's answer, 1 when the address lies in a blocked range.
    bool p_IPBlock_IsBlock(CODBCStatement& statement, const std::string& ip, std::int32_t value,
                           std::uint8_t& blocked) const;
    bool p_IPBlock_Add(CODBCStatement& statement, IPBlockRecord& record) const;
    bool p_IPBlock_GetList(CODBCStatement& statement) const;
    bool p_IPBlock_Delete(CODBCStatement& statement, const std::string& ip,
                          std::int32_t& result) const;
};

class CSQLPReport {
public:
    // The number of matching reports; -1 when the call fails.
    std::int32_t p_Report_Get_Count_KVX(CODBCStatement& statement,
                                        const std::string& condition) const;
    bool p_Report_Get_KVX(CODBCStatement& statement, const std::string& condition) const;
    // True when the call ran.
    bool p_Report_Deal_KVX(CODBCStatement& statement, const ReportDealRecord& record) const;
};

class CSQLPEvent {
public:
    bool p_Event_Friend_Get(CODBCStatement& statement, std::uint32_t userNo) const;
};
