/*
 * Builds the grid from a span of samples in two passes. The first finds the earliest and latest
 * sample times, which fix the first second and the row count. The second files each sample of a
 * listed world into its minute's row. Only rows that have samples are stored, and RowTime, Users
 * and Total read them back.
 */
#include "logs/concurrentusergrid.h"

#include <algorithm>

namespace {
constexpr std::int64_t kMinute = 60;
}  // namespace

ConcurrentUserGrid::ConcurrentUserGrid(std::span<const ConcurrentUserRecord> samples, int worlds)
    : m_worlds(std::max(worlds, 0)) {
    // Without samples m_rows stays 0, so Rows gives 0 and no row is ever asked for.
    if (samples.empty()) return;
    const auto [earliest, latest] = std::ranges::minmax(
        samples, {}, [](const ConcurrentUserRecord& sample) { return SecondsOf(sample.sampled); });
    m_first = SecondsOf(earliest.sampled);
    // Example: earliest at second 1000 and latest at 1130 give 130 / 60 + 1 = 3 rows. Rows count
    // whole minutes from the earliest sample, not clock minutes.
    m_rows = static_cast<int>((SecondsOf(latest.sampled) - m_first) / kMinute) + 1;
    for (const ConcurrentUserRecord& sample : samples) {
        if (sample.world >= m_worlds) continue;
        const int row = static_cast<int>((SecondsOf(sample.sampled) - m_first) / kMinute);
        Cells& cells = m_cells[row];
        // The resize keeps cells already set in the row, so a later sample of the same minute and
        // world overwrites the earlier one.
        cells.resize(static_cast<std::size_t>(m_worlds));
        cells[sample.world] = sample.users;
    }
}

Timestamp ConcurrentUserGrid::RowTime(int row) const {
    // A row time that TimestampAt cannot give comes back as a default Timestamp.
    return TimestampAt(m_first + row * kMinute).value_or(Timestamp{});
}

std::optional<std::int32_t> ConcurrentUserGrid::Users(int row, int world) const {
    const auto cells = m_cells.find(row);
    // A row without samples gives nothing, as does a world outside the columns.
    if (cells == m_cells.end() || world < 0 || world >= m_worlds) return std::nullopt;
    return cells->second[static_cast<std::size_t>(world)];
}

std::int64_t ConcurrentUserGrid::Total(int row) const {
    const auto cells = m_cells.find(row);
    if (cells == m_cells.end()) return 0;
    std::int64_t total = 0;
    // A world without a sample in the row adds zero.
    for (const std::optional<std::int32_t>& users : cells->second) total += users.value_or(0);
    return total;
}
