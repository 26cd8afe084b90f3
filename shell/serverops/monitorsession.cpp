/*
 * Drives one monitored server through connecting, the handshake and periodic polling, one step per
 * Tick from the monitor's timer, and writes its progress into the form's row through the Listener.
 * Tick runs the state's step and then reads what arrived. The handlers registered in the
 * constructor set m_bAnswered, and the next Step checks it before sending the next request. Every
 * failure goes through Fail, which puts the session in kError, shows the text and may send an
 * error mail.
 */
#include "shell/serverops/monitorsession.h"

#include <vector>

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "shell/serverops/errormailer.h"
#include "shell/serverops/servercommands.h"

namespace {
constexpr std::int32_t kZoneServer = 7;
constexpr int kCountColumn = 1;
constexpr int kStatusColumn = 2;
}  // namespace

CMonitorSession::CMonitorSession(const SERVER_INFO& server, int row, Listener& listener,
                                 MsgList& msgs)
    : CPolledServerSession(msgs), m_Server(server), m_Row(row), m_Listener(listener) {
    // Makes this object the handler for the command table, so packets read by Receive reach the On
    // methods below.
    Serve(KorvixCommands::Table(), static_cast<KorvixCommands&>(*this));
}

void CMonitorSession::Start() {
    Close();
    m_State = kStarted;
    m_Count = 0;
    m_Listener.SetRowText(m_Row, kCountColumn, "0");
    m_LastMail = 0;
    // Clearing the mail flag lets the first failure after a restart mail at once, whatever pause
    // was left from earlier.
    m_bMailed = false;
}

void CMonitorSession::Stop() {
    Close();
    m_State = kStopped;
}

void CMonitorSession::Tick(std::uint32_t now) {
    // Kept for handlers such as OnAcknowledged, which run inside Receive below and get no tick of
    // their own.
    m_Now = now;
    switch (m_State) {
        case kError:
            m_Listener.Alarm(now);
            break;
        case kStarted:
            Connect(now);
            break;
        case kConnecting:
            CheckConnect(now);
            break;
        case kWaitReady:
        case kWaitConnectionAck:
        case kWaitHeartbeatAck:
        case kWaitBrief:
            Step(now);
            break;
        default:
            break;
    }
    // Replies are read in every state but kStopped, including kError and right after a step that
    // failed.
    if (m_State != kStopped) Receive(now);
}

void CMonitorSession::Connect(std::uint32_t now) {
    if (const std::string fault = ServerAddressFault(m_Server, false); !fault.empty()) {
        Msgs().AddMessage(fault, 1);
        Fail(FormatText("ERROR - Can't connect!(%s:%d)", m_Server.ip.c_str(), m_Server.port), now);
        return;
    }
    // A result of 1 is a connection made at once, so the wait for the ready greeting starts now;
    // any other result is polled by CheckConnect.
    if (ConnectTo(m_Server.ip, m_Server.port) == 1) {
        m_State = kWaitReady;
        SetText("Wait S2SCONNECTION_RDY.");
    } else {
        m_State = kConnecting;
        SetText("Wait socket connect.");
    }
    // The ready greeting must arrive within one interval: Step fails with Overtime if m_bAnswered
    // is still false once the interval has passed.
    m_LastRequest = now;
    m_bAnswered = false;
}

void CMonitorSession::CheckConnect(std::uint32_t now) {
    // A refused connection is over at once; one that is still under way has its time-out.
    switch (CPolledServerSession::CheckConnect()) {
        case CSocket_Client::kConnected:
            m_State = kWaitReady;
            SetText("Wait S2SCONNECTION_RDY.");
            break;
        case CSocket_Client::kConnecting:
            break;
        default:
            Fail(FormatText("ERROR - Can't connect!(%s:%d)", m_Server.ip.c_str(), m_Server.port),
                 now);
    }
}

void CMonitorSession::Step(std::uint32_t now) {
    // Unsigned subtraction keeps this right across the tick's wrap; with an interval of 5 s
    // nothing happens until more than 5000 ms have passed since the last request.
    if (now - m_LastRequest <= static_cast<std::uint32_t>(m_Listener.IntervalSeconds()) * 1000u)
        return;
    if (!m_bAnswered) {
        Fail("ERROR - Overtime.", now);
        return;
    }
    // Cleared before sending, so only a reply to this request counts at the next step.
    m_bAnswered = false;
    m_LastRequest = now;
    // The brief's reference is not needed: this connection serves one server only.
    const std::uint8_t reference = 0;
    // After the acknowledgement, zone servers (type 7) are polled with heartbeats and all others
    // with briefs; a session waiting for a heartbeat sends heartbeats again, and one waiting for a
    // brief sends briefs.
    const bool heartbeat = m_State == kWaitHeartbeatAck ||
                           (m_State == kWaitConnectionAck && m_Server.type == kZoneServer);
    if (m_State == kWaitReady) {
        const auto kind =
            static_cast<std::uint8_t>(GetServerIdOfType(static_cast<std::uint32_t>(m_Server.type)));
        // The form row goes out as the connection's identifying byte, cut to its low 8 bits.
        if (SendConnection(static_cast<std::uint8_t>(m_Row), kind)) {
            m_State = kWaitConnectionAck;
            SetText("Wait S2SCONNECTION_ACK.");
        } else {
            Fail("ERROR - S2SCONNECTION Send!", now);
        }
    } else if (heartbeat) {
        SendRequest(misc::kHeartbeatReq, {}, "Wait HEARTBEAT_ACK.", kWaitHeartbeatAck,
                    "ERROR - HEARTBEAT_REQ Send!", now);
    } else {
        SendRequest(korvix::kBrief, {&reference, 1}, "Wait CONNECT_BRIF_ACK.", kWaitBrief,
                    "ERROR - CONNECT_BRIF_REQ Send!", now);
    }
}

void CMonitorSession::SendRequest(Netcmd netcmd, PacketBody body, const char* sentText, State next,
                                  const char* failText, std::uint32_t now) {
    if (Send(netcmd, body)) {
        m_State = next;
        SetText(sentText);
    } else {
        Fail(failText, now);
    }
}

void CMonitorSession::Receive(std::uint32_t now) {
    switch (CPolledServerSession::Receive()) {
        case Received::kPacketError:
            Fail("Packet ERROR!", now);
            break;
        case Received::kDispatchError:
            Fail("Dispatch ERROR!", now);
            break;
        case Received::kGoingOn:
            break;
    }
}

void CMonitorSession::OnGreeted() {
    SetText("OK - Recieve S2SCONNECTION_RDY.");
    m_bAnswered = true;
}

// An acknowledgement with an error code still counts as an answer, so the failure is reported from
// here and not as an Overtime.
bool CMonitorSession::OnAcknowledged(const s2s::ConnectionAck& ack) {
    m_bAnswered = true;
    if (ack.error == 0)
        SetText("OK - Receive S2SCONNECTION_ACK.");
    else
        Fail(FormatText("ERROR - S2SCONNECTION_ACK Error=%d", ack.error), m_Now);
    return true;
}

bool CMonitorSession::OnRefused(Netcmd, const char* name, std::size_t minBody, std::size_t found) {
    Msgs().AddMessage(UnreadableReplyLine(name, found, minBody), 1);
    return false;
}

bool CMonitorSession::OnHeartbeatAck(Netcmd, PacketBody) {
    m_bAnswered = true;
    SetText("OK - Receive HEARTBEAT_ACK.");
    return true;
}

bool CMonitorSession::OnPingResult(Netcmd netcmd, PacketBody body) {
    std::vector<servercmd::Line> lines;
    std::size_t needed = 0;
    if (!servercmd::PingResult(netcmd, body, servercmd::Tick(), lines, needed))
        return ShortReply("Ping test", body.size(), needed);
    for (servercmd::Line& line : lines) {
        // The parser's warning about a missing character is shown here as an error line.
        if (line.text == "**WARNING** NOT FOUND CLIENT CHARACTER")
            line.text = "**ERROR** NOT FOUND CHARACTER";
        line.show ? Msgs().ShowMessage(line.text, 0) : Msgs().AddMessage(line.text, 0);
    }
    return true;
}

bool CMonitorSession::OnConnectList(Netcmd, PacketBody body) {
    servercmd::RowText text;
    std::size_t needed = 0;
    if (!servercmd::ConnectionListText(body, text, needed))
        return ShortReply("S2SCONNECT_LIST", body.size(), needed);
    SetText(text.text);
    return true;
}

bool CMonitorSession::OnBrief(Netcmd, PacketBody body) {
    servercmd::RowText text;
    std::size_t needed = 0;
    if (!servercmd::BriefText(body, text, needed))
        return ShortReply("CONNECT_BRIF", body.size(), needed);
    m_bAnswered = true;
    SetText(text.text);
    // m_Count counts the briefs received since Start; the count column shows "3" after the third.
    m_Listener.SetRowText(m_Row, kCountColumn, FormatText("%u", ++m_Count));
    return true;
}

bool CMonitorSession::ShortReply(const char* reply, std::size_t length, std::size_t needed) {
    Msgs().AddMessage(UnreadableReplyLine(reply, length, needed), 1);
    return false;
}

void CMonitorSession::Fail(const std::string& text, std::uint32_t now) {
    m_State = kError;
    SetText(text);
    ErrorMail(text, now);
}

void CMonitorSession::ErrorMail(const std::string& text, std::uint32_t now) {
    if (!m_Listener.MailEnabled()) return;
    // Mail goes out on the first failure, then again only after more than 600000 ms since the last
    // mail; with failures at 1000 and 500000, only the first one mails.
    if (m_bMailed && now - m_LastMail <= kMailPauseMs) return;
    // The text in the row's column 0 heads the mail, followed by the failure text.
    m_Listener.Mailer().Send(m_Listener.RowText(m_Row, 0) + ": " + text);
    m_bMailed = true;
    m_LastMail = now;
}

void CMonitorSession::SetText(const std::string& text) {
    m_Listener.SetRowText(m_Row, kStatusColumn, text);
}
