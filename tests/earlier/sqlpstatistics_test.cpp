// The earlier edition's statistics wrappers against their stand-ins.
#include "earlier/db/sqlpstatistics.h"

#include <vector>

#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::CSQLPStatistics;

// One const object serves every statistics row.
const CSQLPStatistics kStatistics;

// Statistics rows need no per-row setup, so the ids stay empty.
const Family kStatisticsDb{"kvx_statistics", [](CODBCStatement&) { return Ids{}; }};

using TextMember = bool (CSQLPStatistics::*)(CODBCStatement&, const std::string&) const;
using FiguresMember = bool (CSQLPStatistics::*)(CODBCStatement&) const;
// Add members answer a signed number instead of a bool.
template <class Record>
using AddMember = std::int32_t (CSQLPStatistics::*)(CODBCStatement&, Record&) const;

// A member whose rows wait in the cursor: the rows it finds for the text.
Row TextRow(const char* name, TextMember member, const std::string& text, int columns,
            const std::string& rows) {
    return {name,
            [=](CODBCStatement& db, const Ids&) {
                // The text is handed over unchanged as the member's only argument.
                const bool ok = (kStatistics.*member)(db, text);
                // Rows are read from the cursor only after a successful call.
                return Tell(ok, " ", ok ? Rows(db, columns) : "");
            },
            std::string(name) + "," + text,
            "true " + rows,
            "true ",
            "false "};
}

// The day's figures depend on what the other tests make, so only whether rows came is told.
Row FiguresRow(const char* name, FiguresMember member) {
    return {name,
            [=](CODBCStatement& db, const Ids&) {
                const bool ok = (kStatistics.*member)(db);
                // Reads one column per row and reports only whether any row came back.
                return Tell(ok, " rows=", ok && !Rows(db, 1).empty() ? "some" : "none");
            },
            name,
            "true rows=some",
            "true rows=none",
            "false rows=none"};
}

// An add member stores one row and answers its number, which it also leaves in the record;
// the record's 16 bytes stay the caller's. The row is removed again.
template <class Record>
Row AddRow(const char* name, AddMember<Record> member, Record record, const char* table,
           const char* columns, const std::string& inputs, const std::string& stored) {
    // result starts at 77 and the reserved bytes at 1, 2, 3 and upward. The expected answers need
    // those bytes unchanged after the call.
    record.result = 77;
    for (std::size_t i = 0; i < record.reserved.size(); ++i)
        record.reserved[i] = static_cast<std::uint8_t>(i + 1);
    const std::string reserved = " reserved=" + Digest(record.reserved);
    return {name,
            [=](CODBCStatement& db, const Ids&) {
                // Works on a copy, so every run starts from the record as it was captured.
                Record copy = record;
                const std::int32_t result = (kStatistics.*member)(db, copy);
                // The stored row is looked up by the number the member answered.
                const std::string where =
                    std::string(" FROM ") + table + " WHERE nNo = " + std::to_string(result) + ")";
                const std::string row = SessionText(
                    db, ("(SELECT CONCAT_WS('/', " + std::string(columns) + ")" + where).c_str());
                // Removes the row again, so repeated runs do not add to the table.
                db.Execute("DELETE FROM %s WHERE nNo = %d", table, result);
                // A "differs " prefix appears when the answer and record.result disagree. A
                // positive answer is shown as "row", and any other answer as its number, so a
                // failure reads "0 stored=".
                return Tell(result == copy.result ? "" : "differs ",
                            result > 0 ? std::string("row") : Tell(result), " stored=", row,
                            " reserved=", Digest(copy.reserved));
            },
            inputs,
            "row stored=" + stored + reserved,
            "0 stored=" + reserved,
            "0 stored=" + reserved};
}

// Up to the last day of 2008 the sandbox has one account: 1001, gender 0, born in the 1980s,
// zip code row 1 in Seoul.
const std::string kUpTo2008 = "2008-12-31";
// This condition text uses the alias u, so it depends on the query the _Query members wrap.
const std::string kBefore2009 = "u.dRegDate < '2009-01-01'";
const std::string kMarch5 = "dDate = '2010-03-05'";

std::vector<Row> StatisticsRows() {
    // The rows are built when the suite is instantiated, because AddRow fills each record's
    // reserved bytes.
    return {
        TextRow("p_UserGender", &CSQLPStatistics::p_UserGender, kUpTo2008, 2, "0:1"),
        {"p_UserGender without a date",
         [](CODBCStatement& db, const Ids&) { return Tell(kStatistics.p_UserGender(db)); },
         "p_UserGender,", "true", "true", "false"},
        TextRow("p_UserAge", &CSQLPStatistics::p_UserAge, kUpTo2008, 2, "1980:1"),
        TextRow("p_UserLocation", &CSQLPStatistics::p_UserLocation, kUpTo2008, 2, "서울:1"),
        TextRow("p_UserGender_Query", &CSQLPStatistics::p_UserGender_Query, kBefore2009, 2, "0:1"),
        TextRow("p_UserAge_Query", &CSQLPStatistics::p_UserAge_Query, kBefore2009, 2, "1980:1"),
        TextRow("p_UserLocation_Query", &CSQLPStatistics::p_UserLocation_Query, kBefore2009, 2,
                "서울:1"),
        AddRow("p_SameTimeChar_Add", &CSQLPStatistics::p_SameTimeChar_Add,
               Earlier::SameTimeCharAddRecord{0, {}, 3, 250}, "tSameTimeChar", "nWorld, nUsers",
               "p_SameTimeChar_Add,3,250", "3/250"),
        FiguresRow("p_DayUser", &CSQLPStatistics::p_DayUser),
        FiguresRow("p_DayConnectUser", &CSQLPStatistics::p_DayConnectUser),
        FiguresRow("p_DayClassLevel", &CSQLPStatistics::p_DayClassLevel),
        FiguresRow("p_DayClassLevelPlay", &CSQLPStatistics::p_DayClassLevelPlay),
        FiguresRow("p_DayConnectionTime", &CSQLPStatistics::p_DayConnectionTime),
        AddRow("p_DayUser_Add", &CSQLPStatistics::p_DayUser_Add,
               Earlier::DayUserAddRecord{0, {}, 12, 4000000000u}, "tDayUser",
               "nNewUsers, nTotalUsers", "p_DayUser_Add,12,4000000000", "12/4000000000"),
        AddRow("p_DayConnectUser_Add", &CSQLPStatistics::p_DayConnectUser_Add,
               Earlier::DayConnectUserAddRecord{0, {}, 345}, "tDayConnectUser", "nUsers",
               "p_DayConnectUser_Add,345", "345"),
        AddRow("p_DayClassLevel_Add", &CSQLPStatistics::p_DayClassLevel_Add,
               Earlier::DayClassLevelAddRecord{0, {}, 2, 5, 60000, 17}, "tDayClassLevel",
               "nRace, nClass, nLevel, nCharacters", "p_DayClassLevel_Add,2,5,60000,17",
               "2/5/60000/17"),
        AddRow("p_DayClassLevelPlay_Add", &CSQLPStatistics::p_DayClassLevelPlay_Add,
               Earlier::DayClassLevelPlayAddRecord{0, {}, 2, 5, 60000, 17, 4000000000u},
               "tDayClassLevelPlay", "nRace, nClass, nLevel, nCharacters, nPlayMinutes",
               "p_DayClassLevelPlay_Add,2,5,60000,17,4000000000", "2/5/60000/17/4000000000"),
        TextRow("p_DayUser_Query", &CSQLPStatistics::p_DayUser_Query, kMarch5, 4,
                "1:2010-03-05:2:120"),
        TextRow("p_DayConnectUser_Query", &CSQLPStatistics::p_DayConnectUser_Query, kMarch5, 3,
                "1:2010-03-05:88"),
        TextRow("p_DayClassLevel_Query", &CSQLPStatistics::p_DayClassLevel_Query, kMarch5, 6,
                "1:2010-03-05:1:3:65:1;2:2010-03-05:1:1:48:1"),
        TextRow("p_DayClassLevelPlay_Query", &CSQLPStatistics::p_DayClassLevelPlay_Query, kMarch5,
                7, "1:2010-03-05:1:3:65:1:40200;2:2010-03-05:1:1:48:1:18000"),
    };
}

class StatisticsWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(StatisticsWrapper, AnswersAsItsRowSays) { Check(kStatisticsDb, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, StatisticsWrapper, ::testing::ValuesIn(StatisticsRows()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Spaces become underscores because googletest accepts only letters,
                             // digits and underscores in parameter names.
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(EarlierStatistics, QueryTextOverItsLimitIsRefusedBeforeTheCall) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    // "nNo > 0" is 7 bytes, and 248 spaces make 255, the longest text that is sent.
    const std::string condition = "nNo > 0" + std::string(248, ' ');
    EXPECT_TRUE(kStatistics.p_DayConnectUser_Query(db, condition)) << "255 bytes are sent";
    // Closes the cursor of the successful query before the next calls on the same statement.
    db.CloseCursor();
    // One more space makes 256 bytes, and the expected false shows the wrapper refuses it.
    EXPECT_FALSE(kStatistics.p_DayConnectUser_Query(db, condition + " "));
    EXPECT_FALSE(kStatistics.p_DayUser_Query(db, condition + " "));
    // "2008-12-31x" is 11 bytes, one more than a date's 10.
    EXPECT_FALSE(kStatistics.p_UserGender(db, "2008-12-31x")) << "a date has 10 bytes";
}

}  // namespace
