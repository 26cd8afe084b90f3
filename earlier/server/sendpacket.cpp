// Building an outgoing packet and refusing one too long for its buffer.
#include "earlier/server/sendpacket.h"

#include <cstring>

#include "foundation/debuglog.h"

// The netcmd goes in first, so the debug line SetSize writes on a refusal names this command; the
// refusal then empties the packet, netcmd included, through Reset.
void CSendPacket::ID(Netcmd netcmd, std::uint32_t n, const void* bytes) {
    m_buffer[kNetcmdAt] = static_cast<std::uint8_t>(netcmd & 0xFF);
    m_buffer[kNetcmdAt + 1] = static_cast<std::uint8_t>(netcmd >> 8);
    if (!SetSize(n)) {
        DebugMsg("FATAL - ERROR, CSendPacket::ID, Dep=%d, Cmd=%d, nDataSize=%u, pData=%p",
                 NetcmdDepartment(netcmd), NetcmdCommand(netcmd), n, bytes);
        return;
    }
    if (bytes && n) std::memcpy(m_buffer.data() + kBodyAt, bytes, n);
}

int CSendPacket::SetSize(std::uint32_t n) {
    if (n > kMaxBody) {
        const Netcmd netcmd = CurrentNetcmd();
        DebugMsg("ERROR - CSendPacket::SetSize=%u, Current/Old Dep=%d, Cmd=%d", n,
                 NetcmdDepartment(netcmd), NetcmdCommand(netcmd));
        Reset();
        return 0;
    }
    m_bodySize = n;
    // The length counts the two netcmd bytes and the body: a 253-byte body gives 255, which fits
    // the one-byte short header; 254 gives 256 and takes the long form.
    const std::uint32_t length = n + 2;
    if (IsLong()) {
        // Long form: a zero byte, then the length as a little-endian u16, so the packet starts at
        // offset 0.
        m_buffer[0] = 0;
        m_buffer[1] = static_cast<std::uint8_t>(length & 0xFF);
        m_buffer[2] = static_cast<std::uint8_t>(length >> 8);
    } else {
        // Short form: one length byte just before the netcmd, and PacketStart skips bytes 0 and 1.
        m_buffer[2] = static_cast<std::uint8_t>(length);
    }
    return 1;
}

int CSendPacket::Append(const void* bytes, std::uint32_t n) {
    const std::uint32_t oldSize = m_bodySize;
    // A count beyond any body is refused as it is, so that the sum cannot wrap.
    if (!SetSize(n > kMaxBody ? n : oldSize + n)) return 0;
    if (bytes && n) std::memcpy(m_buffer.data() + kBodyAt + oldSize, bytes, n);
    return 1;
}

Netcmd CSendPacket::CurrentNetcmd() const {
    return static_cast<Netcmd>(m_buffer[kNetcmdAt] | (m_buffer[kNetcmdAt + 1] << 8));
}

void CSendPacket::Reset() {
    m_buffer[kNetcmdAt] = 0;
    m_buffer[kNetcmdAt + 1] = 0;
    SetSize(0);
}
