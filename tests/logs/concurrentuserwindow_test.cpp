// The span of a concurrent-user check: its bounds, and the moments it refuses.
#include "logs/concurrentuserwindow.h"

#include <gtest/gtest.h>

namespace {

// Ending takes the day from the date picker and the clock from the time picker, ends the window
// one minute after that moment, and starts it the given number of minutes before its end; for
// example, 10:15:20 with 30 minutes gives an end of 10:16:20 and a start of 09:46:20.
TEST(ConcurrentUserWindow, EndsAMinuteAfterTheCheckedMomentAndStartsTheMinutesBefore) {
    struct Case {
        const char* name;
        ui::DateTime date, time;
        std::int32_t minutes;
        Timestamp from, to;
    };
    // The cases show that the time picker's own date and the date picker's own time are ignored,
    // that both ends can cross midnight, a leap day and a new year, and that negative minutes put
    // the start after the end, as in 10:01:00 to 10:06:00.
    const Case cases[] = {
        {"within a day",
         {2010, 6, 25},
         {1970, 1, 1, 10, 15, 20},
         30,
         {2010, 6, 25, 9, 46, 20, 0},
         {2010, 6, 25, 10, 16, 20, 0}},
        {"the time picker's date does not count",
         {2010, 6, 25, 23, 0, 0},
         {2031, 12, 1, 10, 15, 20},
         1,
         {2010, 6, 25, 10, 15, 20, 0},
         {2010, 6, 25, 10, 16, 20, 0}},
        {"over midnight and a leap day",
         {2008, 3, 1},
         {1970, 1, 1, 0, 10, 0},
         30,
         {2008, 2, 29, 23, 41, 0, 0},
         {2008, 3, 1, 0, 11, 0, 0}},
        {"into the next year",
         {2010, 12, 31},
         {1970, 1, 1, 23, 59, 30},
         2,
         {2010, 12, 31, 23, 58, 30, 0},
         {2011, 1, 1, 0, 0, 30, 0}},
        {"minutes after the end start after it",
         {2010, 6, 25},
         {1970, 1, 1, 10, 0, 0},
         -5,
         {2010, 6, 25, 10, 6, 0, 0},
         {2010, 6, 25, 10, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ending returns an empty result when it refuses the input, which the next assertion would
        // report.
        const auto window = ConcurrentUserWindow::Ending(c.date, c.time, c.minutes);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->from, c.from);
        EXPECT_EQ(window->to, c.to);
    }
}

// Ending refuses parts that are out of range, days that the month or year lacks, and windows whose
// ends move outside the years 1 to 9999.
TEST(ConcurrentUserWindow, RefusesPartsThatMakeNoDateOrTime) {
    struct Case {
        const char* name;
        ui::DateTime date, time;
        std::int32_t minutes;
    };
    // 23:59:30 on the last day of 9999 plus one minute runs into year 10000; 2147483647, the
    // largest 32-bit int, moves the start before year 1; and the smallest 32-bit int moves it past
    // 9999.
    const Case cases[] = {
        {"a date part of -1", {2010, -1, 25}, {1970, 1, 1, 10, 0, 0}, 30},
        {"the 31st of June", {2010, 6, 31}, {1970, 1, 1, 10, 0, 0}, 30},
        {"the 29th of February 2010", {2010, 2, 29}, {1970, 1, 1, 10, 0, 0}, 30},
        {"year 0", {0, 6, 25}, {1970, 1, 1, 10, 0, 0}, 30},
        {"a time part of -1", {2010, 6, 25}, {1970, 1, 1, -1, 0, 0}, 30},
        {"hour 24", {2010, 6, 25}, {1970, 1, 1, 24, 0, 0}, 30},
        {"second 60", {2010, 6, 25}, {1970, 1, 1, 10, 0, 60}, 30},
        {"an end past the year 9999", {9999, 12, 31}, {1970, 1, 1, 23, 59, 30}, 30},
        {"a start before the year 1", {2010, 6, 25}, {1970, 1, 1, 10, 0, 0}, 2147483647},
        {"a start past the year 9999", {9999, 12, 1}, {1970, 1, 1, 10, 0, 0}, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ConcurrentUserWindow::Ending(c.date, c.time, c.minutes)) << c.name;
}

}  // namespace
