// The parse step a session runs on its receive buffer after every received block.
#pragma once

#include <string>

class CIOCP_Process_Socket;
class CPacket;

class CPacketParser {
public:
    virtual ~CPacketParser() = default;
    // Takes what it can out of the session's receive packet. 0 makes the session disconnect.
    // This base only reports that no parser was set, and answers 1.
    virtual int Parse(CIOCP_Process_Socket& session);
    // The worker has closed the session's connection, after the last Parse of it: the server
    // closed it, a read or a write failed, or Parse answered 0. Not called when the session's
    // owner disconnects.
    virtual void Ended(CIOCP_Process_Socket& /*session*/) {}
};

// The default parser: steps over every complete packet.
class CPacketDiscarder : public CPacketParser {
public:
    int Parse(CIOCP_Process_Socket& session) override;
};

// What is wrong with a packet whose header IsComplete rejected: the size it claims and the sizes
// allowed.
std::string InvalidPacketText(const CPacket& packet);
// The debug-log line for such a packet.
void LogInvalidPacket(const CPacket& packet);
