// What every session with a game server shares: handshake, heartbeat answer and dispatch.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/commanddispatcher.h"
#include "foundation/commands/misccommands.h"
#include "foundation/s2shandshake.h"

class MsgList;

// A server greets every connection with its ready packet and takes nothing before it; the
// console then introduces itself and the server acknowledges. Department 2 is always served;
// a session serves the other departments it expects replies from.
class CServerSession : public MiscCommands {
public:
    explicit CServerSession(MsgList& msgs);
    CServerSession(const CServerSession&) = delete;
    CServerSession& operator=(const CServerSession&) = delete;

    // Sends the built packet, GetTotalSize bytes from its buffer's start; false when it could
    // not go.
    virtual bool Send(const CPacket& packet) = 0;
    bool Send(Netcmd netcmd, PacketBody body);
    // As Send; a failure shows "Send - <name> - ERROR = <the system's text>" with a warning.
    bool SendReporting(Netcmd netcmd, PacketBody body, const char* name);
    // The introduction to a server of targetKind; reference comes back in the acknowledgement.
    bool SendConnection(std::uint8_t reference, std::uint8_t targetKind);
    // Whether this connection's ready packet has come.
    bool IsReady() const { return m_ready.load(); }

protected:
    enum class Taken { kAll, kStopped, kInvalid };
    // The receive loop: hands every complete packet of buffer, in order, to take, until take
    // answers false (that packet stays in the buffer) or a header is invalid (logged); then
    // reclaims the consumed front of a full buffer.
    static Taken TakePackets(CPacket& buffer, const std::function<bool(Netcmd, PacketBody)>& take);

    template <class Listener>
    void Serve(const CommandTable<Listener>& table, Listener& listener) {
        m_commands.Bind(table, listener);
    }
    // Hands one packet to its handler. False, with a debug-log line, when the connection
    // cannot go on: its handler failed, or its body was refused and OnRefused says so.
    bool Dispatch(Netcmd netcmd, PacketBody body);
    void ClearReady() { m_ready = false; }
    MsgList& Msgs() const { return m_msgs; }
    // The server's address, for log lines.
    virtual std::string PeerText() const = 0;

    // The ready packet came; IsReady already answers true.
    virtual void OnGreeted() {}
    // The acknowledgement of the introduction; false when the connection cannot go on.
    virtual bool OnAcknowledged(const s2s::ConnectionAck& ack) = 0;
    // A body shorter than its command's minimum was refused (and logged); false ends the
    // connection. By default the packet is dropped, with UnreadableReplyLine's line, and the
    // connection goes on.
    virtual bool OnRefused(Netcmd netcmd, const char* name, std::size_t minBody, std::size_t found);

    // The operator's lines for a reply whose body cannot be read (found bytes where needed
    // were expected) and for a packet whose header TakePackets found invalid, naming the
    // server.
    std::string UnreadableReplyLine(const char* name, std::size_t found, std::size_t needed) const;
    std::string InvalidPacketLine(const CPacket& buffer) const;

private:
    bool OnReady(Netcmd netcmd, PacketBody body) final;
    bool OnConnectionAck(Netcmd netcmd, PacketBody body) final;
    bool OnHeartbeatReq(Netcmd netcmd, PacketBody body) final;

    MsgList& m_msgs;
    CCommandDispatcher m_commands;
    std::atomic<bool> m_ready{false};
};
