// A stand-in game server answers a control line it cannot carry out with the usage of its command,
// for its own commands and for those a module adds, and keeps serving the lines that follow.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/standinserver.h"

namespace {

TEST(StandInControl, ALineWithAMissingOrWrongArgumentIsAnsweredWithItsCommandsUsage) {
    const std::string mode = "error usage: mode D C answer|drop|delay MS|raw HEX";
    const std::string packet = "error usage: packet D C [HEX]";
    const std::string player = "error usage: player USERNO CHARNO ACCOUNTID CHARID MAP";
    struct Case {
        const char* line;
        std::string reply;
    };
    const Case cases[] = {
        {"mode 10", mode},
        {"mode x 21 drop", mode},
        {"mode 10 21 delay", mode},
        {"mode 10 21 raw 0g", mode},
        {"mode 10 21 bogus", "error unknown mode bogus"},
        {"send", "error usage: send HEX [CHUNK [PAUSE_MS]]"},
        {"send 0201 x", "error usage: send HEX [CHUNK [PAUSE_MS]]"},
        {"packet 10", packet},
        {"packet 10 8 zz", packet},
        {"packet 64 1", packet},
        {"reading maybe", "error usage: reading on|off"},
        {"dance", "error unknown command dance"},
        {"player 1001", player},
        {"player x 1001 alice Aldric Rou", player},
        {"kquests many", "error usage: kquests N [PER_PART]"},
        {"kquest_size 300", "error usage: kquest_size 252|250"},
        {"tournament draw 5123", "error usage: tournament result|reset N"},
        {"guild-unknown", "error usage: guild-unknown GUILDNO"},
        {"players", "ok"},
        {"mode 10 21 delay 5000", "ok"},
        {"player 1001 1001 alice Aldric Rou", "ok"},
        {"players", "ok 1001"},
    };
    StandInServer server("worldmanager,charmanager");
    for (const Case& c : cases) EXPECT_EQ(server.Control(c.line), c.reply) << c.line;
}

}  // namespace
