/*
 * Converts between timespec and 100-ns file-time counts by shifting the epoch and scaling. The
 * descriptor helpers read and set the modification time through fstat and futimens.
 */
#include "platform/fs/filetime.h"

#include <sys/stat.h>

namespace platform {
namespace {

// Seconds from 1601-01-01 to 1970-01-01, and file-time units per second.
constexpr std::int64_t kEpochGap = 11644473600;
constexpr std::int64_t kUnitsPerSecond = 10000000;

}  // namespace

std::uint64_t FileTimeFromTimespec(const timespec& time) {
    const std::int64_t units =
        (static_cast<std::int64_t>(time.tv_sec) + kEpochGap) * kUnitsPerSecond + time.tv_nsec / 100;
    // The Unix epoch maps to 11644473600 * 10000000 = 116444736000000000. Times before 1601 clamp
    // to 0, and nanoseconds below 100 are dropped.
    return units < 0 ? 0 : static_cast<std::uint64_t>(units);
}

timespec TimespecFromFileTime(std::uint64_t fileTime) {
    timespec time{};
    time.tv_sec =
        static_cast<time_t>(static_cast<std::int64_t>(fileTime / kUnitsPerSecond) - kEpochGap);
    time.tv_nsec = static_cast<long>(fileTime % kUnitsPerSecond) * 100;
    return time;
}

std::uint64_t FileTimeNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromTimespec(now);
}

std::uint64_t FileTimeOfDescriptor(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? FileTimeFromTimespec(info.st_mtim) : 0;
}

bool SetFileTimeOfDescriptor(int fd, std::uint64_t fileTime) {
    const timespec time = TimespecFromFileTime(fileTime);
    // futimens takes the access time and then the modification time; both get the same value.
    const timespec times[2] = {time, time};
    return ::futimens(fd, times) == 0;
}

}  // namespace platform
