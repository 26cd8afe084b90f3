#include "platform/ui/soundplayer.h"

#include <dlfcn.h>

#include <filesystem>

namespace ui {

std::string SoundModulePath(const std::filesystem::path& programFolder) {
    std::error_code error;
    const std::filesystem::path beside = programFolder / KORVIX_SOUND_MODULE_NAME;
    return std::filesystem::exists(beside, error) ? beside.string() : KORVIX_SOUND_MODULE;
}

namespace {

std::string OwnModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return SoundModulePath(error ? std::filesystem::path() : program.parent_path());
}

struct SoundModule {
    NewSoundOutput newOutput = nullptr;
    std::string error;
};

// Loaded once for the process and never unloaded: the outputs it made may outlive any player.
const SoundModule& Module() {
    static const SoundModule module = [] {
        SoundModule loaded;
        const std::string path = OwnModulePath();
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            loaded.newOutput = reinterpret_cast<NewSoundOutput>(::dlsym(handle, kNewSoundOutput));
        if (!loaded.newOutput) {
            const char* why = ::dlerror();
            loaded.error = "the sound module " + path + " could not be loaded" +
                           (why ? std::string(": ") + why : std::string());
        }
        return loaded;
    }();
    return module;
}

}  // namespace

SoundPlayer::SoundPlayer(std::function<void(const std::string&)> report)
    : m_report(std::move(report)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::string& path) {
    if (m_unavailable) return;
    if (!m_output) {
        const SoundModule& module = Module();
        if (!module.newOutput) {
            m_unavailable = true;
            if (m_report) m_report("No sound can be played: " + module.error);
            return;
        }
        m_output.reset(module.newOutput(m_report));
    }
    m_output->Play(path);
}

}  // namespace ui
