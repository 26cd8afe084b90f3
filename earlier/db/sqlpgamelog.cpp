/*
 * Writes game-log rows through p_GameLog_Add and its lettered variants, and counts the rows that
 * match a condition. Every variant hands its record, its call text and a printf-style formatter to
 * the template Add. Add binds the log number as the first output, then each value of record.values
 * in order, choosing the parameter type by the value's C++ type. When the call does not run to its
 * end, the same values are formatted into one text line and appended to the GameLog fallback file.
 * Each record's value types, the call text's placeholders and the format's conversions must line
 * up one for one.
 */
#include "earlier/db/sqlpgamelog.h"

#include <cinttypes>

#include "earlier/db/dailyfallbackfile.h"
#include "earlier/db/earlierprocedure.h"
#include "foundation/formattext.h"

namespace Earlier {

namespace {

// The text value of every layout is bound with the limit of GameLogLayout::Add, whichever layout
// it comes from.
constexpr std::size_t kTextLimit = GameLogLayout::Add::kTextLimit;

// There is one overload for each value type a layout may hold. A record holding any other type
// fails to compile in Add, since no BindInput matches it.
void BindInput(ProcedureCall& call, const std::uint32_t& value) { call.In<SqlParam::U32>(value); }
void BindInput(ProcedureCall& call, const std::int32_t& value) { call.In<SqlParam::I32>(value); }
void BindInput(ProcedureCall& call, const std::uint64_t& value) { call.In<SqlParam::U64>(value); }
void BindInput(ProcedureCall& call, const std::string& text) {
    call.InText(SqlText::W, text, kTextLimit);
}

// A value as the fallback line's format takes it.
template <class Value>
Value Printable(const Value& value) {
    return value;
}
// Strings become their C string for the format's %s; every other value passes through unchanged
// from the template above.
const char* Printable(const std::string& text) { return text.c_str(); }

}  // namespace

// Shared body of every Add variant. Values are the record's value types, and Format is a callable
// that takes them after Printable and returns the fallback line.
template <class Format, class... Values>
std::uint64_t CSQLPGameLog::Add(CODBCStatement& statement, const char* callText,
                                GameLogRecord<Values...>& record, Format format) const {
    // Reset first, so a call whose procedure writes no number returns 0 rather than a stale number
    // from an earlier use of the record.
    record.logNo = 0;
    ProcedureCall call(statement, callText);
    // The log number is bound before the values, so it takes the call text's first placeholder.
    // For example, p_GameLog_Add_Type5 has five placeholders: one for the number and four for the
    // four values its format prints.
    call.Out<SqlParam::U64>(record.logNo);
    // The fold binds the tuple's elements left to right, each through the BindInput overload for
    // its type.
    std::apply([&call](const auto&... value) { (BindInput(call, value), ...); }, record.values);
    // Only a call that does not run to its end builds the fallback line; a call that does writes
    // nothing to the file.
    if (!call.RunToEnd()) {
        // The line is formatted from the record's values, not from what was bound.
        // WriteGameLogFile's result is not checked, so a failed append goes unreported.
        const std::string line = std::apply(
            [&format](const auto&... value) { return format(Printable(value)...); }, record.values);
        WriteGameLogFile(line);
    }
    // The caller gets only this number; whether the row reached the database or only the fallback
    // file is not reported separately.
    return record.logNo;
}

std::uint64_t CSQLPGameLog::p_GameLog_Add(CODBCStatement& statement,
                                          GameLogLayout::Add& record) const {
    // Thirteen values follow the number: the format's thirteen conversions match the fourteen
    // placeholders less the one for the log number.
    return Add(statement, "{CALL p_GameLog_Add( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}",
               record, [](auto... v) {
                   // Each variant's format ends in a space and a newline, so the appended lines
                   // stay one per row in the fallback file.
                   return FormatText("%u, %u, '%s', %d, %d, %d, %u, %u, %" PRIu64
                                     ", %d, %d, %d, %" PRIu64 " \n",
                                     v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type1(CODBCStatement& statement,
                                                GameLogLayout::Type1& record) const {
    return Add(statement, "{CALL p_GameLog_Add_Type1( ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type2(CODBCStatement& statement,
                                                GameLogLayout::Type2& record) const {
    return Add(statement, "{CALL p_GameLog_Add_Type2( ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type3(CODBCStatement& statement,
                                                GameLogLayout::Type3& record) const {
    return Add(
        statement, "{CALL p_GameLog_Add_Type3( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
        [](auto... v) { return FormatText("%d, %u, '%s', %d, %d, %d, %u, %u, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type4(CODBCStatement& statement,
                                                GameLogLayout::Type4& record) const {
    return Add(
        statement, "{CALL p_GameLog_Add_Type4( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
        [](auto... v) { return FormatText("%d, %u, '%s', %d, %d, %d, %d, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type5(CODBCStatement& statement,
                                                GameLogLayout::Type5& record) const {
    // Type5 carries no text: it has four numbers, two unsigned and then two signed, by its format.
    return Add(statement, "{CALL p_GameLog_Add_Type5( ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type6(CODBCStatement& statement,
                                                GameLogLayout::Type6& record) const {
    return Add(
        statement, "{CALL p_GameLog_Add_Type6( ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
        [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d, %d, %" PRIu64 " \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type7(CODBCStatement& statement,
                                                GameLogLayout::Type7& record) const {
    return Add(
        statement, "{CALL p_GameLog_Add_Type7( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
        [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d, %u, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type8(CODBCStatement& statement,
                                                GameLogLayout::Type8& record) const {
    return Add(statement, "{CALL p_GameLog_Add_Type8( ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_Type9(CODBCStatement& statement,
                                                GameLogLayout::Type9& record) const {
    return Add(statement, "{CALL p_GameLog_Add_Type9( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) {
                   return FormatText("%u, %u, '%s', %d, %d, %d, %" PRIu64 ", %d, %d \n", v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeA(CODBCStatement& statement,
                                                GameLogLayout::TypeA& record) const {
    // TypeA also has no text. Its fifth value is 64-bit, printed with PRIu64, which supplies the
    // matching conversion for a uint64_t.
    return Add(
        statement, "{CALL p_GameLog_Add_TypeA( ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
        [](auto... v) { return FormatText("%u, %u, %u, %u, %" PRIu64 ", %d, %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeB(CODBCStatement& statement,
                                                GameLogLayout::TypeB& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeB( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}",
               record, [](auto... v) {
                   return FormatText("%u, %u, '%s', %d, %d, %d, %u, %u, %" PRIu64 ", %d, %d, %d \n",
                                     v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeC(CODBCStatement& statement,
                                                GameLogLayout::TypeC& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeC( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}",
               record, [](auto... v) {
                   return FormatText("%u, %u, '%s', %d, %d, %d, %u, %" PRIu64 ", %d, %d, %d \n",
                                     v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeD(CODBCStatement& statement,
                                                GameLogLayout::TypeD& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeD( ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, %" PRIu64 ", %d, %d \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeE(CODBCStatement& statement,
                                                GameLogLayout::TypeE& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeE( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) {
                   // TypeE starts with one unsigned number before the text, where the other
                   // variants with text have two.
                   return FormatText("%u, '%s', %d, %d, %d, %u, %" PRIu64 ", %d, %d \n", v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeF(CODBCStatement& statement,
                                                GameLogLayout::TypeF& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeF( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}",
               record, [](auto... v) {
                   return FormatText("%u, %u, '%s', %d, %d, %d, %u, %" PRIu64
                                     ", %d, %d, %d, %" PRIu64 " \n",
                                     v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeG(CODBCStatement& statement,
                                                GameLogLayout::TypeG& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeG( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}",
               record, [](auto... v) {
                   return FormatText(
                       "%u, %u, '%s', %d, %d, %d, %u, %" PRIu64 ", %d, %d, %" PRIu64 " \n", v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeH(CODBCStatement& statement,
                                                GameLogLayout::TypeH& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeH( ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d, %u \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeI(CODBCStatement& statement,
                                                GameLogLayout::TypeI& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeI( ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) { return FormatText("%u, %u, '%s', %d, %d, %d, %u, %u \n", v...); });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeJ(CODBCStatement& statement,
                                                GameLogLayout::TypeJ& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeJ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) {
                   return FormatText("%u,%u, '%s', %d, %d, %d, %u, %" PRIu64 ", %d, %d \n", v...);
               });
}

std::uint64_t CSQLPGameLog::p_GameLog_Add_TypeK(CODBCStatement& statement,
                                                GameLogLayout::TypeK& record) const {
    return Add(statement, "{CALL p_GameLog_Add_TypeK( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )}", record,
               [](auto... v) {
                   return FormatText("%u,%u, '%s', %d, %d, %d, %d, %d, %" PRIu64 " \n", v...);
               });
}

std::int32_t CSQLPGameLog::p_GameLog_GetCount(CODBCStatement& statement,
                                              const std::string& condition) const {
    // Preset to all bits set, which reads as -1 in a signed 32-bit value; it stays if the
    // procedure writes no count.
    std::uint32_t count = static_cast<std::uint32_t>(-1);
    ProcedureCall call(statement, "{CALL p_GameLog_GetCount(?,?)}");
    // The condition is sent as narrow text with no length limit, unlike the log text, which is
    // wide and limited.
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit).Out<SqlParam::U32>(count);
    return EarlierProcedure::FinishOut(call, count);
}

bool CSQLPGameLog::WriteGameLogFile(const std::string& line) const {
    // A DailyFallbackFile for GameLog is made anew on every call and the line is appended to it;
    // the result is whatever Append returns.
    return DailyFallbackFile("GameLog").Append(line);
}

}  // namespace Earlier
