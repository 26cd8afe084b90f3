// A game-server session on a completion port, its packets dispatched on the owner's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/iocpprocesssocket.h"
#include "foundation/ownerthread.h"
#include "foundation/serversession.h"

class CIOCP_Manager;

// Workers only frame packets and post them; the handlers run on the owner's thread, so they
// may use the owner's controls and data directly. A packet of a connection that the owner has
// since dropped or replaced is not dispatched. A connection that ends without the owner ending
// it is told to the owner after its last packet. The owner stops the port's workers before the
// session goes.
class CIOCPServerSession : public CServerSession, private CPacketParser {
public:
    // 300 checks 10 ms apart.
    static constexpr int kReadyWaitMs = 3000;

    CIOCPServerSession(CIOCP_Manager& port, OwnerThread owner, MsgList& msgs);
    ~CIOCPServerSession() override;

    // Drops the connection there was and connects on the port; the owner's thread keeps
    // working while the server is waited for, at most CSocket_IOCP::kConnectTimeoutMs. The new
    // connection is not ready before its own greeting.
    bool Connect(const std::string& host, int port);
    // On the owner's thread: waits for the greeting; without it the connection is dropped.
    bool WaitForReady();
    void Disconnect();
    bool IsConnected() const { return m_socket.IsConnected(); }

    using CServerSession::Send;
    bool Send(const CPacket& packet) override;

protected:
    std::string PeerText() const override;
    // On the owner's thread: waits until done() holds or timeoutMs have passed, handling what
    // arrives meanwhile; answers done()'s last value.
    bool WaitOnOwner(const std::function<bool()>& done, int timeoutMs) {
        return m_owner.wait(done, timeoutMs);
    }
    // The number of the connection the owner holds now, which is also the one a packet being
    // handled arrived on. Each connection has its own number, so that a session can keep what it
    // asked on a connection with that connection.
    std::uint32_t Connection() const { return m_connection.load(); }
    // On the owner's thread, after every packet the connection brought: the server closed it, a
    // read or a write failed, or a packet could not be handled. Connection() still answers the
    // ended connection's number. Not called for the owner's own Disconnect or Connect.
    virtual void OnConnectionEnded() {}

private:
    // On a worker.
    int Parse(CIOCP_Process_Socket& socket) override;
    void Ended(CIOCP_Process_Socket& socket) override;
    // Runs fn on the owner's thread unless the session has gone by then.
    void PostToOwner(std::function<void()> fn);
    void Deliver(std::uint32_t connection, Netcmd netcmd, const std::vector<std::uint8_t>& body);

    CIOCP_Manager& m_port;
    OwnerThread m_owner;
    CIOCP_Process_Socket m_socket;
    // Changes whenever the owner drops or replaces the connection.
    std::atomic<std::uint32_t> m_connection{0};
    // Posted packets hold a weak share: a packet that arrives after the session went is dropped.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
