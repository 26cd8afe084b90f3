// The 64-bit item key: its bit fields decoded for the operator, and new keys made by the console.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

using ItemKey = std::uint64_t;

// The fields of a key. The date parts are kept as stored; dateValid says whether they form a
// real date-time.
struct DecodedItemKey {
    std::uint32_t world = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool dateValid = false;
    std::uint32_t serial = 0;
    std::uint32_t zone = 0;
    // Clamped to the last named method.
    std::uint32_t makeMethod = 0;
    std::uint32_t notUse = 0;

    // "%d = %s" of the make method and its name.
    std::string MakeMethodText() const;
};

DecodedItemKey DecodeItemKey(ItemKey key);

// How an item came to be, as its key tells (the make method).
enum ItemMakeMethod : std::uint32_t { kMadeByOperator = 0, kMadeAsDefault = 5 };

// The key of an item made for a world at a local time (nullptr: the time could not be had) with
// a serial and its make method.
ItemKey ComposeItemKey(std::uint32_t world, const std::tm* local, std::uint8_t serial,
                       ItemMakeMethod method = kMadeByOperator);

// Makes the console's keys: world, local time to the second and a serial counter. After 256 keys
// in one second it waits for the next second, so no two keys it makes for a world are equal.
class ItemKeyMaker {
public:
    using Clock = std::function<std::time_t()>;
    using Pause = std::function<void()>;

    ItemKeyMaker();
    ItemKeyMaker(Clock clock, Pause pause);

    ItemKey MakeItemKey(std::uint32_t world, ItemMakeMethod method = kMadeByOperator);

private:
    std::time_t NextSecondWithRoom();

    Clock m_clock;
    Pause m_pause;
    std::uint8_t m_serial = 0;
    std::time_t m_second = -1;
    int m_madeThisSecond = 0;
};
