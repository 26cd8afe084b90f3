// The earlier edition's account procedures: game log-in, log-in count and play time, the whole
// account record, the account's character list, item serial keys and event cash.
#pragma once

#include <cstdint>
#include <string>

#include "earlier/db/fixedtext.h"
#include "foundation/db/sqlpuser.h"

namespace Earlier {

struct LoginCountRecord {
    std::uint32_t userNo = 0;
    std::uint32_t result = 0;
};

struct PlayMinutesRecord {
    std::uint32_t userNo = 0;
    std::uint32_t minutes = 0;
    std::uint32_t result = 0;
};

// One account as p_UserGetData answers it; field textN or valueN holds result column N.
// Column 5 has no room (the wrapper drops it); each text room holds its terminating zero.
struct UserDataRecord {
    std::uint32_t userNo = 0;  // the input; column 1 overwrites it
    FixedText<37> userId;      // column 2: the account ID
    FixedText<33> text3;
    FixedText<41> text4;
    FixedText<41> text6;
    FixedText<101> text7;
    FixedText<41> text8;
    FixedText<141> text9;
    FixedText<41> text10;
    FixedText<44> text11;
    std::uint32_t text11End = 0;  // zeroed behind column 11's room
    FixedText<181> text12;
    std::uint8_t value13 = 0;
    FixedText<21> text14;
    std::uint8_t text14End = 0;  // zeroed behind column 14's room
    std::uint8_t value15 = 0, value16 = 0, value17 = 0, value18 = 0;
    Timestamp date19;
    Timestamp date20;
    std::uint8_t value21 = 0;
    std::int32_t value22 = 0;
    std::int32_t value23 = 0;
    FixedText<61> text24;
    FixedText<21> text25;
    FixedText<41> text26;
    FixedText<42> text27;
    std::uint32_t tail = 0;  // cleared by every read
};

// A character entered in (or removed from) the account database's character list.
struct UserCharacterRecord {
    static constexpr std::size_t kNameLimit = 40;

    std::uint32_t userNo = 0;
    std::uint32_t worldNo = 0;
    std::uint32_t charNo = 0;
    // Name and slot: only the insert sends them.
    std::string name;
    std::uint8_t slot = 0;
    std::int32_t result = 0;
};

struct SerialKeyRecord {
    std::uint32_t worldNo = 0;
    std::uint32_t serialKey = 0;
    std::int32_t result = 0;
};

class CSQLPUser : public ::CSQLPUser {
public:
    static constexpr std::size_t kLoginIdLimit = 18;
    static constexpr std::size_t kPasswordLimit = 16;
    static constexpr std::size_t kEventCashTextLimit = 20;

    // The procedure's answer; -1 when it gives none or the call does not run.
    std::int32_t p_UserLoginGame(CODBCStatement& statement, const std::string& userId,
                                 const std::string& password, std::uint8_t& authority,
                                 std::uint32_t& userNo, std::uint32_t& loginCount) const;
    std::int32_t usp_User_LoginLumbrix(CODBCStatement& statement, const std::string& userId,
                                       std::uint8_t& authority, std::uint32_t& userNo,
                                       std::uint32_t& loginCount) const;
    bool p_UserSetLoginCount(CODBCStatement& statement, LoginCountRecord& record) const;
    bool p_UserSetPlayMin(CODBCStatement& statement, PlayMinutesRecord& record) const;
    // Fills the record of record.userNo; false when the call does not run, gives no row, or a
    // text does not fit its room (a debug-log line names the column).
    bool p_UserGetData(CODBCStatement& statement, UserDataRecord& record) const;
    // The procedure's answer; -1 when it gives none or the call does not run.
    std::int32_t usp_User_CharacterInsert(CODBCStatement& statement,
                                          UserCharacterRecord& record) const;
    std::int32_t usp_User_CharacterDelete(CODBCStatement& statement,
                                          UserCharacterRecord& record) const;
    bool usp_Item_setSerialKey(CODBCStatement& statement, SerialKeyRecord& record) const;
    bool usp_Event_addCash(CODBCStatement& statement, const std::string& userId,
                           std::uint64_t amount) const;
};

}  // namespace Earlier
