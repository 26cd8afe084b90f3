// The character base page's session to its world's manager server: it asks whether a
// character may be deleted, finds an account in the game or kicks it, and hands the replies
// to the page on the user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/iocpmanager.h"
#include "foundation/iocpprocessreadysocket.h"
#include "foundation/protocolfunctiontemplete.h"

class CServerInfo;
class CTextTable;

class CCharManagerSession : public CPacketParser, public CReadyPacketHandler {
public:
    enum Mode : int { kDelete = 0, kFind = 1, kKick = 2 };

    // What the session hands to its page; both run on the user-interface thread.
    class Listener {
    public:
        virtual ~Listener() = default;
        // 1 the character may be deleted, 2 refused (its account is playing).
        virtual void OnDeleteReply(int allowed) = 0;
        // The line of a find or kick reply.
        virtual void OnResultLine(const std::string& line) = 0;
    };

    static constexpr int kReadyChecks = 300;
    static constexpr int kReadyPauseMs = 10;
    static constexpr std::size_t kAccountIdBytes = 18, kCharIdBytes = 16, kMapBytes = 12;
    static constexpr std::size_t kWhereBodyBytes =
        4 + 1 + kAccountIdBytes + 4 + kCharIdBytes + kMapBytes;

    CCharManagerSession(Listener& listener, const CTextTable& msg);
    // Stops the worker first, so no handler runs on a session that is going.
    ~CCharManagerSession() override;

    // Connects to the manager server of the world at worldIndex of the application's script,
    // waits for its ready packet and sends the connection request; the request of mode, for
    // userNo or charNo, follows on the acknowledgement. false, with its line shown, when any
    // step fails.
    bool Connect(const CServerInfo& appScript, int worldIndex, Mode mode, std::uint32_t userNo,
                 std::uint32_t charNo);
    // Tells the manager server that the character is gone from the database.
    bool SendDeletedNotice(std::uint32_t charNo);
    // Ends the worker; the page calls it while it still exists, so that no hand-over reaches
    // a page that is being destroyed.
    void Close();

    int Parse(CIOCP_Process_Socket& session) override { return m_table.pft_Parse(session); }

    bool IsConnected() const { return m_session.IsConnected(); }

private:
    int Default(const std::uint8_t*, int, CIOCP_Process_Socket*) { return 1; }
    int fc_NC_MISC_S2SCONNECTION_ACK(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*);
    int fc_NC_MISC_HEARTBEAT_REQ(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*);
    int fc_DeleteReply(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*);
    int fc_FindReply(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*);
    int fc_KickReply(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*);

    void StopWorker(bool closePort);
    int HandWhere(const std::uint8_t* netcmd, int size, const char* format);
    bool Send(int department, int command, const std::uint8_t* body, std::uint32_t length);
    bool SendRequest();

    Listener& m_listener;
    const CTextTable& m_msg;
    CIOCP_Manager m_port;
    CIOCP_Process_ReadySocket m_session;
    PROTOCOLFUNCTIONTEMPLETE<CCharManagerSession> m_table;
    std::atomic<int> m_mode{kDelete};
    std::atomic<std::uint32_t> m_userNo{0}, m_charNo{0};
    std::atomic<bool> m_closing{false};
};

// The message-list line of a find or kick reply body: "User(%d) not logon game." when the
// account is not in the game, else format with the account ID, user no, character ID, char no
// and map name, each text cut at its field and turned into UTF-8. Empty when the body is not
// kWhereBodyBytes long.
std::string CharManagerWhereLine(const std::uint8_t* body, std::size_t length, const char* format);
