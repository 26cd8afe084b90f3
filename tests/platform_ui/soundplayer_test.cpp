// The alarm player: a sound plays to its end before the caller goes on, while the UI thread's
// events are served; a good wave file plays (silently without a sound device), a missing or
// broken one is reported once; the installed console's module beside it.
#include "platform/ui/soundplayer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/scratchdir.h"
#include "tests/support/standinsound.h"

namespace {

// A mono 8 kHz 16-bit wave of n silent samples.
std::string SilentWave(std::uint32_t samples) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t data = samples * 2;
    return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(data) + std::string(data, '\0');
}

TEST(SoundPlayer, ReturnsWhenTheSoundHasPlayedHavingServedTheUiThreadMeanwhile) {
    ui::TestDriver driver;
    StandInSound device;
    int heard = 0;
    device.whilePlaying = [&] { ++heard; };
    ui::SoundPlayer player(nullptr);
    player.Play("alarm.wav");
    EXPECT_EQ(heard, 1);
    player.Play("alarm.wav");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(device.played, (std::vector<std::string>{"alarm.wav", "alarm.wav"}));
}

// Play waits until the file has been read, so a file that cannot be played is reported before
// it returns.
TEST(SoundPlayer, ReportsOnlyFilesItCannotPlay) {
    ScratchDir dir;
    ui::TestDriver driver;
    WriteBytes("alarm.wav", SilentWave(4000));
    WriteBytes("broken.wav", "RIFF not a wave");
    struct Case {
        const char* file;
        bool reported;
    };
    for (const Case& c :
         {Case{"alarm.wav", false}, Case{"missing.wav", true}, Case{"broken.wav", true}}) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> reports;
        ui::SoundPlayer player([&](const std::string& line) { reports.push_back(line); });
        const std::string path = (dir.path() / c.file).string();
        player.Play(path);
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
        player.Play(path);
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(reports[0].find(path), std::string::npos);
        }
    }
}

// cmake --install lays the console, its sound module and its alarm sound out in a folder of
// their own; a program there loads the module beside it, and the module plays the alarm (and
// reports a file it cannot play).
TEST(SoundPlayer, AnInstalledConsoleFindsItsModuleBesideItAndPlaysItsAlarm) {
    TempDir prefix;
    ui::TestDriver driver;
    const std::string log = prefix.Path("install.log");
    const std::string command = std::string("cmake --install ") + KORVIX_BINARY_DIR + " --prefix " +
                                prefix.Dir() + " >" + log + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(log);
    const std::filesystem::path program = std::filesystem::canonical(prefix.Path("bin/korvix"));
    const std::filesystem::path folder = program.parent_path();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Data/ServerError.wav"));
    const std::string module = ui::SoundModulePath(folder);
    ASSERT_EQ(std::filesystem::path(module).parent_path(), folder);

    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    auto newOutput = reinterpret_cast<ui::NewSoundOutput>(::dlsym(handle, ui::kNewSoundOutput));
    ASSERT_NE(newOutput, nullptr);
    std::vector<std::string> reports;
    std::unique_ptr<ui::SoundOutput> output(
        newOutput([&](const std::string& line) { reports.push_back(line); }));
    const auto over = [&] {
        return ui::PumpingWait([&] { return !output->Playing(); }, ui::SoundPlayer::kLongestWaitMs);
    };
    output->Play((folder / "Data/ServerError.wav").string());
    ASSERT_TRUE(over());
    EXPECT_TRUE(reports.empty()) << reports[0];
    const std::string missing = (folder / "Data/Missing.wav").string();
    output->Play(missing);
    ASSERT_TRUE(over());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(missing), std::string::npos);
}

}  // namespace
