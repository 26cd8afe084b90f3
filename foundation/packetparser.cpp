/*
 * Supplies the fallback parse steps and the invalid-header report they share: the base parser only
 * logs that none was set, and the discarder steps over each complete packet without reading it.
 */
#include "foundation/packetparser.h"

#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/iocpprocesssocket.h"

int CPacketParser::Parse(CIOCP_Process_Socket&) {
    DebugMsg("NULL Packet parser");
    return 1;
}

int CPacketDiscarder::Parse(CIOCP_Process_Socket& session) {
    CPacket& packet = session.GetRecvPacket();
    int complete;
    while ((complete = packet.IsComplete()) == 1) packet.Next();
    if (complete == 2) {
        LogInvalidPacket(packet);
        return 0;
    }
    packet.Compact();
    return 1;
}

std::string InvalidPacketText(const CPacket& packet) {
    return FormatText("Invalid packet header, claimed total size %d, allowed %d to %u",
                      packet.GetTotalSize(),
                      packet.IsHeaderReady() == 1 ? CPacket::kShortHeader : CPacket::kLongHeader,
                      packet.GetCapacity());
}

void LogInvalidPacket(const CPacket& packet) {
    DebugMsg("ERROR - %s", InvalidPacketText(packet).c_str());
}
