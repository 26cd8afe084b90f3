#include "platform/ui/packedtexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace ui {

namespace {

// The bytes that make a text quoted in a CSV line: comma, quote and line breaks. A table, as
// every text of a row is looked at whenever one of them changes.
constexpr std::array<bool, 256> kSeparator = [] {
    std::array<bool, 256> separator{};
    separator[','] = separator['"'] = separator['\r'] = separator['\n'] = true;
    return separator;
}();

bool HoldsSeparatorBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return kSeparator[static_cast<unsigned char>(c)]; });
}

void PutWord(std::string& block, std::size_t offset, std::uint32_t word) {
    std::memcpy(block.data() + offset, &word, sizeof word);
}

}  // namespace

void PackedTexts::AppendCsvField(std::string& out, std::string_view text) {
    if (!HoldsSeparatorBytes(text)) {
        out.append(text);
        return;
    }
    out += '"';
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out.append(text);
    out += '"';
}

PackedTexts::PackedTexts(std::span<const std::string> texts) {
    Rebuild(texts.size(), [&](std::size_t i) { return std::string_view(texts[i]); });
}

template <class TextAt>
void PackedTexts::Rebuild(std::size_t count, TextAt at) {
    if (count == 0) {
        m_block.clear();
        return;
    }
    // The quotes a CSV line adds: two around each marked text, one more for each quote in it.
    std::size_t joined = count - 1;
    std::size_t added = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = at(i);
        joined += text.size();
        if (HoldsSeparatorBytes(text))
            added += 2 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
    }
    if (joined > UINT32_MAX || count > UINT32_MAX) throw std::length_error("list row too long");
    const std::size_t header = kWord * (1 + count);
    std::string block;
    block.reserve(header + (added > 0 ? joined + added : 0) + joined);
    block.resize(header);
    PutWord(block, 0, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; added > 0 && i < count; ++i) {
        if (i > 0) block += ',';
        AppendCsvField(block, at(i));
    }
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = at(i);
        if (i > 0) {
            block += ',';
            ++end;
        }
        block.append(text);
        end += text.size();
        PutWord(block, kWord * (1 + i), static_cast<std::uint32_t>(end));
    }
    m_block = std::move(block);
}

void PackedTexts::Set(std::size_t at, std::string_view text) {
    if (at >= Count()) return;
    Rebuild(Count(), [&](std::size_t i) { return i == at ? text : (*this)[i]; });
}

void PackedTexts::Insert(std::size_t at, std::string_view text) {
    if (at > Count()) return;
    Rebuild(Count() + 1, [&](std::size_t i) {
        return i == at ? text : (*this)[i < at ? i : i - 1];
    });
}

void PackedTexts::Erase(std::size_t at) {
    if (at >= Count()) return;
    Rebuild(Count() - 1, [&](std::size_t i) { return (*this)[i < at ? i : i + 1]; });
}

void PackedTexts::Resize(std::size_t count) {
    if (count == Count()) return;
    Rebuild(count, [&](std::size_t i) { return (*this)[i]; });
}

}  // namespace ui
