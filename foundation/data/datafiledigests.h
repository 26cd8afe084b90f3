// The process-wide record of the MD5 digests of the game's listed data tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class DataFileDigests {
public:
    static constexpr std::size_t kEntryCount = 25;
    struct Entry {
        bool registered = false;
        std::string digest;  // 32 lowercase hexadecimal characters once registered
        std::string name;    // lowercase file name, e.g. "iteminfo.tvd"
    };

    DataFileDigests();

    // Records the digest of the listed table named by a component of the path (true and
    // nothing stored for an unlisted file); false once more than 25 registrations were taken.
    bool Register(std::string_view path, std::string_view digest);

    std::uint32_t Count() const { return m_count; }
    const Entry& At(std::size_t i) const { return m_entries[i]; }

private:
    std::uint32_t m_count = 0;
    std::array<Entry, kEntryCount> m_entries;
};

extern DataFileDigests g_DataFileDigests;
