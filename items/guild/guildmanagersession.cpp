/*
 * Serves the guild commands for the base page and passes each data-change acknowledgement's u16
 * result to its listener; the other replies fall to the GuildCommands defaults.
 */
#include "items/guild/guildmanagersession.h"

#include "foundation/bytecursor.h"

CGuildManagerSession::CGuildManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs)
    : CWorldManagerSession(msg, msgs), m_listener(listener) {
    Serve(GuildCommands::Table(), static_cast<GuildCommands&>(*this));
}

bool CGuildManagerSession::OnDataChangeAck(Netcmd, PacketBody body) {
    // The table admits no body shorter than the result.
    m_listener.OnDataChangeResult(ReadU16le(body.data()));
    return true;
}
