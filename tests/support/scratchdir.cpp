/*
 * Makes a private temporary folder the current directory while the object lives, then goes back to
 * the earlier directory and deletes the folder. EnterDir switches directory, then waits until the
 * clock is past the second of the newest file in DebugMessage under the folder it left.
 */
#include "tests/support/scratchdir.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>

ScratchDir::ScratchDir() : m_previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvix-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    m_path = pattern;
    EnterDir(m_path);
}

// The folder goes with the debug log's files in it, which the log notices at its next line.
ScratchDir::~ScratchDir() {
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void EnterDir(const std::filesystem::path& dir) {
    const std::filesystem::path left = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // Stays zero when that folder is missing or empty, because the error_code overload then gives
    // an empty range, so there is no wait.
    std::time_t lastLine = 0;
    std::error_code error;
    for (const auto& log : std::filesystem::directory_iterator(left / "DebugMessage", error)) {
        struct stat file {};
        if (::stat(log.path().c_str(), &file) == 0)
            lastLine = std::max(lastLine, file.st_mtim.tv_sec);
    }
    // A newest file stamped second 1000, for example, means sleeping in 10 ms steps until time()
    // answers 1001.
    while (std::time(nullptr) <= lastLine)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
