/*
 * Runs one notice delivery per session as a state machine stepped by Tick: connect, wait for the
 * ready greeting, send the connection request, wait for its acknowledgement, then send one stored
 * line per delay period until the lines or the per-message count run out. Handlers only set
 * m_received, which the next Tick turns into a state change, and each wait times out after
 * kAnswerTimeoutMs. Progress goes to the session's own texts and, through the static s_list, to
 * its row in the notice form; the static counters are shared with every other session.
 */
#include "shell/serverops/notifysession.h"

#include "foundation/codepage.h"
#include "foundation/debuglog.h"
#include "platform/ui/reportlist.h"

namespace {

constexpr int kLineColumn = 1;
constexpr int kStatusColumn = 2;

}  // namespace

int CNotifySession::s_lineDelaySec = 3;
ui::ReportList* CNotifySession::s_list = nullptr;
int CNotifySession::s_linesSent = 0;
int CNotifySession::s_linesPerMessage = 0;

std::vector<std::string> NoticeLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each line ending splits the text, so "a\r\nb" gives "a", then an empty piece between '\r'
    // and '\n' that is dropped, then "b"; the loop ends once start passes the text's end.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

int CountLines(std::string_view text) { return static_cast<int>(NoticeLines(text).size()); }

std::string CNotifySession::AimAt(const CServerInfo& script, const std::string& worldName) {
    WORLD_INFO world;
    if (!script.FindWorldByName(world, worldName))
        return "FAIL - Get " + worldName + " Scripter list of the Target Server. Need check Scripter.";
    CServerInfo own;
    if (!own.LoadFromList(world.listRow))
        return "FAIL - Load " + world.name + " Scripter list of the Target Server. Need check Scripter.";
    SERVER_INFO server;
    if (!own.GetServerOfType(server, 4, world.world, 0))
        return "FAIL - Get " + world.name +
               " IP/PORT of World Manage server of the Target Server. Need check Scripter.";
    if (std::string fault = ServerAddressFault(server, false); !fault.empty()) return fault;
    // The members change only here, after every lookup has succeeded.
    m_world = world;
    m_server = server;
    return {};
}

void CNotifySession::SetMessage(std::string_view text) {
    m_lines = NoticeLines(text);
    m_readPosition = 0;
    m_linesSent = 0;
}

void CNotifySession::Start() {
    Stop();
    m_finished = false;
    m_received = false;
    m_state = kToConnect;
}

void CNotifySession::Stop() {
    m_state = kStopped;
    m_finished = true;
    Close();
}

void CNotifySession::Tick(std::uint32_t now) {
    // Arrived packets are read before the state step, even once the session has finished.
    Receive();
    if (m_finished) return;
    switch (m_state) {
        case kToConnect: StartConnect(now); break;
        case kConnecting: CheckConnect(now); break;
        case kWaitReady:
            if (m_received)
                SendConnectionRequest(now);
            else
                WaitAnswer(now, kWaitReady);
            break;
        // The acknowledgement moves the session to kSending with a fresh stamp, so the first line
        // goes out one delay period later.
        case kWaitAck: WaitAnswer(now, kSending); break;
        case kSending: SendNextLine(now); break;
        case kAllSent:
            m_finished = true;
            Show("OK - end.");
            break;
        default: break;
    }
}

void CNotifySession::Receive() {
    // A connection the server closed shows as closed afterwards; the waiting state's
    // time-out then ends the session.
    switch (CPolledServerSession::Receive()) {
        case Received::kPacketError:
            Show("Packet ERROR!");
            Fail();
            break;
        case Received::kDispatchError:
            Show("Dispatch ERROR!");
            Fail();
            break;
        case Received::kGoingOn: break;
    }
}

void CNotifySession::OnGreeted() {
    Show("Receive S2SCONNECTION_RDY.");
    m_received = true;
}

bool CNotifySession::OnAcknowledged(const s2s::ConnectionAck&) {
    Show("Receive S2SCONNECTION_ACK.");
    m_received = true;
    return true;
}

void CNotifySession::StartConnect(std::uint32_t now) {
    // A result of 1 is an immediate connection; otherwise CheckConnect polls the connection on
    // later ticks.
    if (ConnectTo(m_server.ip, m_server.port) == 1) {
        Show("Wait S2SCONNECTION_RDY.");
        m_stamp = now;
        m_state = kWaitReady;
        return;
    }
    Show("Wait socket connect.");
    m_state = kConnecting;
}

void CNotifySession::CheckConnect(std::uint32_t now) {
    const int state = CPolledServerSession::CheckConnect();
    if (state == CSocket_Client::kConnected) {
        Show("Wait S2SCONNECTION_RDY.");
        m_stamp = now;
        m_state = kWaitReady;
    } else if (state != CSocket_Client::kConnecting) {
        Show("ERROR - Can't connect!(" + m_server.ip + ":" + std::to_string(m_server.port) + ")");
        Fail();
    }
}

void CNotifySession::SendConnectionRequest(std::uint32_t now) {
    // Cleared before sending, so only an acknowledgement that arrives after this request moves the
    // session on.
    m_received = false;
    m_stamp = now;
    const auto kind =
        static_cast<std::uint8_t>(GetServerIdOfType(static_cast<std::uint32_t>(m_server.type)));
    // Only the low byte of the list row goes out as the connection's identifying number.
    if (!SendConnection(static_cast<std::uint8_t>(m_listRow & 0xFF), kind)) {
        Show("ERROR - S2SCONNECTION Send!");
        Fail();
        return;
    }
    Show("Wait S2SCONNECTION_ACK.");
    m_state = kWaitAck;
}

void CNotifySession::WaitAnswer(std::uint32_t now, State next) {
    if (m_received) {
        m_received = false;
        m_stamp = now;
        m_state = next;
        return;
    }
    // Unsigned subtraction survives the tick's wrap; the session fails once 5001 ms or more have
    // passed since m_stamp.
    if (now - m_stamp >= kAnswerTimeoutMs) {
        Show("ERROR - Overtime.");
        Fail();
    }
}

void CNotifySession::SendNextLine(std::uint32_t now) {
    // With s_lineDelaySec at 3, lines leave at least 3000 ms apart; after the last line, one more
    // period passes before kAllSent.
    if (now - m_stamp < static_cast<std::uint32_t>(s_lineDelaySec) * 1000u) return;
    m_stamp = now;
    if (m_readPosition >= m_lines.size()) {
        m_state = kAllSent;
    } else {
        const std::string& line = m_lines[m_readPosition++];
        // Only lines that left count: a world whose connection broke falls short of the total.
        if (SendLine(line) && !m_scheduled) {
            ++m_linesSent;
            ++s_linesSent;
            // With s_linesPerMessage at 3, the session ends after its third line that left, even
            // if more remain; scheduled sessions never count, so they send all their lines.
            if (m_linesSent >= s_linesPerMessage) m_state = kAllSent;
        }
        Show(line);
    }
    ShowLineCount();
}

bool CNotifySession::SendLine(const std::string& line) {
    const std::string bytes = CodePage::ToGameFitting(line, kMaxLineBytes);
    // A line cut to kMaxLineBytes, or one the code page cannot hold, differs from its full
    // conversion and is logged.
    if (CodePage::ToGame(line).value_or(std::string()) != bytes)
        DebugMsg("Notice to %s: %s line cut to %zu bytes: %s", m_world.name.c_str(),
                 NoticeCommands::Table().NameOf(notice::kWorldNotice), bytes.size(),
                 line.c_str());
    // The body is a length byte, then the bytes, then a zero: "hi" goes out as 2, 'h', 'i', 0.
    std::vector<std::uint8_t> body(1, static_cast<std::uint8_t>(bytes.size()));
    body.insert(body.end(), bytes.begin(), bytes.end());
    body.push_back(0);
    return Send(notice::kWorldNotice, body);
}

void CNotifySession::Fail() {
    m_state = kStopped;
    m_finished = true;
    Close();
    m_state = kFailed;
}

void CNotifySession::Show(const std::string& text) {
    m_lastText = text;
    m_statusText = text;
    WriteColumn(kStatusColumn, text);
}

void CNotifySession::ShowLineCount() {
    m_lineText = std::to_string(m_linesSent);
    WriteColumn(kLineColumn, m_lineText);
}

void CNotifySession::WriteColumn(int column, const std::string& text) const {
    // Nothing is written when there is no list or the row is -1.
    if (s_list && m_listRow >= 0) s_list->SetItemText(m_listRow, column, text);
}
