// One row of the notice schedule file: the world, the notice file and the calendar pattern
// of the minutes the notice is sent in, and the rule that matches a local time against it.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "foundation/script/scripter.h"

struct NotifySchedule {
    static constexpr std::int32_t kAny = -1;

    std::int32_t checked = 0;
    std::int32_t year = 0;  // shown only
    std::int32_t month = kAny;
    std::int32_t day = kAny;
    std::int32_t hour = kAny;
    std::int32_t minute = kAny;
    std::int32_t weekOfMonth = kAny;  // 0 for days 1 to 7, 1 for 8 to 14, ...
    std::int32_t weekday = kAny;      // 1 Sunday to 7 Saturday
    std::string server;               // the world's name
    std::string messageFile;

    // The record's eight numbers and two texts by position; nothing when the file's format
    // gives the record fewer fields or fields of another kind.
    static std::optional<NotifySchedule> Read(const Scripter& script, int record);
    // True when every field but the year is the wildcard or equals the local time's.
    bool Matches(const std::tm& local) const;
};
