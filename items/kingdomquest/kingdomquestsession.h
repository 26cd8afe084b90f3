// The kingdom-quest page's session with its world's World Manager: the shared World Manager
// session that also hands the list and map replies to the page, on the user-interface thread.
#pragma once

#include "foundation/commands/kingdomquestcommands.h"
#include "shell/serverops/worldmanagersession.h"

class CKingdomQuestSession : public CWorldManagerSession, public KingdomQuestCommands {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnQuestList(PacketBody body) = 0;
        virtual void OnQuestMap(PacketBody body) = 0;
    };

    CKingdomQuestSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

private:
    bool OnList(Netcmd netcmd, PacketBody body) override;
    bool OnMap(Netcmd netcmd, PacketBody body) override;

    Listener& m_listener;
};
