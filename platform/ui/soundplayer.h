// Plays a wave file without waiting for it to end, so the UI thread goes on at once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/soundoutput.h"

namespace ui {

// The sound module a program in programFolder loads: the one beside it, or, where none lies
// there (a test program of the build tree), the build's own.
std::string SoundModulePath(const std::filesystem::path& programFolder);

class SoundPlayer {
public:
    // report gets a line for every sound that cannot be played (a missing or broken file), and
    // one when no sound can be played at all (the sound module cannot be loaded); a machine
    // without a sound device plays silently.
    explicit SoundPlayer(std::function<void(const std::string&)> report);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the file from its beginning; a sound of the same file still playing starts over.
    void Play(const std::string& path);

private:
    std::function<void(const std::string&)> m_report;
    std::unique_ptr<SoundOutput> m_output;
    bool m_unavailable = false;
};

}  // namespace ui
