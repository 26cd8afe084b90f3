// The commands the server status form sends after the handshake: their request bodies and the
// texts their replies become.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/netcommand.h"

namespace servercmd {

// The form's values a request carries, as the operator typed them.
struct RequestValues {
    std::string charId;
    std::int32_t zone = 0;
    std::string userLimit;
    std::string world;
    std::array<std::string, 6> ratings;
};

struct Request {
    std::vector<std::uint8_t> body;
    const char* sentText;
    const char* failText;
};
// The request of a command; nothing for a command the console does not send. The two list
// requests carry the reference; the other one-byte requests carry a byte the servers do not
// read, sent as 0. tick: the console's send tick.
std::optional<Request> BuildRequest(Netcmd command, std::uint8_t reference,
                                    const RequestValues& values, std::uint32_t tick);

// The console's millisecond tick, as ping tests stamp it.
std::uint32_t Tick();
// A typed number as the console reads it: leading blanks, a sign and digits; 0 when there are
// none; beyond the 32-bit range, the range's end.
std::int32_t ReadNumber(const std::string& text);
std::uint16_t ClampRating(std::int32_t rating);

// The replies' decoders. Each reads its body through a bounded cursor and answers false for a
// body too short for what it must hold (needed then gives the size it must have); the caller
// shows ShortReplyText instead.
std::string ShortReplyText(const char* reply, std::size_t length, std::size_t needed);

struct Line {
    std::string text;
    bool show;  // shown with ShowMessage rather than AddMessage (both without warning)
};

// Ping-test result (any of the four commands): the title, stage and status lines, "END".
// needed gives the size the command's result must have.
bool PingResult(Netcmd command, PacketBody body, std::uint32_t receiveTick,
                std::vector<Line>& lines, std::size_t& needed);

struct RowText {
    std::uint8_t reference = 0;
    std::string text;
};
// Texts cut at 255 characters, for column 2 of the row the reference names.
bool ConnectionListText(PacketBody body, RowText& out, std::size_t& needed);
bool BriefText(PacketBody body, RowText& out, std::size_t& needed);

struct UserLimit {
    std::int32_t current = 0;
    std::int32_t maximum = 0;
};
bool ReadUserLimit(PacketBody body, UserLimit& out);

struct Rating {
    std::uint8_t world = 0;
    std::array<std::uint16_t, 6> values{};
};
bool ReadRating(PacketBody body, Rating& out);
std::string RatingText(const Rating& rating);

bool LogonTimesLines(PacketBody body, std::vector<std::string>& lines);

bool StatisticsLines(PacketBody body, std::vector<std::string>& lines, std::size_t& needed);

}  // namespace servercmd
