/*
 * Handles the server status form's packets on the completion-port workers. The constructor fills a
 * table keyed by department and command with member handlers, and Parse hands each received packet
 * to that table. Each reply handler cuts the received packet's body out with BodyOf, decodes it
 * with a servercmd function, and passes the result to the form or the message view. The handshake
 * acknowledgement is where the slot's waiting command is built from the form's current values and
 * sent. A body too short for its decoder ends in ShortReply instead.
 */
#include "shell/serverops/serverstatuspfs.h"

#include <string>
#include <vector>

#include "foundation/debuglog.h"
#include "foundation/msglist.h"
#include "foundation/s2shandshake.h"
#include "shell/tools/formserverstatus.h"
#include "shell/serverops/servercommands.h"
#include "shell/serverops/serverstatusslot.h"

namespace {

// The received packet's body: a pointer and a length that the decoders use as the bound of their
// cursor.
struct Body {
    const std::uint8_t* data;
    std::size_t length;
};

Body BodyOf(CIOCP_Process_Socket* session) {
    CPacket& packet = session->GetRecvPacket();
    // The body length is the packet length less 2. Every handler here takes its body through this
    // function, so all of them use the same bound.
    return {packet.GetBody(), static_cast<std::size_t>(packet.GetLength() - 2)};
}

// A reply too short for its layout is shown and otherwise ignored; the session stays.
int ShortReply(const char* reply, std::size_t length, std::size_t needed) {
    // The second argument is 1 here, as on the other error lines in this file; result lines pass
    // 0.
    g_pMsgView->AddMessage(servercmd::ShortReplyText(reply, length, needed), 1);
    return 1;
}

}  // namespace

// Default is the table's fallback, so a department and command pair with no stored handler is
// dropped and answered with 1.
CPFs::CPFs(CFormServerStatus& form) : m_form(form), m_table(*this, &CPFs::Default) {
    m_table.pft_Store(kDepartment, kCommand, &CPFs::fc_NC_MISC_S2SCONNECTION_RDY);
    m_table.pft_Store(2, 3, &CPFs::fc_NC_MISC_S2SCONNECTION_ACK);
    m_table.pft_Store(2, 4, &CPFs::HeartbeatReq);
    // The four ping commands, 19 through 22, share one handler, which reads the received netcmd to
    // tell which test answered.
    for (int command = 19; command <= 22; ++command)
        m_table.pft_Store(2, command, &CPFs::PingResult);
    m_table.pft_Store(10, 2, &CPFs::ConnectionList);
    m_table.pft_Store(10, 8, &CPFs::Brief);
    m_table.pft_Store(10, 16, &CPFs::UserLimit);
    m_table.pft_Store(10, 19, &CPFs::Rating);
    m_table.pft_Store(10, 25, &CPFs::LogonTimes);
    m_table.pft_Store(10, 28, &CPFs::Statistics);
}

// Needs a 3-byte body. A nonzero error is shown in the row named by the reference and in the
// message view, and no request is sent.
int CPFs::fc_NC_MISC_S2SCONNECTION_ACK(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    s2s::ConnectionAck ack;
    if (!s2s::ReadConnectionAck(body.data, body.length, ack))
        return ShortReply("S2SCONNECTION_ACK", body.length, 3);
    if (ack.error != 0) {
        std::string text = "Receive S2SCONNECTION Error=" + std::to_string(ack.error);
        m_form.SetConnectionText(ack.reference, text);
        g_pMsgView->AddMessage(text, 1);
        return 1;
    }
    auto* slot = dynamic_cast<CIOCP_Process_ServerStatus*>(session);
    // m_ReqCommandType is set on the UI thread before connecting and is loaded atomically here on
    // a worker. A session that is not a CIOCP_Process_ServerStatus yields command 0.
    Netcmd command = slot ? slot->m_ReqCommandType.load() : 0;
    std::optional<servercmd::Request> request = servercmd::BuildRequest(
        command, ack.reference, m_form.RequestValuesNow(), servercmd::Tick());
    if (!request) {
        g_pMsgView->AddMessage(
            "CPFs::fc_NC_MISC_S2SCONNECTION_ACK - Undefined m_ReqCommandType type", 1);
        return 1;
    }
    CPacket packet;
    // The packet's netcmd is the waiting command itself, and its body is the request's bytes.
    packet.Build(command, static_cast<std::uint32_t>(request->body.size()), request->body.data());
    const bool sent = session->SendPacket(packet) != 0;
    // The row shows the request's sent or fail text either way; only a failed send returns 0.
    m_form.SetConnectionText(ack.reference, sent ? request->sentText : request->failText);
    return sent ? 1 : 0;
}

// Answers every heartbeat request with an acknowledgement that has an empty body. If that send
// fails, the error text is logged and 0 is returned.
int CPFs::HeartbeatReq(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    g_pMsgView->AddMessage("Receive - NC_MISC_HEARTBEAT_REQ - OK", 0);
    CPacket answer;
    answer.Build(s2s::kHeartbeatAck, 0, nullptr);
    if (session->SendPacket(answer)) return 1;
    g_pMsgView->AddMessage("Send - NC_MISC_HEARTBEAT_ACK - ERROR = " + GetErrorText(0, 1), 1);
    return 0;
}

// The receive tick is taken as the reply is handled, so ping tests can measure against the tick
// stamped when the request was sent.
int CPFs::PingResult(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    std::vector<servercmd::Line> lines;
    std::size_t needed = 0;
    const Netcmd command = session->GetRecvPacket().GetNetcmd();
    if (!servercmd::PingResult(command, {body.data, body.data + body.length}, servercmd::Tick(),
                               lines, needed))
        return ShortReply("Ping test", body.length, needed);
    for (const servercmd::Line& line : lines)
        line.show ? g_pMsgView->ShowMessage(line.text, 0) : g_pMsgView->AddMessage(line.text, 0);
    return 1;
}

int CPFs::ConnectionList(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    servercmd::RowText text;
    std::size_t needed = 0;
    // The decoder reports both the row reference and the text; the reply's own reference decides
    // which row changes.
    if (!servercmd::ConnectionListText(body.data, body.length, text, needed))
        return ShortReply("S2SCONNECT_LIST", body.length, needed);
    m_form.SetConnectionText(text.reference, text.text);
    return 1;
}

int CPFs::Brief(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    servercmd::RowText text;
    std::size_t needed = 0;
    // Like the connection list, this writes column 2 of the row the reply names, so a later reply
    // for the same row overwrites the earlier text.
    if (!servercmd::BriefText(body.data, body.length, text, needed))
        return ShortReply("CONNECT_BRIF", body.length, needed);
    m_form.SetConnectionText(text.reference, text.text);
    return 1;
}

int CPFs::UserLimit(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    servercmd::UserLimit limit;
    if (!servercmd::ReadUserLimit(body.data, body.length, limit))
        return ShortReply("User limit", body.length, 9);
    m_form.ShowUserLimit(limit);
    return 1;
}

int CPFs::Rating(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    servercmd::Rating rating;
    if (!servercmd::ReadRating(body.data, body.length, rating))
        return ShortReply("Login rating", body.length, servercmd::kRatingSize);
    m_form.ShowRating(rating);
    // The rating goes both to the form's controls and, as one text line, to the message view.
    g_pMsgView->AddMessage(servercmd::RatingText(rating), 0);
    return 1;
}

int CPFs::LogonTimes(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    std::vector<std::string> lines;
    if (!servercmd::LogonTimesLines(body.data, body.length, lines))
        return ShortReply("Logon process time", body.length, servercmd::kLogonTimesSize);
    // Every decoded line is shown with ShowMessage, at flag 0.
    for (const std::string& line : lines) g_pMsgView->ShowMessage(line, 0);
    return 1;
}

int CPFs::Statistics(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
    Body body = BodyOf(session);
    std::vector<std::string> lines;
    std::size_t needed = 0;
    // The size needed depends on the body, so the decoder reports it through needed.
    if (!servercmd::StatisticsLines(body.data, body.length, lines, needed))
        return ShortReply("WM packet statistics", body.length, needed);
    for (const std::string& line : lines) g_pMsgView->ShowMessage(line, 0);
    return 1;
}
