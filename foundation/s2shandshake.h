// The server-to-server handshake every console session to a game server begins with: the
// console's introduction and the server's acknowledgement.
#pragma once

#include <cstdint>

#include "foundation/commands/misccommands.h"
#include "foundation/packet.h"

namespace s2s {

// The console's own server-kind code.
constexpr std::uint8_t kConsoleKind = 8;

// Builds the introduction: the caller's reference (echoed in the acknowledgement), the target's
// server-kind code, the console's code, two zero bytes and the target's code plus 8.
CPacket& BuildConnection(CPacket& packet, std::uint8_t reference, std::uint8_t targetKind);

struct ConnectionAck {
    std::uint8_t reference = 0;
    std::uint16_t error = 0;  // 0: accepted
};
// Reads an acknowledgement body; false when it is shorter than its 3 bytes.
bool ReadConnectionAck(PacketBody body, ConnectionAck& out);

}  // namespace s2s
