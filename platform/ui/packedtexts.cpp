#include "platform/ui/packedtexts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ui {

namespace {

bool HoldsSeparatorBytes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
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
    std::size_t joined = count - 1;
    for (std::size_t i = 0; i < count; ++i) joined += at(i).size();
    if (joined > kEndBits || count > kEndBits) throw std::length_error("list row too long");
    std::string block(kWord * (1 + count) + joined, ',');
    PutWord(block, 0, static_cast<std::uint32_t>(count));
    char* bytes = block.data() + kWord * (1 + count);
    std::size_t end = 0;
    std::size_t csv = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = at(i);
        if (i > 0) ++end;
        if (!text.empty()) std::memcpy(bytes + end, text.data(), text.size());
        end += text.size();
        const bool separator = HoldsSeparatorBytes(text);
        if (separator) csv += 2 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
        PutWord(block, kWord * (1 + i),
                static_cast<std::uint32_t>(end) | (separator ? kSeparatorMark : 0));
    }
    if (csv > 0) {
        block.reserve(block.size() + joined + csv);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) block += ',';
            AppendCsvField(block, at(i));
        }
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
