/*
 * Builds the CSV side of a packed list row and writes the words of its block. A lookup table flags
 * the bytes that force quoting, and fields without any of them are copied unchanged. Words are
 * stored as 32-bit values in the machine's byte order, and PackedTexts reads them back the same
 * way.
 */
#include "platform/ui/packedtexts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace ui {

namespace {

// The bytes that make a text quoted in a CSV line: comma, quote and line breaks.
constexpr std::array<bool, 256> kSeparator = [] {
    std::array<bool, 256> separator{};
    separator[','] = separator['"'] = separator['\r'] = separator['\n'] = true;
    return separator;
}();

bool HoldsSeparatorBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return kSeparator[static_cast<unsigned char>(c)]; });
}

}  // namespace

void PackedTexts::AppendCsvField(std::string& out, std::string_view text) {
    if (!HoldsSeparatorBytes(text)) {
        out.append(text);
        return;
    }
    out += '"';
    // Each pass copies up to and including the next quote, then doubles that quote: a"b,c becomes
    // "a""b,c".
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out.append(text);
    out += '"';
}

void PackedTexts::PutWord(std::string& block, std::size_t offset, std::size_t word) {
    const auto value = static_cast<std::uint32_t>(word);
    std::memcpy(block.data() + offset, &value, sizeof value);
}

void PackedTexts::CheckRowSize(std::size_t size) {
    if (size > UINT32_MAX) throw std::length_error("list row too long");
}

}  // namespace ui
