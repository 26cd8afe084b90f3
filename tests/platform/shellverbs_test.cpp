/*
 * Tests launching programs and the shell's open and explore verbs. StartProgram is checked to pass
 * each argument unsplit, to reap its child, to report only an unsuccessful end through its
 * optional callback, and to fail with errno set. ShellOpen, ShellExplore and ShellOpenWatched run
 * xdg-open for real, and the tests find the full path that was opened in a file named opened,
 * written by the fixture's RecordingDesktop. AwaitFile and AwaitNoChildren poll through WaitUntil,
 * bounded by kPatienceMs, because the launched processes run apart from the test.
 */
#include "platform/shell/shellverbs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/filebytes.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/scratchdir.h"
#include "tests/support/standinserver.h"

namespace fs = std::filesystem;

namespace {

// Bound in milliseconds for every WaitUntil poll here: 20000 ms is 20 seconds.
constexpr int kPatienceMs = 20000;

// The bytes of a file that another process writes, once it has written them.
std::string AwaitFile(const fs::path& path) {
    std::string bytes;
    // The predicate stores each read in bytes, so the result is the last read. An empty read
    // counts as not yet written, so a file written empty makes this wait out the patience and
    // return an empty string.
    WaitUntil([&] { return !(bytes = ReadBytes(path)).empty(); }, kPatienceMs);
    return bytes;
}

// True once this process has no child left, not even one that ended unreaped.
bool AwaitNoChildren() {
    return WaitUntil(
        [] {
            siginfo_t info{};
            // WNOWAIT only peeks, so this never reaps a child itself, and a zombie left by
            // StartProgram still counts; WNOHANG makes it return at once. The call gives 0 while
            // any child remains and fails with ECHILD only when none is left.
            return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
        },
        kPatienceMs);
}

TEST(StartProgram, RunsTheProgramWithItsArgumentsAndReapsIt) {
    ScratchDir dir;
    // The "sh" after the script becomes $0, so "two words" and "-x" are $1 and $2. The expected
    // text shows that each list entry arrives as one argument, with the space kept and the dash
    // not taken as an option.
    ASSERT_TRUE(platform::StartProgram(
        "sh", {"-c", "printf '%s|%s' \"$1\" \"$2\" > started.txt", "sh", "two words", "-x"}));
    EXPECT_EQ(AwaitFile("started.txt"), "two words|-x");
    EXPECT_TRUE(AwaitNoChildren());
}

TEST(StartProgram, TellsHowAProgramEndedUnsuccessfully) {
    struct Case {
        const char* script;
        int status;  // -1: not told
    };
    // exit 0 must never call the callback, so told stays -1; exit 3 reports 3; a shell killed by
    // signal 9 reports 128 + 9 = 137.
    const std::vector<Case> cases = {{"exit 0", -1}, {"exit 3", 3}, {"kill -9 $$", 128 + 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::atomic<int> told{-1};
        ASSERT_TRUE(
            platform::StartProgram("sh", {"-c", c.script}, [&](int status) { told = status; }));
        // Waiting until no child is left means the program has ended before told is checked.
        EXPECT_TRUE(AwaitNoChildren());
        if (c.status >= 0)
            EXPECT_TRUE(WaitUntil([&] { return told == c.status; }, kPatienceMs));
        else
            EXPECT_EQ(told, -1);
    }
}

TEST(StartProgram, FailsWithTheSystemsReason) {
    ScratchDir dir;
    WriteBytes("plain.txt", "not a program");
    struct Case {
        const char* program;
        int error;
    };
    // Two missing names give ENOENT, one given as a path and one looked up on PATH; a file that
    // exists but holds no program gives EACCES.
    const std::vector<Case> cases = {
        {"./missing-program", ENOENT},
        {"korvix-no-such-program", ENOENT},
        {"./plain.txt", EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // Cleared first so an errno left by an earlier call cannot pass the check.
        errno = 0;
        EXPECT_FALSE(platform::StartProgram(c.program, {}));
        EXPECT_EQ(errno, c.error);
    }
}

// xdg-open, run for real, with a recorder in place of every application.
class ShellVerbsTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("folder");
        WriteBytes("notes.txt", "schedule\n");
        // A name starting with a dash checks that the path is handed over as a path and is not
        // read as an option.
        WriteBytes("-n.txt", "a name like an option\n");
    }

    // m_dir is declared first, so it exists when m_desktop is built from its path; SetUp runs
    // after both, and the tests expect its relative names under m_dir.path().
    ScratchDir m_dir;
    RecordingDesktop m_desktop{m_dir.path()};
};

TEST_F(ShellVerbsTest, OpensFilesAndExploresFoldersByTheirFullPath) {
    struct Case {
        const char* name;
        bool (*verb)(const std::string&, platform::ProgramFailed);
        std::string path;
        fs::path opened;
    };
    const std::vector<Case> cases = {
        {"open a file", platform::ShellOpen, "notes.txt", m_dir.path() / "notes.txt"},
        {"open a name like an option", platform::ShellOpen, "-n.txt", m_dir.path() / "-n.txt"},
        {"explore a folder", platform::ShellExplore, "folder", m_dir.path() / "folder"},
        {"explore by full path", platform::ShellExplore, (m_dir.path() / "folder").string(),
         m_dir.path() / "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed so that each case waits for its own record and not the one the previous case
        // left.
        fs::remove("opened");
        ASSERT_TRUE(c.verb(c.path, {})) << std::strerror(errno);
        // Relative names are expected to come back as full paths under the scratch folder.
        EXPECT_EQ(AwaitFile("opened"), c.opened.string());
    }
}

// A caller that waits learns when xdg-open has ended and how; a file that is not there starts
// nothing.
TEST_F(ShellVerbsTest, AWatchedOpenTellsHowXdgOpenEnded) {
    const auto opener = platform::ShellOpenWatched("notes.txt");
    ASSERT_NE(opener, nullptr) << std::strerror(errno);
    EXPECT_EQ(AwaitFile("opened"), (m_dir.path() / "notes.txt").string());
    EXPECT_TRUE(WaitUntil([&] { return opener->Ended(); }, kPatienceMs));
    EXPECT_EQ(opener->Status(), 0);
    errno = 0;
    // A missing file gives nullptr with ENOENT.
    EXPECT_EQ(platform::ShellOpenWatched("missing.txt"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(ShellVerbsTest, FailsWithTheSystemsReasonAndOpensNothing) {
    struct Case {
        const char* name;
        bool (*verb)(const std::string&, platform::ProgramFailed);
        std::string path;
        int error;
    };
    const std::vector<Case> cases = {
        {"open a missing file", platform::ShellOpen, "missing.txt", ENOENT},
        {"explore a missing folder", platform::ShellExplore, "missing", ENOENT},
        {"explore a file", platform::ShellExplore, "notes.txt", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        EXPECT_FALSE(c.verb(c.path, {}));
        EXPECT_EQ(errno, c.error);
    }
    // PATH is pointed at the empty folder so xdg-open cannot be found, which must give ENOENT; the
    // saved copy is put back before the checks that follow.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (m_dir.path() / "folder").c_str(), 1);
    errno = 0;
    EXPECT_FALSE(platform::ShellOpen("notes.txt"));
    EXPECT_EQ(errno, ENOENT);
    ::setenv("PATH", path.c_str(), 1);
    // No child is left and no opened record appeared, so none of the refused calls started
    // anything.
    EXPECT_TRUE(AwaitNoChildren());
    EXPECT_FALSE(fs::exists("opened"));
}

}  // namespace
