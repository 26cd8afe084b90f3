// Measures loading a generated item table of 50,000 rows against reading the same file's
// bytes, and prints the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "foundation/data/itemdatabox.h"
#include "foundation/data/md5.h"
#include "foundation/fileaccess.h"
#include "tests/support/gameinstallation.h"

namespace {

constexpr int kRuns = 15;

// The best of kRuns timings of work, in milliseconds.
double BestMilliseconds(const std::function<bool()>& work) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!work()) {
            std::fprintf(stderr, "itemtable_bench: a run failed\n");
            std::exit(1);
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main() {
    GameInstallation installation("--item-rows 50000");
    // A name outside the digest registry's list, so that repeated loads are never refused.
    const std::string path = installation.Path("Data/bench_items.tvd");
    std::filesystem::rename(installation.Path("Data/ItemInfo.tvd"), path);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));

    std::vector<std::uint8_t> buffer(size);
    const double read = BestMilliseconds([&] {
        FileAccess file;
        return file.OpenRead(path) && file.ReadAll(buffer.data(), buffer.size());
    });
    TvdFile table;
    const double tvd = BestMilliseconds([&] { return table.LoadChecked(path, 50629, 380); });
    ItemDataBox box;
    const double load = BestMilliseconds([&] { return box.idb_LoadItemInfo(path); });

    // Every load fingerprints the whole image with MD5, which bounds how fast a load can be.
    const double digest =
        BestMilliseconds([&] { return MD5::Digest(buffer.data(), size).size() == 32; });

    std::printf("item table: %d rows, %zu bytes\n", box.RecordCount(), size);
    std::printf("read bytes       %8.2f ms\n", read);
    std::printf("table file load  %8.2f ms  ratio %.2f\n", tvd, tvd / read);
    std::printf("item box load    %8.2f ms  ratio %.2f (aim: below 3)\n", load, load / read);
    std::printf("  of which MD5   %8.2f ms; without it the ratio is %.2f\n", digest,
                (load - digest) / read);
    return 0;
}
