// The plain TCP client as the earlier edition has it: it also sends a packet built in a
// fixed buffer.
#pragma once

#include "earlier/server/sendpacket.h"
#include "foundation/socketclient.h"

namespace Earlier {

class CSocket_Client : public ::CSocket_Client {
public:
    using ::CSocket_Client::SendPacket;
    // The packet's bytes from its start, as Send takes them.
    int SendPacket(const CSendPacket& packet) {
        return Send(packet.PacketStart(), packet.TotalSize());
    }
};

}  // namespace Earlier
