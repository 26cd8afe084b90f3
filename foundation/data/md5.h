// The MD5 fingerprint of a data file's image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace MD5 {

// The MD5 digest of the block as 32 lowercase hexadecimal characters.
std::string Digest(const void* data, std::size_t length);

// A digest taken piece by piece, so that a caller can do its own work on each piece while the
// piece is still in the cache: Add the pieces in order, then take HexDigest once.
class Stream {
public:
    void Add(const void* data, std::size_t length);
    std::string HexDigest();

private:
    static constexpr std::size_t kBlock = 64;
    void Compress(const std::uint8_t* blocks, std::size_t count);

    std::uint32_t m_state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::uint64_t m_length = 0;
    std::uint8_t m_pending[kBlock] = {};
    std::size_t m_pendingSize = 0;
};

}  // namespace MD5
