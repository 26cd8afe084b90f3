// Runs a program to its end and collects what it writes, for the service client.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

struct ChildResult {
    int exitCode = -1;      // the program's exit status; -1 when it did not exit by itself
    std::string output;     // standard output and standard error as they came
    bool timedOut = false;  // it was ended after the time limit
    int spawnError = 0;     // errno when it could not be started
};

// Runs argv[0] (looked up on PATH) with exactly the given environment ("NAME=value" entries),
// standard input from /dev/null, and ends it when it runs longer than the limit.
ChildResult RunChild(const std::vector<std::string>& argv,
                     const std::vector<std::string>& environment, std::chrono::milliseconds limit);

}  // namespace platform
