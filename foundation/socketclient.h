// The non-blocking TCP client that timer-driven sessions poll: connect without waiting, send, collect received bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/packet.h"

// Used from one thread only (the owner's timers). Bytes the system cannot take at once are kept
// and sent first at the next Send or RecvPacket, so a packet is never cut short.
class CSocket_Client {
public:
    enum State { kNew = 0, kConnected = 1, kConnecting = 2, kTimedOut = 3, kClosed = 4 };
    static constexpr std::uint32_t kConnectTimeoutMs = 5000;

    CSocket_Client();
    ~CSocket_Client();
    CSocket_Client(const CSocket_Client&) = delete;
    CSocket_Client& operator=(const CSocket_Client&) = delete;

    // A fresh non-blocking socket; state 0. Without a socket afterwards when the system refuses.
    void Create();
    // Starts connecting to a.b.c.d:port. 1 when connected at once; otherwise 0 with state 2
    // (still connecting) or 3 (the connection was refused, or the port is outside 1 to 65535).
    int Connect(int a, int b, int c, int d, int port);
    // The same for a dotted IPv4 address; a text that is no address, or 0.0.0.0, is refused.
    int ConnectTo(const char* dottedAddress, int port);
    // While connecting: 1 when connected, 3 when refused or after 5 s; answers the state.
    int CheckConnect();

    // 1 when the bytes were sent or kept for later; 0 (closed) on a failure.
    int Send(const void* bytes, std::uint32_t n);
    int SendPacket(const CPacket& packet);
    // Nothing to read: count 0, answer 1. The peer closed or a failure: closed, answer 0.
    int Recv(void* buffer, std::uint32_t size, std::uint32_t& count);
    // Sends what was kept, then receives into the receive packet's free space.
    int RecvPacket();
    int Close();

    int GetState() const { return m_State; }
    CPacket& GetRecvPacket() { return m_RecvPacket; }
    std::uint32_t GetUnsentSize() const { return static_cast<std::uint32_t>(m_Unsent.size()); }

    // The millisecond clock of the connect time-out; tests set it. nullptr: the system's.
    static void SetClock(std::uint32_t (*now)());

private:
    // Closes the client in state 3, as a refused connection leaves it; answers 0.
    int Refuse();
    int Flush();
    void CloseSocket();

    int m_Socket = -1;
    CPacket m_RecvPacket;
    std::uint32_t m_ConnectStart = 0;
    int m_State = kNew;
    std::vector<std::uint8_t> m_Unsent;
};
