// Builds a packed little-endian record field by field: no padding, every byte written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class PackedBytes {
public:
    // Starts the record afresh: whatever the bytes held is dropped.
    explicit PackedBytes(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) { m_bytes.clear(); }

    PackedBytes& U8(std::uint8_t value) { return Append(value, 1); }
    PackedBytes& U16(std::uint16_t value) { return Append(value, 2); }
    PackedBytes& U32(std::uint32_t value) { return Append(value, 4); }
    PackedBytes& U64(std::uint64_t value) { return Append(value, 8); }
    // The text zero-filled to width bytes; a longer text is cut to width, without a NUL.
    PackedBytes& Text(std::string_view text, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            m_bytes.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
        return *this;
    }
    PackedBytes& Raw(std::span<const std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Overwrites the u8 or u16 at a position already written (a count known only at the end).
    void PutU8(std::size_t at, std::uint8_t value) { m_bytes.at(at) = value; }
    void PutU16(std::size_t at, std::uint16_t value) {
        m_bytes.at(at) = static_cast<std::uint8_t>(value & 0xFF);
        m_bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    std::size_t Size() const { return m_bytes.size(); }

private:
    PackedBytes& Append(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }

    std::vector<std::uint8_t>& m_bytes;
};
