// The earlier edition's game-log writers against their stand-ins: the table of every layout,
// with the line each keeps in the day's fallback file when its call does not run.
#include "earlier/db/sqlpgamelog.h"

#include <utility>
#include <vector>

#include "tests/earlier/fallbackfolder.h"
#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::CSQLPGameLog;
using Earlier::GameLogRecord;
namespace Layout = Earlier::GameLogLayout;

// The one writer every row calls, through member pointers.
const CSQLPGameLog kGameLog;

// Each run gets a fresh name with the prefix gl in id; only the GetCount row uses it.
const Family kGameLogs{"kvx_gamelog1", [](CODBCStatement&) {
                           Ids ids;
                           ids.id = DbTest::UniqueName("gl");
                           return ids;
                       }};

// The value at a place of a layout, told by its place: ULONG values lie above 2^31 and
// UBIGINT values above 2^63, where a signed format would print them wrong.
template <class Value>
Value Sample(std::size_t place) {
    // Place 2 gives Town2 for a text, 18446744073709551002 for a UBIGINT, 4000000002 for a ULONG
    // and -1002 for any other type. Neighbouring places therefore never share a value, and a
    // UBIGINT stays within 2^64 - 1 up to place 615.
    if constexpr (std::is_same_v<Value, std::string>)
        return "Town" + std::to_string(place);
    else if constexpr (std::is_same_v<Value, std::uint64_t>)
        return 18446744073709551000ull + place;
    else if constexpr (std::is_same_v<Value, std::uint32_t>)
        return 4000000000u + static_cast<std::uint32_t>(place);
    else
        return -1000 - static_cast<std::int32_t>(place);
}

// Pairs each value type with its place 0, 1, 2 and so on, so a (uint32_t, int32_t) layout gets
// (4000000000, -1001).
template <class... Values, std::size_t... Places>
std::tuple<Values...> Samples(std::index_sequence<Places...>) {
    return {Sample<Values>(Places)...};
}

template <class Value>
std::string Shown(const Value& value, bool quoted) {
    // Only texts take the quotes; std::to_string prints each number in its own signedness.
    if constexpr (std::is_same_v<Value, std::string>)
        return quoted ? "'" + value + "'" : value;
    else
        return std::to_string(value);
}

// The values joined by the separators; the first separator may differ from the others.
template <class... Values>
std::string Joined(const std::tuple<Values...>& values, bool quoted, const std::string& first,
                   const std::string& others) {
    std::string text;
    std::size_t place = 0;
    // The comma fold runs left to right, so place counts up with each value: nothing before the
    // first value, first before the second, others after that. For (1, 2, 3) with first "," and
    // others ", " this gives 1,2, 3.
    std::apply(
        [&](const auto&... value) {
            ((text += (place == 0   ? ""
                       : place == 1 ? first
                                    : others) +
                      Shown(value, quoted),
              ++place),
             ...);
        },
        values);
    return text;
}

// A layout's row: the stand-in keeps the values; when the call does not run, the day's file
// keeps them as the layout's line. tightFirst: the layout's line has no blank after its first
// comma.
template <class... Values>
Row AddRow(const char* name,
           std::uint64_t (CSQLPGameLog::*add)(CODBCStatement&, GameLogRecord<Values...>&) const,
           bool tightFirst = false) {
    GameLogRecord<Values...> record;
    record.values = Samples<Values...>(std::index_sequence_for<Values...>{});
    // For a (uint32_t, int32_t) layout the line is "4000000000, -1001 \n". With tightFirst it is
    // "4000000000,-1001 \n".
    const std::string line = Joined(record.values, true, tightFirst ? "," : ", ", ", ") + " \n";
    return {name,
            [=](CODBCStatement& db, const Ids&) {
                // Each run works on a fresh copy of the record built once above, with logNo preset
                // to 77. A run tells true only when the call answers a nonzero number equal to the
                // record's logNo after the call.
                GameLogRecord<Values...> copy = record;
                copy.logNo = 77;
                const std::uint64_t logNo = (kGameLog.*add)(db, copy);
                return Tell(logNo != 0 && logNo == copy.logNo,
                            " file=", FallbackFolder::Text("GameLog_2010-03-05.txt"));
            },
            std::string(name) + "," + Joined(record.values, false, ",", ","),
            "true file=",
            "false file=",
            "false file=2010-03-05 14:37:09> " + line};
}

std::vector<Row> GameLogRows() {
    return {
        AddRow("p_GameLog_Add", &CSQLPGameLog::p_GameLog_Add),
        AddRow("p_GameLog_Add_Type1", &CSQLPGameLog::p_GameLog_Add_Type1),
        AddRow("p_GameLog_Add_Type2", &CSQLPGameLog::p_GameLog_Add_Type2),
        AddRow("p_GameLog_Add_Type3", &CSQLPGameLog::p_GameLog_Add_Type3),
        AddRow("p_GameLog_Add_Type4", &CSQLPGameLog::p_GameLog_Add_Type4),
        AddRow("p_GameLog_Add_Type5", &CSQLPGameLog::p_GameLog_Add_Type5),
        AddRow("p_GameLog_Add_Type6", &CSQLPGameLog::p_GameLog_Add_Type6),
        AddRow("p_GameLog_Add_Type7", &CSQLPGameLog::p_GameLog_Add_Type7),
        AddRow("p_GameLog_Add_Type8", &CSQLPGameLog::p_GameLog_Add_Type8),
        AddRow("p_GameLog_Add_Type9", &CSQLPGameLog::p_GameLog_Add_Type9),
        AddRow("p_GameLog_Add_TypeA", &CSQLPGameLog::p_GameLog_Add_TypeA),
        AddRow("p_GameLog_Add_TypeB", &CSQLPGameLog::p_GameLog_Add_TypeB),
        AddRow("p_GameLog_Add_TypeC", &CSQLPGameLog::p_GameLog_Add_TypeC),
        AddRow("p_GameLog_Add_TypeD", &CSQLPGameLog::p_GameLog_Add_TypeD),
        AddRow("p_GameLog_Add_TypeE", &CSQLPGameLog::p_GameLog_Add_TypeE),
        AddRow("p_GameLog_Add_TypeF", &CSQLPGameLog::p_GameLog_Add_TypeF),
        AddRow("p_GameLog_Add_TypeG", &CSQLPGameLog::p_GameLog_Add_TypeG),
        AddRow("p_GameLog_Add_TypeH", &CSQLPGameLog::p_GameLog_Add_TypeH),
        AddRow("p_GameLog_Add_TypeI", &CSQLPGameLog::p_GameLog_Add_TypeI),
        AddRow("p_GameLog_Add_TypeJ", &CSQLPGameLog::p_GameLog_Add_TypeJ, true),
        AddRow("p_GameLog_Add_TypeK", &CSQLPGameLog::p_GameLog_Add_TypeK, true),
        {"p_GameLog_GetCount",
         [](CODBCStatement& db, const Ids& ids) {
             // Two rows carry this run's id in sValues, so the where clause below selects them and
             // the first answer expects 2.
             for (int i = 0; i < 2; ++i)
                 db.Execute(
                     "INSERT INTO tGameLogRow (dDate, sLayout, sValues) VALUES (NOW(), "
                     "'p_GameLog_Add_Type5', '%s')",
                     ids.id.c_str());
             return Tell(kGameLog.p_GameLog_GetCount(db, "sValues = '" + ids.id + "'"));
         },
         "p_GameLog_GetCount,sValues = '{id}'", "2", "-1", "-1"},
    };
}

class GameLogWrapper : public ::testing::TestWithParam<Row> {
protected:
    // Each parameterised test holds a FallbackFolder for its whole run, as the two tests below do
    // in their bodies.
    FallbackFolder folder;
};

TEST_P(GameLogWrapper, AnswersAsItsRowSays) { Check(kGameLogs, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, GameLogWrapper, ::testing::ValuesIn(GameLogRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarlierGameLogFile, FailedRowsOfOneDayAppendOneWholeLineEach) {
    FallbackFolder folder;
    // Never opened, so both writes are expected to answer 0. Their lines land in the one day file
    // in call order.
    CDBObject closed;
    Layout::Type5 type5;
    type5.values = {1, 2, -3, 4};
    Layout::TypeD typeD;
    // 18446744073709551615 is 2^64 - 1, and the expected line prints it unsigned.
    typeD.values = {7, 8, 18446744073709551615ull, -9, 10};
    EXPECT_EQ(kGameLog.p_GameLog_Add_Type5(closed, type5), 0u);
    EXPECT_EQ(kGameLog.p_GameLog_Add_TypeD(closed, typeD), 0u);
    EXPECT_EQ(FallbackFolder::Text("GameLog_2010-03-05.txt"),
              "2010-03-05 14:37:09> 1, 2, -3, 4 \n"
              "2010-03-05 14:37:09> 7, 8, 18446744073709551615, -9, 10 \n");
}

TEST(EarlierGameLogFile, ATextTooLongForItsRoomKeepsTheRowWholeInTheFile) {
    FallbackFolder folder;
    CDBObject db;
    DbTest::Open(db, "kvx_gamelog1");
    Layout::Type1 row;
    // Going by this test's name, the 20-character text at the third place is longer than its room.
    // The write answers 0, and the whole row, text included, is expected in the file.
    row.values = {1, 2, std::string(20, 't'), 3, 4, 5};
    EXPECT_EQ(kGameLog.p_GameLog_Add_Type1(db, row), 0u);
    EXPECT_EQ(FallbackFolder::Text("GameLog_2010-03-05.txt"),
              "2010-03-05 14:37:09> 1, 2, '" + std::string(20, 't') + "', 3, 4, 5 \n");
}

}  // namespace
