// The texts of one list row as the row store keeps them: a block with the number of texts, the
// end of each, then the texts one after the other; and beside it the row's CSV line. A view: it
// stays valid until the list changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ui {

class PackedTexts {
public:
    PackedTexts() = default;
    PackedTexts(const char* block, std::string_view csvLine) : m_block(block), m_csvLine(csvLine) {}

    std::size_t size() const { return m_block ? WordAt(0) : 0; }
    std::string_view operator[](std::size_t at) const {
        if (at >= size()) return {};
        const std::size_t begin = at == 0 ? 0 : End(at - 1);
        return {Texts() + begin, End(at) - begin};
    }
    // The texts as one CSV line without its line end: joined by commas, each text that holds a
    // comma, quote or line break in quotes with its quotes doubled.
    std::string_view CsvLine() const { return m_csvLine; }

    // Appends the text as a CSV field: as it is, or in quotes with its quotes doubled when it
    // holds a comma, quote or line break.
    static void AppendCsvField(std::string& out, std::string_view text);

    // Packs the texts that textAt gives for 0..count-1 into a new block and their CSV line, with
    // its CR LF, into a new line. Throws std::length_error for a row longer than 4 GiB.
    template <class TextAt>
    static void Pack(std::size_t count, TextAt textAt, std::string& block, std::string& line);

private:
    static constexpr std::size_t kWord = sizeof(std::uint32_t);

    std::uint32_t WordAt(std::size_t offset) const {
        std::uint32_t word;
        std::memcpy(&word, m_block + offset, kWord);
        return word;
    }
    std::uint32_t End(std::size_t at) const { return WordAt(kWord * (1 + at)); }
    const char* Texts() const { return m_block + kWord * (1 + size()); }
    static void PutWord(std::string& block, std::size_t offset, std::size_t word);
    static void CheckRowSize(std::size_t size);

    const char* m_block = nullptr;
    std::string_view m_csvLine;
};

template <class TextAt>
void PackedTexts::Pack(std::size_t count, TextAt textAt, std::string& block, std::string& line) {
    std::size_t texts = 0;
    for (std::size_t i = 0; i < count; ++i) texts += textAt(i).size();
    CheckRowSize(texts + count);
    block.clear();
    line.clear();
    block.resize(kWord * (1 + count));
    PutWord(block, 0, count);
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = textAt(i);
        block.append(text);
        end += text.size();
        PutWord(block, kWord * (1 + i), end);
        if (i > 0) line += ',';
        AppendCsvField(line, text);
    }
    line += "\r\n";
    CheckRowSize(line.size());
}

}  // namespace ui
