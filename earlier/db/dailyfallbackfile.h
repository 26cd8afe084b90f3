// A day's text file in the current folder that keeps the rows a database did not take, one
// line each: "<name>_<YYYY-MM-DD>.txt", each line after the local date and time.
#pragma once

#include <string>
#include <utility>

class DailyFallbackFile {
public:
    // The local date "YYYY-MM-DD" and time "hh:mm:ss" of one moment of the log clock.
    struct Stamp {
        std::string date;
        std::string time;
    };
    static Stamp Now();

    // name: what the file's name starts with, e.g. "GameLog".
    explicit DailyFallbackFile(std::string name) : m_name(std::move(name)) {}

    // Appends "<date> <time>> <line>" to the day's file, with a line end when the line has
    // none, in one write of the whole line: lines from other threads and processes never mix
    // with it. False when the file cannot be opened or the line was not written whole.
    bool Append(const std::string& line) const;

private:
    std::string m_name;
};
