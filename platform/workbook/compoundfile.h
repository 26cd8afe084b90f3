// Reads a stream out of a compound document (the container format of .xls workbooks): its
// sector chains, the mini stream and the directory, every read checked against the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class CompoundFile {
public:
    // Keeps a view of the file's bytes, which must outlive the object. False, with the reason
    // in ErrorText, when they are not a compound document.
    bool Open(std::span<const std::uint8_t> file);
    // The whole stream of the root storage named name (ASCII, compared without case). False
    // when there is none or its chain is broken.
    bool ReadStream(const std::string& name, std::vector<std::uint8_t>& stream);
    const std::string& ErrorText() const { return m_error; }

private:
    struct Entry {
        std::string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    bool Fail(std::string text);
    std::uint32_t U32(std::size_t at) const;
    // The sectors of a chain from the table, in order; false on a loop or a link outside it.
    bool Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
               std::vector<std::uint32_t>& sectors);
    // Appends the sector's bytes; false when it lies past the end of the file.
    bool AppendSector(std::uint32_t sector, std::vector<std::uint8_t>& out);
    bool ReadChain(std::uint32_t start, std::vector<std::uint8_t>& out);
    bool ReadFat();
    bool ReadDirectory();
    bool ReadMiniStream();

    std::span<const std::uint8_t> m_file;
    std::size_t m_sectorSize = 512;
    std::size_t m_miniSectorSize = 64;
    std::uint32_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<std::uint8_t> m_miniStream;
    std::vector<Entry> m_entries;
    std::string m_error;
};

}  // namespace platform
