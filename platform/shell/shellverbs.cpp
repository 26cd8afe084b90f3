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

// Told how a started program ended, whatever the end.
using ProgramEnded = std::function<void(int status)>;

int EndStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : 0;
}

bool Spawn(const std::string& program, const std::vector<std::string>& arguments,
           ProgramEnded ended) {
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
    std::thread([pid, ended = std::move(ended)] {
        int waitStatus = 0;
        if (::waitpid(pid, &waitStatus, 0) == pid) ended(EndStatus(waitStatus));
    }).detach();
    return true;
}

ProgramEnded OnlyFailures(ProgramFailed failed) {
    return [failed = std::move(failed)](int status) {
        if (status != 0 && failed) failed(status);
    };
}

// xdg-open is given absolute paths only: a relative name starting with '-' would be read as
// one of its options.
bool OpenWithDesktop(const fs::path& path, ProgramEnded ended) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        errno = error.value();
        return false;
    }
    return Spawn("xdg-open", {absolute.string()}, std::move(ended));
}

// False, with errno set, when there is no file to open.
bool Exists(const std::string& path) {
    std::error_code error;
    if (fs::exists(path, error)) return true;
    errno = error ? error.value() : ENOENT;
    return false;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  ProgramFailed failed) {
    return Spawn(program, arguments, OnlyFailures(std::move(failed)));
}

bool ShellOpen(const std::string& path, ProgramFailed failed) {
    return Exists(path) && OpenWithDesktop(path, OnlyFailures(std::move(failed)));
}

std::shared_ptr<const ProgramEnd> ShellOpenWatched(const std::string& path) {
    auto end = std::make_shared<ProgramEnd>();
    if (!Exists(path) || !OpenWithDesktop(path, [end](int status) { end->End(status); }))
        return nullptr;
    return end;
}

bool ShellExplore(const std::string& folder, ProgramFailed failed) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::is_directory(status)) {
        errno = fs::exists(status) ? ENOTDIR : error ? error.value() : ENOENT;
        return false;
    }
    return OpenWithDesktop(folder, OnlyFailures(std::move(failed)));
}

}  // namespace platform
