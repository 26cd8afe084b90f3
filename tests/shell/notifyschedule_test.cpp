// Schedule rows: the calendar match and reading rows by position from the schedule script.
#include "shell/serverops/notifyschedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// This is the wildcard value that lets a pattern field match any time.
constexpr std::int32_t kAny = NotifySchedule::kAny;

// Setting tm_isdst to -1 lets mktime choose daylight saving itself. mktime then sets tm_wday,
// which the weekday match reads.
std::tm Local(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    std::mktime(&local);  // fills in the weekday
    return local;
}

// The row is marked checked. The arguments follow the field order of the schedule row.
NotifySchedule Pattern(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                       std::int32_t minute, std::int32_t weekOfMonth, std::int32_t weekday) {
    NotifySchedule row;
    row.checked = 1;
    row.year = year;
    row.month = month;
    row.day = day;
    row.hour = hour;
    row.minute = minute;
    row.weekOfMonth = weekOfMonth;
    row.weekday = weekday;
    return row;
}

TEST(NotifySchedule, MatchesTheMinutesOfItsPattern) {
    struct Case {
        const char* name;
        NotifySchedule row;
        std::tm local;
        bool matches;
    };
    const NotifySchedule everyMinute = Pattern(2026, kAny, kAny, kAny, kAny, kAny, kAny);
    const NotifySchedule halfPast = Pattern(2026, kAny, kAny, kAny, 30, kAny, kAny);
    // weekOfMonth counts from 0 as days 1–7, 8–14 and so on, so 0 means the first such weekday of
    // the month. Weekday 2 is Monday, because weekdays count Sunday as 1: 2026-12-07 is a Monday
    // in days 1–7.
    const NotifySchedule firstMonday = Pattern(2026, kAny, kAny, 9, 0, 0, 2);
    const NotifySchedule secondMonday = Pattern(2026, kAny, kAny, 9, 0, 1, 2);
    // The two wildcard cases show that a pattern whose year is 2026 still matches 2027-01-01.
    const std::vector<Case> cases = {
        {"every field a wildcard", everyMinute, Local(2026, 12, 12, 11, 17), true},
        {"every field a wildcard, new year", everyMinute, Local(2027, 1, 1, 0, 0), true},
        {"minute 30 of one hour", halfPast, Local(2026, 12, 12, 11, 30), true},
        {"minute 30 of another hour", halfPast, Local(2026, 12, 13, 23, 30), true},
        {"minute 31", halfPast, Local(2026, 12, 12, 11, 31), false},
        {"first Monday", firstMonday, Local(2026, 12, 7, 9, 0), true},
        {"first Monday on its first day", firstMonday, Local(2026, 11, 2, 9, 0), true},
        {"second Monday is not the first", firstMonday, Local(2026, 12, 14, 9, 0), false},
        {"first Tuesday is no Monday", firstMonday, Local(2026, 12, 1, 9, 0), false},
        {"second Monday", secondMonday, Local(2026, 12, 14, 9, 0), true},
        {"first Monday is not the second", secondMonday, Local(2026, 12, 7, 9, 0), false},
        {"second Tuesday is no Monday", secondMonday, Local(2026, 12, 8, 9, 0), false},
        {"the year is never compared", Pattern(1999, 12, 12, 11, 0, 1, 7),
         Local(2026, 12, 12, 11, 0), true},
        {"another month", Pattern(2026, 11, kAny, kAny, kAny, kAny, kAny),
         Local(2026, 12, 12, 11, 0), false},
        {"another day", Pattern(2026, kAny, 31, kAny, kAny, kAny, kAny),
         Local(2026, 12, 12, 11, 0), false},
        {"fifth week", Pattern(2026, kAny, kAny, kAny, kAny, 4, kAny), Local(2026, 12, 29, 0, 0),
         true},
    };
    // Matches takes only the broken-down local time. Each case is tested separately and reports
    // its name when it fails.
    for (const Case& c : cases) EXPECT_EQ(c.row.Matches(c.local), c.matches) << c.name;
}

// Read takes a row index and needs ten fields in order: eight integers, then the server text and
// the message file text. SHORT is one integer short, TEXTS has a string where the first integer
// belongs, and index 3 lies past the three rows, so each of these three reads gives no row.
TEST(NotifySchedule, ReadsRowsByPositionAndRefusesShortOnes) {
    Scripter script;
    // The C++ literal "Data\\notice.txt" puts one backslash into the script. The expected
    // messageFile holds that same single backslash, so the script keeps it as read.
    ASSERT_TRUE(script.LoadScript(
        "schedule",
        "#DEFINE ROW <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
        "<INTEGER> <STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE SHORT <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
        "<STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE TEXTS <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
        "<INTEGER> <STRING> <STRING> #ENDDEFINE\n"
        "ROW 1, 2026, 12, -1, 9, 30, 0, 2, \"Aurelia\", \"Data\\notice.txt\"\n"
        "SHORT 1, 2026, 12, -1, 9, 30, 0, \"Aurelia\", \"Data\\notice.txt\"\n"
        "TEXTS \"1\", 2026, 12, -1, 9, 30, 0, 2, \"Aurelia\", \"Data\\notice.txt\"\n"));
    ASSERT_EQ(script.GetDataCount(), 3);
    const std::optional<NotifySchedule> row = NotifySchedule::Read(script, 0);
    ASSERT_TRUE(row);
    // The day of -1 comes back just as the script wrote it.
    EXPECT_EQ(std::vector<std::int32_t>({row->checked, row->year, row->month, row->day, row->hour,
                                         row->minute, row->weekOfMonth, row->weekday}),
              std::vector<std::int32_t>({1, 2026, 12, -1, 9, 30, 0, 2}));
    EXPECT_EQ(row->server, "Aurelia");
    EXPECT_EQ(row->messageFile, "Data\\notice.txt");
    EXPECT_FALSE(NotifySchedule::Read(script, 1));
    EXPECT_FALSE(NotifySchedule::Read(script, 2));
    EXPECT_FALSE(NotifySchedule::Read(script, 3));
}

}  // namespace
