// The parts of the log pages' condition texts that need no database: which typed conditions
// may be sent, the whole days of a date range, and the date buttons' arithmetic.
#include "logs/logviewer/logwhere.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "shell/kit/days.h"

namespace {

TEST(LogWhere, AConditionIsSentOnlyWhenNothingInItCanReachPastItsParentheses) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"nType = 25 AND b.sID LIKE 'Al%'", ""},
        {"(nType = 1 OR nType = 2) AND nX > 5", ""},
        {"sText = 'a;b--c/*d#e(f]'", ""},
        {"sText = 'it''s' AND \"sID\" = 'x'", ""},
        {"[n)Type] = 1 AND `n(Type` = 2 AND [a]]b] = 3", ""},
        {"nInt1 = 5 - -3", ""},
        {"nType = 1) OR (1 = 1", "its parentheses do not pair"},
        {"((nType = 1)", "its parentheses do not pair"},
        {"nType = 1; DROP TABLE tGameLog", "it holds ';'"},
        {"nType = 1 --", "it holds '--'"},
        {"nType = 1 /* x */", "it holds '/*'"},
        {"nType = 1 # x", "it holds '#'"},
        {"sText = 'abc", "a quote or bracket is not closed"},
        {"[nType = 1", "a quote or bracket is not closed"},
        {"nType ] = 1", "a bracket is not opened"},
        {"sText = 'a\\'", "it holds a backslash"},
        {"sText = 'a\\' ) OR (1 = 1 ' ''", "it holds a backslash"},
        // One server reads the brackets as a name, the other quote as its text: either way the
        // parentheses are counted outside both.
        {"[a'] ) OR 1 = 1 OR ( ['b]", "its parentheses do not pair"},
    };
    for (const auto& [condition, refusal] : cases)
        EXPECT_EQ(LogWhere::Refusal(condition), refusal) << condition;
    EXPECT_EQ(LogWhere::Refusal(std::string_view("a\0b", 3)), "it holds a NUL character");
}

TEST(LogWhere, ADateRangeCoversItsWholeDays) {
    const struct {
        ui::DateTime start, end;
        const char* text;
    } cases[] = {
        {{2010, 5, 2, 9, 30, 0},
         {2010, 5, 2, 9, 30, 0},
         "d >= '2010-05-02 00:00:00' AND d < '2010-05-03 00:00:00'"},
        {{2010, 4, 2, 9, 30, 0},
         {2010, 4, 30, 23, 0, 0},
         "d >= '2010-04-02 00:00:00' AND d < '2010-05-01 00:00:00'"},
        {{2009, 12, 31, 0, 0, 0},
         {2009, 12, 31, 0, 0, 0},
         "d >= '2009-12-31 00:00:00' AND d < '2010-01-01 00:00:00'"},
        {{2012, 2, 28, 0, 0, 0},
         {2012, 2, 28, 0, 0, 0},
         "d >= '2012-02-28 00:00:00' AND d < '2012-02-29 00:00:00'"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogWhere::WholeDays("d", c.start, c.end), c.text);
}

// A date that is no day of the calendar limits nothing: the search is refused instead of
// rolling the day into the next month.
TEST(LogWhere, ADateThatIsNoDayGivesNoCondition) {
    const ui::DateTime day{2010, 2, 28, 0, 0, 0}, noDay{2010, 2, 30, 0, 0, 0};
    EXPECT_EQ(LogWhere::WholeDays("d", day, noDay), std::nullopt);
    EXPECT_EQ(LogWhere::WholeDays("d", noDay, day), std::nullopt);
    LogFilter filter;
    filter.allDates = 0;
    filter.start = day;
    filter.end = noDay;
    const LogWhere::Shape shape{" WHERE x = 1", nullptr, " AND ", "d"};
    EXPECT_EQ(LogWhere::Text(shape, filter), std::nullopt);
    filter.allDates = 1;
    EXPECT_EQ(LogWhere::Text(shape, filter), " WHERE x = 1") << "no date limits the search";
}

TEST(LogWhere, TheStartGoesWholeDaysBeforeTheEndAtTheEndsTimeOfDay) {
    const ui::DateTime start{2001, 1, 1, 0, 0, 0}, end{2010, 5, 2, 9, 30, 0};
    const std::pair<int, ui::DateTime> cases[] = {
        {0, end}, {6, {2010, 4, 26, 9, 30, 0}}, {29, {2010, 4, 3, 9, 30, 0}}};
    for (const auto& [days, moved] : cases) EXPECT_EQ(DaysBefore(end, days, start), moved) << days;
    EXPECT_EQ(DaysBefore({2010, 2, 30, 0, 0, 0}, 6, start), start) << "an end that is no day";
}

// The pickers start on the local day. Fourteen hours east and eleven west of UTC the local days
// always differ, so at any time of day one of them is not the day in UTC.
TEST(LogWhere, TheDatesStartOnTheLocalDay) {
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        setenv("TZ", zone, 1);
        tzset();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const ui::DateTime today = Today();
        EXPECT_EQ(today.year, local.tm_year + 1900) << zone;
        EXPECT_EQ(today.month, local.tm_mon + 1) << zone;
        EXPECT_EQ(today.day, local.tm_mday) << zone;
        EXPECT_EQ(today.hour, 0) << zone;
    }
    unsetenv("TZ");
    tzset();
}

}  // namespace
