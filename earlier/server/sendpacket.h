// An outgoing game-server packet built in a fixed buffer: the Netcmd always at offset 3, the
// body from offset 5, and the header written backwards from there in the short or long form.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/packet.h"

class CSendPacket {
public:
    static constexpr std::uint32_t kBufferSize = 8192;
    static constexpr std::uint32_t kMaxBody = 8187;

    CSendPacket() { Reset(); }

    // Makes the packet (netcmd, n body bytes); the body is copied when bytes is not null and
    // n is not 0. A body too long leaves the packet empty (with a debug line).
    void ID(Netcmd netcmd, std::uint32_t n, const void* bytes);
    // Sets the body size and the header; 0 (with a debug line, and the packet emptied) when
    // the body would pass kMaxBody.
    int SetSize(std::uint32_t n);
    // Adds n bytes to the body; 0 when they do not fit (the packet is then emptied).
    int Append(const void* bytes, std::uint32_t n);

    std::uint8_t* WritePtr() { return m_buffer.data() + kBodyAt + m_bodySize; }
    std::uint32_t BodySize() const { return m_bodySize; }
    // The bytes to send: from PacketStart, TotalSize of them.
    std::uint32_t TotalSize() const { return m_bodySize + (IsLong() ? 5 : 3); }
    const std::uint8_t* PacketStart() const { return m_buffer.data() + (IsLong() ? 0 : 2); }

private:
    static constexpr std::uint32_t kNetcmdAt = 3;
    static constexpr std::uint32_t kBodyAt = 5;

    bool IsLong() const { return m_bodySize + 2 >= 256; }
    Netcmd CurrentNetcmd() const;
    void Reset();

    std::array<std::uint8_t, kBufferSize> m_buffer{};
    std::uint32_t m_bodySize = 0;
};
