/*
 * Builds, on demand, a flat vector from each record's leading u16 id to the first record with that
 * id. A mutex and a flag checked twice let concurrent first look-ups build it only once.
 */
#include "foundation/data/tvdidindex.h"

#include "foundation/bytecursor.h"
#include "foundation/data/tvdfile.h"

void TvdIdIndex::Reset() {
    m_built.store(false, std::memory_order_relaxed);
    m_first.clear();
}

void TvdIdIndex::BuildOnce(const TvdFile& table) {
    std::lock_guard guard(m_building);
    // A thread that waited on the lock finds the build done and returns.
    if (m_built.load(std::memory_order_relaxed)) return;
    Build(table);
    // Release pairs with Find's acquire, so m_first is complete for readers.
    m_built.store(true, std::memory_order_release);
}

void TvdIdIndex::Build(const TvdFile& table) {
    m_first.clear();
    for (std::uint32_t i = 0; i < table.RecordCount(); ++i) {
        // A record too short to hold an id has none.
        if (table.GetRecordSize(i) < 2) continue;
        const std::uint8_t* record = table.GetRecord(i);
        const std::uint16_t id = ReadU16le(record);
        if (id >= m_first.size()) m_first.resize(std::size_t{id} + 1, nullptr);
        // The first record with an id wins.
        if (!m_first[id]) m_first[id] = record;
    }
}
