// The earlier edition's game-log writers: one add procedure per layout of an event's values,
// a row count by condition, and the day's fallback file that keeps every row whose call did
// not run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/db/sqlpgamelog.h"

namespace Earlier {

// One game-log row of one layout: the log number that comes back, and the values of markers 2
// onwards in marker order, each of its marker's C type. Their roles are the servers' own. The
// game's records of three layouts hold 16 bytes after the log number that no call reads.
template <class... Values>
struct GameLogRecord {
    static constexpr std::size_t kTextLimit = 15;  // a room of 16 bytes

    std::uint64_t logNo = 0;
    std::tuple<Values...> values;
};

// The layouts, named after the members that add them; a value is ULONG (U), SLONG (S),
// UBIGINT (B) or the text (T).
namespace GameLogLayout {
using U = std::uint32_t;
using S = std::int32_t;
using B = std::uint64_t;
using T = std::string;

using Add = GameLogRecord<U, U, T, S, S, S, U, U, B, S, S, S, B>;
using Type1 = GameLogRecord<U, U, T, S, S, S>;
using Type2 = GameLogRecord<U, U, T, S, S, S, S, S>;
using Type3 = GameLogRecord<S, U, T, S, S, S, U, U, S>;
using Type4 = GameLogRecord<S, U, T, S, S, S, S, S, S>;
using Type5 = GameLogRecord<U, U, S, S>;
using Type6 = GameLogRecord<U, U, T, S, S, S, S, B>;
using Type7 = GameLogRecord<U, U, T, S, S, S, U, S, S>;
using Type8 = GameLogRecord<U, U, T, S, S, S, S>;
using Type9 = GameLogRecord<U, U, T, S, S, S, B, S, S>;
using TypeA = GameLogRecord<U, U, U, U, B, S, S, S>;
using TypeB = GameLogRecord<U, U, T, S, S, S, U, U, B, S, S, S>;
using TypeC = GameLogRecord<U, U, T, S, S, S, U, B, S, S, S>;
using TypeD = GameLogRecord<U, U, B, S, S>;
using TypeE = GameLogRecord<U, T, S, S, S, U, B, S, S>;
using TypeF = GameLogRecord<U, U, T, S, S, S, U, B, S, S, S, B>;
using TypeG = GameLogRecord<U, U, T, S, S, S, U, B, S, S, B>;
using TypeH = GameLogRecord<U, U, T, S, S, S, U>;
using TypeI = GameLogRecord<U, U, T, S, S, S, U, U>;
using TypeJ = GameLogRecord<U, U, T, S, S, S, U, B, S, S>;
using TypeK = GameLogRecord<U, U, T, S, S, S, S, S, B>;
}  // namespace GameLogLayout

class CSQLPGameLog : public ::CSQLPGameLog {
public:
    // Each add member answers the row's log number, 0 when the procedure gives none. A row
    // whose call does not run goes to the day's game-log file.
    std::uint64_t p_GameLog_Add(CODBCStatement& statement, GameLogLayout::Add& record) const;
    std::uint64_t p_GameLog_Add_Type1(CODBCStatement& statement,
                                      GameLogLayout::Type1& record) const;
    std::uint64_t p_GameLog_Add_Type2(CODBCStatement& statement,
                                      GameLogLayout::Type2& record) const;
    std::uint64_t p_GameLog_Add_Type3(CODBCStatement& statement,
                                      GameLogLayout::Type3& record) const;
    std::uint64_t p_GameLog_Add_Type4(CODBCStatement& statement,
                                      GameLogLayout::Type4& record) const;
    std::uint64_t p_GameLog_Add_Type5(CODBCStatement& statement,
                                      GameLogLayout::Type5& record) const;
    std::uint64_t p_GameLog_Add_Type6(CODBCStatement& statement,
                                      GameLogLayout::Type6& record) const;
    std::uint64_t p_GameLog_Add_Type7(CODBCStatement& statement,
                                      GameLogLayout::Type7& record) const;
    std::uint64_t p_GameLog_Add_Type8(CODBCStatement& statement,
                                      GameLogLayout::Type8& record) const;
    std::uint64_t p_GameLog_Add_Type9(CODBCStatement& statement,
                                      GameLogLayout::Type9& record) const;
    std::uint64_t p_GameLog_Add_TypeA(CODBCStatement& statement,
                                      GameLogLayout::TypeA& record) const;
    std::uint64_t p_GameLog_Add_TypeB(CODBCStatement& statement,
                                      GameLogLayout::TypeB& record) const;
    std::uint64_t p_GameLog_Add_TypeC(CODBCStatement& statement,
                                      GameLogLayout::TypeC& record) const;
    std::uint64_t p_GameLog_Add_TypeD(CODBCStatement& statement,
                                      GameLogLayout::TypeD& record) const;
    std::uint64_t p_GameLog_Add_TypeE(CODBCStatement& statement,
                                      GameLogLayout::TypeE& record) const;
    std::uint64_t p_GameLog_Add_TypeF(CODBCStatement& statement,
                                      GameLogLayout::TypeF& record) const;
    std::uint64_t p_GameLog_Add_TypeG(CODBCStatement& statement,
                                      GameLogLayout::TypeG& record) const;
    std::uint64_t p_GameLog_Add_TypeH(CODBCStatement& statement,
                                      GameLogLayout::TypeH& record) const;
    std::uint64_t p_GameLog_Add_TypeI(CODBCStatement& statement,
                                      GameLogLayout::TypeI& record) const;
    std::uint64_t p_GameLog_Add_TypeJ(CODBCStatement& statement,
                                      GameLogLayout::TypeJ& record) const;
    std::uint64_t p_GameLog_Add_TypeK(CODBCStatement& statement,
                                      GameLogLayout::TypeK& record) const;

    // The number of rows that meet the condition; -1 when the call does not run.
    std::int32_t p_GameLog_GetCount(CODBCStatement& statement, const std::string& condition) const;
    // Appends the line to "GameLog_<YYYY-MM-DD>.txt" (DailyFallbackFile).
    bool WriteGameLogFile(const std::string& line) const;

private:
    // Runs the add call of a layout; format turns its values into the fallback line.
    template <class Format, class... Values>
    std::uint64_t Add(CODBCStatement& statement, const char* callText,
                      GameLogRecord<Values...>& record, Format format) const;
};

}  // namespace Earlier
