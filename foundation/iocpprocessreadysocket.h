// A session to a game server that greets with a ready packet, and the handler that notes the greeting.
#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/iocpprocesssocket.h"

// Every game server sends its ready packet (2, 1) first; nothing may be sent before it came.
class CIOCP_Process_ReadySocket : public CIOCP_Process_Socket {
public:
    // Set to 1 by a worker when the ready packet arrives; the owner polls it.
    std::atomic<std::int32_t> m_bReady{0};
};

// Packet-function classes derive from this to register the one ready-packet handler.
class CReadyPacketHandler {
public:
    static constexpr int kDepartment = 2;
    static constexpr int kCommand = 1;

    // Marks the session ready. A session that cannot carry the mark is logged and kept.
    int fc_NC_MISC_S2SCONNECTION_RDY(const std::uint8_t* netcmd, int size,
                                     CIOCP_Process_Socket* session);
};
