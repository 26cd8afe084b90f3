// A stand-in game server answers a control line it cannot carry out with the usage of its command,
// for its own commands and for those a module adds, and keeps serving the lines that follow; the
// sandbox's control command fails when the answer is an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/filebytes.h"
#include "tests/support/peerprocess.h"
#include "tests/support/peerspawn.h"
#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"
#include "tests/support/standinserver.h"

namespace {

// A default Outcome keeps status -1 and empty texts; RunToItsEnd also returns it when spawning or
// waiting fails. out and err hold the whole text of each stream.
struct Outcome {
    int status = -1;  // the exit status, -1 when the program did not exit
    std::string out;
    std::string err;
};

// Runs the command to its end with its output and errors in files of the current folder.
Outcome RunToItsEnd(const std::vector<std::string>& command) {
    // The child opens out.txt and err.txt in the current folder as its output and error streams
    // and truncates them, so each run reads only its own text.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "out.txt",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "err.txt",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = SpawnPeer(command, &actions);
    // The actions are needed only by the spawn call, so they are freed before the wait.
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A negative pid means the spawn failed. Either that or a failed wait returns the default
    // Outcome.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return {};
    // A program ended by a signal gives status -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes("out.txt"),
            ReadBytes("err.txt")};
}

TEST(StandInControl, ALineWithAMissingOrWrongArgumentIsAnsweredWithItsCommandsUsage) {
    const std::string mode = "error usage: mode D C answer|drop|delay MS|raw HEX";
    const std::string packet = "error usage: packet D C [HEX]";
    const std::string player = "error usage: player USERNO CHARNO ACCOUNTID CHARID MAP";
    const std::string send = "error usage: send HEX [CHUNK [PAUSE_MS]]";
    const std::string kquests = "error usage: kquests N [PER_PART]";
    const std::string tournament = "error usage: tournament result|reset N";
    // A packet holds 8192 bytes, five of them its long header.
    const std::string fullBody(2 * 8187, 'a');
    struct Case {
        std::string line;
        std::string reply;
    };
    // Each refused line is answered, and the next line is still served. The lines from the first
    // "players" on must succeed in order, and the second "players" answering "ok 1001" shows that
    // the player added just before is kept. The ranges the cases pin down: kquests takes PER_PART
    // 32 but not 0 or 33; tournament result takes 65535 but not 65536 or -1; reset refuses
    // 2147483648, one past the largest 32-bit signed int.
    const Case cases[] = {
        {"mode 10", mode},
        {"mode x 21 drop", mode},
        {"mode 10 21 delay", mode},
        {"mode 10 21 delay -1", mode},
        {"mode 64 21 drop", mode},
        {"mode +10 21 drop", mode},
        {"mode 10 21 raw 0g", mode},
        {"mode 10 21 bogus", "error unknown mode bogus"},
        {"send", send},
        {"send 0201 x", send},
        {"send 0201 1 -5", send},
        {"packet 10", packet},
        {"packet 10 8 zz", packet},
        {"packet 64 1", packet},
        {"packet 10 8 " + fullBody + "aa", packet},
        {"packet 10 8 " + fullBody, "ok"},
        {"players \xff", "error the line is not UTF-8 text"},
        {"reading maybe", "error usage: reading on|off"},
        {"dance", "error unknown command dance"},
        {"player 1001", player},
        {"player x 1001 alice Aldric Rou", player},
        {"player 1001 -1 alice Aldric Rou", player},
        {"player 1001 1001 alice Ald\xF0\x9F\x98\x80ric Rou", player},
        {"kquests many", kquests},
        {"kquests 3 0", kquests},
        {"kquests 3 33", kquests},
        {"kquest_size 300", "error usage: kquest_size 252|250"},
        {"tournament draw 5123", tournament},
        {"tournament result 65536", tournament},
        {"tournament result -1", tournament},
        {"tournament reset 2147483648", tournament},
        {"guild-unknown", "error usage: guild-unknown GUILDNO"},
        {"guild-not-member -2704", "error usage: guild-not-member CHARNO"},
        {"players", "ok"},
        {"mode 10 21 delay 5000", "ok"},
        {"player 1001 1001 alice Aldric Rou", "ok"},
        {"players", "ok 1001"},
        {"kquests 3 32", "ok"},
        {"tournament result 65535", "ok"},
    };
    // Started with two modules, so commands that modules add are answered the same way as built-in
    // ones.
    StandInServer server("worldmanager,charmanager");
    for (const Case& c : cases) EXPECT_EQ(server.Control(c.line), c.reply) << c.line;
}

// scripts/sandbox control hands its line to standins.py, whose exit status is the command's.
TEST(StandInControl, TheSandboxsControlCommandExitsNonZeroOnAnErrorAnswer) {
    // The game server prints its game port and its control port on its first line.
    PeerProcess standIn({Sandbox::kPython, Sandbox::SourcePath("sandbox/servers/gameserver.py")});
    int gamePort = 0;
    int controlPort = 0;
    ASSERT_TRUE(std::istringstream(standIn.ReadLine()) >> gamePort >> controlPort);
    ScratchDir run;
    // The line in standins.txt in the run folder gives the server's pid, its name Zone1-0, then
    // the two ports. The control command below is given that folder and that name.
    WriteBytes("standins.txt", std::to_string(standIn.pid()) + " Zone1-0 " +
                                   std::to_string(gamePort) + " " + std::to_string(controlPort) +
                                   "\n");
    struct Case {
        const char* line;
        int status;
        const char* reply;
    };
    // The exit status is 0 for an ok answer and 1 for an error answer. Either way the answer, with
    // its newline, is on standard output.
    const Case cases[] = {
        {"stats", 0, "ok connections=0 open=0 packets=0 bytes=0\n"},
        {"mode 10 21 delay -1", 1, "error usage: mode D C answer|drop|delay MS|raw HEX\n"},
        {"dance", 1, "error unknown command dance\n"},
        {"players \xff", 1, "error the line is not UTF-8 text\n"},
    };
    const std::string standins = Sandbox::SourcePath("sandbox/servers/standins.py");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome outcome = RunToItsEnd(
            {Sandbox::kPython, standins, "control", run.path().string(), "Zone1-0", c.line});
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.reply);
        // Even an error answer leaves the error stream empty.
        EXPECT_EQ(outcome.err, "");
    }
}

}  // namespace
