// The procedure wrappers of the account database: accounts, cash, payments and PC rooms.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

// The account ID of an account number (p_UserGetUserID).
struct UserIdRecord {
    std::uint32_t userNo = 0;
    std::uint32_t found = 0;
    std::string userId;
};

// The account number of an account ID (p_UserGetUserNo).
struct UserNoRecord {
    static constexpr std::size_t kUserIdLimit = 18;

    std::string userId;
    std::int32_t userNo = 0;
};

// A new account (usp_UserInsertForAdmin).
struct NewAccountRecord {
    static constexpr std::size_t kUserIdLimit = 18;
    static constexpr std::size_t kPasswordLimit = 16;
    static constexpr std::size_t kUserNameLimit = 20;

    std::string userId;
    std::string password;
    std::string userName;
    std::int8_t authority = 0;
};

// The last parents' agreement for payment of an account (usp_KVX_getPayAgreement).
struct AgreementRecord {
    std::uint32_t rowNo = 0;
    std::string parentName;
    std::string parentResidentNo;
    std::string phone;
    std::uint32_t state = 0;
    std::string applicationDate;
    std::string expiryDate;
};

class CSQLPUser {
public:
    static constexpr std::size_t kCashTextLimit = 20;

    bool p_UserGetUserID(CODBCStatement& statement, UserIdRecord& record) const;
    bool p_UserGetUserNo(CODBCStatement& statement, UserNoRecord& record) const;
    // The number of accounts; -1 when the call fails or answers no row.
    std::int32_t p_UserGetRecordCount(CODBCStatement& statement) const;
    bool p_UserGetAuthList(CODBCStatement& statement) const;
    bool p_UserSetAuthLoginable(CODBCStatement& statement, std::uint32_t userNo,
                                std::uint32_t authority) const;
    bool usp_UserSearch(CODBCStatement& statement, std::uint32_t kind,
                        const std::string& text) const;
    // The new account's number; -1 when none was made.
    std::int32_t usp_UserInsertForAdmin(CODBCStatement& statement,
                                        const NewAccountRecord& record) const;
    bool usp_User_SetBlock(CODBCStatement& statement, std::uint32_t userNo,
                           std::int8_t block) const;
    // Fills the record of record.userNo; record.result is the call's ODBC answer.
    bool usp_User_getUser(CODBCStatement& statement, UserRecord& record) const;
    // The procedure's answers: 0 set, -1 no such row, -2 the row is another account's, -9 the
    // database failed.
    static constexpr std::int32_t kAgreementSet = 0, kAgreementNoRow = -1, kAgreementOtherUser = -2,
                                  kAgreementDbError = -9;
    // The procedure's answer; kAgreementDbError as well when the call could not run or the
    // procedure answered nothing, so that only a call that ran reads as set.
    std::int32_t usp_KVX_setPayAgreement(CODBCStatement& statement, std::uint32_t rowNo,
                                         std::uint32_t userNo, std::uint32_t state) const;
    bool usp_KVX_getPayAgreement(CODBCStatement& statement, std::uint32_t userNo,
                                 std::uint32_t kind, AgreementRecord& record) const;
    // kind 1 cash, 2 event cash; false (cash -1) when the account has none or the call fails.
    bool usp_Cash_getCash(CODBCStatement& statement, std::uint32_t userNo, std::int8_t kind,
                          std::int32_t& cash) const;
    bool usp_Cash_setCash(CODBCStatement& statement, std::uint32_t userNo, std::int8_t kind,
                          std::int32_t amount, const std::string& text) const;
    bool usp_KVX_getPayList(CODBCStatement& statement, std::uint32_t userNo) const;
    bool usp_KVX_getBuyList(CODBCStatement& statement, std::uint32_t userNo) const;
};

class CSQLPPcbang {
public:
    bool usp_Pcbang_getPcbangList(CODBCStatement& statement) const;
    bool usp_Pcbang_setConfirm(CODBCStatement& statement, std::uint32_t roomNo,
                               std::int32_t confirm) const;
};
