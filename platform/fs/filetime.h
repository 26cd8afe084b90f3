// Windows file times (100-ns units since 1601-01-01 UTC) to and from the system's times.
#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

std::uint64_t FileTimeFromTimespec(const timespec& time);
timespec TimespecFromFileTime(std::uint64_t fileTime);
// The current time as a file time.
std::uint64_t FileTimeNow();
// The last-write time of the open file, 0 when it cannot be read.
std::uint64_t FileTimeOfDescriptor(int fd);
// Sets the open file's last-write time (its access time too); false (errno set) on failure.
bool SetFileTimeOfDescriptor(int fd, std::uint64_t fileTime);

}  // namespace platform
