// The item key's layout, reader and maker, and the packed date-time's text forms.
#include "foundation/itemkey.h"

#include <gtest/gtest.h>

#include <set>

#include "items/item/packeddatetime.h"

namespace {

// Only the date and time fields are set, and no normalisation is done, so an impossible date such
// as 29 February 2026 reaches the key as written.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return local;
}

TEST(ItemKey, ComposedKeyDecodesToItsParts) {
    const std::tm local = LocalTime(2026, 12, 31, 23, 59, 58);
    // World 17, serial 200 and the date all come back. A key made without a method decodes as
    // method 0, "Operator".
    const DecodedItemKey decoded = DecodeItemKey(ComposeItemKey(17, &local, 200));
    EXPECT_EQ(decoded.world, 17u);
    EXPECT_EQ(decoded.year, 2026);
    EXPECT_EQ(decoded.month, 12);
    EXPECT_EQ(decoded.day, 31);
    EXPECT_EQ(decoded.hour, 23);
    EXPECT_EQ(decoded.minute, 59);
    EXPECT_EQ(decoded.second, 58);
    EXPECT_TRUE(decoded.dateValid);
    EXPECT_EQ(decoded.serial, 200u);
    EXPECT_EQ(decoded.zone, 0u);
    EXPECT_EQ(decoded.MakeMethodText(), "0 = Operator");
    EXPECT_EQ(decoded.notUse, 0u);
}

TEST(ItemKey, YearWrapsAfter2031) {
    const std::tm last = LocalTime(2031, 12, 31, 23, 59, 59);
    const std::tm next = LocalTime(2032, 1, 1, 0, 0, 0);
    // The year is kept in 5 bits at bit 52 as an offset from 2000. 2031 gives 31, the highest
    // value; 2032 gives 32, which wraps to 0 and reads back as 2000.
    EXPECT_EQ(ComposeItemKey(1, &last, 0) >> 52 & 0x1F, 31u);
    EXPECT_EQ(DecodeItemKey(ComposeItemKey(1, &next, 0)).year, 2000);
}

TEST(ItemKey, WithoutLocalTimeThePartsAreThoseOfYearZero) {
    // With no local time the key still decodes, but the date is flagged invalid, and the field
    // values are those the decoder reports for this key.
    const DecodedItemKey decoded = DecodeItemKey(ComposeItemKey(3, nullptr, 0));
    EXPECT_EQ(decoded.year, 2016);
    EXPECT_EQ(decoded.month, 0);
    EXPECT_EQ(decoded.day, 0);
    EXPECT_EQ(decoded.hour, 31);
    EXPECT_EQ(decoded.minute, 63);
    EXPECT_EQ(decoded.second, 63);
    EXPECT_FALSE(decoded.dateValid);
}

TEST(ItemKey, KeyZeroAndOddBitsDecode) {
    const DecodedItemKey zero = DecodeItemKey(0);
    EXPECT_EQ(zero.world, 0u);
    EXPECT_FALSE(zero.dateValid);
    EXPECT_EQ(zero.MakeMethodText(), "0 = Operator");

    const std::tm local = LocalTime(2026, 2, 29, 1, 2, 3);  // not a leap year
    // Sets bits 0–8 (read back as notUse 0x1FF), 15 in the four bits from bit 9 (the method), and
    // 7 in the three bits from bit 13 (zone). The date is invalid because 2026 has no 29 February.
    const ItemKey key = ComposeItemKey(5, &local, 9) | 0x1FFu | 15u << 9 | 7u << 13;
    EXPECT_FALSE(DecodeItemKey(key).dateValid);
    EXPECT_EQ(DecodeItemKey(key).MakeMethodText(), "10 = Unknowned");
    EXPECT_EQ(DecodeItemKey(key).zone, 7u);
    EXPECT_EQ(DecodeItemKey(key).notUse, 0x1FFu);
    // Bit 63 does not reach the world field, which stays 5.
    EXPECT_EQ(DecodeItemKey(key | ItemKey{1} << 63).world, 5u);
}

// A clock that stands still until the maker pauses.
struct SteppedClock {
    // Time moves only when the maker pauses, and each pause adds one second and is counted, so
    // tests can predict the pauses exactly.
    std::time_t now = 1'800'000'000;
    int pauses = 0;

    // The lambdas hold this, so the clock must outlive the maker it returns.
    ItemKeyMaker Maker() {
        return ItemKeyMaker([this] { return now; },
                            [this] {
                                ++pauses;
                                ++now;
                            });
    }
};

TEST(ItemKeyMaker, SerialCountsUpAndWaitsAfter256KeysInOneSecond) {
    SteppedClock clock;
    ItemKeyMaker maker = clock.Maker();
    const ItemKey first = maker.MakeItemKey(2);
    const ItemKey second = maker.MakeItemKey(2);
    // The serial counts in steps of 1<<18, so two keys made in the same second differ by exactly
    // that amount.
    EXPECT_EQ(second - first, ItemKey{1} << 18);
    for (int n = 2; n < 255; ++n) maker.MakeItemKey(2);
    EXPECT_EQ(DecodeItemKey(maker.MakeItemKey(2)).serial, 255u);
    EXPECT_EQ(clock.pauses, 0);

    // The 257th key in one second has run out of serials. The maker pauses once, the clock moves
    // on, and the serial restarts at 0; the new second keeps this key from equalling the first.
    const ItemKey wrapped = maker.MakeItemKey(2);
    EXPECT_EQ(clock.pauses, 1);
    EXPECT_EQ(DecodeItemKey(wrapped).serial, 0u);
    EXPECT_NE(wrapped, first);
}

TEST(ItemKeyMaker, KeysOfARunNeverRepeatAndCarryTheirMakeMethod) {
    SteppedClock clock;
    ItemKeyMaker maker = clock.Maker();
    std::set<ItemKey> keys;
    for (int n = 0; n < 1000; ++n) keys.insert(maker.MakeItemKey(7, kMadeAsDefault));
    EXPECT_EQ(keys.size(), 1000u);
    // 1000 keys at 256 per second need four seconds, so there are pauses before keys 257, 513 and
    // 769: three in all.
    EXPECT_EQ(clock.pauses, 3);
    EXPECT_EQ(DecodeItemKey(*keys.begin()).MakeMethodText(), "5 = Default");
    EXPECT_EQ(DecodeItemKey(*keys.begin()).world, 7u);
}

TEST(PackedDateTime, TextForms) {
    EXPECT_EQ(FormatPackedDateTime(242246922), "2010-5-3 14:7(DW=242246922)");
    EXPECT_EQ(ParsePackedDateTime("2010-5-3 14:7(DW=242246922)", 0), 242246922u);
    EXPECT_EQ(ParsePackedDateTime("2010-05-03 14:07", 0), 242246922u);
    EXPECT_EQ(FormatPackedDateTime(0), "Unuse");
    EXPECT_EQ(ParsePackedDateTime("Unuse", 242246922), 0u);
    EXPECT_EQ(FormatPackedDateTime(0xFFFFFFFF), "Unlimit");
    // The high bit makes the DW part print as signed. 0x80000000 + 0x500 + 10 = 2147484938, shown
    // as -2147482358.
    EXPECT_EQ(FormatPackedDateTime(0x80000000u | 5u << 8 | 10u), "2010-5-0 0:64(DW=-2147482358)");
}

TEST(PackedDateTime, UnlimitKeepsTheDateUnderIt) {
    const auto value = ParsePackedDateTime("uNLimit", 242246922);
    ASSERT_TRUE(value);
    // Case does not matter. "Unlimit" keeps every bit of the previous value above the low byte and
    // sets the low byte to 0xFF, and that value still formats as "Unlimit".
    EXPECT_EQ(*value, (242246922u & ~0xFFu) | 0xFFu);
    EXPECT_EQ(FormatPackedDateTime(*value), "Unlimit");
}

TEST(PackedDateTime, RefusesTextItCannotHold) {
    for (const char* text :
         {"", "tomorrow", "2010-5-3", "2010-5-3 14", "2255-1-1 0:0", "1999-1-1 0:0",
          "2010-13-1 0:0", "2010-1-1 24:0", "99999999999-1-1 0:0"})
        EXPECT_FALSE(ParsePackedDateTime(text, 7)) << text;
}

}  // namespace
