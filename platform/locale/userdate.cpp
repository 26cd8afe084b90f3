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

}  // namespace

std::optional<std::time_t> ParseUserDateTime(std::string_view text) {
    // A date needs at least one digit; this keeps plain words out cheaply.
    bool hasDigit = false;
    for (char c : text) hasDigit = hasDigit || std::isdigit(static_cast<unsigned char>(c));
    if (!hasDigit) return std::nullopt;
    const std::string whole(text);
    const char* formats[] = {"%Y-%m-%d %H:%M:%S", "%Y-%m-%d %H:%M", "%Y-%m-%d",
                             "%Y/%m/%d %H:%M:%S", "%Y/%m/%d %H:%M", "%Y/%m/%d",
                             nl_langinfo(D_T_FMT), nl_langinfo(D_FMT)};
    for (const char* format : formats) {
        std::tm tm;
        if (format && *format && ParseWhole(whole, format, tm)) {
            std::time_t t = std::mktime(&tm);
            if (t != static_cast<std::time_t>(-1)) return t;
        }
    }
    return std::nullopt;
}

}  // namespace platform
