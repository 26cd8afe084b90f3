#include "foundation/packet.h"

#include <cstring>

namespace {

std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void WriteU16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Whether the packet at `at`, of which `unread` bytes are in, is whole: 1 whole, 0 not yet,
// 2 invalid (a size the buffer cannot hold or shorter than its own header); total is its size
// once its header is in. One reading of the header serves the check and the step past it.
int Completeness(const std::uint8_t* at, int unread, std::uint32_t capacity, int& total) {
    if (unread <= 0) return 0;
    int header;
    if (at[0] != 0) {
        if (unread <= 2) return 0;
        header = CPacket::kShortHeader;
        total = at[0] + header - 2;
    } else {
        if (unread <= 4) return 0;
        header = CPacket::kLongHeader;
        total = ReadU16(at + 1) + header - 2;
    }
    // A long header announcing less than its own five bytes would put its Netcmd in the next
    // packet's bytes: it is as invalid as a short one announcing less than three.
    if (total > static_cast<int>(capacity) || total < header) return 2;
    return unread >= total ? 1 : 0;
}

}  // namespace

CPacket::CPacket() : m_buffer(kCapacity) {}

void CPacket::Reset() {
    if (m_buffer.empty()) m_buffer.resize(kCapacity);
    m_current = 0;
    m_filled = 0;
    m_headerSize = 0;
}

int CPacket::IsHeaderReady() const {
    int unread = Unread();
    if (unread <= 0) return 0;
    if (Current()[0] != 0) return unread > 2 ? 1 : 0;
    return unread > 4 ? 2 : 0;
}

int CPacket::HeaderSize() const { return Current()[0] != 0 ? kShortHeader : kLongHeader; }

int CPacket::GetLength() const {
    return Current()[0] != 0 ? Current()[0] : ReadU16(Current() + 1);
}

int CPacket::GetTotalSize() const { return GetLength() + HeaderSize() - 2; }

const std::uint8_t* CPacket::GetNetcmdPtr() const { return Current() + HeaderSize() - 2; }

const std::uint8_t* CPacket::GetBody() const { return Current() + HeaderSize(); }

Netcmd CPacket::GetNetcmd() const { return ReadU16(GetNetcmdPtr()); }

int CPacket::IsComplete() const {
    int total = 0;
    return Completeness(Current(), Unread(), GetCapacity(), total);
}

int CPacket::Parse(Netcmd& netcmd, const std::uint8_t*& body, int& length) const {
    int complete = IsComplete();
    if (complete == 1) {
        netcmd = GetNetcmd();
        body = GetBody();
        length = GetLength();
    }
    return complete;
}

int CPacket::Next() {
    int total = 0;
    if (Completeness(Current(), Unread(), GetCapacity(), total) != 1) return 0;
    m_current += static_cast<std::uint32_t>(total);
    return total;
}

int CPacket::Compact() {
    if (m_filled < GetCapacity() || m_current == 0) return 0;
    std::uint32_t unread = m_filled - m_current;
    std::memmove(m_buffer.data(), m_buffer.data() + m_current, unread);
    m_filled = unread;
    m_current = 0;
    return 1;
}

int CPacket::GetFreeSize() const { return static_cast<int>(GetCapacity() - m_filled); }

std::uint8_t* CPacket::GetWritePtr() { return m_buffer.data() + m_filled; }

void CPacket::Received(std::uint32_t n) {
    if (n > GetCapacity() - m_filled) throw InvalidPacketException{};
    m_filled += n;
}

void CPacket::Append(const void* bytes, std::uint32_t n) {
    if (n > GetCapacity() - m_filled) throw InvalidPacketException{};
    if (n > 0) std::memcpy(m_buffer.data() + m_filled, bytes, n);
    m_filled += n;
}

CPacket& CPacket::Build(Netcmd netcmd, std::uint32_t bodyLength, const void* body) {
    if (bodyLength > kMaxBody) throw InvalidPacketException{};
    std::uint32_t length = bodyLength + 2;
    int header = length < 256 ? kShortHeader : kLongHeader;
    std::uint32_t total = static_cast<std::uint32_t>(header) + bodyLength;
    if (GetCapacity() < total) m_buffer.assign(total, 0);
    m_current = 0;
    m_filled = static_cast<std::uint32_t>(header);
    if (body) Append(body, bodyLength);
    std::uint8_t* start = m_buffer.data();
    if (header == kShortHeader) {
        start[0] = static_cast<std::uint8_t>(length);
        WriteU16(start + 1, netcmd);
    } else {
        start[0] = 0;
        WriteU16(start + 1, length);
        WriteU16(start + 3, netcmd);
    }
    m_headerSize = header;
    return *this;
}
