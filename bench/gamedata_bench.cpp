// Id look-ups in the game data tables at 5,000 rows against indexing an array by the id: the
// record look-up alone, and a map's name (the look-up and the text's conversion) against the
// array and the same conversion.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/gametext.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/gameinstallation.h"

namespace {

constexpr int kRows = 5000;
constexpr int kRounds = 7;
constexpr int kPasses = 100;
constexpr std::size_t kMapName = 14;

// A table of kRows records with ids from 1 and a name at the map name's place.
std::string TableBytes(TableLayout layout) {
    TvdBuilder builder(layout.formatKey, layout.recordSize);
    for (int id = 1; id <= kRows; ++id) {
        std::string name = "............" + std::string("Map number ") + std::to_string(id);
        builder.Add(static_cast<std::uint16_t>(id), name);
    }
    return builder.Bytes();
}

}  // namespace

int main() {
    TempDir dir;
    const std::string mapPath = dir.Write("MapInfo.tvd", TableBytes(TableLayouts::kMapInfo));
    const std::string statePath = dir.Write("AbState.tvd", TableBytes(TableLayouts::kAbState));
    if (!g_MapInfoTable.LoadChecked(mapPath, TableLayouts::kMapInfo.formatKey,
                                    TableLayouts::kMapInfo.recordSize) ||
        !g_AbStateTable.asdb_Load(statePath, TableLayouts::kAbState.formatKey,
                                  TableLayouts::kAbState.recordSize)) {
        std::fprintf(stderr, "the generated tables do not load\n");
        return 1;
    }
    // The baseline: the records by id in an array, as an index would hold them, read with the
    // range check that any id from outside needs.
    std::vector<const std::uint8_t*> states(kRows + 1), maps(kRows + 1);
    for (std::uint32_t i = 0; i < g_AbStateTable.RecordCount(); ++i)
        states[ReadU16le(g_AbStateTable.GetRecord(i))] = g_AbStateTable.GetRecord(i);
    for (std::uint32_t i = 0; i < g_MapInfoTable.RecordCount(); ++i)
        maps[ReadU16le(g_MapInfoTable.GetRecord(i))] = g_MapInfoTable.GetRecord(i);
    std::vector<std::uint16_t> ids(kRows);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));

    std::uintptr_t sink = 0;
    std::vector<double> lookups, names;
    double lookup = 0, array = 0, name = 0, arrayName = 0;
    for (int round = 0; round < kRounds; ++round) {
        array = bench::BestMilliseconds(3, [&] {
            for (int pass = 0; pass < kPasses; ++pass)
                for (std::uint16_t id : ids)
                    sink +=
                        reinterpret_cast<std::uintptr_t>(id < states.size() ? states[id] : nullptr);
            return true;
        });
        lookup = bench::BestMilliseconds(3, [&] {
            for (int pass = 0; pass < kPasses; ++pass)
                for (std::uint16_t id : ids)
                    sink += reinterpret_cast<std::uintptr_t>(g_AbStateTable.asdb_Find(id));
            return true;
        });
        lookups.push_back(lookup / array);
        arrayName = bench::BestMilliseconds(3, [&] {
            for (std::uint16_t id : ids)
                sink += GameTextToUtf8(BoundedText(maps[id] + kMapName, 58)).size();
            return true;
        });
        name = bench::BestMilliseconds(3, [&] {
            for (std::uint16_t id : ids) sink += GetMapName(id).size();
            return true;
        });
        names.push_back(name / arrayName);
    }
    char detail[160];
    std::snprintf(detail, sizeof detail, "%d rows, per look-up: table %.1f ns, array %.1f ns",
                  kRows, 1e6 * lookup / (kPasses * kRows), 1e6 * array / (kPasses * kRows));
    bench::PrintRatio("id look-up / array index", lookups, {"<=", 3}, detail);
    std::snprintf(detail, sizeof detail, "per name: %.0f ns, array and conversion %.0f ns",
                  1e6 * name / kRows, 1e6 * arrayName / kRows);
    bench::PrintRatio("map name / array + conversion", names, {"<=", 3}, detail);
    return sink == 0;
}
