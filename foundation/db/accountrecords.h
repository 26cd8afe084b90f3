// The records of the account editor: one account as its pages show and write it, and the
// login authorities of a world's account database.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/db/timestamp.h"

// One account of tUser with its zip code (tZipCode) and its parents (tUserParents). Texts are
// UTF-8; the limits are the columns' widths in bytes of the game's code page.
struct AccountRecord {
    static constexpr std::size_t kUserIdLimit = 36, kPasswordLimit = 32, kUserNameLimit = 40,
                                 kResidentNoLimit = 40, kQuestionLimit = 100, kAnswerLimit = 40,
                                 kEmailLimit = 140, kPhoneLimit = 40, kMobileLimit = 40,
                                 kAddressLimit = 180, kParentNameLimit = 20,
                                 kParentResidentNoLimit = 40, kParentPhoneLimit = 40;

    std::uint32_t userNo = 0;
    std::string userId;
    std::string password;
    std::string userName;
    // Six birth-date digits, a hyphen, a digit whose value 1 to 4 tells the century, six more.
    std::string residentNo;
    std::string question;
    std::string answer;
    std::string email;
    std::string phone;
    std::string mobile;
    std::int32_t zipNo = 0;  // key into tZipCode
    std::string address;
    std::uint8_t authority = 0;  // 0..9
    std::uint8_t gender = 0;
    std::uint8_t mail = 0;
    std::uint8_t block = 0;
    Timestamp lastLogin;
    Timestamp registered;
    std::uint8_t deleted = 0;
    std::uint32_t loginCount = 0;
    std::uint32_t playMinutes = 0;
    std::string userIp;
    std::string zipCode;  // tZipCode.sZIPCODE of the zip number
    std::string zipArea;
    std::string parentName;
    std::string parentResidentNo;
    std::string parentPhone;
};

// One row of a world's login authorities (p_UserGetAuthList).
struct AuthorityRow {
    std::int32_t id = 0;
    std::string name;
    std::uint8_t loginable = 0;
};

// One charge of an account (usp_KVX_getPayList).
struct PayRow {
    std::int32_t orderNo = 0;
    Timestamp date;
    std::string method;
    std::int32_t cash = 0;
    std::string pgTid;
};

// One purchase of an account (usp_KVX_getBuyList).
struct BuyRow {
    std::int32_t orderNo = 0;
    Timestamp date;
    std::int32_t goodsNo = 0;
    std::string goodsName;
    std::int32_t unitCount = 0;
    std::string unit;
    std::int32_t taker = 0;
    std::string orderType;
    std::int32_t price = 0;
    std::string pointType;
};

// One PC room of a world (usp_Pcbang_getPcbangList); grade 0 not confirmed, 1 confirmed,
// 2 premium confirmed.
struct PcRoomRow {
    std::int32_t roomNo = 0;
    std::int32_t masterNo = 0;
    std::string name;
    std::string businessNo;
    std::string phone;
    std::string fax;
    std::string manager;
    std::string managerPhone;
    std::array<std::string, 5> address;
    std::string program;
    std::int16_t pcCount = 0;
    std::uint8_t grade = 0;
    Timestamp date;
    std::string location;
};
