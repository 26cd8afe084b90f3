// What the desktop shell does for the console: opening a file with its application, showing
// a folder in the file manager, and starting a program.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program (found on PATH when the name has no '/') with the arguments and returns
// at once; the program runs on by itself and is reaped when it ends. False, with errno set,
// when it cannot be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// The "open" verb: the desktop's application for the file, through xdg-open. False, with
// errno set, when the file does not exist or xdg-open cannot be started.
bool ShellOpen(const std::string& path);

// The "explore" verb: the desktop's file manager on the folder, through xdg-open. False,
// with errno set, when the folder does not exist or is a file, or xdg-open cannot be started.
bool ShellExplore(const std::string& folder);

}  // namespace platform
