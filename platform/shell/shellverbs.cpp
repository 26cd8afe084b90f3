#include "platform/shell/shellverbs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// xdg-open is given absolute paths only: a relative name starting with '-' would be read as
// one of its options.
bool OpenWithDesktop(const fs::path& path, ProgramFailed failed) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        errno = error.value();
        return false;
    }
    return StartProgram("xdg-open", {absolute.string()}, std::move(failed));
}

int EndStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : 0;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  ProgramFailed failed) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawnError =
        ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawnError != 0) {
        errno = spawnError;
        return false;
    }
    // Nobody waits for the program, so a thread of its own collects its end; no zombie stays.
    std::thread([pid, failed = std::move(failed)] {
        int waitStatus = 0;
        if (::waitpid(pid, &waitStatus, 0) != pid) return;
        if (const int status = EndStatus(waitStatus); status != 0 && failed) failed(status);
    }).detach();
    return true;
}

bool ShellOpen(const std::string& path, ProgramFailed failed) {
    std::error_code error;
    if (!fs::exists(path, error)) {
        errno = error ? error.value() : ENOENT;
        return false;
    }
    return OpenWithDesktop(path, std::move(failed));
}

bool ShellExplore(const std::string& folder, ProgramFailed failed) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::is_directory(status)) {
        errno = fs::exists(status) ? ENOTDIR : error ? error.value() : ENOENT;
        return false;
    }
    return OpenWithDesktop(folder, std::move(failed));
}

}  // namespace platform
