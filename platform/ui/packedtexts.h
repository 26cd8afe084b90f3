// The texts of one list row in one heap block: joined by commas, with the end of each and a
// mark on each text that holds a comma, a double quote or a line break. A list of many rows
// then walks one block per row, and a row's comma-joined line is there without a copy; the
// marks name the texts that such a line has to quote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ui {

class PackedTexts {
public:
    PackedTexts() = default;
    explicit PackedTexts(std::span<const std::string> texts);

    std::size_t size() const { return Count(); }
    std::string_view operator[](std::size_t at) const;
    // The texts joined by commas, with no comma after the last.
    std::string_view Joined() const;
    // Whether the text holds a comma, a double quote or a line break.
    bool HoldsSeparator(std::size_t at) const { return End(at) & kSeparatorMark; }
    bool AnyHoldsSeparator() const;

    // Replace, insert or erase one text, or give the row that many texts (new ones empty).
    void Set(std::size_t at, std::string_view text);
    void Insert(std::size_t at, std::string_view text);
    void Erase(std::size_t at);
    void Resize(std::size_t count);

private:
    // The block: a count, then per text its end within the joined texts with the mark in the
    // top bit, then the joined texts.
    static constexpr std::uint32_t kSeparatorMark = 0x80000000u;
    static constexpr std::uint32_t kEndBits = 0x7fffffffu;

    std::size_t Count() const;
    std::uint32_t End(std::size_t at) const;
    std::size_t Begin(std::size_t at) const;
    const char* JoinedData() const;
    // Rebuilds the block from the texts that at() gives for 0..count-1.
    template <class TextAt>
    void Rebuild(std::size_t count, TextAt at);

    std::string m_block;
};

}  // namespace ui
