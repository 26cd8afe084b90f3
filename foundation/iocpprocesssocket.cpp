/*
 * Runs one client session on a completion port. Connect closes the old connection, waits until no
 * worker is inside, then connects and registers with a first read posted. Each read completion
 * adds to the receive packet, lets the parser take the complete packets and posts the next read
 * into the free space. A zero-byte read, a failed parse or read, or a full buffer ends the
 * connection and tells the parser. The Inside guard counts workers so that WaitUntilIdle knows
 * when no completion is still being handled.
 */
#include "foundation/iocpprocesssocket.h"

#include <chrono>
#include <thread>

#include "foundation/debuglog.h"
#include "foundation/iocpmanager.h"

CIOCP_Process_Socket::CIOCP_Process_Socket() : m_Socket(*this) {}

CIOCP_Process_Socket::~CIOCP_Process_Socket() { Disconnect(); }

int CIOCP_Process_Socket::Connect(const char* host, int port, CIOCP_Manager* manager,
                                  const CSocket_IOCP::Wait& wait) {
    Disconnect();
    WaitUntilIdle();
    if (!m_Socket.Connect(host, port, wait)) return 0;
    // Unparsed bytes left from the old connection would otherwise be read as the start of the new
    // connection's first packet.
    m_RecvPacket.Reset();
    return manager ? Socket_Register_To_IOCP(*manager) : 1;
}

int CIOCP_Process_Socket::Socket_Register_To_IOCP(CIOCP_Manager& manager) {
    if (!manager.Register(m_Socket)) {
        DebugMsg("ERROR - Socket_Register_To_IOCP Step #1, Socket=%d, %s",
                 m_Socket.GetSocketNumber(), GetErrorText(0, 0).c_str());
        return 0;
    }
    if (!ReadIntoFreeSpace()) {
        DebugMsg("ERROR - Socket_Register_To_IOCP Step #2, Socket=%d, %s",
                 m_Socket.GetSocketNumber(), GetErrorText(0, 0).c_str());
        return 0;
    }
    return 1;
}

int CIOCP_Process_Socket::Disconnect() {
    m_Socket.Shutdown();
    return m_Socket.Close();
}

void CIOCP_Process_Socket::WaitUntilIdle() const {
    while (m_nWorkersInside.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int CIOCP_Process_Socket::SendPacket(const CPacket& packet) {
    return m_Socket.Send(packet.GetBuffer(), static_cast<std::uint32_t>(packet.GetTotalSize()));
}

int CIOCP_Process_Socket::IOCP_Process(IOCP_CONTEXT& context, std::uint32_t bytes,
                                       std::uintptr_t key) {
    Inside inside(m_nWorkersInside);
    if (context.type == IOCP_CONTEXT::kWrite) {
        if (m_Socket.WriteCallback(bytes, key)) return 1;
        EndConnection();
        return 0;
    }
    // A read completion whose key belongs to an earlier connection is dropped without closing
    // anything, because the current connection is not affected.
    if (!m_Socket.IsCurrent(key)) return 0;
    // A read that completes with zero bytes means the peer closed the connection, so it falls
    // through to EndConnection.
    if (bytes > 0) {
        m_RecvPacket.Received(bytes);
        if (m_pParser->Parse(*this)) {
            // A full buffer means a packet is larger than the buffer, and no further read could
            // complete it, so the connection ends.
            if (m_RecvPacket.GetFreeSize() > 0) {
                if (ReadIntoFreeSpace()) return 1;
            } else {
                DebugMsg("ERROR - Socket buffer full, some protocol too large then socket "
                         "buffer size.");
            }
        }
    }
    EndConnection();
    return 0;
}

void CIOCP_Process_Socket::IOCP_Error(IOCP_CONTEXT& context, std::uintptr_t key, int error) {
    Inside inside(m_nWorkersInside);
    if (!m_Socket.IsCurrent(key)) return;
    DebugMsg("ERROR - CIOCP_Process_Socket, %s failed on %s: %s, closing",
             context.type == IOCP_CONTEXT::kWrite ? "write" : "read",
             m_Socket.GetPeerText().c_str(),
             GetErrorText(static_cast<std::uint32_t>(error), 0).c_str());
    EndConnection();
}

void CIOCP_Process_Socket::EndConnection() {
    Disconnect();
    m_pParser->Ended(*this);
}

int CIOCP_Process_Socket::ReadIntoFreeSpace() {
    return m_Socket.Read(m_RecvPacket.GetWritePtr(),
                         static_cast<std::uint32_t>(m_RecvPacket.GetFreeSize()));
}
