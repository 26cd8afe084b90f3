// What the desktop shell does for the console: opening a file with its application, showing
// a folder in the file manager, and starting a program.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Told, on the thread that reaps a started program, how it ended when that was not with
// status 0: its exit status, or 128 plus the signal that ended it.
using ProgramFailed = std::function<void(int status)>;

// How a started program is doing, as the thread that reaps it tells: running until it ends.
class ProgramEnd {
public:
    bool Ended() const { return m_status.load() != kRunning; }
    // Its exit status, or 128 plus the signal that ended it; -1 while it runs.
    int Status() const { return m_status.load(); }
    void End(int status) { m_status.store(status); }

private:
    static constexpr int kRunning = -1;
    std::atomic<int> m_status{kRunning};
};

// Starts the program (found on PATH when the name has no '/') with the arguments and returns
// at once; the program runs on by itself and is reaped when it ends, and failed (when given)
// hears of an unsuccessful end. False, with errno set, when it cannot be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  ProgramFailed failed = {});

// The "open" verb: the desktop's application for the file, through xdg-open. False, with
// errno set, when the file does not exist or xdg-open cannot be started; failed hears when
// xdg-open finds no application or the application fails.
bool ShellOpen(const std::string& path, ProgramFailed failed = {});

// The "open" verb for a caller that waits to learn how it went: as ShellOpen, and the answer
// tells when xdg-open ends and how. Null, with errno set, where ShellOpen answers false.
std::shared_ptr<const ProgramEnd> ShellOpenWatched(const std::string& path);

// The "explore" verb: the desktop's file manager on the folder, through xdg-open. False,
// with errno set, when the folder does not exist or is a file, or xdg-open cannot be started;
// failed as for ShellOpen.
bool ShellExplore(const std::string& folder, ProgramFailed failed = {});

}  // namespace platform
