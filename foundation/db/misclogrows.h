// The rows of the miscellaneous logs: the entries of the friend event of an account, and the
// characters and account storages that hold much money, each read whole into a typed row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/timestamp.h"

class CAccountLogDB;
class CGameDB;

// One entry of an account's friend event (p_Event_Friend_Get).
struct EventFriendRow {
    std::int32_t eventUserNo = 0;
    std::int32_t eventCharNo = 0;
    std::int32_t friendCharNo = 0;
    std::uint8_t world = 0;
    std::uint8_t complete = 0;
    Timestamp date;
};

// One character with its money (p_Char_MoneyGetGreaterThen, p_Char_MoneyGetCharsByUserNo).
struct MoneyCharacterRow {
    std::int32_t userNo = 0;
    std::int32_t charNo = 0;
    std::string name;
    std::int64_t money = 0;
    std::uint16_t level = 0;
    std::uint8_t slot = 0;
    std::uint8_t deleted = 0;
    std::uint8_t adminLevel = 0;
};

// One account storage with its money (p_User_MoneyGetGreaterThen).
struct StorageMoneyRow {
    std::int32_t userNo = 0;
    std::int64_t money = 0;
};

// Each answers nothing when its procedure fails.
std::optional<std::vector<EventFriendRow>> GetEventFriends(CAccountLogDB& db, std::uint32_t userNo);
// The characters of the world whose money is above the minimum.
std::optional<std::vector<MoneyCharacterRow>> GetCharactersWithMoney(CGameDB& db,
                                                                     std::uint64_t minimum);
// The account storages of the world whose money is above the minimum.
std::optional<std::vector<StorageMoneyRow>> GetStoragesWithMoney(CGameDB& db,
                                                                 std::uint64_t minimum);
// Every character of the account, with the account's number in each row.
std::optional<std::vector<MoneyCharacterRow>> GetAccountCharacterMoney(CGameDB& db,
                                                                       std::uint32_t userNo);
