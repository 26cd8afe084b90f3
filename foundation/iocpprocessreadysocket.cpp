/*
 * Handles the ready packet on a worker thread by setting the session's flag, which the owner polls
 * through m_bReady.
 */
#include "foundation/iocpprocessreadysocket.h"

#include "foundation/debuglog.h"

int CReadyPacketHandler::fc_NC_MISC_S2SCONNECTION_RDY(const std::uint8_t*, int,
                                                      CIOCP_Process_Socket* session) {
    if (auto* ready = dynamic_cast<CIOCP_Process_ReadySocket*>(session))
        ready->m_bReady = 1;
    else
        DebugMsg("ERROR - S2SCONNECTION_RDY on a session without a ready flag");
    return 1;
}
