// The server-to-server handshake every console session to a game server begins with: the
// greeting, the console's introduction and the server's acknowledgement, and the heartbeat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/packet.h"

namespace s2s {

constexpr Netcmd kReady = MakeNetcmd(2, 1);
constexpr Netcmd kConnection = MakeNetcmd(2, 2);
constexpr Netcmd kConnectionAck = MakeNetcmd(2, 3);
constexpr Netcmd kHeartbeatReq = MakeNetcmd(2, 4);
constexpr Netcmd kHeartbeatAck = MakeNetcmd(2, 5);

// The console's own server-kind code.
constexpr std::uint8_t kConsoleKind = 8;
constexpr std::size_t kConnectionBodySize = 7;

// Builds the introduction: the caller's reference (echoed in the acknowledgement), the target's
// server-kind code, the console's code, two zero bytes and the target's code plus 8.
CPacket& BuildConnection(CPacket& packet, std::uint8_t reference, std::uint8_t targetKind);

struct ConnectionAck {
    std::uint8_t reference = 0;
    std::uint16_t error = 0;  // 0: accepted
};
// Reads an acknowledgement body; false when it is shorter than its 3 bytes.
bool ReadConnectionAck(const std::uint8_t* body, std::size_t length, ConnectionAck& out);

}  // namespace s2s
