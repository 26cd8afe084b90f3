#include "earlier/data/typedid.h"

namespace {

// The kinds, tried in this order: the first whose masked bits match decides, and the index is
// what the mask leaves out.
struct KindPattern {
    std::uint16_t mask;
    std::uint16_t bits;
    std::uint8_t kind;
};

constexpr KindPattern kPatterns[] = {
    {0xC000, 0x4000, 4}, {0xF000, 0x2000, 1}, {0xF000, 0x3000, 2},
    {0xFC00, 0x1000, 0}, {0xFC00, 0x1400, 6}, {0xFC00, 0x1800, 8},
    {0xFC00, 0x1C00, 7}, {0xFF00, 0x0800, 3}, {0xFF00, 0x0900, 5},
};

}  // namespace

std::uint8_t TypedId::Split(std::uint16_t& index) const {
    for (const KindPattern& pattern : kPatterns) {
        if ((id & pattern.mask) == pattern.bits) {
            index = static_cast<std::uint16_t>(id & ~pattern.mask);
            return pattern.kind;
        }
    }
    index = kNoIndex;
    return kNoKind;
}
