// Writes a file's new content beside it and puts it in place only when all of it was written,
// so that a write that fails part-way leaves the old file whole.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class ReplacingFile {
public:
    ReplacingFile() = default;
    // Removes the side file when it was not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the side file "<target>.XXXXXX" in the target's folder; false (errno set) when
    // it cannot be created.
    bool Open(const std::string& target);
    // Writes all size bytes; false (errno set) on failure.
    bool Write(const void* data, std::size_t size);
    // The side file's descriptor, for setting its times before the commit.
    int Descriptor() const { return m_fd; }
    // Flushes the side file to the disk and renames it over the target. Without replace the
    // commit fails when the target exists. On failure the side file is removed and the target
    // is left as it was.
    bool Commit(bool replace = true);
    // Removes the side file and leaves the target as it was.
    void Discard();

private:
    int m_fd = -1;
    std::string m_target;
    std::string m_sidePath;
};

}  // namespace platform
