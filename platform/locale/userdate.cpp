#include "platform/locale/userdate.h"

#include <langinfo.h>

#include <cctype>
#include <string>

namespace platform {
namespace {

bool ParseWhole(const std::string& text, const char* format, std::tm& tm) {
    tm = std::tm{};
    tm.tm_isdst = -1;
    const char* end = strptime(text.c_str(), format, &tm);
    if (!end) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    return *end == '\0';
}

// Seconds from 1970 of the broken-down time's fields read as if they were UTC; fields past
// their range carry over, as mktime lets them.
long long FieldSeconds(const std::tm& tm) {
    // Days from 1970-03-01-based civil arithmetic, so that February ends the year.
    long long year = tm.tm_year + 1900LL + tm.tm_mon / 12;
    int month = tm.tm_mon % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    const long long shifted = month < 2 ? year - 1 : year;
    const long long era = (shifted >= 0 ? shifted : shifted - 399) / 400;
    const long long yearOfEra = shifted - era * 400;
    const long long dayOfYear = (153 * (month + (month > 1 ? -2 : 10)) + 2) / 5 + tm.tm_mday - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long long days = era * 146097 + dayOfEra - 719468;
    return ((days * 24 + tm.tm_hour) * 60 + tm.tm_min) * 60 + tm.tm_sec;
}

// mktime, without its price: mktime looks the time-zone file up on every call, which a sort
// of thousands of dates would pay for every row. The offset from UTC that the last answer
// had is tried first, and kept when the local time it gives has the same fields; only a time
// with another offset (the other side of a daylight-saving change) goes to mktime.
std::optional<std::time_t> LocalTimeOf(std::tm tm) {
    thread_local long long offset = 0;
    const long long fields = FieldSeconds(tm);
    const auto guess = static_cast<std::time_t>(fields - offset);
    std::tm back{};
    if (localtime_r(&guess, &back) && FieldSeconds(back) == fields) return guess;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    offset = fields - t;
    return t;
}

// The console's own lists write "YYYY-MM-DD hh:mm:ss"; such a text is read here directly,
// with the ranges strptime would check, rather than by strptime's general reading.
std::optional<std::tm> ListDateTime(std::string_view text) {
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i]));
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = 0; i < digits; ++i) value = value * 10 + (text[at + i] - '0');
        return value;
    };
    std::tm tm{};
    tm.tm_year = number(0, 4) - 1900;
    tm.tm_mon = number(5, 2) - 1;
    tm.tm_mday = number(8, 2);
    tm.tm_hour = number(11, 2);
    tm.tm_min = number(14, 2);
    tm.tm_sec = number(17, 2);
    tm.tm_isdst = -1;
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 61)
        return std::nullopt;
    return tm;
}

}  // namespace

std::optional<std::time_t> ParseUserDateTime(std::string_view text) {
    // A date needs at least one digit; this keeps plain words out cheaply.
    bool hasDigit = false;
    for (char c : text) hasDigit = hasDigit || std::isdigit(static_cast<unsigned char>(c));
    if (!hasDigit) return std::nullopt;
    if (std::optional<std::tm> tm = ListDateTime(text)) return LocalTimeOf(*tm);
    const std::string whole(text);
    const char* formats[] = {"%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d",
                             "%Y/%m/%d %H:%M:%S", "%Y/%m/%d %H:%M", "%Y/%m/%d",
                             nl_langinfo(D_T_FMT), nl_langinfo(D_FMT)};
    for (const char* format : formats) {
        std::tm tm;
        if (format && *format && ParseWhole(whole, format, tm))
            if (std::optional<std::time_t> t = LocalTimeOf(tm)) return t;
    }
    return std::nullopt;
}

}  // namespace platform
