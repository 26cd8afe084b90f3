// A system file handle for the readers and writers of the game's files: open, read, write,
// size, seek and close, nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileAccess {
public:
    FileAccess() = default;
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;
    ~FileAccess() { Close(); }

    // Opens an existing file for reading; the path is found case-insensitively.
    bool OpenRead(const std::string& path);
    // Creates the file anew (truncating one that exists) for writing.
    bool OpenWrite(const std::string& path);
    // Reads up to size bytes; the count read, or -1 on failure.
    long Read(void* buffer, std::size_t size);
    // Reads exactly size bytes; false on failure or a short file.
    bool ReadAll(void* buffer, std::size_t size);
    // Reads exactly size bytes from offset on, leaving the file's position and LastError alone,
    // so that several threads may read parts of one file at once; false on failure or a short
    // file.
    bool ReadAllAt(void* buffer, std::size_t size, std::int64_t offset) const;
    bool Write(const void* buffer, std::size_t size);
    // The file's size in bytes, -1 on failure.
    std::int64_t Size() const;
    bool Seek(std::int64_t position);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The errno of the last failed operation.
    int LastError() const { return m_error; }

    // Reads the whole file at path into out; false (and out empty) on any failure.
    static bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out, int* error);

private:
    int m_fd = -1;
    int m_error = 0;
};
