// Where the game keeps an item: the storage types its rows name, and the equipment slots of a
// worn item, named once for every form that shows or checks them.
#pragma once

#include <cstdint>
#include <string_view>

namespace storage {

inline constexpr std::uint8_t kGuild = 4;
inline constexpr std::uint8_t kPay = 5;
inline constexpr std::uint8_t kAccount = 6;
inline constexpr std::uint8_t kEquipped = 8;
inline constexpr std::uint8_t kCharInventory = 9;
inline constexpr std::uint8_t kTypeCount = 16;

// The slot names of equipped items by slot number; a slot past the last reads "*OVER EQUIP*".
inline constexpr std::string_view kEquipSlotNames[] = {
    "EQUIP_NONE",       "EQUIP_HAT",          "EQUIP_HATACC",   "EQUIP_EYE",
    "EQUIP_MOUTH",      "EQUIP_FACETATTOO",   "EQUIP_NECKLACE", "EQUIP_BODY",
    "EQUIP_BODYACC",    "EQUIP_BACK",         "EQUIP_LEFTHAND", "EQUIP_LEFTHANDACC",
    "EQUIP_RIGHTHAND",  "EQUIP_RIGHTHANDACC", "EQUIP_BRACELET", "EQUIP_LEFTRING",
    "EQUIP_RIGHTRING",  "EQUIP_BELT",         "EQUIP_TAIL",     "EQUIP_LEG",
    "EQUIP_LEGACC",     "EQUIP_SHOES",        "EQUIP_SHOESACC", "EQUIP_EARRING",
    "EQUIP_SHOULDER_A", "EQUIP_SHOULDER_B",   "EQUIP_HATACC_B", "EQUIP_HATACC_C",
    "EQUIP_FOOTACC",    "*OVER EQUIP*"};

inline constexpr std::string_view EquipSlotName(unsigned slot) {
    constexpr unsigned kLast = std::size(kEquipSlotNames) - 1;
    return kEquipSlotNames[slot > kLast ? kLast : slot];
}

}  // namespace storage
