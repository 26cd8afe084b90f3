// The procedure wrappers of the character database's characters: creation and deletion, base
// data, shape, states, titles, money, charged buffs, weddings and the character view.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

// A new character (p_Char_Create).
struct CharacterCreateRecord {
    static constexpr std::size_t kNameLimit = 20;

    std::uint32_t userNo = 0;
    std::uint8_t world = 0;
    std::uint8_t adminLevel = 0;
    std::uint8_t slot = 0;
    std::string name;
    // Race, class, gender, hair type, hair colour, face.
    std::array<std::uint8_t, 6> shape{};
};

// The start data of a new character (p_Char_CreateSetDefaultData).
struct CharacterDefaultDataRecord {
    static constexpr std::size_t kMapLimit = 15;

    std::uint32_t charNo = 0;
    std::string map;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::array<std::uint16_t, 4> startValues{};
    std::uint64_t money = 0;
    std::uint32_t result = 0;
};

// A character's ID by its number (p_Char_GetCharID); found is 1 when the character exists.
struct CharacterIdRecord {
    static constexpr std::size_t kIdCapacity = 40;

    std::uint32_t charNo = 0;
    std::string id;
    std::int32_t found = 0;
};

// A character's number by its ID (p_Char_GetCharNo).
struct CharacterNoRecord {
    static constexpr std::size_t kIdLimit = 40;

    std::uint32_t charNo = 0;
    std::string id;
};

// One element of a character title; element 255 holds the type's counter.
struct CharacterTitleRecord {
    std::uint32_t charNo = 0;
    std::uint8_t type = 0;
    std::uint8_t elementNo = 0;
    std::uint64_t elementValue = 0;
    std::uint8_t nRet = 0;
};

// A charged buff (p_Char_SetChargedBuffer).
struct ChargedBuffRecord {
    std::uint32_t charNo = 0;
    std::uint32_t buffId = 0;
    std::uint16_t kind = 0;
    Timestamp start;
    Timestamp end;
    std::int32_t result = 0;
};

class CSQLPCharacter {
public:
    static constexpr std::size_t kIdLimit = 40;
    static constexpr std::uint32_t kCountFailed = 255;
    static constexpr std::uint32_t kDeleteUnanswered = 4;

    // The new character's number; 0 or below when none was made.
    std::int32_t p_Char_Create(CODBCStatement& statement,
                               const CharacterCreateRecord& record) const;
    // record.result: 0 when the call failed.
    std::uint32_t p_Char_CreateSetDefaultData(CODBCStatement& statement,
                                              CharacterDefaultDataRecord& record) const;
    // 0 deleted; kDeleteUnanswered when the procedure gives no answer.
    std::uint32_t p_Char_Delete(CODBCStatement& statement, std::uint32_t charNo) const;
    std::int32_t p_Char_Wipe(CODBCStatement& statement, std::uint32_t charNo) const;
    // The account's characters (with all, deleted ones too); kCountFailed when the call fails.
    std::uint32_t p_Char_GetNumOfUserChar(CODBCStatement& statement, std::uint32_t userNo,
                                          bool all) const;
    bool p_Char_GetListOfUserChar(CODBCStatement& statement, std::uint32_t userNo, bool all) const;
    // Fetches the login row; the caller reads its columns (the first is the character ID).
    bool p_Char_GetLoginData(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_SetAllData(CODBCStatement& statement, CharacterBaseRecord& record) const;
    // Fetches the base row; the caller reads its 36 columns.
    bool p_Char_GetAllData(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_GetCharID(CODBCStatement& statement, CharacterIdRecord& record) const;
    bool p_Char_GetCharNo(CODBCStatement& statement, CharacterNoRecord& record) const;
    // The number of the character that carries this number, found by its ID; 0 when there is
    // none or the call fails.
    std::uint32_t p_Char_GetCharNoByNumber(CODBCStatement& statement, std::uint32_t number) const;
    // Fetches the six shape bytes; the caller reads them.
    bool p_Char_GetShape(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_SetShape(CODBCStatement& statement, std::uint32_t charNo,
                         const std::array<std::uint8_t, 6>& shape) const;
    bool p_Char_DelOptions(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_CheckOptionsExistance(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_DelState(CODBCStatement& statement, std::uint32_t charNo,
                         std::uint16_t stateNo) const;
    bool p_Char_GetStateAllWithSetItemAndRestTime(CODBCStatement& statement,
                                                  std::uint32_t charNo) const;
    // A state that exists already (the server's duplicate-key answer 2627) counts as written.
    bool p_Char_SetStateWithSetItem(CODBCStatement& statement, const StateRecord& record) const;
    // 0 when no character has the ID.
    std::uint32_t p_Char_Find(CODBCStatement& statement, const std::string& id) const;
    bool p_Char_ChangeID(CODBCStatement& statement, std::uint32_t charNo,
                         const std::string& id) const;
    bool p_Char_MoneySet(CODBCStatement& statement, std::uint32_t charNo,
                         std::uint64_t money) const;
    bool p_Char_SetLevelExp(CODBCStatement& statement, std::uint32_t charNo, std::uint16_t level,
                            std::uint64_t experience) const;
    bool p_Char_SetAdminLevel(CODBCStatement& statement, std::uint32_t charNo,
                              std::uint8_t level) const;
    bool p_Char_GetTitleAll(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_SetTitle(CODBCStatement& statement, CharacterTitleRecord& record) const;
    bool p_Char_DelCharTitle(CODBCStatement& statement, CharacterTitleRecord& record) const;
    // query: a whole SELECT over the character view or the item table.
    bool p_View_GetData(CODBCStatement& statement, const std::string& query) const;
    bool p_Char_GetIsDeleted(CODBCStatement& statement, std::uint32_t charNo) const;
    // money: the account storage's money.
    bool p_User_MoneyGet(CODBCStatement& statement, std::uint32_t userNo,
                         std::uint64_t& money) const;
    bool p_User_MoneySet(CODBCStatement& statement, std::uint32_t userNo,
                         std::uint64_t money) const;
    bool p_Char_SetChargedBuffer(CODBCStatement& statement, ChargedBuffRecord& record) const;
    bool p_Char_GetChargedBufferAll(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_MoneyGetCharsByUserNo(CODBCStatement& statement, std::uint32_t userNo) const;
    bool p_Char_MoneyGetGreaterThen(CODBCStatement& statement, std::uint64_t money) const;
    bool p_User_MoneyGetGreaterThen(CODBCStatement& statement, std::uint64_t money) const;
    bool p_Char_WeddingStatus_Get(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_WeddingStatus_Set(CODBCStatement& statement, const WeddingRecord& record) const;
};
