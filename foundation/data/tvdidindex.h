// The index from a data table's record ids to its records, built on the table's first look-up.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class TvdFile;

// Most tables start each record with a u16 id; a look-up wants the first record with the id.
// The index is built once per load, on the first look-up (most tables are never looked up by
// id), by whichever thread asks first; loading the table again resets it.
class TvdIdIndex {
public:
    // Forgets the index. Like a load, it must not run beside look-ups.
    void Reset();
    // The first record of the table whose id is id; nullptr when none has it.
    const std::uint8_t* Find(const TvdFile& table, std::uint16_t id) {
        if (!m_built.load(std::memory_order_acquire)) BuildOnce(table);
        return id < m_first.size() ? m_first[id] : nullptr;
    }

private:
    void BuildOnce(const TvdFile& table);
    void Build(const TvdFile& table);

    std::atomic<bool> m_built{false};
    std::mutex m_building;
    std::vector<const std::uint8_t*> m_first;  // by id; nullptr where no record has the id
};
