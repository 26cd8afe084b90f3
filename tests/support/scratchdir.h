// A fresh temporary folder that a test works in: the current directory while it lives.
#pragma once

#include <filesystem>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// Makes dir the current directory for the debug log as well. The debug log looks up where its
// open file is at most once a second, so its lines of the second in which it last wrote in the
// folder left would still go there; while the file there is linked, this waits that second out.
void EnterDir(const std::filesystem::path& dir);
