// The guild tournament form's session with its world's World Manager: a bracket change followed
// by the schedule reset on the same connection, or the schedule reset alone.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/netcommand.h"
#include "shell/serverops/worldmanagersession.h"

namespace tournament {

constexpr Netcmd kChangeReq = MakeNetcmd(10, 21);
constexpr Netcmd kChangeAck = MakeNetcmd(10, 22);
constexpr Netcmd kScheduleResetReq = MakeNetcmd(10, 34);
constexpr Netcmd kScheduleResetAck = MakeNetcmd(10, 35);
// The change answer's result codes: accepted, then the World Manager's refusals.
constexpr std::uint16_t kAccepted = 5120, kFirstRefusal = 5121, kLastRefusal = 5125;

}  // namespace tournament

class CGuildTournamentSession : public CWorldManagerSession {
public:
    // What the session hands to the form, on the user-interface thread.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The World Manager took the change that was sent.
        virtual void OnChangeAccepted() = 0;
        // The World Manager's answer to the schedule reset.
        virtual void OnScheduleReset(std::int32_t value) = 0;
    };

    CGuildTournamentSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

    // Sends the change body and then the schedule reset.
    bool SendChange(const CServerInfo& appScript, int worldIndex, std::vector<std::uint8_t> body);
    // Sends the schedule reset alone.
    bool SendScheduleReset(const CServerInfo& appScript, int worldIndex);

private:
    static const CommandTable<CGuildTournamentSession>& Table();
    bool OnChangeAck(Netcmd netcmd, PacketBody body);
    bool OnScheduleResetAck(Netcmd netcmd, PacketBody body);

    Listener& m_listener;
};
