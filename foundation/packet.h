// One game-server packet being built, or a connection's receive buffer that whole packets are taken from.
#pragma once

#include <cstdint>
#include <vector>

// A packet's number: the department in the high 6 bits, the command in the low 10.
using Netcmd = std::uint16_t;

constexpr Netcmd MakeNetcmd(int department, int command) {
    return static_cast<Netcmd>(department << 10 | command);
}
constexpr int NetcmdDepartment(Netcmd netcmd) { return netcmd >> 10; }
constexpr int NetcmdCommand(Netcmd netcmd) { return netcmd & 0x3FF; }

// On the wire, little-endian: short form  u8 len (2..255), u16 Netcmd, body;
//                               long form   u8 0, u16 len, u16 Netcmd, body;
// len counts the Netcmd and the body. As a receive buffer, bytes are written at GetWritePtr,
// counted with Received, and complete packets are read at the current position and stepped
// over with Next; the consumed front is only reclaimed (Compact) once the buffer is full.
class CPacket {
public:
    // Thrown when bytes do not fit: appending beyond the capacity, counting more received bytes
    // than there was room for, or building a body too long for the u16 length.
    struct InvalidPacketException {};

    static constexpr std::uint32_t kCapacity = 8192;
    static constexpr int kShortHeader = 3;
    static constexpr int kLongHeader = 5;
    static constexpr std::uint32_t kMaxBody = 0xFFFF - 2;

    CPacket();
    CPacket(const CPacket&) = delete;
    CPacket& operator=(const CPacket&) = delete;

    // Empties the buffer; current back to the start.
    void Reset();

    // 0 when the header at current is not all there yet, 1 (short) or 2 (long) when it is.
    int IsHeaderReady() const;
    // 0 when the packet at current is not all there yet, 1 when it is, 2 when its header is
    // invalid: a total size above the capacity or below the header's own size.
    int IsComplete() const;
    // From the header at current (IsHeaderReady must have answered non-zero).
    int GetTotalSize() const;
    int GetLength() const;
    const std::uint8_t* GetNetcmdPtr() const;
    const std::uint8_t* GetBody() const;
    Netcmd GetNetcmd() const;
    // IsComplete; on 1 also the packet's Netcmd, its body and its len.
    int Parse(Netcmd& netcmd, const std::uint8_t*& body, int& length) const;
    // Steps over the complete packet at current and answers its total size (0 when the packet
    // at current is not complete, which leaves current where it is).
    int Next();
    // When the buffer is full and current is not its start, moves the unread bytes to the
    // start; 1 when it moved them.
    int Compact();

    int GetFreeSize() const;
    std::uint8_t* GetWritePtr();
    // Counts n bytes written at GetWritePtr as received.
    void Received(std::uint32_t n);
    void Append(const void* bytes, std::uint32_t n);

    // Makes this the packet (netcmd, body): the short form for bodies up to 253 bytes, the long
    // form from 254 on. The buffer grows to fit a packet above the capacity.
    CPacket& Build(Netcmd netcmd, std::uint32_t bodyLength, const void* body);

    // The buffer's start: a built packet is sent from here, GetTotalSize bytes long.
    const std::uint8_t* GetBuffer() const { return m_buffer.data(); }
    std::uint32_t GetCapacity() const { return static_cast<std::uint32_t>(m_buffer.size()); }
    // The header size of the last Build, 0 after Reset.
    int GetBuiltHeaderSize() const { return m_headerSize; }

private:
    int Unread() const { return static_cast<int>(m_filled) - static_cast<int>(m_current); }
    const std::uint8_t* Current() const { return m_buffer.data() + m_current; }
    int HeaderSize() const;

    std::vector<std::uint8_t> m_buffer;
    std::uint32_t m_current = 0;
    std::uint32_t m_filled = 0;
    int m_headerSize = 0;
};
