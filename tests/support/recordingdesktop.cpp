/*
 * Builds an XDG desktop under dir: a shell-script recorder, a desktop entry that runs it with the
 * file to open, and a mimeapps.list that names that entry for plain text, Excel workbooks and
 * folders. The constructor then points the display and XDG variables at it, saving each earlier
 * value or its absence in m_saved, and the destructor puts every one back. AwaitOpened polls the
 * record file the recorder writes.
 */
#include "tests/support/recordingdesktop.h"

#include <cstdlib>

#include "tests/support/filebytes.h"
#include "tests/support/standinserver.h"

namespace fs = std::filesystem;

RecordingDesktop::RecordingDesktop(const fs::path& dir) : m_record(dir / "opened") {
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "data/applications");
    fs::create_directories(dir / "system");
    const fs::path recorder = dir / "recorder";
    // printf '%s' writes the path with no trailing newline, so the record holds exactly the path.
    WriteBytes(recorder, "#!/bin/sh\nprintf '%s' \"$1\" > '" + m_record.string() + "'\n");
    // Replaces the mode with owner read, write and execute, so that the recorder can be run.
    fs::permissions(recorder, fs::perms::owner_all);
    WriteBytes(
        dir / "data/applications/recorder.desktop",
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder.string() + " %f\n");
    WriteBytes(dir / "config/mimeapps.list",
               "[Default Applications]\ntext/plain=recorder.desktop\n"
               "application/vnd.ms-excel=recorder.desktop\n"
               "inode/directory=recorder.desktop\n");
    const std::map<std::string, std::string> desktop = {
        {"DISPLAY", ":korvix-test"},
        {"XDG_CONFIG_HOME", (dir / "config").string()},
        {"XDG_CONFIG_DIRS", (dir / "system").string()},
        {"XDG_DATA_HOME", (dir / "data").string()},
        {"XDG_DATA_DIRS", (dir / "system").string()},
        {"XDG_CURRENT_DESKTOP", ""},
        {"DESKTOP_SESSION", ""},
    };
    for (const auto& [name, value] : desktop) {
        const char* old = std::getenv(name.c_str());
        m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        // An empty value unsets the variable, so these variables are absent rather than empty.
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
}

RecordingDesktop::~RecordingDesktop() {
    for (const auto& [name, value] : m_saved) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

std::string RecordingDesktop::AwaitOpened(int patienceMs) const {
    std::string opened;
    // A missing or still empty record counts as not yet written.
    WaitUntil([&] { return !(opened = ReadBytes(m_record)).empty(); }, patienceMs);
    return opened;
}
