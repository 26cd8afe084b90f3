// The pickers' local date and time, to and from seconds since 1970-01-01 00:00 UTC.
#include "shell/kit/localdatetime.h"

#include <ctime>

ui::DateTime LocalDateTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime_r fails for seconds outside what the platform calendar holds; the caller then gets
    // a default-constructed DateTime.
    if (!localtime_r(&time, &local)) return {};
    // tm counts years from 1900 and months from 0, so both are shifted back to calendar numbers.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string LocalTimeText(std::int64_t seconds, const char* format) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[64] = "";
    // When localtime_r fails, the zero-filled buffer gives an empty string.
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string LocalTwelveHourText(std::int64_t seconds) {
    return LocalTimeText(seconds, "%Y-%m-%d %p %I:%M");
}

ui::DateTime LocalNow() { return LocalDateTime(std::time(nullptr)); }

std::optional<std::int64_t> LocalSeconds(const ui::DateTime& local) {
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    // -1 lets mktime decide daylight saving itself; out-of-range fields such as minute 60 are
    // normalized rather than refused.
    parts.tm_isdst = -1;
    const std::time_t time = std::mktime(&parts);
    if (time == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(time);
}
