// An IPv4 address range written as an address with an optional "/prefix", and the address
// texts the block list stores, padded so that comparing texts orders addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CidrRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;

    // The range of "a.b.c.d/n": a text without a slash is one address, "/0" every address.
    // Nothing, with the reason in error, for a prefix that is empty, not a number or above 32,
    // and for an octet that is not a number or above 255. Missing octets are 0, and octets
    // after the fourth are ignored.
    static std::optional<CidrRange> Parse(std::string_view text, std::string& error);
};

// "%03d.%03d.%03d.%03d" of the address, its most significant byte first.
std::string PaddedAddress(std::uint32_t address);
