// One server slot of the server status form: a session to one server of its list, with the
// request that waits for the server's acknowledgement.
#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/iocpprocessreadysocket.h"
#include "foundation/packet.h"

class CIOCP_Process_ServerStatus : public CIOCP_Process_ReadySocket {
public:
    // Set on the UI thread before the connection opens, read by a worker at the acknowledgement.
    std::atomic<Netcmd> m_ReqCommandType{0};
};
