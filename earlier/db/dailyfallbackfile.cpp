/*
 * Stamps lines with the local date and time of the log clock and appends each to a file whose name
 * carries that date, opening and closing the file on every call.
 */
#include "earlier/db/dailyfallbackfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "foundation/debuglog.h"
#include "foundation/formattext.h"

DailyFallbackFile::Stamp DailyFallbackFile::Now() {
    const std::time_t now = LogClock::Now();
    std::tm local{};
    localtime_r(&now, &local);
    return {FormatText("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            FormatText("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec)};
}

bool DailyFallbackFile::Append(const std::string& line) const {
    const Stamp stamp = Now();
    std::string whole = stamp.date + " " + stamp.time + "> " + line;
    if (whole.back() != '\n') whole += '\n';
    // The file name takes its date from the same stamp as the line's prefix, so a line and its
    // file agree on the day.
    const std::string path = m_name + "_" + stamp.date + ".txt";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, whole.data(), whole.size());
    const bool closed = ::close(fd) == 0;
    // A short write answers false although the bytes written stay in the file; a failed close
    // answers false too.
    return closed && written == static_cast<ssize_t>(whole.size());
}
