/*
 * Plays a sound by handing the path to an output made with the player's first sound, then waiting,
 * while UI events are served, until the output stops playing or a minute passes. The output's
 * maker is the hook set by UseOutputs or else the one from a module loaded once with dlopen, from
 * beside the program or from the build's path. When neither gives a maker, the player reports once
 * and ignores every later sound.
 */
#include "platform/ui/soundplayer.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/ui/uithread.h"

namespace ui {

std::string SoundModulePath(const std::filesystem::path& programFolder) {
    std::error_code error;
    const std::filesystem::path beside = programFolder / KORVIX_SOUND_MODULE_NAME;
    // With an error code, exists answers false instead of throwing when the folder cannot be
    // checked, so the build's module is used then.
    return std::filesystem::exists(beside, error) ? beside.string() : KORVIX_SOUND_MODULE;
}

namespace {

std::string OwnModulePath() {
    std::error_code error;
    // When the link cannot be read an empty folder is passed, so the module's bare name is looked
    // for in the working folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return SoundModulePath(error ? std::filesystem::path() : program.parent_path());
}

struct SoundModule {
    NewSoundOutput newOutput = nullptr;
    std::string error;
};

// Loaded once for the process and never unloaded: the outputs it made may outlive any player.
const SoundModule& Module() {
    // The lambda runs once even with concurrent first calls, and a failed load is remembered with
    // its error text.
    static const SoundModule module = [] {
        SoundModule loaded;
        const std::string path = OwnModulePath();
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            loaded.newOutput = reinterpret_cast<NewSoundOutput>(::dlsym(handle, kNewSoundOutput));
        if (!loaded.newOutput) {
            // Describes the latest failure, of dlopen or dlsym; null when there is none.
            const char* why = ::dlerror();
            loaded.error = "the sound module " + path + " could not be loaded" +
                           (why ? std::string(": ") + why : std::string());
        }
        return loaded;
    }();
    return module;
}

NewSoundOutput g_makeOutput = nullptr;

}  // namespace

SoundPlayer::SoundPlayer(std::function<void(const std::string&)> report)
    : m_report(std::move(report)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::UseOutputs(NewSoundOutput make) { g_makeOutput = make; }

void SoundPlayer::Play(const std::string& path) {
    if (m_unavailable) return;
    if (!m_output) {
        // The hook is consulted only for a player's first sound; a player already holding an
        // output keeps it.
        const NewSoundOutput make = g_makeOutput ? g_makeOutput : Module().newOutput;
        if (!make) {
            m_unavailable = true;
            if (m_report) m_report("No sound can be played: " + Module().error);
            return;
        }
        m_output.reset(make(m_report));
    }
    m_output->Play(path);
    PumpingWait([this] { return !m_output->Playing(); }, kLongestWaitMs);
}

}  // namespace ui
