// Loading a generated item table of 50,000 rows against the least any load must do: read the
// file and take the MD5 of its bytes (with the system's crypto library, at the machine's MD5
// speed). Also a first load in a fresh process against a repeated one, and 500,000 rows
// against 50,000.
#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "foundation/data/itemdatabox.h"
#include "foundation/fileaccess.h"
#include "tests/support/gameinstallation.h"

// Passed to posix_spawn so the child process gets this process's environment.
extern char** environ;

namespace {

constexpr int kRounds = 7;
constexpr int kRuns = 3;
constexpr int kFreshProcesses = 7;
constexpr int kScalingRounds = 3;

// The generated table, renamed outside the digest registry's list, so that repeated loads
// are never refused.
std::string PrepareTable(const GameInstallation& installation) {
    // Both installations use the same name inside their own directories.
    const std::string path = installation.Path("Data/bench_items.tvd");
    std::filesystem::rename(installation.Path("Data/ItemInfo.tvd"), path);
    return path;
}

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& buffer) {
    FileAccess file;
    // Reads exactly buffer.size() bytes; main sizes the buffer to the file's size once.
    return file.OpenRead(path) && file.ReadAll(buffer.data(), buffer.size());
}

bool SystemMd5(const std::vector<std::uint8_t>& bytes) {
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; the hash itself is discarded.
    return EVP_Digest(bytes.data(), bytes.size(), hash, &length, EVP_md5(), nullptr) == 1;
}

// In a fresh process: the first load's time over the best repeated one's, printed.
int FirstLoad(const std::string& path) {
    ItemDataBox box;
    // The single first run includes whatever one-time cost the box pays in a new process; the best
    // of the repeated runs follows.
    const double first = bench::BestMilliseconds(1, [&] { return box.idb_LoadItemInfo(path); });
    const double repeated =
        bench::BestMilliseconds(kRuns, [&] { return box.idb_LoadItemInfo(path); });
    // Printed to standard output, which the parent redirects to its pipe.
    std::printf("%f\n", first / repeated);
    return 0;
}

// Runs this same executable again through /proc/self/exe with --first-load, so each first load
// happens in a process that has loaded nothing before.
double FirstLoadInFreshProcess(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const char* argv[] = {"/proc/self/exe", "--first-load", path.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so read sees end of file if the child exits without
    // printing.
    close(fds[1]);
    char answer[64] = {};
    // One read of up to 63 bytes; the zero-filled buffer keeps the text terminated for atof.
    const ssize_t got = read(fds[0], answer, sizeof answer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the fresh process did not load the table\n");
        std::exit(1);
    }
    return std::atof(answer);
}

}  // namespace

int main(int argc, char** argv) {
    // Path taken by the spawned child.
    if (argc == 3 && std::strcmp(argv[1], "--first-load") == 0) return FirstLoad(argv[2]);

    GameInstallation installation("--item-rows 50000");
    const std::string path = PrepareTable(installation);
    std::vector<std::uint8_t> buffer(std::filesystem::file_size(path));
    ItemDataBox box;
    // Warm-up: the page cache, the crypto library's own start, the box's buffers.
    ReadWhole(path, buffer);
    SystemMd5(buffer);
    box.idb_LoadItemInfo(path);

    std::vector<double> ratios;
    double read = 0, digest = 0, load = 0;
    for (int round = 0; round < kRounds; ++round) {
        read = bench::BestMilliseconds(kRuns, [&] { return ReadWhole(path, buffer); });
        digest = bench::BestMilliseconds(kRuns, [&] { return SystemMd5(buffer); });
        load = bench::BestMilliseconds(kRuns, [&] { return box.idb_LoadItemInfo(path); });
        // The load is compared with a read plus an MD5 of the same bytes: for example, load 23 ms
        // against read 5 + MD5 15 ms gives 1.15, which still meets the aim.
        ratios.push_back(load / (read + digest));
    }
    char detail[160];
    std::snprintf(detail, sizeof detail,
                  "%d rows, %zu bytes: load %.1f ms, read %.1f + MD5 %.1f ms", box.RecordCount(),
                  buffer.size(), load, read, digest);
    bench::PrintRatio("item table load / (read + MD5)", ratios, {"<=", 1.15}, detail);

    std::vector<double> first;
    for (int process = 0; process < kFreshProcesses; ++process)
        first.push_back(FirstLoadInFreshProcess(path));
    bench::PrintRatio("item table first load / repeated", first, {"<=", 1.3},
                      "first load in a fresh process over a repeated load in it");

    // Ten times the rows; the aim of at most 12 allows a little more than linear growth.
    GameInstallation large("--item-rows 500000");
    const std::string largePath = PrepareTable(large);
    ItemDataBox largeBox;
    // Warm-up load for the large table, untimed.
    largeBox.idb_LoadItemInfo(largePath);
    std::vector<double> scaling;
    double small = 0, big = 0;
    for (int round = 0; round < kScalingRounds; ++round) {
        // Small and large loads alternate within each round.
        small = bench::BestMilliseconds(kRuns, [&] { return box.idb_LoadItemInfo(path); });
        big = bench::BestMilliseconds(kRuns, [&] { return largeBox.idb_LoadItemInfo(largePath); });
        scaling.push_back(big / small);
    }
    std::snprintf(detail, sizeof detail, "%d rows %.1f ms, %d rows %.1f ms", largeBox.RecordCount(),
                  big, box.RecordCount(), small);
    bench::PrintRatio("item table 500,000 / 50,000 rows", scaling, {"<=", 12}, detail);
    return 0;
}
