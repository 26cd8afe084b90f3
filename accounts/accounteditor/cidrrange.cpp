/*
 * Parses an IPv4 address with an optional prefix length into its first and last address, and
 * formats an address as zero-padded dotted text. Parse reads the prefix after the first slash,
 * then packs up to four dotted decimal octets, most significant first, and widens the address by
 * the prefix's host bits.
 */
#include "accounts/accounteditor/cidrrange.h"

#include <algorithm>
#include <charconv>

#include "foundation/formattext.h"

namespace {

// The decimal number of a whole text of digits; nothing for an empty text, rubbish or a number
// above limit.
std::optional<unsigned> Decimal(std::string_view text, unsigned limit) {
    unsigned value = 0;
    // from_chars must consume the whole text, so "12a" fails just as an empty text does.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<CidrRange> CidrRange::Parse(std::string_view text, std::string& error) {
    while (!text.empty() && text.front() == '/') text.remove_prefix(1);
    const std::size_t slash = text.find('/');
    const std::string_view addressPart = text.substr(0, slash);
    unsigned prefix = 32;
    if (slash != std::string_view::npos) {
        const auto value = Decimal(text.substr(slash + 1), 32);
        if (!value) {
            error = "the prefix after '/' must be a number from 0 to 32";
            return std::nullopt;
        }
        prefix = *value;
    }
    std::uint32_t address = 0;
    int octets = 0;
    std::size_t at = 0;
    while (at <= addressPart.size() && octets < 4) {
        const std::size_t dot = std::min(addressPart.find('.', at), addressPart.size());
        const std::string_view piece = addressPart.substr(at, dot - at);
        at = dot + 1;
        // An empty piece is skipped without using up an octet, so "10..5" reads as 10.5.0.0.
        if (piece.empty()) continue;
        const auto octet = Decimal(piece, 255);
        if (!octet) {
            error = "an octet must be a number from 0 to 255";
            return std::nullopt;
        }
        address |= *octet << (8 * (3 - octets++));
    }
    const std::uint32_t mask = prefix == 0 ? 0xFFFFFFFFu : (1u << (32 - prefix)) - 1;
    return CidrRange{address & ~mask, address | mask};
}

std::string PaddedAddress(std::uint32_t address) {
    return FormatText("%03u.%03u.%03u.%03u", address >> 24, (address >> 16) & 0xFF,
                      (address >> 8) & 0xFF, address & 0xFF);
}
