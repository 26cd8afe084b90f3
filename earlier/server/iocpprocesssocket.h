// The completion-port session as the earlier edition has it: it also queues a packet built in
// a fixed buffer.
#pragma once

#include "earlier/server/sendpacket.h"
#include "foundation/iocpprocesssocket.h"

namespace Earlier {

class CIOCP_Process_Socket : public ::CIOCP_Process_Socket {
public:
    using ::CIOCP_Process_Socket::SendPacket;
    // Queues the packet's bytes from its start.
    int SendPacket(const CSendPacket& packet) {
        return GetSocket().Send(packet.PacketStart(), packet.TotalSize());
    }
};

}  // namespace Earlier
