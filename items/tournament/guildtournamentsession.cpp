/*
 * Talks to a world's World Manager about the guild tournament. It can send a changed bracket
 * followed by a schedule reset, or a schedule reset alone, and it handles the two replies. Each
 * connection keeps an Exchange holding its world, any change still awaiting its reply, and whether
 * the reset is owed. Each reply clears its own part, and the exchange is forgotten once neither
 * part is left. The listener hears of an accepted change and of each reset reply.
 */
#include "items/tournament/guildtournamentsession.h"

#include <utility>

#include "foundation/bytecursor.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "items/tournament/guildtournamentbracket.h"

namespace {

using Session = CGuildTournamentSession;
using namespace tournament;

// The change reply carries a 16-bit result, the reset reply a 32-bit value, and the reset request
// a one-byte body.
constexpr std::size_t kResultSize = 2, kResetValueSize = 4, kResetBodySize = 1;

// The line of each refusal, by code from the first.
constexpr const char* kRefusals[] = {
    "FAIL - Start time has been changed",
    "FAIL - Match times are in wrong order. Must be in order.",
    "FAIL - Present time is less than next match time",
    "FAIL - Time interval has been changed less than minimum limit in order to match.",
    "FAIL - Invalid match type. Please check match type you set.",
};
// Ties the table to the refusal code range, so any code in the range indexes one line.
static_assert(std::size(kRefusals) == kLastRefusal - kFirstRefusal + 1);

bool SendScheduleResetReq(CServerSession& session) {
    // The reset request body is a single zero byte.
    const std::uint8_t reset[kResetBodySize] = {0};
    return session.SendReporting(kScheduleResetReq, reset, "NC_MISC_S2SCONNECTION_ACK");
}

}  // namespace

CGuildTournamentSession::CGuildTournamentSession(Listener& listener, const CTextTable& msg,
                                                 MsgList& msgs)
    : CWorldManagerSession(msg, msgs), m_listener(listener) {
    Serve(Table(), *this);
}

// The department's rows this session serves; the others of the department are not its own.
const CommandTable<CGuildTournamentSession>& CGuildTournamentSession::Table() {
    // The two requests have no handler; only the two replies have On methods.
    static constexpr NetCommand<Session> kCommands[] = {
        {kChangeReq, "NC_KORVIX_GUILD_TOURNAMENT_CHANGE_REQ",
         GuildTournamentBracket::kChangeBodyBytes, nullptr},
        {kChangeAck, "NC_KORVIX_GUILD_TOURNAMENT_CHANGE_ACK", kResultSize, &Session::OnChangeAck},
        {kScheduleResetReq, "NC_KORVIX_GUILD_TOURNAMENT_SCHEDULE_RESET_REQ", kResetBodySize,
         nullptr},
        {kScheduleResetAck, "NC_KORVIX_GUILD_TOURNAMENT_SCHEDULE_RESET_ACK", kResetValueSize,
         &Session::OnScheduleResetAck},
    };
    // Checked while compiling, against department 10, the number the table itself carries.
    static_assert(IsDepartmentTable(kCommands, 10));
    static constexpr CommandTable<Session> kTable{10, "NC_KORVIX", kCommands};
    return kTable;
}

bool CGuildTournamentSession::SendChange(const CServerInfo& appScript,
                                         const GuildTournamentChange& change,
                                         std::vector<std::uint8_t> body) {
    // The change request goes first, and the reset is sent on the same session only after the
    // change has gone out; a failed change send returns false without sending the reset.
    return Start(appScript, {change.tournament.world, change},
                 [this, body = std::move(body)](CServerSession& session) {
                     if (session.SendReporting(kChangeReq, body, "NC_MISC_S2SCONNECTION_ACK"))
                         return SendReset(session);
                     Forget(Connection());
                     return false;
                 });
}

bool CGuildTournamentSession::SendScheduleReset(const CServerInfo& appScript, kit::World world) {
    // With no change kept, only the reset is awaited.
    return Start(appScript, {world, std::nullopt},
                 [this](CServerSession& session) { return SendReset(session); });
}

// A bracket that went out before a reset that could not is still owed.
bool CGuildTournamentSession::SendReset(CServerSession& session) {
    // A failed reset send clears resetOwed, so that EndIfAnswered can forget an exchange that no
    // longer awaits a change.
    if (SendScheduleResetReq(session)) return true;
    if (Exchange* exchange = Answered()) exchange->resetOwed = false;
    EndIfAnswered();
    return false;
}

bool CGuildTournamentSession::Start(const CServerInfo& appScript, Exchange exchange,
                                    Commands commands) {
    // When Connect fails nothing is kept; otherwise the exchange is kept under Connection(), where
    // Answered finds it when the replies come.
    if (!Connect(appScript, exchange.world.position, std::move(commands))) return false;
    m_exchange.Keep(Connection(), std::move(exchange));
    return true;
}

std::string CGuildTournamentSession::Owed(std::uint32_t connection) const {
    const Exchange* exchange = m_exchange.For(connection);
    // No kept exchange, or one with nothing owed, gives an empty string.
    if (!exchange) return {};
    const std::optional<GuildTournamentChange>& change = exchange->change;
    const bool syncOwed = exchange->resetOwed;
    if (!change) return syncOwed ? "the guild tournament schedule sync" : "";
    // A change still awaited together with an owed reset gives "the bracket and schedule sync of
    // guild tournament" followed by its title.
    return FormatText("the bracket%s of guild tournament %s", syncOwed ? " and schedule sync" : "",
                      change->tournament.record.title.c_str());
}

CGuildTournamentSession::Exchange* CGuildTournamentSession::Answered() {
    // Null when nothing is kept for the connection being served.
    return m_exchange.For(Connection());
}

void CGuildTournamentSession::EndIfAnswered() {
    const Exchange* exchange = Answered();
    // Forgotten only once the change has been answered and no reset is owed.
    if (exchange && !exchange->change && !exchange->resetOwed) m_exchange.Forget(Connection());
}

bool CGuildTournamentSession::OnChangeAck(Netcmd, PacketBody body) {
    Msgs().AddMessage("Receive - NC_KORVIX_GUILD_TOURNAMENT_CHANGE_ACK - OK", 0);
    std::optional<GuildTournamentChange> change;
    // The change is taken out before the result is read, so any reply ends the wait for it, a
    // refusal or an unknown code included.
    if (Exchange* exchange = Answered()) change = std::exchange(exchange->change, std::nullopt);
    EndIfAnswered();
    const std::uint16_t result = ReadU16le(body.data());
    // A refusal logs its line and the listener is not told.
    if (result >= kFirstRefusal && result <= kLastRefusal) {
        Msgs().AddMessage(kRefusals[result - kFirstRefusal], 1);
        return true;
    }
    // A code that is neither a refusal nor kAccepted ends here with only the receipt logged.
    if (result != kAccepted) return true;
    Msgs().AddMessage("SUCCESS - Update Guild Tournament Info to World Manager", 0);
    // Without a kept change, the success is logged but the listener hears nothing.
    if (change) m_listener.OnChangeAccepted(*change);
    return true;
}

bool CGuildTournamentSession::OnScheduleResetAck(Netcmd, PacketBody body) {
    Msgs().AddMessage("Receive - NC_KORVIX_GUILD_TOURNAMENT_SCHEDULE_RESET_ACK - OK", 0);
    Exchange* exchange = Answered();
    // A reply with no kept exchange is only logged.
    if (!exchange) return true;
    exchange->resetOwed = false;
    // The world is copied before EndIfAnswered, which may forget the exchange this pointer refers
    // to.
    const kit::World world = exchange->world;
    EndIfAnswered();
    // The value arrives as a little-endian u32 and is passed on as signed.
    m_listener.OnScheduleReset(world, static_cast<std::int32_t>(ReadU32le(body.data())));
    return true;
}
