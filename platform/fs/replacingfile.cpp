/*
 * Keeps the side file's path and descriptor until Commit renames it over the target or Discard
 * removes it. Open, a failed Commit and the destructor all go through Discard, so a failed or
 * abandoned write leaves no side file behind.
 */
#include "platform/fs/replacingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& target) {
    Discard();
    m_target = target;
    m_sidePath = target + ".XXXXXX";
    // mkostemp replaces the six X in place with a unique name and creates the file readable only
    // by its owner.
    m_fd = ::mkostemp(m_sidePath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_sidePath.clear();
        return false;
    }
    // The side file becomes the target: give it the permissions a new file would have.
    if (::fchmod(m_fd, 0644) == 0) return true;
    // Saved because the close and unlink in Discard may overwrite errno.
    const int error = errno;
    Discard();
    errno = error;
    return false;
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(m_fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool ReplacingFile::Commit(bool replace) {
    // fsync comes before the rename, so the new content is on disk before it takes the target's
    // name.
    bool done = m_fd >= 0 && ::fsync(m_fd) == 0;
    if (done) done = ::close(m_fd) == 0;
    // The descriptor is closed or failed either way, so Discard must not close it again.
    m_fd = -1;
    if (done)
        done = replace ? std::rename(m_sidePath.c_str(), m_target.c_str()) == 0
                       : ::renameat2(AT_FDCWD, m_sidePath.c_str(), AT_FDCWD, m_target.c_str(),
                                     RENAME_NOREPLACE) == 0;
    if (done) {
        m_sidePath.clear();
        return true;
    }
    const int error = errno;
    Discard();
    errno = error;
    return false;
}

void ReplacingFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_sidePath.empty()) ::unlink(m_sidePath.c_str());
    m_sidePath.clear();
}

}  // namespace platform
