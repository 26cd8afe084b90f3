/*
 * Registers the kingdom-quest command table on the World Manager session and passes each list and
 * map reply unchanged to the listener.
 */
#include "items/kingdomquest/kingdomquestsession.h"

CKingdomQuestSession::CKingdomQuestSession(Listener& listener, const CTextTable& msg, MsgList& msgs)
    : CWorldManagerSession(msg, msgs), m_listener(listener) {
    // The cast picks the KingdomQuestCommands base as the object that serves the table.
    Serve(KingdomQuestCommands::Table(), static_cast<KingdomQuestCommands&>(*this));
}

// Always reports the reply handled, whatever the listener does with it.
bool CKingdomQuestSession::OnList(Netcmd, PacketBody body) {
    m_listener.OnQuestList(body);
    return true;
}

bool CKingdomQuestSession::OnMap(Netcmd, PacketBody body) {
    m_listener.OnQuestMap(body);
    return true;
}
