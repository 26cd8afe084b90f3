// The file a pack lives in, reached through a descriptor or a C stream, owned or borrowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class PackStorage {
public:
    PackStorage() = default;
    ~PackStorage() { Close(); }
    PackStorage(const PackStorage&) = delete;
    PackStorage& operator=(const PackStorage&) = delete;

    // Opens the file at a system path for reading and writing: an existing one, or with create
    // a new or emptied one.
    bool Open(const std::string& path, bool useStream, bool create);
    // Works on the caller's descriptor or stream, which Close leaves open.
    void Borrow(int fd);
    void Borrow(std::FILE* stream);
    // Closes what was opened here; forgets what was borrowed.
    void Close();

    bool IsOpen() const { return m_fd >= 0 || m_stream != nullptr; }
    bool IsStream() const { return m_stream != nullptr; }
    int Handle() const { return m_fd; }
    std::FILE* Stream() const { return m_stream; }

    // The file's real size, -1 on failure.
    std::int64_t Size();
    // The current position, -1 on failure; Seek moves it.
    std::int64_t Tell();
    bool Seek(std::uint64_t position);
    // Reads or writes at the current position, moving it; the count moved, -1 on failure. A
    // stream's writes are flushed before they count as done.
    std::int64_t Read(void* buffer, std::size_t size);
    std::int64_t Write(const void* data, std::size_t size);
    // Exactly size bytes at a position, leaving the current position where it was.
    bool ReadAt(std::uint64_t position, void* buffer, std::size_t size);
    bool WriteAt(std::uint64_t position, const void* data, std::size_t size);

private:
    enum class Direction { kNone, kRead, kWrite };
    // A C stream must be positioned between a write and a read that follows it, and back.
    void Turn(Direction direction);

    int m_fd = -1;
    std::FILE* m_stream = nullptr;
    bool m_borrowed = false;
    Direction m_last = Direction::kNone;
};
