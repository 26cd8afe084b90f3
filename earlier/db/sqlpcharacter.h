// The earlier edition's character procedures: renaming, log-in and log-out marks, the client
// option blocks, single states, money, fame, stat points, experience and class, the periodic
// saves of a character in play, the kingdom-quest map, the account storage's money and two
// charged-buff procedures.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "earlier/db/fixedtext.h"
#include "foundation/db/sqlpcharacter.h"

namespace Earlier {

// The client's option blocks, passed whole.
using ShortCutDataBlock = std::array<std::uint8_t, 1024>;
using ShortCutSizeBlock = std::array<std::uint8_t, 24>;
using VideoOptionBlock = std::array<std::uint8_t, 60>;
using SoundOptionBlock = std::array<std::uint8_t, 1>;
using GameOptionBlock = std::array<std::uint8_t, 64>;
using WindowsPosBlock = std::array<std::uint8_t, 392>;
using KeyMappingBlock = std::array<std::uint8_t, 308>;

// One abnormal state of a character (p_Char_GetState, p_Char_SetState).
struct CharStateRecord {
    std::uint32_t charNo = 0;
    std::uint16_t stateNo = 0;
    std::uint16_t L = 0;
    std::uint32_t T = 0;
    std::uint16_t C = 0;
    std::uint8_t PD = 0, PS = 0, PK = 0, PC = 0;
};

// The kingdom-quest map a character is on (p_Char_GetKQMap): its quest number, map, place,
// state and the time it entered.
struct KQMapRecord {
    std::uint32_t charNo = 0;
    std::int32_t number = 0;
    FixedText<16> map;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint8_t state = 0;
    Timestamp date;
};

// Where a character in play is saved (p_Char_SaveLocation): its place (map, a, b, c) and its
// second place (map, d, e). The game's record holds one more value between b and c, which
// the procedure does not take.
struct LocationRecord {
    static constexpr std::size_t kMapLimit = 15;

    std::uint32_t charNo = 0;
    std::string map1;
    std::int32_t a = 0, b = 0, c = 0;
    std::string map2;
    std::int32_t d = 0, e = 0;
};

// The stat values saved for a character in play (p_Char_SaveStat).
struct StatRecord {
    std::uint32_t charNo = 0;
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::array<std::uint16_t, 4> values{};
};

// Money moved between a character and its account storage (p_User_Deposit, p_User_Withdraw).
struct StorageMoneyRecord {
    std::uint32_t userNo = 0;
    std::uint32_t charNo = 0;
    std::uint64_t amount = 0;
    std::uint64_t storageMoney = 0;  // the storage's money after the move
    std::uint8_t result = 0;
};

class CSQLPCharacter : public ::CSQLPCharacter {
public:
    static constexpr std::size_t kNameLimit = 40;

    // The procedure's answer; -1 when it gives none or the call does not run.
    std::int32_t p_Char_Rename(CODBCStatement& statement, std::uint32_t charNo,
                               const std::string& name) const;
    bool p_Char_Login(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_Logout(CODBCStatement& statement, std::uint32_t charNo, std::uint32_t value) const;

    bool p_Char_GetOptShortCutData(CODBCStatement& statement, std::uint32_t charNo,
                                   ShortCutDataBlock& block) const;
    bool p_Char_GetOptShortCutSize(CODBCStatement& statement, std::uint32_t charNo,
                                   ShortCutSizeBlock& block) const;
    bool p_Char_GetOptVideo(CODBCStatement& statement, std::uint32_t charNo,
                            VideoOptionBlock& block) const;
    bool p_Char_GetOptSound(CODBCStatement& statement, std::uint32_t charNo,
                            SoundOptionBlock& block) const;
    bool p_Char_GetOptGame(CODBCStatement& statement, std::uint32_t charNo,
                           GameOptionBlock& block) const;
    bool p_Char_GetOptWindowsPos(CODBCStatement& statement, std::uint32_t charNo,
                                 WindowsPosBlock& block) const;
    bool p_Char_GetOptKeyMapping(CODBCStatement& statement, std::uint32_t charNo,
                                 KeyMappingBlock& block) const;
    bool p_Char_SetOptShortCutData(CODBCStatement& statement, std::uint32_t charNo,
                                   const ShortCutDataBlock& block) const;
    bool p_Char_SetOptShortCutSize(CODBCStatement& statement, std::uint32_t charNo,
                                   const ShortCutSizeBlock& block) const;
    bool p_Char_SetOptVideo(CODBCStatement& statement, std::uint32_t charNo,
                            const VideoOptionBlock& block) const;
    bool p_Char_SetOptSound(CODBCStatement& statement, std::uint32_t charNo,
                            const SoundOptionBlock& block) const;
    bool p_Char_SetOptGame(CODBCStatement& statement, std::uint32_t charNo,
                           const GameOptionBlock& block) const;
    bool p_Char_SetOptWindowsPos(CODBCStatement& statement, std::uint32_t charNo,
                                 const WindowsPosBlock& block) const;
    bool p_Char_SetOptKeyMapping(CODBCStatement& statement, std::uint32_t charNo,
                                 const KeyMappingBlock& block) const;

    // Fills the state of record.charNo and record.stateNo; the procedure's answer, -1 when it
    // gives none or the call does not run.
    std::int32_t p_Char_GetState(CODBCStatement& statement, CharStateRecord& record) const;
    // A state that exists already (the server's duplicate-key answer 2627) counts as written;
    // any other failure puts one line on the debugger's output.
    bool p_Char_SetState(CODBCStatement& statement, const CharStateRecord& record) const;
    bool p_Char_DelStateAll(CODBCStatement& statement, const std::uint32_t& charNo) const;
    // The state rows wait in the cursor for the caller.
    bool p_Char_GetStateAll(CODBCStatement& statement, std::uint32_t charNo) const;

    bool p_Char_MoneyGet(CODBCStatement& statement, std::uint32_t charNo,
                         std::uint64_t& money) const;
    bool p_Char_MoneyAdd(CODBCStatement& statement, std::uint32_t charNo,
                         std::uint64_t amount) const;
    bool p_Char_MoneySub(CODBCStatement& statement, std::uint32_t charNo,
                         std::uint64_t amount) const;
    bool p_Char_FameGet(CODBCStatement& statement, std::uint32_t charNo, std::uint32_t& fame) const;
    bool p_Char_FameSet(CODBCStatement& statement, std::uint32_t charNo, std::uint32_t fame) const;
    bool p_Char_FameAdd(CODBCStatement& statement, std::uint32_t charNo, std::uint32_t fame) const;
    bool p_Char_FameSub(CODBCStatement& statement, std::uint32_t charNo, std::uint32_t fame) const;
    // 0 when the procedure gives no count or the call does not run.
    std::int32_t p_Char_GetTitleCount(CODBCStatement& statement, std::uint32_t charNo) const;
    bool p_Char_StatPoint_Inc(CODBCStatement& statement, std::uint32_t charNo,
                              std::uint8_t stat) const;
    bool p_Char_StatPoint_Dec(CODBCStatement& statement, std::uint32_t charNo,
                              std::uint8_t stat) const;
    bool p_Char_AddExp(CODBCStatement& statement, std::uint32_t charNo,
                       const std::uint64_t& experience) const;
    bool p_Char_SubExp(CODBCStatement& statement, std::uint32_t charNo,
                       const std::uint64_t& experience) const;
    bool p_Char_ChangeClass(CODBCStatement& statement, std::uint32_t charNo,
                            std::uint8_t charClass) const;

    bool p_Char_SaveLevelExpFrame(CODBCStatement& statement, std::uint32_t charNo,
                                  std::uint16_t level, const std::uint64_t& experience,
                                  std::uint32_t value) const;
    bool p_Char_SaveLocation(CODBCStatement& statement, const LocationRecord& record) const;
    bool p_Char_SaveStat(CODBCStatement& statement, const StatRecord& record) const;
    bool p_Char_SavePKCount(CODBCStatement& statement, std::uint32_t charNo,
                            std::uint32_t count) const;
    // Fills the record of record.charNo; false when the call does not run, gives no row, or
    // the map name does not fit its room (a debug-log line names the column).
    bool p_Char_GetKQMap(CODBCStatement& statement, KQMapRecord& record) const;

    bool p_User_Deposit(CODBCStatement& statement, StorageMoneyRecord& record) const;
    bool p_User_Withdraw(CODBCStatement& statement, StorageMoneyRecord& record) const;
    bool p_User_MoneyAdd(CODBCStatement& statement, std::uint32_t userNo,
                         std::uint64_t amount) const;
    bool p_User_MoneySub(CODBCStatement& statement, std::uint32_t userNo,
                         std::uint64_t amount) const;

    // Deletes buff record.buffId of record.charNo; record.result is the procedure's answer.
    bool p_Char_DelChargedBuff(CODBCStatement& statement, ChargedBuffRecord& record) const;
    bool p_Char_GetChargedBufferCount(CODBCStatement& statement, std::uint32_t charNo,
                                      std::uint32_t& count) const;

private:
    bool GetOption(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                   std::span<std::uint8_t> block) const;
    bool SetOption(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                   std::span<const std::uint8_t> block) const;
    bool MoneyChange(CODBCStatement& statement, const char* callText, std::uint32_t number,
                     std::uint64_t amount) const;
    bool FameChange(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                    std::uint32_t fame) const;
    bool StatPointChange(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                         std::uint8_t stat) const;
    bool ExpChange(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                   const std::uint64_t& experience) const;
    bool StorageMoneyMove(CODBCStatement& statement, const char* callText,
                          StorageMoneyRecord& record) const;
};

}  // namespace Earlier
