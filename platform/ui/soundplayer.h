// Plays a wave file to its end: the caller waits, through the pumping wait, until the sound has
// been heard.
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
    // A sound system that never says that a sound is over holds nobody for longer than this,
    // far longer than an alarm lasts.
    static constexpr int kLongestWaitMs = 60000;

    // report gets a line for every sound that cannot be played (a missing or broken file), and
    // one when no sound can be played at all (the sound module cannot be loaded); a machine
    // without a sound device plays silently.
    explicit SoundPlayer(std::function<void(const std::string&)> report);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the file from its beginning and returns when it has played (at once when nothing
    // can be heard), having served the UI thread's events meanwhile.
    void Play(const std::string& path);

    // Outputs made from now on (a player makes its own with its first sound) come from make
    // instead of the module; nullptr: from the module again. Tests stand in for a sound device
    // with it.
    static void UseOutputs(NewSoundOutput make);

private:
    std::function<void(const std::string&)> m_report;
    std::unique_ptr<SoundOutput> m_output;
    bool m_unavailable = false;
};

}  // namespace ui
