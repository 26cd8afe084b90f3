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
//
// A connection may owe the page answers that write a database (the World Manager then holds a
// change the database must get too). Before the next action replaces such a connection, and
// before the console closes, the session waits for them, and gives them up in one line after
// kOwedWaitMs. A connection that ends while it owes says so in one line.
class CWorldManagerSession : public CIOCPServerSession {
public:
    // How long the next action, or the console's close, waits for what is still owed.
    static constexpr int kOwedWaitMs = 5000;

    // Waits, once for every session alive, for what their connections still owe, the
    // operator's input held meanwhile; what is still missing then is given up, a line each.
    static void SettleAllOwed();

    // What a page sends once the server accepted the introduction, on the user-interface
    // thread; false when a send failed (its line shown) and the connection cannot go on.
    using Commands = std::function<bool(CServerSession& session)>;

    // Lines go to msgs; msg is the text table of the failure rows.
    CWorldManagerSession(const CTextTable& msg, MsgList& msgs);
    ~CWorldManagerSession() override;

    // Settles and drops the earlier connection, connects to the manager server of the world at
    // worldIndex of the application's script, waits for its ready notice and introduces the
    // console. The command, copied here so that later changes of the page do not reach it,
    // follows once the server accepts. false when the introduction could not be sent, with its
    // line shown unless the server never said it was ready.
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
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override;
    void Warn(const std::string& line);
    // "FAIL - No answer from Target World Manager within <seconds> s" with the manager server of
    // the last Connect that found one.
    std::string NoAnswerLine(int waitedMs) const;

    // What the connection still owes the page: the database writes that its answers to come
    // make, as the line that gives them up names them; empty when it owes nothing. Until the
    // World Manager accepts the introduction it owes what the commands will send; after, only
    // what went out (a session whose commands stop at a failed send drops what did not).
    virtual std::string Owed(std::uint32_t /*connection*/) const { return {}; }
    // No answer of the connection will be taken any more: what it owed is dropped.
    virtual void Forget(std::uint32_t /*connection*/) {}

private:
    // The sessions alive, whose owed answers the console's close settles.
    static std::vector<CWorldManagerSession*>& Alive();
    // Waits for what the current connections of sessions owe, the operator's input held.
    static void Settle(const std::vector<CWorldManagerSession*>& sessions);
    bool Introduce(const CServerInfo& appScript, int worldIndex, Commands commands);
    // Drops what the connection still owes; when it owed something, the connection goes too
    // and a line names what is given up.
    void GiveUpOwed(std::uint32_t connection);
    void OnConnectionEnded() override;
    // "<manager>, WorldNo=<n>, IP=<ip>, Port=<port>" of the last Connect that found one.
    std::string ManagerText() const;
    // What follows the line's beginning when owed answers are lost.
    static std::string NotWritten(const std::string& owed);
    bool StartPort();

    const CTextTable& m_msg;
    SERVER_INFO m_manager;
    std::int32_t m_managerWorldNo = 0;
    CIOCP_Manager m_port;
    bool m_bPortStarted = false;
    Commands m_commands;
    // The connection whose commands went out, or began to.
    std::uint32_t m_sentOn = 0;
    bool m_bUnreachable = false;
};
