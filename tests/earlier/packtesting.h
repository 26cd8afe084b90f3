// Small helpers the pack tests share: file bytes, headers patched in place, directories compared.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "earlier/pack/packfile.h"
#include "tests/support/filebytes.h"

namespace packtesting {

inline std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

inline std::string EntryText(CPackFile& pack, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    return pack.ReadEntryByName(name, bytes) ? Text(bytes) : "<unreadable>";
}

// The directory with the header-scrambling flag left out: what two packs of the same content
// share whichever way their headers are stored.
inline std::vector<std::pair<std::uint64_t, PackEntryHeader>> Directory(const CPackFile& pack) {
    std::vector<std::pair<std::uint64_t, PackEntryHeader>> rows;
    for (std::uint32_t i = 0; i < pack.RecordCount(); ++i) {
        PackEntryHeader header = pack.Record(i).header;
        header.SetFlags(header.Flags() & ~PackEntryHeader::kHeaderScrambled);
        rows.emplace_back(pack.Record(i).position, header);
    }
    return rows;
}

inline std::vector<std::uint32_t> Types(const CPackFile& pack) {
    std::vector<std::uint32_t> types;
    for (std::uint32_t i = 0; i < pack.RecordCount(); ++i)
        types.push_back(pack.Record(i).header.Type());
    return types;
}

inline void Put32(std::string& bytes, std::uint64_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

inline std::uint32_t Get32(const std::string& bytes, std::uint64_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The file's last-write time as a file time.
inline std::uint64_t FileTimeOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return (static_cast<std::uint64_t>(info.st_mtim.tv_sec) + 11644473600ull) * 10000000ull +
           static_cast<std::uint64_t>(info.st_mtim.tv_nsec) / 100;
}

}  // namespace packtesting
