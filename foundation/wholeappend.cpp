/*
 * Writes the bytes to an appending descriptor in a loop, retrying after a signal, and on any other
 * failure cuts the file back by what it did write of them.
 */
#include "foundation/wholeappend.h"

#include <unistd.h>

#include <cerrno>

int AppendWhole(int fd, std::string_view bytes) {
    std::size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A zero return writes nothing and sets no errno, so it is reported as EIO.
            error = n < 0 ? errno : EIO;
            break;
        }
    }
    if (error == 0) return 0;
    // Appending leaves the offset at the end of what was written of these bytes.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (written > 0 && end >= static_cast<off_t>(written))
        (void)::ftruncate(fd, end - static_cast<off_t>(written));
    return error;
}
