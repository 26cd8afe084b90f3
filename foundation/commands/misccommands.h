// Department 2, what every game server speaks: handshake, heartbeat and ping tests.
#pragma once

#include <cstddef>

#include "foundation/netcommand.h"

namespace misc {

constexpr int kDepartment = 2;
constexpr Netcmd kReady = MakeNetcmd(kDepartment, 1);
constexpr Netcmd kConnection = MakeNetcmd(kDepartment, 2);
constexpr Netcmd kConnectionAck = MakeNetcmd(kDepartment, 3);
constexpr Netcmd kHeartbeatReq = MakeNetcmd(kDepartment, 4);
constexpr Netcmd kHeartbeatAck = MakeNetcmd(kDepartment, 5);
constexpr Netcmd kPingClientZoneDb = MakeNetcmd(kDepartment, 19);
constexpr Netcmd kPingDb = MakeNetcmd(kDepartment, 20);
constexpr Netcmd kPingZoneDb = MakeNetcmd(kDepartment, 21);
constexpr Netcmd kPingZone = MakeNetcmd(kDepartment, 22);

constexpr std::size_t kConnectionSize = 7;
constexpr std::size_t kConnectionAckSize = 3;
// A ping test comes back as the body it went out with, filled in by the servers.
constexpr std::size_t kPingClientZoneDbSize = 112;
constexpr std::size_t kPingDbSize = 38;
constexpr std::size_t kPingZoneDbSize = 58;
constexpr std::size_t kPingZoneSize = 34;

}  // namespace misc

// What a session does with each command of the department it may receive. Unless a session
// overrides a handler, the packet is taken and nothing else happens.
class MiscCommands {
public:
    virtual ~MiscCommands() = default;

    virtual bool OnReady(Netcmd, PacketBody) { return true; }
    virtual bool OnConnectionAck(Netcmd, PacketBody) { return true; }
    virtual bool OnHeartbeatReq(Netcmd, PacketBody) { return true; }
    virtual bool OnHeartbeatAck(Netcmd, PacketBody) { return true; }
    // Any of the four ping tests.
    virtual bool OnPingResult(Netcmd, PacketBody) { return true; }

    static const CommandTable<MiscCommands>& Table();
};
