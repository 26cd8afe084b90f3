// A 16-bit game identifier whose high bits name a kind and whose low bits an index.
#pragma once

#include <cstdint>

struct TypedId {
    static constexpr std::uint8_t kNoKind = 255;
    static constexpr std::uint16_t kNoIndex = 0xFFFF;

    std::uint16_t id = 0;

    // The kind, with the index written to index; kNoKind and kNoIndex for an identifier of no
    // kind.
    std::uint8_t Split(std::uint16_t& index) const;
};
