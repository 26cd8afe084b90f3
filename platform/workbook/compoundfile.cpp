/*
 * Parses the container held in a byte span. Open checks the header, gathers the allocation table
 * through the header slots and the DIFAT chain, then reads the directory and the mini stream with
 * its own table. ReadStream finds a stream entry by name and reads its sectors either from the
 * mini stream or from the file. Each failure stores its reason for ErrorText and returns false.
 * Open resets the tables, so it must come before ReadStream.
 */
#include "platform/workbook/compoundfile.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                    0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatAt = 0x4C;
constexpr std::size_t kHeaderDifatSlots = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint32_t kLastSector = 0xFFFFFFFA;  // higher values mark ends and free sectors
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// The little-endian word at a byte offset of a sector's bytes.
std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// Every whole word of a run of sectors, in order.
std::vector<std::uint32_t> Words(const std::vector<std::uint8_t>& bytes) {
    // A trailing partial word is dropped: 10 bytes give 2 words.
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = WordAt(bytes, 4 * i);
    return words;
}

}  // namespace

bool CompoundFile::Fail(std::string text) {
    m_error = std::move(text);
    return false;
}

std::uint32_t CompoundFile::U32(std::size_t at) const {
    return std::uint32_t{m_file[at]} | std::uint32_t{m_file[at + 1]} << 8 |
           std::uint32_t{m_file[at + 2]} << 16 | std::uint32_t{m_file[at + 3]} << 24;
}

bool CompoundFile::Open(std::span<const std::uint8_t> file) {
    m_file = file;
    m_fat.clear();
    m_miniFat.clear();
    m_miniStream.clear();
    m_entries.clear();
    // With at least 512 bytes present, every header offset read below lies inside the file.
    if (file.size() < kHeaderSize || !std::equal(kSignature.begin(), kSignature.end(), file.begin()))
        return Fail("not a compound document (claimed " + std::to_string(file.size()) +
                    " bytes without its signature)");
    const unsigned sectorShift = file[0x1E] | file[0x1F] << 8;
    const unsigned miniShift = file[0x20] | file[0x21] << 8;
    // Sector shifts 9 and 12 give 512 or 4096 bytes; mini shift 6 gives 64 bytes.
    if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
        return Fail("unknown sector sizes (shift " + std::to_string(sectorShift) + " and " +
                    std::to_string(miniShift) + ")");
    m_sectorSize = std::size_t{1} << sectorShift;
    m_miniSectorSize = std::size_t{1} << miniShift;
    m_miniCutoff = U32(0x38);
    return ReadFat() && ReadDirectory() && ReadMiniStream();
}

bool CompoundFile::AppendSector(std::uint32_t sector, std::vector<std::uint8_t>& out) {
    // The header fills the first sector-sized slot, so sector n starts at (n + 1) × size. With
    // 512-byte sectors, sector 0 is at byte 512 and sector 3 at 2048.
    const std::size_t at = (std::size_t{sector} + 1) * m_sectorSize;
    if (sector > kLastSector || at + m_sectorSize > m_file.size())
        return Fail("sector " + std::to_string(sector) + " lies past the end of the file (" +
                    std::to_string(m_file.size()) + " bytes)");
    out.insert(out.end(), m_file.begin() + static_cast<std::ptrdiff_t>(at),
               m_file.begin() + static_cast<std::ptrdiff_t>(at + m_sectorSize));
    return true;
}

bool CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                         std::vector<std::uint32_t>& sectors) {
    sectors.clear();
    // table[sector] is followed only after the sector is checked to lie inside the table. A start
    // of kEndOfChain gives an empty chain.
    for (std::uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
        if (sector >= table.size())
            return Fail("a chain links to sector " + std::to_string(sector) + " of " +
                        std::to_string(table.size()));
        // A chain cannot hold more distinct sectors than the table has entries, so reaching that
        // count means a link went back to an earlier sector.
        if (sectors.size() >= table.size()) return Fail("a sector chain runs in a loop");
        sectors.push_back(sector);
    }
    return true;
}

bool CompoundFile::ReadChain(std::uint32_t start, std::vector<std::uint8_t>& out) {
    std::vector<std::uint32_t> sectors;
    if (!Chain(m_fat, start, sectors)) return false;
    for (std::uint32_t sector : sectors)
        if (!AppendSector(sector, out)) return false;
    return true;
}

bool CompoundFile::ReadFat() {
    // The allocation table's own sectors: 109 in the header, the rest in the DIFAT chain.
    const std::uint32_t fatSectors = U32(0x2C);
    std::vector<std::uint32_t> fatList;
    for (std::size_t i = 0; i < kHeaderDifatSlots && fatList.size() < fatSectors; ++i)
        fatList.push_back(U32(kHeaderDifatAt + 4 * i));
    std::uint32_t difat = U32(0x44);
    const std::size_t perSector = m_sectorSize / 4;
    for (std::size_t hops = 0; fatList.size() < fatSectors; ++hops) {
        std::vector<std::uint8_t> bytes;
        // The hop count is capped by the number of sectors in the file, so a looping DIFAT chain
        // fails instead of running forever.
        if (hops > m_file.size() / m_sectorSize || !AppendSector(difat, bytes))
            return Fail("the allocation table's sector list is broken");
        // The last word of each DIFAT sector links to the next one, so a 512-byte sector adds 127
        // entries: its 128 words less the link.
        for (std::size_t i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i)
            fatList.push_back(WordAt(bytes, 4 * i));
        difat = WordAt(bytes, 4 * (perSector - 1));
    }
    // A file cannot hold more table sectors than it has sectors; this check stops an inflated
    // count before any of those sectors are read.
    if (fatList.size() > m_file.size() / m_sectorSize)
        return Fail("the header claims " + std::to_string(fatSectors) +
                    " allocation table sectors in a file of " + std::to_string(m_file.size()) +
                    " bytes");
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t sector : fatList)
        if (!AppendSector(sector, bytes)) return false;
    m_fat = Words(bytes);
    return true;
}

bool CompoundFile::ReadDirectory() {
    std::vector<std::uint8_t> bytes;
    if (!ReadChain(U32(0x30), bytes)) return false;
    for (std::size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
        Entry entry;
        // Names are UTF-16 little-endian. Their byte length, stored at offset 64, is capped at 64
        // so a bad length cannot reach past the name field.
        const std::size_t nameBytes = std::min<std::size_t>(bytes[at + 64] | bytes[at + 65] << 8, 64);
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2)
            if (bytes[at + i] != 0 || bytes[at + i + 1] != 0)
                entry.name += bytes[at + i + 1] == 0 ? static_cast<char>(bytes[at + i]) : '?';
        entry.type = bytes[at + 66];
        entry.start = bytes[at + 116] | bytes[at + 117] << 8 | bytes[at + 118] << 16 |
                      std::uint32_t{bytes[at + 119]} << 24;
        for (int i = 7; i >= 0; --i) entry.size = entry.size << 8 | bytes[at + 120 + static_cast<std::size_t>(i)];
        if (m_sectorSize == 512) entry.size &= 0xFFFFFFFF;  // version 3 keeps the high half unused
        m_entries.push_back(std::move(entry));
    }
    // The root entry must come first, because ReadMiniStream takes the mini stream's start and
    // size from it.
    if (m_entries.empty() || m_entries[0].type != kRootEntry)
        return Fail("the directory has no root entry");
    return true;
}

bool CompoundFile::ReadMiniStream() {
    // With an empty root, m_miniStream and m_miniFat stay empty.
    if (m_entries[0].size == 0) return true;
    if (!ReadChain(m_entries[0].start, m_miniStream)) return false;
    std::vector<std::uint8_t> bytes;
    // The mini stream itself is read through the main table. The mini table's chain starts at the
    // header word 0x3C and is read only when the word at 0x40 is non-zero.
    if (U32(0x40) > 0 && !ReadChain(U32(0x3C), bytes)) return false;
    m_miniFat = Words(bytes);
    return true;
}

bool CompoundFile::ReadStream(const std::string& name, std::vector<std::uint8_t>& stream) {
    stream.clear();
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.type == kStreamEntry && SameName(e.name, name);
    });
    if (entry == m_entries.end()) return Fail("the document has no stream '" + name + "'");
    if (entry->size < m_miniCutoff) {
        std::vector<std::uint32_t> sectors;
        if (!Chain(m_miniFat, entry->start, sectors)) return false;
        for (std::uint32_t sector : sectors) {
            // Mini sectors count from the first byte of the mini stream, with no header slot: mini
            // sector 3 starts at byte 192.
            const std::size_t at = std::size_t{sector} * m_miniSectorSize;
            if (at + m_miniSectorSize > m_miniStream.size())
                return Fail("mini sector " + std::to_string(sector) + " lies past the mini stream");
            stream.insert(stream.end(), m_miniStream.begin() + static_cast<std::ptrdiff_t>(at),
                          m_miniStream.begin() + static_cast<std::ptrdiff_t>(at + m_miniSectorSize));
        }
    } else if (!ReadChain(entry->start, stream)) {
        return false;
    }
    // Chains hold whole sectors, so the bytes are cut back to the entry's size. A 700-byte stream
    // in 512-byte sectors reads 1024 bytes and keeps 700; a chain shorter than the size fails.
    if (stream.size() < entry->size)
        return Fail("stream '" + name + "' claims " + std::to_string(entry->size) +
                    " bytes, its chain holds " + std::to_string(stream.size()));
    stream.resize(static_cast<std::size_t>(entry->size));
    return true;
}

}  // namespace platform
