// Builds small data-table files byte by byte for the tests, including broken ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/descramble.h"

class TvdBuilder {
public:
    TvdBuilder(std::uint32_t key, std::uint32_t recordSize, std::uint32_t columns = 1)
        : m_key(key), m_recordSize(recordSize), m_columns(columns) {}

    // A record of the table's size: u16 id, then text at offset 2, then zeros.
    TvdBuilder& Add(std::uint16_t id, const std::string& name = "") {
        std::string data(m_recordSize, '\0');
        data[0] = static_cast<char>(id & 0xFF);
        data[1] = static_cast<char>(id >> 8);
        data.replace(2, name.size(), name);
        return AddRaw(data);
    }
    // A record with the given data bytes (its length field is counted from them).
    TvdBuilder& AddRaw(const std::string& data) {
        m_records.push_back(data);
        return *this;
    }
    TvdBuilder& Scrambled() {
        m_scrambled = true;
        return *this;
    }
    // Overrides the header's record count (for files that claim more than they hold).
    TvdBuilder& ClaimCount(std::uint32_t count) {
        m_claimedCount = count;
        return *this;
    }

    std::string Bytes() const {
        std::string out(52, '\0');
        Put32(out, 0, m_key);
        Put32(out, 28, m_scrambled ? 1 : 0);
        Put32(out, 40,
              m_claimedCount ? m_claimedCount : static_cast<std::uint32_t>(m_records.size()));
        Put32(out, 44, m_recordSize + 2);
        Put32(out, 48, m_columns);
        out.append(56 * std::size_t{m_columns}, 'c');
        for (const std::string& record : m_records) {
            const auto length = static_cast<std::uint16_t>(record.size() + 2);
            out += static_cast<char>(length & 0xFF);
            out += static_cast<char>(length >> 8);
            out += record;
        }
        if (m_scrambled)
            DescrambleBuffer(reinterpret_cast<std::uint8_t*>(out.data()) + 36, out.size() - 36);
        return out;
    }

    static void Put32(std::string& out, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
    }

private:
    std::uint32_t m_key, m_recordSize, m_columns;
    std::uint32_t m_claimedCount = 0;
    bool m_scrambled = false;
    std::vector<std::string> m_records;
};
