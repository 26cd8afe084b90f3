// The daily debug log and the time and error texts its lines carry.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <ctime>
#include <string>

// Appends one line "%06d <time> <message>" to DebugMessage/<logName>_<YYYY-MM-DD>.txt when
// enabled != 0. The message is cut to 1023 characters; an empty log name means "Msg". Safe to
// call from any thread: each call writes one whole line, or none.
void DebugLog(int enabled, const char* logName, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void DebugLogV(int enabled, const char* logName, const char* format, va_list args);
void DebugMsg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugMsgIf(int enabled, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where the debug log says that it cannot write: one line naming the file and the system's
// reason, when a line is first lost and again only after a line was written since. It runs on
// the thread that logged, maybe with that thread's locks held, so it must not wait for another
// thread. nullptr (the start) writes the line to standard error.
void SetDebugLogTroubleReport(void (*report)(const std::string& line));

// "YYYY-MM-DD HH:MM:SS " of the local time (utc 0) or of UTC.
std::string GetTimeStampText(int utc);
// "YYYY-MM-DD tt hhmmss": the date, the AM/PM marker and the 12-hour time without separators.
std::string GetFileTimeStampText(int utc);
// The system's text for an error number (0: the calling thread's errno), one line unless
// keepBreaks != 0; "ErrorCode=<n>" for a number the system does not know.
std::string GetErrorText(std::uint32_t code, int keepBreaks);

// The clock the log file names and time texts are taken from; tests set it to cross an
// hour or a day on purpose. nullptr restores the system clock.
namespace LogClock {
std::time_t Now();
void Set(std::time_t (*now)());
}  // namespace LogClock
