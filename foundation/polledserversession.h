// A game-server session on the polled client, run from its owner's timer on the owner's thread.
#pragma once

#include <string>

#include "foundation/serversession.h"
#include "foundation/socketclient.h"

class CPolledServerSession : public CServerSession {
public:
    enum class Received { kGoingOn, kPacketError, kDispatchError };

    explicit CPolledServerSession(MsgList& msgs);

    // Starts connecting; a new connection is not ready before its own greeting. 1 when
    // connected at once.
    int ConnectTo(const std::string& ip, int port);
    // While connecting: the client's state after the check.
    int CheckConnect() { return m_client.CheckConnect(); }
    int ClientState() const { return m_client.GetState(); }
    // Only while connected: reads what arrived and dispatches every complete packet. An invalid
    // header (told in the message list) or a connection that cannot go on closes the client,
    // with a debug-log line.
    Received Receive();
    void Close() { m_client.Close(); }

    using CServerSession::Send;
    bool Send(const CPacket& packet) override { return m_client.SendPacket(packet) == 1; }

protected:
    std::string PeerText() const override { return m_peer; }

private:
    CSocket_Client m_client;
    std::string m_peer;
};
