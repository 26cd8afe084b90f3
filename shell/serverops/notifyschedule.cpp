/*
 * Reads a schedule row from the script by field position and matches it against a broken-down
 * local time, where a field holding kAny matches any value.
 */
#include "shell/serverops/notifyschedule.h"

#include "foundation/gametext.h"

std::optional<NotifySchedule> NotifySchedule::Read(const Scripter& script, int record) {
    NotifySchedule row;
    std::int32_t* numbers[] = {&row.checked, &row.year,   &row.month,       &row.day,
                               &row.hour,    &row.minute, &row.weekOfMonth, &row.weekday};
    int field = 0;
    for (std::int32_t* number : numbers) {
        // field++ carries on through the text loop below, so the numbers are fields 0 to 7 and the
        // texts are fields 8 and 9.
        const std::optional<std::int32_t> value = script.GetFieldInt(record, field++);
        if (!value) return std::nullopt;
        *number = *value;
    }
    for (std::string* text : {&row.server, &row.messageFile}) {
        const std::optional<std::string_view> value = script.GetFieldText(record, field++);
        if (!value) return std::nullopt;
        *text = GameTextToUtf8(*value);
    }
    return row;
}

bool NotifySchedule::Matches(const std::tm& local) const {
    auto fits = [](std::int32_t field, int value) { return field == kAny || field == value; };
    // std::tm counts months from 0 and weekdays from 0 on Sunday, hence the +1; day 15 falls in
    // week (15-1)/7 = 2.
    return fits(month, local.tm_mon + 1) && fits(day, local.tm_mday) &&
           fits(hour, local.tm_hour) && fits(minute, local.tm_min) &&
           fits(weekday, local.tm_wday + 1) && fits(weekOfMonth, (local.tm_mday - 1) / 7);
}
