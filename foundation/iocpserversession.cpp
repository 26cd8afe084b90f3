#include "foundation/iocpserversession.h"

#include "foundation/debuglog.h"
#include "foundation/msglist.h"

CIOCPServerSession::CIOCPServerSession(CIOCP_Manager& port, OwnerThread owner, MsgList& msgs)
    : CServerSession(msgs), m_port(port), m_owner(std::move(owner)) {
    m_socket.SetParser(this);
}

CIOCPServerSession::~CIOCPServerSession() { m_socket.Disconnect(); }

bool CIOCPServerSession::Connect(const std::string& host, int port) {
    // Numbered once no worker can still be taking packets of the old connection, so that none
    // of them carries the new number.
    m_socket.Disconnect();
    m_socket.WaitUntilIdle();
    ++m_connection;
    ClearReady();
    return m_socket.Connect(host.c_str(), port, &m_port, m_owner.wait) == 1;
}

bool CIOCPServerSession::WaitForReady() {
    if (m_owner.wait([this] { return IsReady(); }, kReadyWaitMs)) return true;
    DebugMsg("ERROR - %s did not greet within %d ms, the connection ends", PeerText().c_str(),
             kReadyWaitMs);
    Disconnect();
    return false;
}

void CIOCPServerSession::Disconnect() {
    ++m_connection;
    m_socket.Disconnect();
}

bool CIOCPServerSession::Send(const CPacket& packet) { return m_socket.SendPacket(packet) == 1; }

std::string CIOCPServerSession::PeerText() const { return m_socket.GetSocket().GetPeerText(); }

int CIOCPServerSession::Parse(CIOCP_Process_Socket& socket) {
    const std::uint32_t connection = m_connection.load();
    const Taken taken = TakePackets(socket.GetRecvPacket(), [&](Netcmd netcmd, PacketBody body) {
        PostToOwner([this, connection, netcmd,
                     bytes = std::vector<std::uint8_t>(body.begin(), body.end())] {
            Deliver(connection, netcmd, bytes);
        });
        return true;
    });
    if (taken != Taken::kInvalid) return 1;
    // Told on the owner's thread, after the packets that came before it.
    PostToOwner(
        [this, line = InvalidPacketLine(socket.GetRecvPacket())] { Msgs().AddMessage(line, 1); });
    return 0;
}

// Posted after the connection's packets, so that an answer that came just before the end is
// handled first.
void CIOCPServerSession::Ended(CIOCP_Process_Socket&) {
    const std::uint32_t connection = m_connection.load();
    PostToOwner([this, connection] {
        if (connection == m_connection.load()) OnConnectionEnded();
    });
}

void CIOCPServerSession::PostToOwner(std::function<void()> fn) {
    m_owner.post([alive = std::weak_ptr<char>(m_alive), fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void CIOCPServerSession::Deliver(std::uint32_t connection, Netcmd netcmd,
                                 const std::vector<std::uint8_t>& body) {
    if (connection != m_connection.load() || Dispatch(netcmd, body)) return;
    OnConnectionEnded();
    Disconnect();
}
