// The counted quantity (lot) an item class keeps at the start of its options.
#pragma once

#include <cstddef>
#include <cstdint>

// Classes that share a kind store their lot the same way; the rest keep no lot.
enum class ItemLot { None, Byte, Word, Dword, QuestWord, KingdomQuestStep, Amount };

ItemLot LotOfItemClass(std::uint32_t itemClass);

// How many option bytes the lot takes; 0 for None.
std::size_t LotWidth(ItemLot lot);
