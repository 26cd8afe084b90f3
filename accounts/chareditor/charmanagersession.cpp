#include "accounts/chareditor/charmanagersession.h"

#include "foundation/bytecursor.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/uithread.h"

namespace {

constexpr std::int32_t kWorldManagerType = 4;
// The server-kind code the introduction names: a world manager.
constexpr std::uint8_t kWorldManagerKind = 5;
constexpr MsgRow kInitIocpFailedRow = 19;

}  // namespace

std::string CharManagerWhereLine(PacketBody body, const char* format) {
    ByteCursor cursor(body);
    std::uint32_t userNo = 0, charNo = 0;
    std::uint8_t inGame = 0;
    const std::uint8_t *accountId, *charId, *map;
    if (body.size() != CCharManagerSession::kWhereBodyBytes || !cursor.u32le(userNo) ||
        !cursor.u8(inGame) || !cursor.Bytes(CCharManagerSession::kAccountIdBytes, accountId) ||
        !cursor.u32le(charNo) || !cursor.Bytes(CCharManagerSession::kCharIdBytes, charId) ||
        !cursor.Bytes(CCharManagerSession::kMapBytes, map))
        return {};
    if (inGame == 0) return FormatText("User(%d) not logon game.", static_cast<int>(userNo));
    return FormatText(
        format,
        GameTextToUtf8(BoundedText(accountId, CCharManagerSession::kAccountIdBytes)).c_str(),
        static_cast<int>(userNo),
        GameTextToUtf8(BoundedText(charId, CCharManagerSession::kCharIdBytes)).c_str(),
        static_cast<int>(charNo),
        GameTextToUtf8(BoundedText(map, CCharManagerSession::kMapBytes)).c_str());
}

int CharManagerDeleteAnswer(PacketBody body) {
    ByteCursor cursor(body);
    std::uint8_t result = 0;
    return cursor.u8(result) && result != 0 ? 1 : 2;
}

// The session keeps only a reference to the port, which is first used when it connects.
CCharManagerSession::CCharManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs)
    : CIOCPServerSession(m_port, {&ui::PostToUi, &ui::PumpingWait}, msgs),
      m_listener(listener),
      m_msg(msg) {
    Serve(KorvixCommands::Table(), static_cast<KorvixCommands&>(*this));
}

CCharManagerSession::~CCharManagerSession() { Close(); }

void CCharManagerSession::Close() {
    // Workers only post what they receive, so they end without the page's help.
    m_port.Close();
    m_bPortStarted = false;
    Disconnect();
}

void CCharManagerSession::Warn(const std::string& line) { Msgs().AddMessage(line, 1); }

bool CCharManagerSession::Connect(const CServerInfo& appScript, int worldIndex, Mode mode,
                                  std::uint32_t userNo, std::uint32_t charNo) {
    m_mode = mode;
    m_userNo = userNo;
    m_charNo = charNo;
    m_bRequesting = true;
    const bool answered = Request(appScript, worldIndex);
    m_bRequesting = false;
    return answered;
}

bool CCharManagerSession::Request(const CServerInfo& appScript, int worldIndex) {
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
    Disconnect();
    if (!m_bPortStarted) {
        m_bPortStarted = m_port.Start(1, true) == 1;
        if (!m_bPortStarted) {
            Warn(m_msg.GetText(kInitIocpFailedRow));
            Warn("FAIL - InitIOCP error.");
            return false;
        }
    }
    if (!CIOCPServerSession::Connect(manager.ip, manager.port)) {
        Warn(FormatText(
            "FAIL - Cannot Connect to Target World Manager, %s, WorldNo=%d, IP=%s, Port=%d",
            manager.name.c_str(), world.world, manager.ip.c_str(), manager.port));
        return false;
    }
    Msgs().AddMessage("--------------------------------------------------------", 0);
    Msgs().AddMessage("< World Manage Server is Connected, Waiting response. >", 0);
    if (!WaitForReady()) return false;
    m_answer = Answer::kNone;
    // One session at a time: the reference that comes back is never looked at.
    if (!SendConnection(0, kWorldManagerKind)) {
        Warn("S2SCONNECTION Send error");
        return false;
    }
    return AwaitAnswer(manager, world.world);
}

bool CCharManagerSession::AwaitAnswer(const SERVER_INFO& manager, std::int32_t worldNo) {
    WaitOnOwner([this] { return m_answer != Answer::kNone; }, kReplyWaitMs);
    if (m_answer == Answer::kGiven) return true;
    // A late answer must not reach the page as the answer of a request it gave up.
    Disconnect();
    if (m_answer == Answer::kNone)
        Warn(FormatText(
            "FAIL - No answer from Target World Manager within %d s, %s, WorldNo=%d, IP=%s, "
            "Port=%d",
            kReplyWaitMs / 1000, manager.name.c_str(), worldNo, manager.ip.c_str(), manager.port));
    return false;
}

bool CCharManagerSession::SendDeletedNotice(std::uint32_t charNo) {
    std::uint8_t body[korvix::kNumberSize];
    WriteU32le(body, charNo);
    return Send(korvix::kCharacterDeleted, body);
}

bool CCharManagerSession::SendRequest() {
    struct Request {
        Netcmd netcmd;
        const std::uint32_t* value;
    };
    const Request requests[] = {{korvix::kCharacterDelete, &m_charNo},
                                {korvix::kFindUser, &m_userNo},
                                {korvix::kKickUser, &m_userNo}};
    const Request& request = requests[m_mode];
    std::uint8_t body[korvix::kNumberSize];
    WriteU32le(body, *request.value);
    return SendReporting(request.netcmd, body, KorvixCommands::Table().NameOf(request.netcmd));
}

bool CCharManagerSession::OnAcknowledged(const s2s::ConnectionAck& ack) {
    if (ack.error != 0) {
        Warn(FormatText("Receive S2SCONNECTION Error=%d", ack.error));
        m_answer = Answer::kGiven;
        return true;
    }
    return SendRequest();
}

bool CCharManagerSession::OnRefused(Netcmd netcmd, const char* name, std::size_t minBody,
                                    std::size_t found) {
    m_answer = Answer::kUnreadable;
    return CIOCPServerSession::OnRefused(netcmd, name, minBody, found);
}

bool CCharManagerSession::OnCharacterDelete(Netcmd, PacketBody body) {
    m_answer = Answer::kGiven;
    m_listener.OnDeleteReply(CharManagerDeleteAnswer(body));
    return true;
}

bool CCharManagerSession::OnFindUser(Netcmd netcmd, PacketBody body) {
    return HandWhere(netcmd, body, "%s(%d) logon in %s(%d) on map '%s'");
}

bool CCharManagerSession::OnKickUser(Netcmd netcmd, PacketBody body) {
    return HandWhere(netcmd, body, "%s(%d) kicked from %s(%d) on map '%s'");
}

bool CCharManagerSession::HandWhere(Netcmd netcmd, PacketBody body, const char* format) {
    const std::string line = CharManagerWhereLine(body, format);
    if (line.empty()) {
        m_answer = Answer::kUnreadable;
        Warn(UnreadableReplyLine(KorvixCommands::Table().NameOf(netcmd), body.size(),
                                 kWhereBodyBytes));
        return true;
    }
    m_answer = Answer::kGiven;
    Warn(line);
    m_listener.OnResultLine(line);
    return true;
}
