// The texts of one list row in one heap block: joined by commas, with the end of each. A list of
// many rows then walks one block per row, and a row's comma-joined line is there without a copy;
// when a text holds a comma, a double quote or a line break, the block also keeps the line with
// such texts quoted, so that an export copies each row's line whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace ui {

class PackedTexts {
public:
    PackedTexts() = default;
    explicit PackedTexts(std::span<const std::string> texts);

    std::size_t size() const { return Count(); }
    std::string_view operator[](std::size_t at) const {
        if (at >= Count()) return {};
        const std::size_t begin = Begin(at);
        return {JoinedData() + begin, End(at) - begin};
    }
    // The texts joined by commas, with no comma after the last.
    std::string_view Joined() const {
        const std::size_t count = Count();
        return count == 0 ? std::string_view() : std::string_view(JoinedData(), JoinedSize());
    }
    // The texts as one CSV line without its line end: joined by commas, each text that holds a
    // comma, quote or line break in quotes with its quotes doubled.
    std::string_view CsvLine() const {
        const std::size_t count = Count();
        if (count == 0) return {};
        const std::size_t header = kWord * (1 + count);
        const std::size_t csv = m_block.size() - header - JoinedSize();
        return csv == 0 ? Joined() : std::string_view(m_block.data() + header, csv);
    }
    // Asks for the row's block up to the end of its CSV line ahead of its use, so that an
    // export walking many rows does not wait for each in turn.
    void Prefetch() const {
        const char* block = m_block.data();
        const std::size_t size = m_block.size();
        for (std::size_t at = 0; at < size && at < kPrefetched; at += 64)
            __builtin_prefetch(block + at);
    }

    // Appends the text as a CSV field: as it is, or in quotes with its quotes doubled when it
    // holds a comma, quote or line break.
    static void AppendCsvField(std::string& out, std::string_view text);

    // Replace, insert or erase one text, or give the row that many texts (new ones empty).
    void Set(std::size_t at, std::string_view text);
    void Insert(std::size_t at, std::string_view text);
    void Erase(std::size_t at);
    void Resize(std::size_t count);

private:
    // The block: a count, then per text its end within the joined texts, then, when a text
    // needs quoting, the CSV line, then the joined texts.

    static constexpr std::size_t kWord = sizeof(std::uint32_t);
    // Enough for the line of a row of usual texts; longer rows stream in as they are copied.
    static constexpr std::size_t kPrefetched = 192;

    std::uint32_t WordAt(std::size_t offset) const {
        std::uint32_t word;
        std::memcpy(&word, m_block.data() + offset, kWord);
        return word;
    }
    std::size_t Count() const { return m_block.empty() ? 0 : WordAt(0); }
    std::uint32_t End(std::size_t at) const { return WordAt(kWord * (1 + at)); }
    std::size_t Begin(std::size_t at) const { return at == 0 ? 0 : End(at - 1) + 1; }
    std::size_t JoinedSize() const { return End(Count() - 1); }
    // The joined texts end the block.
    const char* JoinedData() const { return m_block.data() + m_block.size() - JoinedSize(); }
    // Rebuilds the block from the texts that at() gives for 0..count-1.
    template <class TextAt>
    void Rebuild(std::size_t count, TextAt at);

    std::string m_block;
};

}  // namespace ui
