// The counted quantity (lot) an item class keeps at the start of its options.
#include "foundation/itemlot.h"

// Classes not listed keep no lot. Several classes share the one-byte kind.
ItemLot LotOfItemClass(std::uint32_t itemClass) {
    switch (itemClass) {
        case 0:
        case 12:
        case 14:
        case 19:
        case 20:
        case 22:
        case 25:
            return ItemLot::Byte;
        case 1:
            return ItemLot::Word;
        case 2:
            return ItemLot::Dword;
        case 3:
            return ItemLot::QuestWord;
        case 21:
            return ItemLot::KingdomQuestStep;
        case 24:
            return ItemLot::Amount;
        default:
            return ItemLot::None;
    }
}

// Word, QuestWord and KingdomQuestStep take two bytes, and Dword and Amount take four. An enum
// value outside the named ones also yields 0.
std::size_t LotWidth(ItemLot lot) {
    switch (lot) {
        case ItemLot::Byte:
            return 1;
        case ItemLot::Word:
        case ItemLot::QuestWord:
        case ItemLot::KingdomQuestStep:
            return 2;
        case ItemLot::Dword:
        case ItemLot::Amount:
            return 4;
        // None breaks out to the shared return of 0 after the switch.
        case ItemLot::None:
            break;
    }
    return 0;
}
