#include "foundation/s2shandshake.h"

#include "foundation/bytecursor.h"

namespace s2s {

CPacket& BuildConnection(CPacket& packet, std::uint8_t reference, std::uint8_t targetKind) {
    const std::uint16_t check = static_cast<std::uint16_t>(targetKind + 8);
    const std::uint8_t body[kConnectionBodySize] = {reference,
                                                    targetKind,
                                                    kConsoleKind,
                                                    0,
                                                    0,
                                                    static_cast<std::uint8_t>(check & 0xFF),
                                                    static_cast<std::uint8_t>(check >> 8)};
    return packet.Build(kConnection, kConnectionBodySize, body);
}

bool ReadConnectionAck(const std::uint8_t* body, std::size_t length, ConnectionAck& out) {
    ByteCursor cursor(body, length);
    const std::uint8_t* reference;
    if (!cursor.Bytes(1, reference) || !cursor.u16le(out.error)) return false;
    out.reference = *reference;
    return true;
}

}  // namespace s2s
