/*
 * Writes assertion lines and fatal-exit lines to text files in the current directory, with one
 * file per local hour. Each line is stamped with the time and appended by opening the file,
 * writing and closing it again. The assertion overloads only build the bracketed detail text, and
 * they write nothing while ac_enabled is zero.
 */
#include "foundation/assertclass.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "foundation/debuglog.h"

AssertClass g_AssertClass;

namespace {

// Breaks the log clock's time down into local time with localtime_r, so that threads never share
// one result buffer.
std::tm LocalNow() {
    std::time_t now = LogClock::Now();
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

// strftime answers 0 when the result does not fit the 64-byte buffer, so an over-long format
// yields an empty string instead of a cut one.
std::string Stamp(const char* format, const std::tm& tm) {
    std::array<char, 64> text{};
    return std::string(text.data(), std::strftime(text.data(), text.size(), format, &tm));
}

// When the file cannot be opened, the line is dropped and nothing is reported.
void AppendLine(const std::string& file, const std::string& line) {
    if (std::FILE* out = std::fopen(file.c_str(), "a")) {
        std::fputs(line.c_str(), out);
        std::fclose(out);
    }
}

// The time is taken only once, so the hour in the file name and the time on the line always agree,
// even across an hour's boundary.
void WriteAssertion(const std::string& detail) {
    std::tm now = LocalNow();
    AppendLine(Stamp("Assert%Y%m%d%H.txt", now),
               Stamp("%H:%M:%S", now) + " : AssertClass::ac_AssertFail : " + detail + "\n");
}

}  // namespace

std::string AssertFileName() { return Stamp("Assert%Y%m%d%H.txt", LocalNow()); }

std::string ExitLogFileName() { return Stamp("ExitLog%Y%m%d%H.txt", LocalNow()); }

void AssertClass::ac_AssertFail(const char* text, int n) const {
    if (!ac_enabled) return;
    WriteAssertion(std::string(text) + "[" + std::to_string(n) + "]");
}

void AssertClass::ac_AssertFail(const char* text, int a, int b) const {
    if (!ac_enabled) return;
    WriteAssertion(std::string(text) + "[" + std::to_string(a) + "/" + std::to_string(b) + "]");
}

void AssertClass::ac_AssertFail(const char* text, const char* detail) const {
    if (!ac_enabled) return;
    WriteAssertion(std::string(text) + "[" + detail + "]");
}

// Uses the same line format as an assertion, but writes it to the ExitLog file and does not check
// ac_enabled.
void FatalExit(const char* text) {
    std::tm now = LocalNow();
    AppendLine(Stamp("ExitLog%Y%m%d%H.txt", now),
               Stamp("%H:%M:%S", now) + " : AssertClass::ac_AssertFail : " + text + "\n");
    std::_Exit(EXIT_FAILURE);
}
