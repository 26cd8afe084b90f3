#include "shell/serverops/monitorsession.h"

#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/s2shandshake.h"
#include "shell/tools/formmonitor.h"
#include "shell/serverops/servercommands.h"

namespace {
constexpr std::int32_t kZoneServer = 7;
constexpr int kCountColumn = 1;
constexpr int kStatusColumn = 2;
}  // namespace

CMonitorSession::CMonitorSession(const SERVER_INFO& server, int row, CFormMonitor& form)
    : m_Server(server), m_Row(row), m_Form(form) {}

void CMonitorSession::Start() {
    m_Client.Close();
    m_State = kStarted;
    m_Count = 0;
    m_Form.SetRowText(m_Row, kCountColumn, "0");
    m_LastMail = 0;
    m_bMailed = false;
}

void CMonitorSession::Stop() {
    m_Client.Close();
    m_State = kStopped;
}

void CMonitorSession::Tick(std::uint32_t now) {
    switch (m_State) {
        case kError: m_Form.Alarm(now); break;
        case kStarted: Connect(now); break;
        case kConnecting: CheckConnect(now); break;
        case kWaitReady:
        case kWaitConnectionAck:
        case kWaitHeartbeatAck:
        case kWaitBrief: Step(now); break;
        default: break;
    }
    if (m_State != kStopped) Receive(now);
}

void CMonitorSession::Connect(std::uint32_t now) {
    if (m_Client.ConnectTo(m_Server.ip.c_str(), m_Server.port) == 1) {
        m_State = kWaitReady;
        SetText("Wait S2SCONNECTION_RDY.");
    } else {
        m_State = kConnecting;
        SetText("Wait socket connect.");
    }
    m_LastRequest = now;
    m_bAnswered = false;
}

void CMonitorSession::CheckConnect(std::uint32_t now) {
    // A refused connection is over at once; one that is still under way has its time-out.
    switch (m_Client.CheckConnect()) {
        case CSocket_Client::kConnected:
            m_State = kWaitReady;
            SetText("Wait S2SCONNECTION_RDY.");
            break;
        case CSocket_Client::kConnecting: break;
        default:
            Fail(FormatText("ERROR - Can't connect!(%s:%d)", m_Server.ip.c_str(), m_Server.port),
                 now);
    }
}

void CMonitorSession::Step(std::uint32_t now) {
    if (now - m_LastRequest <= static_cast<std::uint32_t>(m_Form.IntervalSeconds()) * 1000u)
        return;
    if (!m_bAnswered) {
        Fail("ERROR - Overtime.", now);
        return;
    }
    m_bAnswered = false;
    m_LastRequest = now;
    switch (m_State) {
        case kWaitReady: SendConnection(now); break;
        case kWaitConnectionAck:
            m_Server.type == kZoneServer ? SendHeartbeat(now) : SendBrief(now);
            break;
        case kWaitHeartbeatAck: SendHeartbeat(now); break;
        case kWaitBrief: SendBrief(now); break;
        default: break;
    }
}

void CMonitorSession::Send(const CPacket& packet, const char* sentText, State next,
                           const char* failText, std::uint32_t now) {
    if (m_Client.SendPacket(packet) != 0) {
        m_State = next;
        SetText(sentText);
    } else {
        Fail(failText, now);
    }
}

void CMonitorSession::SendConnection(std::uint32_t now) {
    CPacket packet;
    s2s::BuildConnection(packet, static_cast<std::uint8_t>(m_Row),
                         static_cast<std::uint8_t>(GetServerIdOfType(static_cast<std::uint32_t>(m_Server.type))));
    Send(packet, "Wait S2SCONNECTION_ACK.", kWaitConnectionAck,
         "ERROR - S2SCONNECTION Send!", now);
}

void CMonitorSession::SendHeartbeat(std::uint32_t now) {
    CPacket packet;
    packet.Build(s2s::kHeartbeatReq, 0, nullptr);
    Send(packet, "Wait HEARTBEAT_ACK.", kWaitHeartbeatAck,
         "ERROR - HEARTBEAT_REQ Send!", now);
}

void CMonitorSession::SendBrief(std::uint32_t now) {
    // The reply's reference is not needed: this connection serves one server only.
    const std::uint8_t reference = 0;
    CPacket packet;
    packet.Build(servercmd::kBrief, 1, &reference);
    Send(packet, "Wait CONNECT_BRIF_ACK.", kWaitBrief,
         "ERROR - CONNECT_BRIF_REQ Send!", now);
}

void CMonitorSession::Receive(std::uint32_t now) {
    if (m_Client.GetState() != CSocket_Client::kConnected) return;
    m_Client.RecvPacket();
    CPacket& buffer = m_Client.GetRecvPacket();
    for (;;) {
        Netcmd netcmd = 0;
        const std::uint8_t* body = nullptr;
        int length = 0;
        const int complete = buffer.Parse(netcmd, body, length);
        if (complete == 0) break;
        if (complete == 2) {
            DebugMsg("ERROR - Monitor of %s: malformed packet header from %s:%d",
                     m_Server.name.c_str(), m_Server.ip.c_str(), m_Server.port);
            FailAndClose("Packet ERROR!", now);
            return;
        }
        if (!Dispatch(netcmd, body, static_cast<std::size_t>(length - 2), now)) {
            FailAndClose("Dispatch ERROR!", now);
            return;
        }
        buffer.Next();
    }
    buffer.Compact();
}

bool CMonitorSession::Dispatch(Netcmd netcmd, const std::uint8_t* body, std::size_t length,
                               std::uint32_t now) {
    switch (netcmd) {
        case s2s::kReady:
            SetText("OK - Recieve S2SCONNECTION_RDY.");
            m_bAnswered = true;
            return true;
        case s2s::kConnectionAck: return OnConnectionAck(body, length, now);
        case s2s::kHeartbeatReq: return OnHeartbeatReq();
        case s2s::kHeartbeatAck:
            m_bAnswered = true;
            SetText("OK - Receive HEARTBEAT_ACK.");
            return true;
        case servercmd::kPingClientZoneDb:
        case servercmd::kPingDb:
        case servercmd::kPingZoneDb:
        case servercmd::kPingZone: return OnPingResult(netcmd, body, length);
        case servercmd::kConnectListAck: return OnConnectionList(body, length);
        case servercmd::kBriefAck: return OnBrief(body, length);
        default: return true;
    }
}

bool CMonitorSession::OnConnectionAck(const std::uint8_t* body, std::size_t length,
                                      std::uint32_t now) {
    s2s::ConnectionAck ack;
    if (!s2s::ReadConnectionAck(body, length, ack))
        return ShortReply("S2SCONNECTION_ACK", length, 3);
    m_bAnswered = true;
    if (ack.error == 0)
        SetText("OK - Receive S2SCONNECTION_ACK.");
    else
        Fail(FormatText("ERROR - S2SCONNECTION_ACK Error=%d", ack.error), now);
    return true;
}

bool CMonitorSession::OnHeartbeatReq() {
    g_pMsgView->AddMessage("Receive - NC_MISC_HEARTBEAT_REQ - OK", 0);
    CPacket answer;
    answer.Build(s2s::kHeartbeatAck, 0, nullptr);
    if (m_Client.SendPacket(answer) != 0) return true;
    g_pMsgView->AddMessage("Send - NC_MISC_HEARTBEAT_ACK - ERROR = " + GetErrorText(0, 1), 1);
    return false;
}

bool CMonitorSession::OnPingResult(Netcmd netcmd, const std::uint8_t* body, std::size_t length) {
    std::vector<servercmd::Line> lines;
    std::size_t needed = 0;
    if (!servercmd::PingResult(netcmd, {body, body + length}, servercmd::Tick(), lines, needed))
        return ShortReply("Ping test", length, needed);
    for (servercmd::Line& line : lines) {
        if (line.text == "**WARNING** NOT FOUND CLIENT CHARACTER")
            line.text = "**ERROR** NOT FOUND CHARACTER";
        line.show ? g_pMsgView->ShowMessage(line.text, 0) : g_pMsgView->AddMessage(line.text, 0);
    }
    return true;
}

bool CMonitorSession::OnConnectionList(const std::uint8_t* body, std::size_t length) {
    servercmd::RowText text;
    std::size_t needed = 0;
    if (!servercmd::ConnectionListText(body, length, text, needed))
        return ShortReply("S2SCONNECT_LIST", length, needed);
    SetText(text.text);
    return true;
}

bool CMonitorSession::OnBrief(const std::uint8_t* body, std::size_t length) {
    servercmd::RowText text;
    std::size_t needed = 0;
    if (!servercmd::BriefText(body, length, text, needed))
        return ShortReply("CONNECT_BRIF", length, needed);
    m_bAnswered = true;
    SetText(text.text);
    m_Form.SetRowText(m_Row, kCountColumn, FormatText("%u", ++m_Count));
    return true;
}

bool CMonitorSession::ShortReply(const char* reply, std::size_t length, std::size_t needed) {
    DebugMsg("ERROR - Monitor of %s: %s reply claimed %zu bytes, %zu expected",
             m_Server.name.c_str(), reply, length, needed);
    return false;
}

void CMonitorSession::Fail(const std::string& text, std::uint32_t now) {
    m_State = kError;
    SetText(text);
    ErrorMail(text, now);
}

void CMonitorSession::FailAndClose(const std::string& text, std::uint32_t now) {
    m_Client.Close();
    Fail(text, now);
}

void CMonitorSession::ErrorMail(const std::string& text, std::uint32_t now) {
    if (!m_Form.MailEnabled()) return;
    if (m_bMailed && now - m_LastMail <= kMailPauseMs) return;
    m_Form.Mailer().Send(m_Form.RowText(m_Row, 0) + ": " + text);
    m_bMailed = true;
    m_LastMail = now;
}

void CMonitorSession::SetText(const std::string& text) {
    m_Form.SetRowText(m_Row, kStatusColumn, text);
}
