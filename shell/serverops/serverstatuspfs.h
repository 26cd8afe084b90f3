// The server status form's packet functions: the handshake, the heartbeat and the replies of
// the commands the form sends, run on the form's completion-port workers.
#pragma once

#include <cstdint>

#include "foundation/iocpprocessreadysocket.h"
#include "foundation/protocolfunctiontemplete.h"

class CFormServerStatus;

// Parse gives each received packet to m_table, which calls the member function stored for the
// packet's department and command.
class CPFs : public CPacketParser, public CReadyPacketHandler {
public:
    explicit CPFs(CFormServerStatus& form);
    int Parse(CIOCP_Process_Socket& session) override { return m_table.pft_Parse(session); }

    // Public, unlike the other handlers. It sends the slot's waiting request once the server
    // acknowledges the connection.
    int fc_NC_MISC_S2SCONNECTION_ACK(const std::uint8_t* netcmd, int size,
                                     CIOCP_Process_Socket* session);

private:
    // The table's fallback for unregistered pairs: the packet is ignored and 1 is returned.
    int Default(const std::uint8_t*, int, CIOCP_Process_Socket*) { return 1; }
    int HeartbeatReq(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int PingResult(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int ConnectionList(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int Brief(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int UserLimit(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int Rating(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int LogonTimes(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    int Statistics(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);

    // A reference to the form, so the form must outlive this parser.
    CFormServerStatus& m_form;
    // Filled once in the constructor with every handled pair.
    PROTOCOLFUNCTIONTEMPLETE<CPFs> m_table;
};
