// A sound device for tests, in place of the sound module for as long as it lives: each sound
// plays until the test's work for it has run on the UI thread, so it is over only when someone
// served the UI thread's events while it played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/soundoutput.h"
#include "platform/ui/soundplayer.h"
#include "platform/ui/uithread.h"

class StandInSound {
public:
    StandInSound() {
        s_current = this;
        ui::SoundPlayer::UseOutputs(&Make);
    }
    ~StandInSound() {
        ui::SoundPlayer::UseOutputs(nullptr);
        s_current = nullptr;
    }
    StandInSound(const StandInSound&) = delete;
    StandInSound& operator=(const StandInSound&) = delete;

    // Runs on the UI thread while each sound plays; the sound ends when it returns.
    std::function<void()> whilePlaying;
    // The files played, in order.
    std::vector<std::string> played;

private:
    class Output : public ui::SoundOutput {
    public:
        void Play(const std::string& path) override {
            m_playing = true;
            if (s_current) s_current->played.push_back(path);
            ui::PostToUi([this] {
                if (s_current && s_current->whilePlaying) s_current->whilePlaying();
                m_playing = false;
            });
        }
        bool Playing() const override { return m_playing; }

    private:
        bool m_playing = false;
    };

    static ui::SoundOutput* Make(std::function<void(const std::string&)>) { return new Output; }

    static inline StandInSound* s_current = nullptr;
};
