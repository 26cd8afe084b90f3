// The account database of a world group: its procedure groups, and the reads and writes of
// one account that the account editor makes with statements of its own, every value bound as
// a parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/accountrecords.h"
#include "foundation/db/dbobject.h"
#include "foundation/db/sqlpuser.h"

// The columns of an account that the account editor writes, one statement each.
enum class AccountColumn {
    kDeleted,
    kUserId,
    kUserName,
    kResidentNo,
    kEmail,
    kPhone,
    kMobile,
    kZipNo,
    kAddress,
    kMail,
    kPassword,
    kQuestion,
    kAnswer,
    kBlock,
    kAuthority,
    kParentName,
    kParentResidentNo,
    kParentPhone,
};

// The account database (server-info kind 0).
class CAccountDB : public CDBObject {
public:
    CSQLPUser user;
    CSQLPPcbang pcbang;

    // The account of the number: the base data of usp_User_getUser, the rest of its tUser row
    // with its zip code's text and area, and its parents (an account without parents reads
    // them empty). False when any of these reads fails or the account does not exist; the
    // record then holds what was read so far.
    bool GetAccount(std::uint32_t userNo, AccountRecord& record);
    // The login authorities in the database's order; nothing when the call fails.
    std::optional<std::vector<AuthorityRow>> GetAuthorities();
    // The account's charges and purchases, oldest first; nothing when the call fails.
    std::optional<std::vector<PayRow>> GetPayList(std::uint32_t userNo);
    std::optional<std::vector<BuyRow>> GetBuyList(std::uint32_t userNo);
    // The world's PC rooms; nothing when the call fails.
    std::optional<std::vector<PcRoomRow>> GetPcRooms();
    // The zip number of a zip code's text; -1 when tZipCode has none or the look-up fails.
    std::int32_t FindZipNo(const std::string& zipCode);

    // Whether two records hold different values in the column.
    static bool Differs(AccountColumn column, const AccountRecord& a, const AccountRecord& b);
    // Writes the column of the record's account from the record. False when the statement did
    // not run, matched no row (the parents' columns need the account's parents' row), or the
    // value is wider than its column.
    bool WriteColumn(AccountColumn column, const AccountRecord& record);

    // The number of the account's parents' rows; nothing when the count fails.
    std::optional<std::int32_t> CountParents(std::uint32_t userNo);
    // Adds the parents' row of the record's account from the record.
    bool AddParents(const AccountRecord& record);
    // Deletes the account's parents' row; an account without one counts as done.
    bool DeleteParents(std::uint32_t userNo);
};
