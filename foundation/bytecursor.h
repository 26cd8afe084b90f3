// Reads little-endian fields from a byte block without ever reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// Fixed-offset reads inside a block whose size the caller has already checked.
inline std::uint16_t ReadU16le(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadU32le(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void WriteU16le(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteU32le(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The NUL-terminated text at p, never longer than max bytes.
inline std::string_view BoundedText(const std::uint8_t* p, std::size_t max) {
    const void* nul = std::memchr(p, 0, max);
    std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p) : max;
    return {reinterpret_cast<const char*>(p), length};
}

class ByteCursor {
public:
    ByteCursor(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit ByteCursor(std::span<const std::uint8_t> block)
        : m_data(block.data()), m_size(block.size()) {}

    // Each read answers false, and moves nothing, when the block holds too few bytes.
    bool u8(std::uint8_t& out) {
        if (Remaining() < 1) return false;
        out = m_data[m_position++];
        return true;
    }
    bool u16le(std::uint16_t& out) {
        if (Remaining() < 2) return false;
        out = ReadU16le(m_data + m_position);
        m_position += 2;
        return true;
    }
    bool u32le(std::uint32_t& out) {
        if (Remaining() < 4) return false;
        out = ReadU32le(m_data + m_position);
        m_position += 4;
        return true;
    }
    bool u64le(std::uint64_t& out) {
        if (Remaining() < 8) return false;
        out = ReadU32le(m_data + m_position) |
              static_cast<std::uint64_t>(ReadU32le(m_data + m_position + 4)) << 32;
        m_position += 8;
        return true;
    }
    bool i32le(std::int32_t& out) {
        std::uint32_t value;
        if (!u32le(value)) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    // Points out at the next n bytes and steps over them.
    bool Bytes(std::size_t n, const std::uint8_t*& out) {
        if (Remaining() < n) return false;
        out = m_data + m_position;
        m_position += n;
        return true;
    }
    bool Skip(std::size_t n) {
        const std::uint8_t* ignored;
        return Bytes(n, ignored);
    }

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_size - m_position; }
    bool AtEnd() const { return m_position == m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};
