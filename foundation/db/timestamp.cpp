#include "foundation/db/timestamp.h"

std::uint32_t PackDateTime(const Timestamp& time) {
    std::uint32_t packed = time.minute;
    packed = packed << 6 | (time.hour & 63u);
    packed = packed << 6 | (time.day & 63u);
    packed = packed << 5 | (time.month & 31u);
    return packed << 8 | ((time.year + 48u) & 255u);
}

Timestamp UnpackDateTime(std::uint32_t packed) {
    Timestamp time;
    time.year = static_cast<std::uint16_t>(2000 + (packed & 255u));
    time.month = static_cast<std::uint16_t>(packed >> 8 & 31u);
    time.day = static_cast<std::uint16_t>(packed >> 13 & 63u);
    time.hour = static_cast<std::uint16_t>(packed >> 19 & 63u);
    time.minute = static_cast<std::uint16_t>(packed >> 25);
    return time;
}
