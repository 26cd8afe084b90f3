// Plays a wave file without waiting for it to end, so the UI thread goes on at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSoundEffect;

namespace ui {

class SoundPlayer {
public:
    // report gets a line for every sound that cannot be played (a missing or broken file);
    // a machine without a sound device plays silently.
    explicit SoundPlayer(std::function<void(const std::string&)> report);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the file from its beginning; a sound of the same file still playing starts over.
    void Play(const std::string& path);

private:
    std::function<void(const std::string&)> m_report;
    std::unique_ptr<QSoundEffect> m_effect;
    std::string m_path;
};

}  // namespace ui
