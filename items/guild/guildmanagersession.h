// The World Manager session of the guild editor's base page: it sends the page's guild data
// change and hands the manager server's result to the page on the user-interface thread.
#pragma once

#include <cstdint>

#include "items/guild/guildcommands.h"
#include "shell/serverops/worldmanagersession.h"

class CGuildManagerSession : public CWorldManagerSession, public GuildCommands {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The u16 result of the answer to a data change.
        virtual void OnDataChangeResult(std::uint16_t result) = 0;
    };

    CGuildManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

private:
    bool OnDataChangeAck(Netcmd netcmd, PacketBody body) override;

    Listener& m_listener;
};
