// Where the tests of the daily fallback files run: a scratch folder as the current folder and
// the log clock on 5 March 2010, 14:37:09 local time, while the object lives.
#pragma once

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/debuglog.h"
#include "tests/support/localtime.h"
#include "tests/support/scratchdir.h"

class FallbackFolder {
public:
    static constexpr const char* kDate = "2010-03-05";
    static constexpr const char* kStamp = "2010-03-05 14:37:09";

    FallbackFolder() { LogClock::Set(&Moment); }
    ~FallbackFolder() { LogClock::Set(nullptr); }
    FallbackFolder(const FallbackFolder&) = delete;
    FallbackFolder& operator=(const FallbackFolder&) = delete;

    // The whole text of a file of the folder; empty when there is none.
    static std::string Text(const std::string& name) {
        std::ifstream in(name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static std::time_t Moment() { return LocalTime(2010, 3, 5, 14, 37, 9); }

    ScratchDir m_dir;
};
