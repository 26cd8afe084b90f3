#include "foundation/data/descramble.h"

// Every byte is XORed with one byte of a key stream that depends only on the block's length
// and the byte's position, never on the data, which is what makes the routine its own
// inverse. The steps:
//   1. value := (length mod 2^32) * 0x9E3779B1 XOR 0x5A17C3E5 (32-bit arithmetic);
//   2. for each position i from length - 1 down to 0:
//        value := value * 0x0019660D + 0x3C6EF35F + (i mod 2^32), all mod 2^32;
//        byte[i] := byte[i] XOR (the top 8 bits of value).
// The game's tools (and the sandbox's generator) scramble with exactly these steps.
void DescrambleBuffer(std::uint8_t* data, std::size_t length) {
    std::uint32_t value = static_cast<std::uint32_t>(length) * 0x9E3779B1u ^ 0x5A17C3E5u;
    for (std::size_t i = length; i-- > 0;) {
        value = value * 0x0019660Du + 0x3C6EF35Fu + static_cast<std::uint32_t>(i);
        data[i] ^= static_cast<std::uint8_t>(value >> 24);
    }
}
