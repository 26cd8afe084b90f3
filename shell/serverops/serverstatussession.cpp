/*
 * Serves a server status slot as a CIOCPServerSession. The constructor serves the KorvixCommands
 * table with this object, so decoded packets arrive at the On… overrides. On acknowledgement, the
 * command stored by SetRequest is built with the listener's current values and sent. Each reply
 * override decodes its body with a servercmd function and passes the result to the listener or the
 * message list. A body too short goes to OnRefused, which labels it from kReplyLabels.
 */
#include "shell/serverops/serverstatussession.h"

#include <string>
#include <vector>

#include "foundation/msglist.h"
#include "platform/ui/uithread.h"

namespace {

// How the operator's lines name a reply that is too short.
struct ReplyLabel {
    Netcmd netcmd;
    const char* label;
};
// The labels match those the packet-function handlers pass, so short-reply lines read the same on
// either path. All four ping commands share "Ping test".
constexpr ReplyLabel kReplyLabels[] = {
    {misc::kConnectionAck, "S2SCONNECTION_ACK"},
    {misc::kPingClientZoneDb, "Ping test"},
    {misc::kPingDb, "Ping test"},
    {misc::kPingZoneDb, "Ping test"},
    {misc::kPingZone, "Ping test"},
    {korvix::kConnectListAck, "S2SCONNECT_LIST"},
    {korvix::kBriefAck, "CONNECT_BRIF"},
    {korvix::kUserLimitAck, "User limit"},
    {korvix::kRatingAck, "Login rating"},
    {korvix::kLogonTimesAck, "Logon process time"},
    {korvix::kStatisticsAck, "WM packet statistics"},
};

// A linear search. An unlisted netcmd keeps the caller's name; ShortReply passes "reply".
const char* LabelOf(Netcmd netcmd, const char* name) {
    for (const ReplyLabel& reply : kReplyLabels)
        if (reply.netcmd == netcmd) return reply.label;
    return name;
}

}  // namespace

CServerStatusSession::CServerStatusSession(CIOCP_Manager& port, Listener& listener, MsgList& msgs)
    : CIOCPServerSession(port, {&ui::PostToUi, &ui::PumpingWait}, msgs), m_listener(listener) {
    // The cast selects the KorvixCommands base, whose overrides the table calls.
    Serve(KorvixCommands::Table(), static_cast<KorvixCommands&>(*this));
}

bool CServerStatusSession::OnAcknowledged(const s2s::ConnectionAck& ack) {
    if (ack.error != 0) {
        const std::string text = "Receive S2SCONNECTION Error=" + std::to_string(ack.error);
        m_listener.SetConnectionText(ack.reference, text);
        Msgs().AddMessage(text, 1);
        return true;
    }
    // m_request is read once here; SetRequest must have stored it before connecting.
    const Netcmd command = m_request;
    std::optional<servercmd::Request> request = servercmd::BuildRequest(
        command, ack.reference, m_listener.RequestValuesNow(), servercmd::Tick());
    if (!request) {
        Msgs().AddMessage("CPFs::fc_NC_MISC_S2SCONNECTION_ACK - Undefined m_ReqCommandType type",
                          1);
        return true;
    }
    // On a failed send the row shows the fail text and false is returned; an error acknowledgement
    // and an unknown command both return true.
    const bool sent = Send(command, request->body);
    m_listener.SetConnectionText(ack.reference, sent ? request->sentText : request->failText);
    return sent;
}

bool CServerStatusSession::OnRefused(Netcmd netcmd, const char* name, std::size_t minBody,
                                     std::size_t found) {
    // ShortReplyText takes the length found before the size needed, the reverse of this function's
    // parameters.
    Msgs().AddMessage(servercmd::ShortReplyText(LabelOf(netcmd, name), found, minBody), 1);
    return true;
}

bool CServerStatusSession::ShortReply(Netcmd netcmd, std::size_t length, std::size_t needed) {
    // Swaps into OnRefused's order: needed becomes minBody and length becomes found.
    return OnRefused(netcmd, "reply", needed, length);
}

bool CServerStatusSession::OnPingResult(Netcmd netcmd, PacketBody body) {
    std::vector<servercmd::Line> lines;
    std::size_t needed = 0;
    if (!servercmd::PingResult(netcmd, body, servercmd::Tick(), lines, needed))
        return ShortReply(netcmd, body.size(), needed);
    for (const servercmd::Line& line : lines)
        line.show ? Msgs().ShowMessage(line.text, 0) : Msgs().AddMessage(line.text, 0);
    return true;
}

bool CServerStatusSession::OnConnectList(Netcmd netcmd, PacketBody body) {
    servercmd::RowText text;
    std::size_t needed = 0;
    if (!servercmd::ConnectionListText(body, text, needed))
        return ShortReply(netcmd, body.size(), needed);
    m_listener.SetConnectionText(text.reference, text.text);
    return true;
}

bool CServerStatusSession::OnBrief(Netcmd netcmd, PacketBody body) {
    servercmd::RowText text;
    std::size_t needed = 0;
    if (!servercmd::BriefText(body, text, needed)) return ShortReply(netcmd, body.size(), needed);
    m_listener.SetConnectionText(text.reference, text.text);
    return true;
}

bool CServerStatusSession::OnUserLimit(Netcmd netcmd, PacketBody body) {
    servercmd::UserLimit limit;
    if (!servercmd::ReadUserLimit(body, limit))
        return ShortReply(netcmd, body.size(), korvix::kUserLimitAckSize);
    m_listener.ShowUserLimit(limit);
    return true;
}

bool CServerStatusSession::OnRating(Netcmd netcmd, PacketBody body) {
    servercmd::Rating rating;
    if (!servercmd::ReadRating(body, rating))
        return ShortReply(netcmd, body.size(), korvix::kRatingSize);
    m_listener.ShowRating(rating);
    Msgs().AddMessage(servercmd::RatingText(rating), 0);
    return true;
}

bool CServerStatusSession::OnLogonTimes(Netcmd netcmd, PacketBody body) {
    std::vector<std::string> lines;
    if (!servercmd::LogonTimesLines(body, lines))
        return ShortReply(netcmd, body.size(), korvix::kLogonTimesAckSize);
    // Each decoded line is shown separately, in order.
    for (const std::string& line : lines) Msgs().ShowMessage(line, 0);
    return true;
}

bool CServerStatusSession::OnStatistics(Netcmd netcmd, PacketBody body) {
    std::vector<std::string> lines;
    std::size_t needed = 0;
    if (!servercmd::StatisticsLines(body, lines, needed))
        return ShortReply(netcmd, body.size(), needed);
    for (const std::string& line : lines) Msgs().ShowMessage(line, 0);
    return true;
}
