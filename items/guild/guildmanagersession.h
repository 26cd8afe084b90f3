// The World Manager session of the guild editor's base and member pages: it sends a page's
// guild command and hands the manager server's result to the page on the user-interface thread.
#pragma once

#include <cstdint>

#include "items/guild/guildcommands.h"
#include "shell/serverops/worldmanagersession.h"

class CGuildManagerSession : public CWorldManagerSession, public GuildCommands {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The u16 result of a reply (reply is the reply's Netcmd).
        virtual void OnGuildResult(Netcmd reply, std::uint16_t result) = 0;
    };

    CGuildManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

private:
    bool OnMemberGradeChangeAck(Netcmd netcmd, PacketBody body) override;
    bool OnDataChangeAck(Netcmd netcmd, PacketBody body) override;
    bool Hand(Netcmd netcmd, PacketBody body);

    Listener& m_listener;
};
