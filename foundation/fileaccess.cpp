/*
 * Wraps one POSIX file descriptor. The opens resolve the path through GamePath and replace any
 * descriptor already held. Reads and writes loop over partial transfers, and a failure keeps its
 * errno in m_error, which no later success clears.
 */
#include "foundation/fileaccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/gamepath.h"

bool FileAccess::OpenRead(const std::string& path) {
    Close();
    // Closing first means a reopen never leaks the earlier descriptor; O_CLOEXEC keeps the
    // descriptor out of child processes.
    m_fd = ::open(GamePath::Resolve(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) m_error = errno;
    return m_fd >= 0;
}

bool FileAccess::OpenWrite(const std::string& path) {
    Close();
    m_fd = ::open(GamePath::Resolve(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) m_error = errno;
    return m_fd >= 0;
}

long FileAccess::Read(void* buffer, std::size_t size) {
    ssize_t got = ::read(m_fd, buffer, size);
    if (got < 0) m_error = errno;
    return static_cast<long>(got);
}

bool FileAccess::ReadAll(void* buffer, std::size_t size) {
    auto* at = static_cast<char*>(buffer);
    while (size > 0) {
        long got = Read(at, size);
        // A read of 0 is the end of the file, so a short file fails here without setting m_error;
        // only Read's -1 records an errno.
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool FileAccess::ReadAllAt(void* buffer, std::size_t size, std::int64_t offset) const {
    auto* at = static_cast<char*>(buffer);
    while (size > 0) {
        // pread takes the offset itself and leaves the shared file position alone, and m_error
        // stays untouched because the method is const.
        ssize_t got = ::pread(m_fd, at, size, offset);
        if (got <= 0) return false;
        at += got;
        offset += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool FileAccess::Write(const void* buffer, std::size_t size) {
    const auto* at = static_cast<const char*>(buffer);
    while (size > 0) {
        ssize_t put = ::write(m_fd, at, size);
        if (put <= 0) {
            m_error = errno;
            return false;
        }
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

std::int64_t FileAccess::Size() const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) return -1;
    return info.st_size;
}

bool FileAccess::Seek(std::int64_t position) {
    // lseek answers the new position, so any other answer, including -1, counts as a failure.
    if (::lseek(m_fd, position, SEEK_SET) == position) return true;
    m_error = errno;
    return false;
}

void FileAccess::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool FileAccess::ReadFile(const std::string& path, std::vector<std::uint8_t>& out, int* error) {
    out.clear();
    FileAccess file;
    bool ok = file.OpenRead(path);
    std::int64_t size = ok ? file.Size() : -1;
    ok = size >= 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = file.ReadAll(out.data(), out.size());
    }
    if (!ok) {
        out.clear();
        // A failure that left no errno, such as a failed fstat or a file shorter than fstat said,
        // is reported as EIO.
        if (error) *error = file.LastError() ? file.LastError() : EIO;
    }
    return ok;
}
