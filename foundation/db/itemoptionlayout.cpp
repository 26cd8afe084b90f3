/*
 * Maps each item class to the steps that lay its options into the fixed option block, and moves
 * single values in and out of that block. kClasses, indexed by class, holds the step lists StepsOf
 * hands out for writing. FieldOf instead flattens every class's steps once into one id-to-field
 * map for reading back, expanding counted lists and chest keys into their own ids. ReadField and
 * WriteField get or put a value by its Place, little-endian for whole widths and masked for bit
 * fields. DefaultBlock seeds a zeroed block through the same steps.
 */
#include "foundation/db/itemoptionlayout.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace ItemOptionLayout {
namespace {

constexpr Step Opt(std::uint16_t id, std::uint8_t offset, Place place) {
    return {StepKind::Option, {id, offset, place}};
}
// The step's field is the count byte; AllFields and CountedListValues expand the eight pairs after
// it from firstId.
constexpr Step List(std::uint16_t firstId, std::uint8_t offset) {
    return {StepKind::CountedList, {firstId, offset, Place::U8}};
}

const std::vector<Step> kByteLot = {Opt(1, 0, Place::U8)};
const std::vector<Step> kWordLot = {Opt(2, 0, Place::U16)};
const std::vector<Step> kDwordLot = {Opt(3, 0, Place::U32)};
const std::vector<Step> kQuestLot = {Opt(300, 0, Place::U16)};
// Nine single options fill bytes 0-16 (a u32, three u8, five u16), and the counted list starts
// right after at 17, covering 17-41 with ids 400-416, so 417 is the next free id.
const std::vector<Step> kAmulet = {
    List(400, 17),           Opt(417, 0, Place::U32),  Opt(418, 4, Place::U8),
    Opt(419, 5, Place::U8),  Opt(420, 6, Place::U8),   Opt(421, 7, Place::U16),
    Opt(422, 9, Place::U16), Opt(423, 11, Place::U16), Opt(424, 13, Place::U16),
    Opt(425, 15, Place::U16)};
// Steps are in writing order, not offset order: bytes 0-2, monster entries at 3, 9 and 15, option
// 520 at 21-22, the title at 23-39, the u32 at 40-43 and the list at 44-68 (ids 503-519).
const std::vector<Step> kWeapon = {Opt(500, 0, Place::U8),
                                   Opt(501, 1, Place::U8),
                                   Opt(502, 2, Place::U8),
                                   List(503, 44),
                                   Opt(520, 21, Place::U16),
                                   {StepKind::MobList, {0, 3, Place::U16}},
                                   {StepKind::Title, {0, kTitleOffset, Place::U8}},
                                   Opt(521, 40, Place::U32)};

// Three bytes at 0-2, the u32 at 3-6 and the counted list at 7-31; for base 600 the list takes ids
// 603-619 and the u32 is 620.
std::vector<Step> Protector(std::uint16_t base) {
    return {Opt(base, 0, Place::U8), Opt(base + 1, 1, Place::U8), Opt(base + 2, 2, Place::U8),
            List(base + 3, 7), Opt(base + 20, 3, Place::U32)};
}
const std::vector<Step> kArmor = Protector(600);
const std::vector<Step> kShield = Protector(700);
const std::vector<Step> kBoots = Protector(800);

const std::vector<Step> kFurniture = {Opt(900, 7, Place::U32),  Opt(901, 11, Place::U32),
                                      Opt(902, 19, Place::U32), Opt(903, 15, Place::U32),
                                      Opt(904, 0, Place::Bit0), Opt(905, 1, Place::U16),
                                      Opt(906, 3, Place::U32),  Opt(907, 23, Place::U32),
                                      Opt(908, 27, Place::U8),  Opt(909, 28, Place::U64)};
const std::vector<Step> kTimed = {Opt(1001, 0, Place::U32)};

// Ten places of a portal: the first at 1 (ids 1110-1112), nine more at 11 + 10k.
std::vector<Step> Portal() {
    std::vector<Step> steps = {Opt(1100, 0, Place::U8), Opt(1110, 1, Place::U16),
                               Opt(1111, 3, Place::U32), Opt(1112, 7, Place::U32)};
    // k runs 0 to 8 for the nine later places, ten bytes each; the last, k = 8, has ids 1200-1202
    // at 91, 93 and 97, ending on byte 100.
    for (int k = 0; k <= 8; ++k) {
        const auto id = static_cast<std::uint16_t>(1120 + 10 * k);
        const auto at = static_cast<std::uint8_t>(11 + 10 * k);
        steps.push_back(Opt(id, at, Place::U16));
        steps.push_back(Opt(id + 1, at + 2, Place::U32));
        steps.push_back(Opt(id + 2, at + 6, Place::U32));
    }
    return steps;
}
const std::vector<Step> kPortal = Portal();

const std::vector<Step> kChest = {Opt(1400, 0, Place::LowNibble),
                                  Opt(1401, 0, Place::HighNibble),
                                  {StepKind::ChestKeys, {1402, 1, Place::U64}}};
const std::vector<Step> kTimed18 = {Opt(1500, 0, Place::U32)};
const std::vector<Step> kMount = {Opt(1600, 0, Place::U16), Opt(1601, 2, Place::U32),
                                  Opt(1602, 6, Place::Low15)};
const std::vector<Step> kAmount = {Opt(4, 0, Place::U32)};
const std::vector<Step> kCostume = {Opt(1800, 0, Place::U32)};
const std::vector<Step> kClass27 = {Opt(1900, 0, Place::U32)};
const std::vector<Step> kNone = {};

// Indexed by item class, so entry order is the class number: class 5 is kWeapon and class 23
// kMount, as DefaultBlock expects; classes 11, 16 and 17 have no steps.
const std::array<const std::vector<Step>*, kHighestItemClass + 1> kClasses = {
    &kByteLot, &kWordLot, &kDwordLot,  &kQuestLot, &kAmulet,  &kWeapon,  &kArmor,
    &kShield,  &kBoots,   &kFurniture, &kTimed,    &kNone,    &kByteLot, &kPortal,
    &kByteLot, &kChest,   &kNone,      &kNone,     &kTimed18, &kByteLot, &kByteLot,
    &kWordLot, &kByteLot, &kMount,     &kAmount,   &kByteLot, &kCostume, &kClass27};

// Every id a block can hold, from the layouts of all classes.
std::unordered_map<std::uint16_t, Field> AllFields() {
    std::unordered_map<std::uint16_t, Field> fields;
    // Lot layouts are shared by several classes, so an id is met more than once; each meeting
    // writes the same field.
    for (const auto* steps : kClasses) {
        for (const Step& step : *steps) {
            const Field& f = step.field;
            switch (step.kind) {
                case StepKind::Option:
                    fields[f.id] = f;
                    break;
                case StepKind::CountedList:
                    fields[f.id] = {f.id, f.offset, Place::U8};
                    for (int k = 0; k < kListPairs; ++k) {
                        // Pair k has its type byte at offset + 1 + 3k and its u16 value right
                        // after; for the amulet's last pair, k = 7, that is id 415 at 39 and id
                        // 416 at 40-41.
                        const auto at = static_cast<std::uint8_t>(f.offset + 1 + 3 * k);
                        const auto id = static_cast<std::uint16_t>(f.id + 1 + 2 * k);
                        fields[id] = {id, at, Place::U8};
                        fields[id + 1] = {static_cast<std::uint16_t>(id + 1),
                                          static_cast<std::uint8_t>(at + 1), Place::U16};
                    }
                    break;
                case StepKind::ChestKeys:
                    // All eight keys are registered whatever the count byte says: ids 1402-1409 at
                    // 1, 9, ..., 57.
                    for (int k = 0; k < 8; ++k) {
                        const auto id = static_cast<std::uint16_t>(f.id + k);
                        fields[id] = {id, static_cast<std::uint8_t>(f.offset + 8 * k), Place::U64};
                    }
                    break;
                // These steps carry id 0 and get no field, so FieldOf never finds them.
                case StepKind::MobList:
                case StepKind::Title:
                    break;
            }
        }
    }
    return fields;
}

std::uint64_t ReadLittle(const ItemOptionBlock& block, std::size_t at, std::size_t bytes) {
    std::uint64_t value = 0;
    // Least significant byte first: bytes 0x34, 0x12 read as 0x1234; the caller keeps at + bytes
    // within the block.
    for (std::size_t i = 0; i < bytes; ++i) value |= std::uint64_t{block[at + i]} << (8 * i);
    return value;
}

void WriteLittle(ItemOptionBlock& block, std::size_t at, std::size_t bytes, std::uint64_t value) {
    for (std::size_t i = 0; i < bytes; ++i)
        block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::span<const Step> StepsOf(std::uint32_t itemClass) {
    if (itemClass > kHighestItemClass) return {};
    return *kClasses[itemClass];
}

std::optional<Field> FieldOf(std::uint16_t optionId) {
    // Built from all layouts on the first call only, then shared by every later call.
    static const std::unordered_map<std::uint16_t, Field> fields = AllFields();
    auto found = fields.find(optionId);
    if (found == fields.end()) return std::nullopt;
    return found->second;
}

bool IsIgnoredOnRead(std::uint16_t optionId) { return optionId == 1000 || optionId == 1300; }

std::uint64_t ReadField(const ItemOptionBlock& block, const Field& field) {
    const std::uint8_t byte = block[field.offset];
    switch (field.place) {
        case Place::U8:
            return byte;
        case Place::U16:
            return ReadLittle(block, field.offset, 2);
        case Place::U32:
            return ReadLittle(block, field.offset, 4);
        case Place::U64:
            return ReadLittle(block, field.offset, 8);
        case Place::Bit0:
            return byte & 1u;
        case Place::LowNibble:
            return byte & 0x0Fu;
        case Place::HighNibble:
            return byte >> 4;
        case Place::Low15:
            return ReadLittle(block, field.offset, 2) & 0x7FFFu;
    }
    return 0;
}

void WriteField(ItemOptionBlock& block, const Field& field, std::uint64_t value) {
    std::uint8_t& byte = block[field.offset];
    switch (field.place) {
        case Place::U8:
            byte = static_cast<std::uint8_t>(value);
            break;
        case Place::U16:
            WriteLittle(block, field.offset, 2, value);
            break;
        case Place::U32:
            WriteLittle(block, field.offset, 4, value);
            break;
        case Place::U64:
            WriteLittle(block, field.offset, 8, value);
            break;
        case Place::Bit0:
            byte = static_cast<std::uint8_t>((byte & ~1u) | (value & 1u));
            break;
        case Place::LowNibble:
            byte = static_cast<std::uint8_t>((byte & 0xF0u) | (value & 0x0Fu));
            break;
        case Place::HighNibble:
            // Only the low four bits of value are kept: byte 0xA3 with value 5 becomes 0x53.
            byte = static_cast<std::uint8_t>((byte & 0x0Fu) | ((value & 0x0Fu) << 4));
            break;
        case Place::Low15: {
            const std::uint64_t word = ReadLittle(block, field.offset, 2);
            // The word is read first so bit 15 survives: word 0x8005 with value 0x1234 becomes
            // 0x9234.
            WriteLittle(block, field.offset, 2, (word & 0x8000u) | (value & 0x7FFFu));
            break;
        }
    }
}

CountedList CountedListAt(const ItemOptionBlock& block, std::uint8_t offset) {
    // A fixed 25-byte view into the block, so offset + 25 must stay within it; the layouts use 7,
    // 17 and 44.
    return CountedList(block.data() + offset, kCountedListSize);
}

std::vector<OptionValue> CountedListValues(CountedList list, std::uint16_t firstId) {
    const std::uint8_t count = list[0];
    std::vector<OptionValue> values = {{firstId, count}};
    // Pair k is emitted only while the count reaches 2k + 2, two ids per pair: a count of 5 gives
    // the count row and pairs 0 and 1, five rows; 0 gives the count row alone.
    for (int k = 0; k < kListPairs && count >= 2 * k + 2; ++k) {
        const std::size_t at = 1 + 3 * static_cast<std::size_t>(k);
        const auto id = static_cast<std::uint16_t>(firstId + 1 + 2 * k);
        values.push_back({id, list[at]});
        values.push_back({static_cast<std::uint16_t>(id + 1),
                          static_cast<std::uint64_t>(list[at + 1] | list[at + 2] << 8)});
    }
    return values;
}

ItemOptionBlock DefaultBlock(std::uint32_t itemClass) {
    // The options that count the pieces of a lot: a new lot is one piece.
    constexpr std::uint16_t kQuantities[] = {1, 2, 3, 4, 300};
    constexpr std::uint32_t kWeaponClass = 5;
    constexpr std::uint32_t kMountClass = 23;
    ItemOptionBlock block{};
    // Only Option steps whose id counts pieces are set to 1; a class above 27 has no steps and
    // stays zeroed.
    for (const Step& step : StepsOf(itemClass)) {
        if (step.kind == StepKind::Option && std::ranges::count(kQuantities, step.field.id) > 0)
            WriteField(block, step.field, 1);
    }
    if (itemClass == kWeaponClass) {
        // Class 5 fills its three monster entries with kNoMob and option 520's u16 at 21 with all
        // ones.
        for (std::uint8_t at : kMobEntryOffsets) WriteLittle(block, at, 2, kNoMob);
        WriteLittle(block, 21, 2, 0xFFFF);
    }
    // Class 23 writes 100 into option 1600's u16 at byte 0.
    if (itemClass == kMountClass) WriteLittle(block, 0, 2, 100);
    return block;
}

}  // namespace ItemOptionLayout
