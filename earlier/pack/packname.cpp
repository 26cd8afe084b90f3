/*
 * Normalises, compares and checks pack entry names byte by byte, accepting either slash as a
 * separator.
 */
#include "earlier/pack/packname.h"

#include <cstdint>

namespace PackName {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Bytes 0x81 to 0xFE open a two-byte character in Same.
bool IsLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

// Only ASCII capitals and '/' change: 'Q' becomes 'q' and '/' becomes '\', so "Dir/A" matches
// "dir\a".
std::uint8_t Fold(std::uint8_t byte) {
    if (byte >= 'A' && byte <= 'Z') return static_cast<std::uint8_t>(byte - 'A' + 'a');
    return byte == '/' ? '\\' : byte;
}

}  // namespace

std::string Stored(std::string_view name) {
    std::string stored(name);
    for (char& c : stored)
        if (c == '/') c = '\\';
    return stored;
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<std::uint8_t>(a[i]);
        const auto y = static_cast<std::uint8_t>(b[i]);
        if (IsLeadByte(x)) {
            if (x != y) return false;
            // The trail byte is compared raw; a lead byte that ends the name leaves nothing more
            // to compare.
            if (++i < a.size() && a[i] != b[i]) return false;
        } else if (Fold(x) != Fold(y)) {
            return false;
        }
    }
    return true;
}

bool StaysInside(std::string_view name) {
    if (name.empty() || IsSeparator(name.front())) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // Running up to size inclusive also checks the component after the last separator, which is
    // empty for a trailing separator and passes.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace PackName
