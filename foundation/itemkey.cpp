// The item key's bit layout, its reader and the console's key maker.
#include "foundation/itemkey.h"

#include <array>
#include <chrono>
#include <thread>

#include "foundation/formattext.h"

namespace {

// Indexed by the 4-bit make method. Decoding clamps the values 11 to 15 to the last entry, so
// every index stays in range.
constexpr std::array<const char*, 11> kMakeMethodNames = {
    "Operator",   "Buyed shop",    "Quest",   "Mob drop", "Splited item", "Default",
    "Self maked", "Kingdom Quest", "Produce", "Charged",  "Unknowned"};
// Matches the 8-bit serial: 256 keys in one second use each serial value once before it wraps.
constexpr int kKeysPerSecond = 256;

// Takes width bits starting at bit first. For example, Bits(h, 20, 5) is (h >> 20) & 31. width
// must stay below 32.
std::uint32_t Bits(std::uint32_t half, int first, int width) {
    return (half >> first) & ((1u << width) - 1);
}

int DaysIn(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month must be 1 to 12; IsDateTime checks this before calling.
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool IsDateTime(const DecodedItemKey& key) {
    // Stored fields can hold values no date has, such as month 0 or 15, or day 31 in April. Those
    // keys decode with dateValid false.
    if (key.month < 1 || key.month > 12 || key.day < 1) return false;
    return key.day <= DaysIn(key.year, key.month) && key.hour < 24 && key.minute < 60 &&
           key.second < 60;
}

}  // namespace

std::string DecodedItemKey::MakeMethodText() const {
    return FormatText("%u = %s", makeMethod, kMakeMethodNames[makeMethod]);
}

DecodedItemKey DecodeItemKey(ItemKey key) {
    // The high half holds the world and the date down to the minute. The low half holds the
    // second, serial, zone, make method and 9 unused bits.
    const auto high = static_cast<std::uint32_t>(key >> 32);
    const auto low = static_cast<std::uint32_t>(key);
    DecodedItemKey decoded;
    decoded.world = Bits(high, 25, 6);
    // Five bits hold the year's offset from 2000, so only the years 2000 to 2031 decode as they
    // were composed.
    decoded.year = static_cast<int>(Bits(high, 20, 5)) + 2000;
    decoded.month = static_cast<int>(Bits(high, 16, 4));
    decoded.day = static_cast<int>(Bits(high, 11, 5));
    decoded.hour = static_cast<int>(Bits(high, 6, 5));
    decoded.minute = static_cast<int>(Bits(high, 0, 6));
    decoded.second = static_cast<int>(Bits(low, 26, 6));
    decoded.dateValid = IsDateTime(decoded);
    decoded.serial = Bits(low, 18, 8);
    decoded.zone = Bits(low, 13, 5);
    decoded.makeMethod = std::min<std::uint32_t>(Bits(low, 9, 4), kMakeMethodNames.size() - 1);
    decoded.notUse = Bits(low, 0, 9);
    return decoded;
}

ItemKey ComposeItemKey(std::uint32_t world, const std::tm* local, std::uint8_t serial,
                       ItemMakeMethod method) {
    // Without a local time the parts are those of year 0, month 0, day 0 and all ones below.
    const int year = local ? local->tm_year + 1900 : 0;
    const int month = local ? local->tm_mon + 1 : 0;
    const int day = local ? local->tm_mday : 0;
    const int hour = local ? local->tm_hour : -1;
    const int minute = local ? local->tm_min : -1;
    const int second = local ? local->tm_sec : -1;
    // Masks a value to width bits as two's complement. For example, part(-1, 5) is 31, and a year
    // of 2035 gives part(35, 5) = 3, so years outside 2000 to 2031 wrap.
    const auto part = [](int value, int width) {
        return static_cast<std::uint32_t>(value) & ((1u << width) - 1);
    };
    const std::uint32_t high = part(static_cast<int>(world), 6) << 25 | part(year - 2000, 5) << 20 |
                               part(month, 4) << 16 | part(day, 5) << 11 | part(hour, 5) << 6 |
                               part(minute, 6);
    // The zone bits and the 9 low bits stay zero. The serial needs no mask because it is exactly 8
    // bits wide.
    const std::uint32_t low = part(second, 6) << 26 | std::uint32_t{serial} << 18 |
                              part(static_cast<int>(method), 4) << 9;
    // ItemKey{high} widens to 64 bits before the shift, so the high half lands in bits 32 to 63.
    return ItemKey{high} << 32 | low;
}

// The default clock reads wall time to the second, and the default pause sleeps 20 ms between
// checks. The other constructor lets a caller supply both.
ItemKeyMaker::ItemKeyMaker()
    : ItemKeyMaker([] { return std::time(nullptr); },
                   [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }) {}

ItemKeyMaker::ItemKeyMaker(Clock clock, Pause pause)
    : m_clock(std::move(clock)), m_pause(std::move(pause)) {}

std::time_t ItemKeyMaker::NextSecondWithRoom() {
    std::time_t now = m_clock();
    // Waits only once all 256 keys of the current second are used, pausing and rereading the clock
    // until the second changes.
    while (now == m_second && m_madeThisSecond >= kKeysPerSecond) {
        m_pause();
        now = m_clock();
    }
    // A different second resets the count; a clock that steps back to an earlier second also
    // counts as a new one.
    if (now != m_second) {
        m_second = now;
        m_madeThisSecond = 0;
    }
    return now;
}

ItemKey ItemKeyMaker::MakeItemKey(std::uint32_t world, ItemMakeMethod method) {
    const std::time_t now = NextSecondWithRoom();
    std::tm local{};
    // localtime_r fills local and returns its address, or nullptr on failure; ComposeItemKey then
    // uses its no-time fields.
    const ItemKey key = ComposeItemKey(world, localtime_r(&now, &local), m_serial, method);
    // The serial wraps from 255 to 0. Because of the per-second limit, serials within one second
    // stay distinct.
    ++m_serial;
    ++m_madeThisSecond;
    return key;
}
