// The part of the sound player that needs Qt Multimedia. It lives in a module of its own, loaded
// with the first sound: Qt Multimedia pulls in some twenty libraries (audio codecs, the sound
// server's client, networking) that a console which never sounds an alarm need not load.
#pragma once

#include <functional>
#include <string>

namespace ui {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the file from its beginning; a sound of the same file still playing starts over.
    virtual void Play(const std::string& path) = 0;
    // True while the last sound started is still to be heard: being read, or playing. A file
    // that cannot be played, or a machine without a sound device, ends it.
    virtual bool Playing() const = 0;
};

// The module's one entry point, by this name: an output that gives report a line for every
// sound that cannot be played.
using NewSoundOutput = SoundOutput* (*)(std::function<void(const std::string&)> report);
inline constexpr const char* kNewSoundOutput = "KorvixNewSoundOutput";

}  // namespace ui
