/*
 * Wraps the pack file behind one interface whether it is a descriptor or a C stream: Open and
 * Borrow set at most one of them, and each member branches on m_stream. Positioned reads and
 * writes on a stream seek, transfer and seek back, while on a descriptor they use pread and pwrite
 * and leave the offset alone. m_last records the stream's last direction so Turn can reposition
 * between a write and a read.
 */
#include "earlier/pack/packstorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool PackStorage::Open(const std::string& path, bool useStream, bool create) {
    // Closing first releases an owned file and only forgets a borrowed one.
    Close();
    if (useStream) {
        // "w+b" and O_TRUNC empty an existing file; without create the file must already exist.
        m_stream = std::fopen(path.c_str(), create ? "w+b" : "r+b");
    } else {
        const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0);
        m_fd = ::open(path.c_str(), flags, 0644);
    }
    m_borrowed = false;
    return IsOpen();
}

void PackStorage::Borrow(int fd) {
    Close();
    m_fd = fd;
    m_borrowed = true;
}

void PackStorage::Borrow(std::FILE* stream) {
    Close();
    m_stream = stream;
    m_borrowed = true;
}

void PackStorage::Close() {
    if (!m_borrowed) {
        if (m_stream) std::fclose(m_stream);
        if (m_fd >= 0) ::close(m_fd);
    }
    m_fd = -1;
    m_stream = nullptr;
    m_borrowed = false;
    m_last = Direction::kNone;
}

std::int64_t PackStorage::Size() {
    if (!m_stream) {
        struct stat info {};
        return ::fstat(m_fd, &info) == 0 ? info.st_size : -1;
    }
    // Finding a stream's size moves it to the end, so the old position is restored; failing to
    // restore fails the call.
    const std::int64_t here = Tell();
    if (here < 0 || ::fseeko(m_stream, 0, SEEK_END) != 0) return -1;
    const std::int64_t size = ::ftello(m_stream);
    return Seek(static_cast<std::uint64_t>(here)) ? size : -1;
}

std::int64_t PackStorage::Tell() {
    return m_stream ? ::ftello(m_stream) : ::lseek(m_fd, 0, SEEK_CUR);
}

bool PackStorage::Seek(std::uint64_t position) {
    const auto at = static_cast<off_t>(position);
    // A position beyond off_t's range turns negative here and is refused.
    if (at < 0) return false;
    // A seek is itself the repositioning a stream needs between directions, so the next Turn has
    // nothing to do.
    m_last = Direction::kNone;
    return m_stream ? ::fseeko(m_stream, at, SEEK_SET) == 0 : ::lseek(m_fd, at, SEEK_SET) == at;
}

std::int64_t PackStorage::Read(void* buffer, std::size_t size) {
    if (size == 0) return 0;
    if (m_stream) {
        Turn(Direction::kRead);
        const std::size_t got = std::fread(buffer, 1, size, m_stream);
        // A short count, or 0 at end of file, is returned as is; an error with nothing read clears
        // the stream's error flag so later calls start clean, and answers -1.
        if (got > 0 || !std::ferror(m_stream)) return static_cast<std::int64_t>(got);
        std::clearerr(m_stream);
        return -1;
    }
    auto* at = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_fd, at + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        // An error after some bytes were read reports those bytes rather than -1; EINTR just
        // retries.
        if (got < 0) return done > 0 ? static_cast<std::int64_t>(done) : -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t PackStorage::Write(const void* data, std::size_t size) {
    if (size == 0) return 0;
    if (m_stream) {
        // Flushed at once, so that a write the disk refuses fails here and not at a later seek.
        Turn(Direction::kWrite);
        const std::size_t put = std::fwrite(data, 1, size, m_stream);
        if (put == size && std::fflush(m_stream) == 0) return static_cast<std::int64_t>(put);
        std::clearerr(m_stream);
        return -1;
    }
    const auto* at = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(m_fd, at + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that moves nothing counts as a failure, so the loop cannot spin.
        if (put <= 0) return done > 0 ? static_cast<std::int64_t>(done) : -1;
        done += static_cast<std::size_t>(put);
    }
    return static_cast<std::int64_t>(done);
}

bool PackStorage::ReadAt(std::uint64_t position, void* buffer, std::size_t size) {
    if (m_stream) {
        const std::int64_t here = Tell();
        const bool done =
            here >= 0 && Seek(position) && Read(buffer, size) == static_cast<std::int64_t>(size);
        // The old position is restored even after a failed transfer, and a failed restore fails
        // the call.
        return Seek(static_cast<std::uint64_t>(here)) && done;
    }
    auto* at = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(m_fd, at + done, size - done, static_cast<off_t>(position + done));
        if (got < 0 && errno == EINTR) continue;
        // End of file before size bytes (got 0) fails, since the call promises exactly size bytes.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool PackStorage::WriteAt(std::uint64_t position, const void* data, std::size_t size) {
    if (m_stream) {
        const std::int64_t here = Tell();
        const bool done = here >= 0 && Seek(position) &&
                          Write(data, size) == static_cast<std::int64_t>(size);
        return Seek(static_cast<std::uint64_t>(here)) && done;
    }
    const auto* at = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put =
            ::pwrite(m_fd, at + done, size - done, static_cast<off_t>(position + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

void PackStorage::Turn(Direction direction) {
    if (m_last != Direction::kNone && m_last != direction) {
        // Seeking to where the stream already is satisfies the C rule without moving it.
        const off_t here = ::ftello(m_stream);
        if (here >= 0) ::fseeko(m_stream, here, SEEK_SET);
    }
    m_last = direction;
}
