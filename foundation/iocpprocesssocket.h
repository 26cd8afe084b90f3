// A client session to a game server on a completion port: its socket, its receive packet and its parse step.
#pragma once

#include <atomic>

#include "foundation/iocpprocess.h"
#include "foundation/packet.h"
#include "foundation/packetparser.h"
#include "foundation/socketiocp.h"

class CIOCP_Manager;

// Received bytes collect in the receive packet; after each block the parser takes the complete
// packets out, on a worker thread, and the next read is posted into the free space. Connect,
// SendPacket and Disconnect belong to the owner's thread. Sends are queued, and each write takes
// all the queued buffers the port lets one write carry. A parser must not wait for the owner's
// thread: Connect waits until no worker is inside the session any more before it opens the new
// connection.
class CIOCP_Process_Socket : public CIOCP_Process {
public:
    CIOCP_Process_Socket();
    ~CIOCP_Process_Socket() override;

    // Disconnects, waits until no worker is busy with the old connection (one that has just
    // taken its last completion would otherwise post a read on, or close, the new one),
    // connects (waiting as CSocket_IOCP::Connect does, through wait when given) and, with a
    // manager, registers on its port with the first read outstanding. 1 on success.
    int Connect(const char* host, int port, CIOCP_Manager* manager,
                const CSocket_IOCP::Wait& wait = {});
    int Socket_Register_To_IOCP(CIOCP_Manager& manager);
    int Disconnect();
    // Returns once no worker is handling a completion of this session.
    void WaitUntilIdle() const;
    // Queues the built packet, GetTotalSize bytes from its buffer's start.
    int SendPacket(const CPacket& packet);

    int IOCP_Process(IOCP_CONTEXT& context, std::uint32_t bytes, std::uintptr_t key) override;
    // A failed read or write leaves a connection nobody would notice is dead: close it.
    void IOCP_Error(IOCP_CONTEXT& context, std::uintptr_t key, int error) override;

    // nullptr restores the default parser, which discards every packet.
    void SetParser(CPacketParser* parser) { m_pParser = parser ? parser : &m_Discarder; }
    CPacket& GetRecvPacket() { return m_RecvPacket; }
    CSocket_IOCP& GetSocket() { return m_Socket; }
    const CSocket_IOCP& GetSocket() const { return m_Socket; }
    bool IsConnected() const { return m_Socket.IsConnected(); }

private:
    // Counts a worker in for as long as it handles a completion.
    struct Inside {
        explicit Inside(std::atomic<int>& count) : m_count(count) { ++m_count; }
        ~Inside() { --m_count; }
        std::atomic<int>& m_count;
    };
    int ReadIntoFreeSpace();
    // On a worker: closes the connection and tells the parser.
    void EndConnection();

    CSocket_IOCP m_Socket;
    CPacket m_RecvPacket;
    CPacketDiscarder m_Discarder;
    CPacketParser* m_pParser = &m_Discarder;
    std::atomic<int> m_nWorkersInside{0};
};
