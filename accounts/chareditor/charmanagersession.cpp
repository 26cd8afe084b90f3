#include "accounts/chareditor/charmanagersession.h"

#include <thread>

#include "foundation/bytecursor.h"
#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/uithread.h"

namespace {

constexpr int kMiscDepartment = 2, kManagerDepartment = 10;
constexpr int kS2SConnection = 2, kS2SConnectionAck = 3, kHeartbeatReq = 4, kHeartbeatAck = 5;
constexpr int kDeleteReq = 29, kDeleteReply = 30, kDeletedNotice = 31;
constexpr int kFindUser = 39, kFindReply = 40, kKickUser = 41, kKickReply = 42;
constexpr std::int32_t kWorldManagerType = 4;
constexpr std::uint32_t kInitIocpFailedRow = 19;
// Reference (unused: one session), server kinds 5 (world manager) and 8 (operator tool),
// then the world manager's protocol version 13.
constexpr std::uint8_t kS2SConnectionBody[7] = {0, 5, 8, 0, 0, 13, 0};

const std::uint8_t* BodyOf(const std::uint8_t* netcmd) { return netcmd + 2; }
// The body length of a packet of size bytes whose Netcmd field is at netcmd.
std::size_t BodyLength(CIOCP_Process_Socket* session) {
    return static_cast<std::size_t>(session->GetRecvPacket().GetLength() - 2);
}

void Warn(const std::string& line) { g_pMsgView->AddMessage(line, 1); }

}  // namespace

std::string CharManagerWhereLine(const std::uint8_t* body, std::size_t length, const char* format) {
    ByteCursor cursor(body, length);
    std::uint32_t userNo = 0, charNo = 0;
    const std::uint8_t *inGame, *accountId, *charId, *map;
    if (length != CCharManagerSession::kWhereBodyBytes || !cursor.u32le(userNo) ||
        !cursor.Bytes(1, inGame) ||
        !cursor.Bytes(CCharManagerSession::kAccountIdBytes, accountId) || !cursor.u32le(charNo) ||
        !cursor.Bytes(CCharManagerSession::kCharIdBytes, charId) ||
        !cursor.Bytes(CCharManagerSession::kMapBytes, map))
        return {};
    if (*inGame == 0) return FormatText("User(%d) not logon game.", static_cast<int>(userNo));
    return FormatText(
        format,
        GameTextToUtf8(BoundedText(accountId, CCharManagerSession::kAccountIdBytes)).c_str(),
        static_cast<int>(userNo),
        GameTextToUtf8(BoundedText(charId, CCharManagerSession::kCharIdBytes)).c_str(),
        static_cast<int>(charNo),
        GameTextToUtf8(BoundedText(map, CCharManagerSession::kMapBytes)).c_str());
}

CCharManagerSession::CCharManagerSession(Listener& listener, const CTextTable& msg)
    : m_listener(listener), m_msg(msg), m_table(*this, &CCharManagerSession::Default) {
    m_table.pft_Store(kDepartment, kCommand, &CCharManagerSession::fc_NC_MISC_S2SCONNECTION_RDY);
    m_table.pft_Store(kMiscDepartment, kS2SConnectionAck,
                      &CCharManagerSession::fc_NC_MISC_S2SCONNECTION_ACK);
    m_table.pft_Store(kMiscDepartment, kHeartbeatReq,
                      &CCharManagerSession::fc_NC_MISC_HEARTBEAT_REQ);
    m_table.pft_Store(kMiscDepartment, kHeartbeatAck, &CCharManagerSession::Default);
    m_table.pft_Store(kManagerDepartment, kDeleteReply, &CCharManagerSession::fc_DeleteReply);
    m_table.pft_Store(kManagerDepartment, kFindReply, &CCharManagerSession::fc_FindReply);
    m_table.pft_Store(kManagerDepartment, kKickReply, &CCharManagerSession::fc_KickReply);
}

CCharManagerSession::~CCharManagerSession() { Close(); }

void CCharManagerSession::Close() {
    m_closing = true;
    StopWorker(true);
    m_session.Disconnect();
}

void CCharManagerSession::StopWorker(bool closePort) {
    // A worker may be handing a reply to the user-interface thread right now: stop it from a
    // helper thread while this thread keeps serving such hand-overs.
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        closePort ? m_port.Close() : static_cast<void>(m_port.Stop(-1));
        stopped = true;
    });
    ui::PumpingWait([&] { return stopped.load(); }, -1);
    stopper.join();
}

bool CCharManagerSession::Connect(const CServerInfo& appScript, int worldIndex, Mode mode,
                                  std::uint32_t userNo, std::uint32_t charNo) {
    m_mode = mode;
    m_userNo = userNo;
    m_charNo = charNo;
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
    // The worker may still be finishing the last connection's packets; it is stopped before
    // the session is reconnected, so that nothing of the old connection touches the new one.
    StopWorker(false);
    m_session.Disconnect();
    m_session.SetParser(this);
    if (m_port.Start(1, true) != 1) {
        Warn(m_msg.GetText(kInitIocpFailedRow));
        Warn("FAIL - InitIOCP error.");
        return false;
    }
    // Each connection waits for its own ready packet; a flag left from an earlier one would
    // let the request go out before this server is ready for it.
    m_session.m_bReady = 0;
    if (m_session.Connect(manager.ip.c_str(), manager.port, &m_port) != 1) {
        Warn(FormatText(
            "FAIL - Cannot Connect to Target World Manager, %s, WorldNo=%d, IP=%s, Port=%d",
            manager.name.c_str(), world.world, manager.ip.c_str(), manager.port));
        return false;
    }
    g_pMsgView->AddMessage("--------------------------------------------------------", 0);
    g_pMsgView->AddMessage("< World Manage Server is Connected, Waiting response. >", 0);
    if (!ui::PumpingWait([this] { return m_session.m_bReady == 1; },
                         kReadyChecks * kReadyPauseMs)) {
        m_session.Disconnect();
        return false;
    }
    if (!Send(kMiscDepartment, kS2SConnection, kS2SConnectionBody, sizeof kS2SConnectionBody)) {
        Warn("S2SCONNECTION Send error");
        return false;
    }
    return true;
}

bool CCharManagerSession::SendDeletedNotice(std::uint32_t charNo) {
    std::uint8_t body[4];
    WriteU32le(body, charNo);
    return Send(kManagerDepartment, kDeletedNotice, body, sizeof body);
}

bool CCharManagerSession::Send(int department, int command, const std::uint8_t* body,
                               std::uint32_t length) {
    CPacket packet;
    packet.Build(MakeNetcmd(department, command), length, body);
    return m_session.SendPacket(packet) == 1;
}

bool CCharManagerSession::SendRequest() {
    struct Request {
        int command;
        const char* name;
        const std::atomic<std::uint32_t>* value;
    };
    const Request requests[] = {{kDeleteReq, "NC_KORVIX_CHARACTER_DELETE_REQ", &m_charNo},
                                {kFindUser, "NC_KORVIX_FIND_USER", &m_userNo},
                                {kKickUser, "NC_KORVIX_KICK_USER", &m_userNo}};
    int mode = m_mode;
    if (mode < kDelete || mode > kKick) return true;
    const Request& request = requests[mode];
    std::uint8_t body[4];
    WriteU32le(body, request.value->load());
    if (Send(kManagerDepartment, request.command, body, sizeof body)) return true;
    Warn(FormatText("Send - %s - ERROR = %s", request.name, GetErrorText(0, 1).c_str()));
    return false;
}

int CCharManagerSession::fc_NC_MISC_S2SCONNECTION_ACK(const std::uint8_t* netcmd, int,
                                                      CIOCP_Process_Socket* session) {
    if (BodyLength(session) < 3) {
        DebugMsg("ERROR - S2SCONNECTION_ACK body claimed 3 bytes, found %zu", BodyLength(session));
        return 1;
    }
    if (std::uint16_t error = ReadU16le(BodyOf(netcmd) + 1); error != 0) {
        Warn(FormatText("Receive S2SCONNECTION Error=%d", error));
        return 1;
    }
    return SendRequest() ? 1 : 0;
}

int CCharManagerSession::fc_NC_MISC_HEARTBEAT_REQ(const std::uint8_t*, int, CIOCP_Process_Socket*) {
    g_pMsgView->AddMessage("Receive - NC_MISC_HEARTBEAT_REQ - OK", 0);
    if (Send(kMiscDepartment, kHeartbeatAck, nullptr, 0)) return 1;
    Warn(FormatText("Send - NC_MISC_HEARTBEAT_ACK - ERROR = %s", GetErrorText(0, 1).c_str()));
    return 0;
}

int CCharManagerSession::fc_DeleteReply(const std::uint8_t* netcmd, int,
                                        CIOCP_Process_Socket* session) {
    if (BodyLength(session) < 1) {
        DebugMsg("ERROR - Character delete reply claimed 1 byte, found 0");
        return 1;
    }
    int allowed = BodyOf(netcmd)[0] != 0 ? 1 : 2;
    if (!m_closing) ui::SendToUi([this, allowed] { m_listener.OnDeleteReply(allowed); });
    return 1;
}

int CCharManagerSession::fc_FindReply(const std::uint8_t* netcmd, int,
                                      CIOCP_Process_Socket* session) {
    return HandWhere(netcmd, static_cast<int>(BodyLength(session)),
                     "%s(%d) logon in %s(%d) on map '%s'");
}

int CCharManagerSession::fc_KickReply(const std::uint8_t* netcmd, int,
                                      CIOCP_Process_Socket* session) {
    return HandWhere(netcmd, static_cast<int>(BodyLength(session)),
                     "%s(%d) kicked from %s(%d) on map '%s'");
}

int CCharManagerSession::HandWhere(const std::uint8_t* netcmd, int length, const char* format) {
    std::string line =
        CharManagerWhereLine(BodyOf(netcmd), static_cast<std::size_t>(length), format);
    if (line.empty()) {
        DebugMsg("ERROR - Find or kick reply claimed %zu bytes, found %d", kWhereBodyBytes, length);
        return 1;
    }
    Warn(line);
    if (!m_closing) ui::SendToUi([this, &line] { m_listener.OnResultLine(line); });
    return 1;
}
