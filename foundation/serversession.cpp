/*
 * Base of a game-server connection: the constructor binds the misc department's commands to this
 * object, TakePackets cuts received bytes into packets, and Dispatch hands each one to its bound
 * handler. The ready, acknowledgement and heartbeat handlers are final here and pass on to the
 * virtual hooks OnGreeted and OnAcknowledged. Every send goes through the pure virtual Send of a
 * built packet.
 */
#include "foundation/serversession.h"

#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/packetparser.h"

CServerSession::CServerSession(MsgList& msgs) : m_msgs(msgs) {
    // Bound at construction, so the server's ready packet can be handled from the very first
    // receive.
    Serve(MiscCommands::Table(), static_cast<MiscCommands&>(*this));
}

bool CServerSession::Send(Netcmd netcmd, PacketBody body) {
    CPacket packet;
    // Build adds the header for netcmd in front of a copy of the body.
    packet.Build(netcmd, static_cast<std::uint32_t>(body.size()), body.data());
    return Send(packet);
}

bool CServerSession::SendReporting(Netcmd netcmd, PacketBody body, const char* name) {
    if (Send(netcmd, body)) return true;
    m_msgs.AddMessage(FormatText("Send - %s - ERROR = %s", name, GetErrorText(0, 1).c_str()), 1);
    return false;
}

bool CServerSession::SendConnection(std::uint8_t reference, std::uint8_t targetKind) {
    CPacket packet;
    return Send(s2s::BuildConnection(packet, reference, targetKind));
}

CServerSession::Taken CServerSession::TakePackets(
    CPacket& buffer, const std::function<bool(Netcmd, PacketBody)>& take) {
    int complete;
    // IsComplete answers 1 for a whole packet at the front and 2 for an invalid header; other
    // values mean the packet is incomplete and more bytes are needed.
    while ((complete = buffer.IsComplete()) == 1) {
        const PacketBody body(buffer.GetBody(), static_cast<std::size_t>(buffer.GetLength() - 2));
        // Next is skipped here, so the packet take refused stays at the buffer's front for a later
        // call.
        if (!take(buffer.GetNetcmd(), body)) return Taken::kStopped;
        buffer.Next();
    }
    if (complete == 2) {
        LogInvalidPacket(buffer);
        return Taken::kInvalid;
    }
    // Reached only after every complete packet was taken and only an incomplete packet, or none,
    // remains.
    buffer.Compact();
    return Taken::kAll;
}

bool CServerSession::Dispatch(Netcmd netcmd, PacketBody body) {
    const CCommandDispatcher::Result result = m_commands.Dispatch(netcmd, body);
    if (result.kind == CCommandDispatcher::Result::kFailed) {
        DebugMsg("ERROR - %s from %s could not be handled, the connection ends", result.name,
                 PeerText().c_str());
        return false;
    }
    // A short body ends the connection only when OnRefused answers false.
    if (result.kind == CCommandDispatcher::Result::kShort &&
        !OnRefused(netcmd, result.name, result.minBody, body.size())) {
        DebugMsg("ERROR - %s from %s was refused, the connection ends", result.name,
                 PeerText().c_str());
        return false;
    }
    return true;
}

bool CServerSession::OnRefused(Netcmd, const char* name, std::size_t minBody, std::size_t found) {
    m_msgs.AddMessage(UnreadableReplyLine(name, found, minBody), 1);
    return true;
}

std::string CServerSession::UnreadableReplyLine(const char* name, std::size_t found,
                                                std::size_t needed) const {
    return FormatText("ERROR - %s from %s cannot be read: %zu bytes, %zu expected", name,
                      PeerText().c_str(), found, needed);
}

std::string CServerSession::InvalidPacketLine(const CPacket& buffer) const {
    return FormatText("ERROR - %s from %s, the connection ends", InvalidPacketText(buffer).c_str(),
                      PeerText().c_str());
}

bool CServerSession::OnReady(Netcmd, PacketBody) {
    // Set before OnGreeted, so IsReady already answers true inside the hook.
    m_ready = true;
    OnGreeted();
    return true;
}

bool CServerSession::OnConnectionAck(Netcmd, PacketBody body) {
    s2s::ConnectionAck ack;
    s2s::ReadConnectionAck(body, ack);
    return OnAcknowledged(ack);
}

bool CServerSession::OnHeartbeatReq(Netcmd netcmd, PacketBody) {
    const CommandTable<MiscCommands>& table = MiscCommands::Table();
    m_msgs.AddMessage(FormatText("Receive - %s - OK", table.NameOf(netcmd)), 0);
    // The heartbeat is answered with an empty body, and a failed send is reported as such.
    return SendReporting(misc::kHeartbeatAck, {}, table.NameOf(misc::kHeartbeatAck));
}
