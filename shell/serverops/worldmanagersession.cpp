#include "shell/serverops/worldmanagersession.h"

#include <utility>

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "platform/ui/uithread.h"

namespace {

constexpr std::int32_t kWorldManagerType = 4;
// The server-kind code the introduction names: a world manager.
constexpr std::uint8_t kWorldManagerKind = 5;

}  // namespace

// The session keeps only a reference to the port, which is first used when it connects.
CWorldManagerSession::CWorldManagerSession(const CTextTable& msg, MsgList& msgs)
    : CIOCPServerSession(m_port, {&ui::PostToUi, &ui::PumpingWait}, msgs), m_msg(msg) {}

CWorldManagerSession::~CWorldManagerSession() { Close(); }

void CWorldManagerSession::Close() {
    // Workers only post what they receive, so they end without the page's help.
    m_port.Close();
    m_bPortStarted = false;
    Disconnect();
}

void CWorldManagerSession::Warn(const std::string& line) { Msgs().AddMessage(line, 1); }

bool CWorldManagerSession::Connect(const CServerInfo& appScript, int worldIndex, Netcmd command,
                                   std::vector<std::uint8_t> body) {
    return Connect(appScript, worldIndex,
                   [command, body = std::move(body)](CServerSession& session) {
                       return session.SendReporting(command, body, "NC_MISC_S2SCONNECTION_ACK");
                   });
}

bool CWorldManagerSession::Connect(const CServerInfo& appScript, int worldIndex,
                                   Commands commands) {
    m_bUnreachable = false;
    return Introduce(appScript, worldIndex, std::move(commands));
}

std::string CWorldManagerSession::NoAnswerLine(int waitedMs) const {
    return FormatText(
        "FAIL - No answer from Target World Manager within %d s, %s, WorldNo=%d, IP=%s, Port=%d",
        waitedMs / 1000, m_manager.name.c_str(), m_managerWorldNo, m_manager.ip.c_str(),
        m_manager.port);
}

void CWorldManagerSession::SettleOwed() {
    const std::uint32_t connection = Connection();
    if (Owed(connection).empty()) return;
    // A connection that has closed sends nothing more; what it sent before is waiting in the
    // window's queue, so the wait goes on for one more round to take it.
    bool closed = false;
    WaitOnOwner(
        [&] {
            if (closed || Owed(connection).empty()) return true;
            closed = !IsConnected();
            return false;
        },
        kOwedWaitMs);
    const std::string owed = Owed(connection);
    Forget(connection);
    if (owed.empty() || closed) return;
    // A late answer must not act for a change the line has given up.
    Disconnect();
    Warn(NoAnswerLine(kOwedWaitMs) + ": " + owed +
         " not written to the database; the World Manager may hold it.");
}

bool CWorldManagerSession::StartPort() {
    if (!m_bPortStarted) m_bPortStarted = m_port.Start(1, true) == 1;
    if (m_bPortStarted) return true;
    Warn(m_msg.GetText(msgrow::kPortStartFailed));
    Warn("FAIL - InitIOCP error.");
    return false;
}

bool CWorldManagerSession::Introduce(const CServerInfo& appScript, int worldIndex,
                                     Commands commands) {
    WORLD_INFO world;
    if (!appScript.GetWorld(world, worldIndex)) {
        Warn("FAIL - Get Scripter List of Target Server, Check Scripter.");
        return false;
    }
    CServerInfo worldScript;
    if (!worldScript.LoadFromList(world.listRow)) {
        Warn("FAIL - Error for Reading the Scripter of Target Server, Check Scripter.");
        return false;
    }
    SERVER_INFO manager;
    if (!worldScript.GetServerOfType(manager, kWorldManagerType, world.world, 0)) {
        Warn("FAIL - Get IP, Port of World Manager of Target Server, Check Scripter.");
        return false;
    }
    if (const std::string fault = ServerAddressFault(manager, true); !fault.empty()) {
        Warn(fault);
        return false;
    }
    SettleOwed();
    m_manager = manager;
    m_managerWorldNo = world.world;
    m_commands = std::move(commands);
    Disconnect();
    if (!StartPort()) return false;
    if (!CIOCPServerSession::Connect(manager.ip, manager.port)) {
        m_bUnreachable = true;
        Warn(FormatText(
            "FAIL - Cannot Connect to Target World Manager, %s, WorldNo=%d, IP=%s, Port=%d",
            manager.name.c_str(), world.world, manager.ip.c_str(), manager.port));
        return false;
    }
    Msgs().AddMessage("--------------------------------------------------------", 0);
    Msgs().AddMessage("< World Manage Server is Connected, Waiting response. >", 0);
    // Without the ready notice the connection is dropped, with no line of its own.
    if (!WaitForReady()) return false;
    // The pages never look at the reference that comes back.
    if (!SendConnection(0, kWorldManagerKind)) {
        Warn("S2SCONNECTION Send error");
        return false;
    }
    return true;
}

// A refused introduction, or a command that did not go out, leaves nothing to answer.
bool CWorldManagerSession::OnAcknowledged(const s2s::ConnectionAck& ack) {
    if (ack.error != 0) {
        Forget(Connection());
        Warn(FormatText("Receive S2SCONNECTION Error=%d", ack.error));
        return true;
    }
    if (m_commands(*this)) return true;
    Forget(Connection());
    return false;
}
