// The guild tournament form's session with its world's World Manager: a bracket change followed
// by the schedule reset on the same connection, or the schedule reset alone. Each exchange keeps
// its world, and a change its bracket, with the connection that carries it, so that its answers
// act on what they answer whatever the form does meanwhile; the next exchange waits for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/netcommand.h"
#include "items/tournament/guildtournamentbracket.h"
#include "shell/kit/loaded.h"
#include "shell/kit/world.h"
#include "shell/serverops/connectionexchange.h"
#include "shell/serverops/worldmanagersession.h"

namespace tournament {

constexpr Netcmd kChangeReq = MakeNetcmd(10, 21);
constexpr Netcmd kChangeAck = MakeNetcmd(10, 22);
constexpr Netcmd kScheduleResetReq = MakeNetcmd(10, 34);
constexpr Netcmd kScheduleResetAck = MakeNetcmd(10, 35);
// The change answer's result codes: accepted, then the World Manager's refusals.
constexpr std::uint16_t kAccepted = 5120, kFirstRefusal = 5121, kLastRefusal = 5125;

}  // namespace tournament

// A tournament of the form's list: its place in the list, its key and its text there.
struct GuildTournamentEntry {
    int position = -1;
    std::uint32_t key = 0;
    std::string title;
};

// A change on its way to the World Manager: the bracket as it was sent, to be written to the
// world its tournament was read from once it is taken.
struct GuildTournamentChange {
    kit::Loaded<GuildTournamentEntry> tournament;
    GuildTournamentBracket bracket;
};

class CGuildTournamentSession : public CWorldManagerSession {
public:
    // What the session hands to the form, on the user-interface thread.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The World Manager took the change.
        virtual void OnChangeAccepted(const GuildTournamentChange& change) = 0;
        // The World Manager's answer to the schedule reset of that world.
        virtual void OnScheduleReset(kit::World world, std::int32_t value) = 0;
    };

    CGuildTournamentSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

    // Sends the change body and then the schedule reset to the change's world.
    bool SendChange(const CServerInfo& appScript, const GuildTournamentChange& change,
                    std::vector<std::uint8_t> body);
    // Sends the schedule reset alone.
    bool SendScheduleReset(const CServerInfo& appScript, kit::World world);

private:
    // What one connection asked: its world, the change until its answer came, and whether the
    // schedule reset's answer is still to come. What did not go out is not waited for.
    struct Exchange {
        kit::World world;
        std::optional<GuildTournamentChange> change;
        bool resetOwed = true;
    };

    static const CommandTable<CGuildTournamentSession>& Table();
    // Sends what commands sends once the World Manager accepts, and keeps exchange with the
    // connection that carries it.
    bool Start(const CServerInfo& appScript, Exchange exchange, Commands commands);
    // The schedule reset, after what went out before it on the connection.
    bool SendReset(CServerSession& session);
    std::string Owed(std::uint32_t connection) const override;
    void Forget(std::uint32_t connection) override { m_exchange.Forget(connection); }
    bool OnChangeAck(Netcmd netcmd, PacketBody body);
    bool OnScheduleResetAck(Netcmd netcmd, PacketBody body);
    // The exchange of the connection whose packet is being handled; null when none is kept.
    Exchange* Answered();
    // Forgets the exchange of the packet being handled once both its answers came.
    void EndIfAnswered();

    Listener& m_listener;
    ConnectionExchange<Exchange> m_exchange;
};
