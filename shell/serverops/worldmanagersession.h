// The session that the guild, kingdom-quest, tournament and character pages share with their
// world's manager server: every action connects afresh and sends the page's command once
// accepted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/iocpmanager.h"
#include "foundation/iocpserversession.h"
#include "foundation/script/serverinfo.h"

class CTextTable;

// A page keeps one session for its life; its own reply rows are served by the class that
// derives from this one. Replies reach the page on the user-interface thread.
class CWorldManagerSession : public CIOCPServerSession {
public:
    // What a page sends once the server accepted the introduction, on the user-interface
    // thread; false when a send failed (its line shown) and the connection cannot go on.
    using Commands = std::function<bool(CServerSession& session)>;

    // Lines go to msgs; msg is the text table of the failure rows.
    CWorldManagerSession(const CTextTable& msg, MsgList& msgs);
    ~CWorldManagerSession() override;

    // Drops the earlier connection, connects to the manager server of the world at worldIndex
    // of the application's script, waits for its ready notice and introduces the console. The
    // command, copied here so that later changes of the page do not reach it, follows once the
    // server accepts. false when the introduction could not be sent, with its line shown unless
    // the server never said it was ready.
    bool Connect(const CServerInfo& appScript, int worldIndex, Netcmd command,
                 std::vector<std::uint8_t> body);
    // As above for a page that sends several commands; commands holds copies of what it sends.
    bool Connect(const CServerInfo& appScript, int worldIndex, Commands commands);
    // Whether the last Connect failed because nothing answered at the manager server's address
    // (the world is down), rather than for a fault of the script or of the server.
    bool Unreachable() const { return m_bUnreachable; }
    // Ends the worker and the connection; nothing reaches the page afterwards.
    void Close();

protected:
    // The manager server of the last Connect that found one, and its world number.
    const SERVER_INFO& Manager() const { return m_manager; }
    std::int32_t ManagerWorldNo() const { return m_managerWorldNo; }
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override;
    void Warn(const std::string& line);

private:
    bool Introduce(const CServerInfo& appScript, int worldIndex);
    bool StartPort();

    const CTextTable& m_msg;
    SERVER_INFO m_manager;
    std::int32_t m_managerWorldNo = 0;
    CIOCP_Manager m_port;
    bool m_bPortStarted = false;
    Commands m_commands;
    bool m_bUnreachable = false;
};
