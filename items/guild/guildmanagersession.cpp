#include "items/guild/guildmanagersession.h"

#include "foundation/bytecursor.h"

CGuildManagerSession::CGuildManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs)
    : CWorldManagerSession(msg, msgs), m_listener(listener) {
    Serve(GuildCommands::Table(), static_cast<GuildCommands&>(*this));
}

bool CGuildManagerSession::OnMemberGradeChangeAck(Netcmd netcmd, PacketBody body) {
    return Hand(netcmd, body);
}

bool CGuildManagerSession::OnDataChangeAck(Netcmd netcmd, PacketBody body) {
    return Hand(netcmd, body);
}

bool CGuildManagerSession::Hand(Netcmd netcmd, PacketBody body) {
    // The table admits no body shorter than the result.
    m_listener.OnGuildResult(netcmd, ReadU16le(body.data()));
    return true;
}
