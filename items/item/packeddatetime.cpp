// Reading and writing the packed date-time of item options as text.
#include "items/item/packeddatetime.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "foundation/formattext.h"

namespace {

// A year byte of 0xFF marks an expiry without limit; formatting and renewing test the low byte for
// it, and parsing "UNLIMIT" writes it into that byte alone.
constexpr PackedDateTime kUnlimitedYear = 0xFF;

// The cast through unsigned char keeps toupper defined for bytes above 127; the copy lets "unuse"
// or "Unlimit" match.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// Reads "%d-%d-%d %d:%d" from the start of the text: blanks may come before each number and
// before the blank separator, as a scanf reading would allow.
class DateReader {
public:
    explicit DateReader(std::string_view text) : m_text(text) {}

    // from_chars takes no leading '+', so one is dropped first; blanks are skipped too, so "2024-
    // 5-1 10:30" still reads.
    bool Number(int& value) {
        SkipBlanks();
        if (!m_text.empty() && m_text.front() == '+') m_text.remove_prefix(1);
        const auto [end, error] =
            std::from_chars(m_text.data(), m_text.data() + m_text.size(), value);
        if (error != std::errc{}) return false;
        m_text.remove_prefix(static_cast<std::size_t>(end - m_text.data()));
        return true;
    }

    // As in scanf, a blank in the pattern matches any run of blanks, even none; any other
    // character must be next in the text.
    bool Literal(char c) {
        if (c == ' ') {
            SkipBlanks();
            return true;
        }
        if (m_text.empty() || m_text.front() != c) return false;
        m_text.remove_prefix(1);
        return true;
    }

private:
    void SkipBlanks() {
        while (!m_text.empty() && std::isspace(static_cast<unsigned char>(m_text.front())))
            m_text.remove_prefix(1);
    }

    std::string_view m_text;
};

// The packed form of a date and time the packing can hold: the year less 2000 in bits 0-7, the
// month in 8-12, the day in 13-18, the hour in 19-24 and the minute from 25 on.
PackedDateTime Pack(int year, int month, int day, int hour, int minute) {
    // 2024-5-1 10:30 packs as 24 + (5<<8) + (1<<13) + (10<<19) + (30<<25) = 1011885336. Callers
    // check the ranges first so that no field spills into the next.
    return static_cast<PackedDateTime>(year - 2000) | static_cast<PackedDateTime>(month) << 8 |
           static_cast<PackedDateTime>(day) << 13 | static_cast<PackedDateTime>(hour) << 19 |
           static_cast<PackedDateTime>(minute) << 25;
}

}  // namespace

// The year byte gets 2000 added; DW shows the same 32 bits read as a signed number, negative when
// bit 31 is set.
std::string FormatPackedDateTime(PackedDateTime value) {
    if (value == 0) return "Unuse";
    if ((value & 0xFF) == kUnlimitedYear) return "Unlimit";
    return FormatText("%u-%u-%u %u:%u(DW=%d)", (value & 0xFF) + 2000, (value >> 8) & 0x1F,
                      (value >> 13) & 0x3F, (value >> 19) & 0x3F, value >> 25,
                      static_cast<std::int32_t>(value));
}

std::optional<PackedDateTime> ParsePackedDateTime(std::string_view text, PackedDateTime current) {
    const std::string upper = Upper(text);
    if (upper == "UNUSE") return 0;
    if (upper == "UNLIMIT") return (current & ~PackedDateTime{0xFF}) | kUnlimitedYear;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    DateReader reader(upper);
    // The chain stops at the first failed step, and nothing looks at the text after the minute.
    const bool read = reader.Number(year) && reader.Literal('-') && reader.Number(month) &&
                      reader.Literal('-') && reader.Number(day) && reader.Literal(' ') &&
                      reader.Number(hour) && reader.Literal(':') && reader.Number(minute);
    if (!read) return std::nullopt;
    // A date the packing cannot hold would come back as another date.
    if (year < 2000 || year > 2254 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    // The checks keep the year byte within 0 to 254, below kUnlimitedYear, and each field inside
    // its bits.
    return Pack(year, month, day, hour, minute);
}

// Decodes the fields into a calendar date; date.ok() turns down dates such as February 30.
// Example: 2024-12-31 23:30 moved by 60 minutes becomes 2025-1-1 0:30.
std::optional<PackedDateTime> RenewedExpiry(PackedDateTime value, LocalMinutes from,
                                            std::chrono::minutes minutes) {
    using namespace std::chrono;
    const PackedDateTime yearByte = value & 0xFF;
    if (yearByte == 0 || yearByte == kUnlimitedYear) return std::nullopt;
    const year_month_day date{year{static_cast<int>(2000 + yearByte)}, month{(value >> 8) & 0x1F},
                              day{(value >> 13) & 0x3F}};
    const unsigned hour = (value >> 19) & 0x3F, minute = value >> 25;
    if (!date.ok() || hour > 23 || minute > 59) return std::nullopt;
    const LocalMinutes expiry = local_days{date} + hours{hour} + std::chrono::minutes{minute};
    // An expiry already before `from` is not renewed.
    if (expiry < from) return std::nullopt;
    const LocalMinutes renewed = expiry + minutes;
    // floor splits the renewed time into its day and the time into that day.
    const local_days renewedDay = floor<days>(renewed);
    const year_month_day renewedDate{renewedDay};
    const hh_mm_ss time{renewed - renewedDay};
    const int renewedYear = static_cast<int>(renewedDate.year());
    // Year 2000 would pack to byte 0, which reads as unused, and years past 2254 reach 0xFF or
    // more.
    if (renewedYear < 2001 || renewedYear > 2254) return std::nullopt;
    return Pack(renewedYear, static_cast<int>(static_cast<unsigned>(renewedDate.month())),
                static_cast<int>(static_cast<unsigned>(renewedDate.day())),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
}
