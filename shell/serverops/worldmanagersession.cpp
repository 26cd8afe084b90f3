#include "shell/serverops/worldmanagersession.h"

#include <algorithm>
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
    : CIOCPServerSession(m_port, {&ui::PostToUi, &ui::PumpingWait}, msgs), m_msg(msg) {
    Alive().push_back(this);
}

CWorldManagerSession::~CWorldManagerSession() {
    std::erase(Alive(), this);
    Close();
}

std::vector<CWorldManagerSession*>& CWorldManagerSession::Alive() {
    static std::vector<CWorldManagerSession*> alive;
    return alive;
}

void CWorldManagerSession::SettleAllOwed() { Settle(Alive()); }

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
                   [this, command, body = std::move(body)](CServerSession& session) {
                       if (session.SendReporting(command, body, "NC_MISC_S2SCONNECTION_ACK"))
                           return true;
                       Forget(Connection());
                       return false;
                   });
}

bool CWorldManagerSession::Connect(const CServerInfo& appScript, int worldIndex,
                                   Commands commands) {
    m_bUnreachable = false;
    return Introduce(appScript, worldIndex, std::move(commands));
}

std::string CWorldManagerSession::ManagerText() const {
    return FormatText("%s, WorldNo=%d, IP=%s, Port=%d", m_manager.name.c_str(), m_managerWorldNo,
                      m_manager.ip.c_str(), m_manager.port);
}

std::string CWorldManagerSession::NoAnswerLine(int waitedMs) const {
    return FormatText("FAIL - No answer from Target World Manager within %d s, ", waitedMs / 1000) +
           ManagerText();
}

std::string CWorldManagerSession::NotWritten(const std::string& owed) {
    return ": " + owed + " not written to the database; the World Manager may hold it.";
}

// The sessions all wait on the one user-interface thread, so one wait serves them all. A
// connection that ends meanwhile says so itself and then owes nothing.
void CWorldManagerSession::Settle(const std::vector<CWorldManagerSession*>& sessions) {
    struct Owing {
        CWorldManagerSession* session;
        std::uint32_t connection;
        bool Settled() const { return session->Owed(connection).empty(); }
    };
    std::vector<Owing> owing;
    for (CWorldManagerSession* session : sessions)
        if (!session->Owed(session->Connection()).empty())
            owing.push_back({session, session->Connection()});
    if (owing.empty()) return;
    owing.front().session->WaitOnOwner(
        [&owing] { return std::ranges::all_of(owing, &Owing::Settled); }, kOwedWaitMs);
    for (const Owing& left : owing) left.session->GiveUpOwed(left.connection);
}

void CWorldManagerSession::GiveUpOwed(std::uint32_t connection) {
    const std::string owed = Owed(connection);
    Forget(connection);
    if (owed.empty()) return;
    // A late answer must not act for a change the line has given up.
    if (connection == Connection()) Disconnect();
    Warn(NoAnswerLine(kOwedWaitMs) + NotWritten(owed));
}

// The World Manager may hold what went out: the operator learns at once that it was not written.
void CWorldManagerSession::OnConnectionEnded() {
    const std::uint32_t connection = Connection();
    const std::string owed = m_sentOn == connection ? Owed(connection) : std::string();
    Forget(connection);
    if (owed.empty()) return;
    Warn("FAIL - The connection to Target World Manager ended, " + ManagerText() +
         NotWritten(owed));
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
    Settle({this});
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

// A refused introduction leaves nothing to answer. A command that does not go out ends the
// connection: what went out before it is still owed, and the end says so.
bool CWorldManagerSession::OnAcknowledged(const s2s::ConnectionAck& ack) {
    if (ack.error != 0) {
        Forget(Connection());
        Warn(FormatText("Receive S2SCONNECTION Error=%d", ack.error));
        return true;
    }
    m_sentOn = Connection();
    return m_commands(*this);
}
