// Start-up of the console in a fresh process until its frame shows the logon form with every
// data table loaded, against a bare Qt Widgets program that shows one window: the ratios of
// the time from launch to the shown window and of the peak resident memory.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "tests/support/gameinstallation.h"

extern char** environ;

namespace {

constexpr int kRounds = 9;
constexpr int kTimeoutMs = 60000;

struct Launch {
    double milliseconds;
    long residentKiB;
};

// Runs program in dir until its probe reports the shown window, then waits for it to end.
Launch Measure(const char* program, const std::string& dir) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> settings = {"KORVIX_PROBE_FD=" + std::to_string(fds[1])};
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("KORVIX_PROBE_FD=", 0) != 0) settings.emplace_back(*entry);
    std::vector<char*> env;
    for (std::string& setting : settings) env.push_back(setting.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // Qt's notes about the offscreen platform would bury the results.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = bench::Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, &actions, nullptr, argv, env.data()) != 0) {
        std::perror(program);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);

    pollfd ready{fds[0], POLLIN, 0};
    char report[64] = {};
    ssize_t got = poll(&ready, 1, kTimeoutMs) == 1 ? read(fds[0], report, sizeof report - 1) : -1;
    const double took = bench::MillisecondsSince(start);
    close(fds[0]);
    if (got <= 0) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0) {
        std::fprintf(stderr, "%s showed no window\n", program);
        std::exit(1);
    }
    return {took, std::atol(report)};
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    GameInstallation installation;
    // The first launches fill the page cache with both programs' libraries.
    Measure(KORVIX_STARTUP_BARE, installation.Dir());
    Measure(KORVIX_STARTUP_CONSOLE, installation.Dir());

    std::vector<double> times, memory;
    std::vector<Launch> bare, console;
    for (int round = 0; round < kRounds; ++round) {
        bare.push_back(Measure(KORVIX_STARTUP_BARE, installation.Dir()));
        console.push_back(Measure(KORVIX_STARTUP_CONSOLE, installation.Dir()));
        times.push_back(console.back().milliseconds / bare.back().milliseconds);
        memory.push_back(static_cast<double>(console.back().residentKiB) /
                         static_cast<double>(bare.back().residentKiB));
    }
    auto spread = [](const std::vector<Launch>& launches, auto field) {
        std::vector<double> values;
        for (const Launch& launch : launches) values.push_back(field(launch));
        return bench::SpreadOf(values);
    };
    auto ms = [](const Launch& l) { return l.milliseconds; };
    auto mib = [](const Launch& l) { return static_cast<double>(l.residentKiB) / 1024; };
    char detail[160];
    std::snprintf(detail, sizeof detail, "median: console %.1f ms, bare window %.1f ms",
                  spread(console, ms).median, spread(bare, ms).median);
    bench::PrintRatio("start-up time to the logon form", times, {"<=", 3}, detail);
    std::snprintf(detail, sizeof detail, "median: console %.1f MiB, bare window %.1f MiB",
                  spread(console, mib).median, spread(bare, mib).median);
    bench::PrintRatio("start-up peak resident memory", memory, {"<=", 2}, detail);
    return 0;
}
