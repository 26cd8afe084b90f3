// One account of the money viewer: its storage money and its four character slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct MoneyUserRecord {
    static constexpr std::size_t kSlots = 4;

    std::int32_t userNo = -1;
    std::string userId;
    std::int64_t storageMoney = 0;
    std::array<std::string, kSlots> charName;
    std::array<std::int64_t, kSlots> charMoney{};
    std::array<std::uint16_t, kSlots> charLevel{};

    // The storage money and the money of the four slots.
    std::int64_t Total() const;
};
