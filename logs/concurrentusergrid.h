// Concurrent-user samples laid out as one row per minute from the earliest sample to the
// latest, both included, and one column per world.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "foundation/db/dbobject.h"

class ConcurrentUserGrid {
public:
    // Worlds 0 to worlds - 1 get a column; a sample of another world is left out. A later
    // sample of the same minute and world takes the place of an earlier one.
    ConcurrentUserGrid(std::span<const ConcurrentUserRecord> samples, int worlds);

    // The rows; 0 without samples.
    int Rows() const { return m_rows; }
    int Worlds() const { return m_worlds; }
    // The earliest sample's time plus row minutes.
    Timestamp RowTime(int row) const;
    // The users the row's minute holds for the world; nothing when no sample gave them.
    std::optional<std::int32_t> Users(int row, int world) const;
    // The users of every world at the row's minute.
    std::int64_t Total(int row) const;

private:
    using Cells = std::vector<std::optional<std::int32_t>>;

    int m_worlds;
    int m_rows = 0;
    std::int64_t m_first = 0;  // seconds of the earliest sample
    // Only the minutes that have samples, so that a long span of few samples stays small.
    std::map<int, Cells> m_cells;
};
