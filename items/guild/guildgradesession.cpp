/*
 * Sends a member's grade change to a world's manager server and keeps the change under the
 * connection that carried it. When the acknowledgement arrives on that connection, the kept change
 * is looked up, forgotten, and handed to the listener with the reply's u16 result. Owed names a
 * change still unanswered on a connection, and Forget drops it.
 */
#include "items/guild/guildgradesession.h"

#include <utility>
#include <vector>

#include "foundation/bytecursor.h"
#include "foundation/formattext.h"

CGuildGradeSession::CGuildGradeSession(Listener& listener, const CTextTable& msg, MsgList& msgs)
    : CWorldManagerSession(msg, msgs), m_listener(listener) {
    // Replies to the guild commands are routed to this object's GuildCommands overrides; those not
    // overridden are taken and ignored.
    Serve(GuildCommands::Table(), static_cast<GuildCommands&>(*this));
}

bool CGuildGradeSession::SendGradeChange(const CServerInfo& appScript,
                                         const GuildGradeChange& change) {
    // Ten bytes: little-endian guild number at 0, character number at 4, old grade at 8, new grade
    // at 9.
    std::vector<std::uint8_t> body(guildcmd::kMemberGradeChangeSize, 0);
    WriteU32le(body.data(), change.guildNo);
    WriteU32le(body.data() + 4, change.charNo);
    body[8] = change.oldGrade;
    body[9] = change.newGrade;
    if (!Connect(appScript, change.world.position, guildcmd::kMemberGradeChange, std::move(body)))
        return false;
    // Kept only once Connect succeeded, so a failed send leaves nothing waiting and Waiting is
    // unchanged.
    m_sent.Keep(Connection(), change);
    return true;
}

std::string CGuildGradeSession::Owed(std::uint32_t connection) const {
    const GuildGradeChange* change = m_sent.For(connection);
    // A connection with no kept change owes nothing: an empty text.
    if (!change) return {};
    return FormatText("guild member %s's grade %d -> %d", change->charId.c_str(), change->oldGrade,
                      change->newGrade);
}

bool CGuildGradeSession::OnMemberGradeChangeAck(Netcmd, PacketBody body) {
    const GuildGradeChange* change = m_sent.For(Connection());
    // An answer on a connection with no kept change is taken and ignored.
    if (!change) return true;
    // Copied before Forget, so the listener gets a change that no longer depends on the kept
    // entry.
    const GuildGradeChange answered = *change;
    m_sent.Forget(Connection());
    // The table admits no body shorter than the result.
    m_listener.OnGradeResult(answered, ReadU16le(body.data()));
    return true;
}
