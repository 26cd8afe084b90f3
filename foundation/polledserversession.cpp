/*
 * Runs a server session over the polled socket client. ConnectTo records the peer text used in log
 * lines and starts connecting. Each timer-driven Receive reads what arrived, dispatches complete
 * packets through TakePackets, and closes the client when that stops early.
 */
#include "foundation/polledserversession.h"

#include "foundation/debuglog.h"
#include "foundation/msglist.h"

CPolledServerSession::CPolledServerSession(MsgList& msgs) : CServerSession(msgs) {}

int CPolledServerSession::ConnectTo(const std::string& ip, int port) {
    ClearReady();
    m_peer = ip + ":" + std::to_string(port);
    return m_client.ConnectTo(ip.c_str(), port);
}

CPolledServerSession::Received CPolledServerSession::Receive() {
    if (m_client.GetState() != CSocket_Client::kConnected) return Received::kGoingOn;
    m_client.RecvPacket();
    const Taken taken =
        TakePackets(m_client.GetRecvPacket(),
                    [this](Netcmd netcmd, PacketBody body) { return Dispatch(netcmd, body); });
    if (taken == Taken::kAll) return Received::kGoingOn;
    // Only an invalid header goes to the message list; a failed dispatch gets just the debug-log
    // line below.
    if (taken == Taken::kInvalid) Msgs().AddMessage(InvalidPacketLine(m_client.GetRecvPacket()), 1);
    DebugMsg("ERROR - Closing the connection to %s", m_peer.c_str());
    m_client.Close();
    return taken == Taken::kInvalid ? Received::kPacketError : Received::kDispatchError;
}
