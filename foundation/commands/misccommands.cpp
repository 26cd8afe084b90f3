/*
 * Builds the department 2 table of handshake, heartbeat and ping-test commands, and returns it
 * through Table so it can be bound to a MiscCommands session.
 */
#include "foundation/commands/misccommands.h"

namespace {

using M = MiscCommands;

// A minimum of 0 admits the ready and heartbeat packets with any body, even an empty one. All four
// ping tests share OnPingResult, which tells them apart by the netcmd it is given.
constexpr NetCommand<M> kCommands[] = {
    {misc::kReady, "S2SCONNECTION_RDY", 0, &M::OnReady},
    {misc::kConnection, "S2SCONNECTION", misc::kConnectionSize, nullptr},
    {misc::kConnectionAck, "NC_MISC_S2SCONNECTION_ACK", misc::kConnectionAckSize,
     &M::OnConnectionAck},
    {misc::kHeartbeatReq, "NC_MISC_HEARTBEAT_REQ", 0, &M::OnHeartbeatReq},
    {misc::kHeartbeatAck, "NC_MISC_HEARTBEAT_ACK", 0, &M::OnHeartbeatAck},
    {misc::kPingClientZoneDb, "NC_MISC_PINGTEST_TOOL_WM_CLIENT_ZONE_DB",
     misc::kPingClientZoneDbSize, &M::OnPingResult},
    {misc::kPingDb, "NC_MISC_PINGTEST_TOOL_WM_DB", misc::kPingDbSize, &M::OnPingResult},
    {misc::kPingZoneDb, "NC_MISC_PINGTEST_TOOL_WM_ZONE_DB", misc::kPingZoneDbSize,
     &M::OnPingResult},
    {misc::kPingZone, "NC_MISC_PINGTEST_TOOL_WM_ZONE", misc::kPingZoneSize, &M::OnPingResult},
};
static_assert(IsDepartmentTable(kCommands, misc::kDepartment));

constexpr CommandTable<M> kTable{misc::kDepartment, "NC_MISC", kCommands};

}  // namespace

const CommandTable<MiscCommands>& MiscCommands::Table() { return kTable; }
