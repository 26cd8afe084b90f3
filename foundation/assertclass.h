// The hourly assertion log of the network and data-table code, and the fatal exit.
#pragma once

#include <cstdint>
#include <string>

class AssertClass {
public:
    // Appends "<time> : AssertClass::ac_AssertFail : text[n]" to Assert<YYYYMMDD><HH>.txt.
    void ac_AssertFail(const char* text, int n) const;
    // The same with "text[a/b]".
    void ac_AssertFail(const char* text, int a, int b) const;
    // The same with "text[detail]".
    void ac_AssertFail(const char* text, const char* detail) const;

    std::uint16_t ac_enabled = 1;
};

extern AssertClass g_AssertClass;

// The file an assertion written now goes to, in the current directory.
std::string AssertFileName();
// The file a fatal exit written now goes to, in the current directory.
std::string ExitLogFileName();

// Writes the line to the hourly exit log and ends the process at once with a failure code, so
// that whatever started the console does not take the end for a normal one; global destructors
// do not run (other threads may still be using those objects).
[[noreturn]] void FatalExit(const char* text);
