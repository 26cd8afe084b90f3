// The character base page's session to its world's manager server: it asks whether a
// character may be deleted, finds an account in the game or kicks it, and hands the replies
// to the page on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/commands/korvixcommands.h"
#include "shell/serverops/worldmanagersession.h"

class CCharManagerSession : public CWorldManagerSession, public KorvixCommands {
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

    // How long a request waits for its answer once the server has greeted.
    static constexpr int kReplyWaitMs = 5000;
    static constexpr std::size_t kAccountIdBytes = 18, kCharIdBytes = 16, kMapBytes = 12;
    static constexpr std::size_t kWhereBodyBytes = korvix::kWhereAckSize;
    static_assert(kWhereBodyBytes == 4 + 1 + kAccountIdBytes + 4 + kCharIdBytes + kMapBytes);

    // Lines go to msgs; msg is the text table of the failure rows.
    CCharManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

    // How a request ended: the server was never asked (the connection request did not go
    // out), it answered, or it was asked and gave no answer the page may act on (none came,
    // the request could not be sent, or the answer could not be read).
    enum class Outcome { kNotAsked, kAnswered, kUnanswered };

    // Connects to the manager server of the world at worldIndex of the application's script,
    // waits for its ready packet and sends the connection request; the request of mode, for
    // userNo or charNo, follows on the acknowledgement. Then waits, the user-interface thread
    // working meanwhile, until the server answers or refuses the connection request (its line
    // shown), at most kReplyWaitMs. A failed step shows its line; without an answer the
    // connection is dropped, so that a late one reaches nobody.
    Outcome Connect(const CServerInfo& appScript, int worldIndex, Mode mode, std::uint32_t userNo,
                    std::uint32_t charNo);
    // True while Connect runs.
    bool IsRequesting() const { return m_bRequesting; }
    // Tells the manager server that the character is gone from the database.
    bool SendDeletedNotice(std::uint32_t charNo);

private:
    // What ended the wait for the answer: nothing yet, the answer, one that cannot be read, or
    // a request that could not be sent.
    enum class Answer { kNone, kGiven, kUnreadable, kNotSent };

    bool AwaitAnswer();
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override;
    // A reply too short to be read ends the request, with its line.
    bool OnRefused(Netcmd netcmd, const char* name, std::size_t minBody,
                   std::size_t found) override;
    bool OnCharacterDelete(Netcmd netcmd, PacketBody body) override;
    bool OnFindUser(Netcmd netcmd, PacketBody body) override;
    bool OnKickUser(Netcmd netcmd, PacketBody body) override;
    bool HandWhere(Netcmd netcmd, PacketBody body, const char* format);
    bool SendRequest();

    Listener& m_listener;
    Mode m_mode = kDelete;
    std::uint32_t m_userNo = 0, m_charNo = 0;
    bool m_bRequesting = false;
    Answer m_answer = Answer::kNone;
};

// The message-list line of a find or kick reply body: "User(%d) not logon game." when the
// account is not in the game, else format with the account ID, user no, character ID, char no
// and map name, each text cut at its field and turned into UTF-8. Empty when the body is not
// kWhereBodyBytes long.
std::string CharManagerWhereLine(PacketBody body, const char* format);
// The page's answer to a delete reply: 1 when the server allows the delete, 2 when it refuses.
int CharManagerDeleteAnswer(PacketBody body);
