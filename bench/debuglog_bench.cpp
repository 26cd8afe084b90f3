// A debug-log line against the least it can cost: one write of the same line to a file that
// is already open for appending.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "foundation/debuglog.h"
#include "tests/support/gameinstallation.h"

namespace {

constexpr int kRounds = 9;
constexpr int kLines = 5000;
const std::string kMessage =
    "CSocket_IOCP::Write, INVALID m_Socket=-1 while sending a packet of 11 bytes to 127.0.0.1";

}  // namespace

int main() {
    TempDir dir;
    CurrentDir inside(dir.Dir());
    DebugMsg("%s", kMessage.c_str());
    // The same line as the log writes it: number, time stamp, message.
    const std::string line = "000001 " + GetTimeStampText(0) + kMessage + "\n";
    const int fd = ::open("plain.txt", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

    std::vector<double> ratios;
    double log = 0, plain = 0;
    for (int round = 0; round < kRounds; ++round) {
        plain = bench::BestMilliseconds(3, [&] {
            for (int i = 0; i < kLines; ++i)
                if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                    return false;
            return true;
        });
        log = bench::BestMilliseconds(3, [&] {
            for (int i = 0; i < kLines; ++i) DebugMsg("%s", kMessage.c_str());
            return true;
        });
        ratios.push_back(log / plain);
    }
    ::close(fd);
    char detail[128];
    std::snprintf(detail, sizeof detail, "per line: debug log %.2f us, one write %.2f us",
                  1000 * log / kLines, 1000 * plain / kLines);
    bench::PrintRatio("debug-log line / one write", ratios, {"<=", 3}, detail);
    return 0;
}
