// What the desktop shell does for the console: opening a file with its application, showing
// a folder in the file manager, and starting a program.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Told, on the thread that reaps a started program, how it ended when that was not with
// status 0: its exit status, or 128 plus the signal that ended it.
using ProgramFailed = std::function<void(int status)>;

// Starts the program (found on PATH when the name has no '/') with the arguments and returns
// at once; the program runs on by itself and is reaped when it ends, and failed (when given)
// hears of an unsuccessful end. False, with errno set, when it cannot be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  ProgramFailed failed = {});

// The "open" verb: the desktop's application for the file, through xdg-open. False, with
// errno set, when the file does not exist or xdg-open cannot be started; failed hears when
// xdg-open finds no application or the application fails.
bool ShellOpen(const std::string& path, ProgramFailed failed = {});

// The "explore" verb: the desktop's file manager on the folder, through xdg-open. False,
// with errno set, when the folder does not exist or is a file, or xdg-open cannot be started;
// failed as for ShellOpen.
bool ShellExplore(const std::string& folder, ProgramFailed failed = {});

}  // namespace platform
