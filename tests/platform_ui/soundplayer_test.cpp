// The alarm player: a good wave file plays (silently without a sound device), a missing or
// broken one is reported once, and neither holds up the caller.
#include "platform/ui/soundplayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "tests/support/filebytes.h"
#include "tests/support/scratchdir.h"

namespace {

// A mono 8 kHz 16-bit wave of n silent samples.
std::string SilentWave(std::uint32_t samples) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t data = samples * 2;
    return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(data) + std::string(data, '\0');
}

TEST(SoundPlayer, ReportsOnlyFilesItCannotPlay) {
    ScratchDir dir;
    ui::TestDriver driver;
    WriteBytes("alarm.wav", SilentWave(4000));
    WriteBytes("broken.wav", "RIFF not a wave");
    struct Case {
        const char* file;
        bool reported;
    };
    for (const Case& c : {Case{"alarm.wav", false}, Case{"missing.wav", true}, Case{"broken.wav", true}}) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> reports;
        ui::SoundPlayer player([&](const std::string& line) { reports.push_back(line); });
        const std::string path = (dir.path() / c.file).string();
        player.Play(path);
        player.Play(path);
        ui::PumpingWait([&] { return !reports.empty(); }, c.reported ? 5000 : 500);
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(reports[0].find(path), std::string::npos);
        }
    }
}

}  // namespace
