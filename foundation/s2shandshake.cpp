/*
 * Builds the console's introduction packet and reads the server's acknowledgement for the
 * server-to-server handshake.
 */
#include "foundation/s2shandshake.h"

#include "foundation/bytecursor.h"

namespace s2s {

CPacket& BuildConnection(CPacket& packet, std::uint8_t reference, std::uint8_t targetKind) {
    // The check word is the target's code plus 8, stored little-endian in the last two body bytes;
    // for targetKind 3 it is 11, giving bytes 11 and 0.
    const std::uint16_t check = static_cast<std::uint16_t>(targetKind + 8);
    const std::uint8_t body[misc::kConnectionSize] = {reference,
                                                      targetKind,
                                                      kConsoleKind,
                                                      0,
                                                      0,
                                                      static_cast<std::uint8_t>(check & 0xFF),
                                                      static_cast<std::uint8_t>(check >> 8)};
    return packet.Build(misc::kConnection, misc::kConnectionSize, body);
}

bool ReadConnectionAck(PacketBody body, ConnectionAck& out) {
    ByteCursor cursor(body);
    return cursor.u8(out.reference) && cursor.u16le(out.error);
}

}  // namespace s2s
