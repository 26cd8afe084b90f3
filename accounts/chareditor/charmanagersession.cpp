/*
 * Runs one request at a time to a world's manager server. Connect stores the mode and numbers and
 * connects, and SendRequest goes out from the connect callback. Each reply handler then sets
 * m_answer, and AwaitAnswer waits on it while the owner's loop keeps running. Replies reach the
 * page only through the Listener, and the listener calls come from inside Connect's wait.
 * m_bRequesting is set for the whole of Connect so the page can turn away a second request.
 */
#include "accounts/chareditor/charmanagersession.h"

#include "foundation/bytecursor.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"

// Body layout: 4-byte user no, 1-byte in-game flag, 18-byte account ID, 4-byte char no, 16-byte
// char ID and 12-byte map, 4+1+18+4+16+12 = 55 bytes in all.
std::string CharManagerWhereLine(PacketBody body, const char* format) {
    ByteCursor cursor(body);
    std::uint32_t userNo = 0, charNo = 0;
    std::uint8_t inGame = 0;
    const std::uint8_t *accountId, *charId, *map;
    // The exact size is checked first, so a body of 54 or 56 bytes is rejected even though the
    // reads alone would pass on 56.
    if (body.size() != CCharManagerSession::kWhereBodyBytes || !cursor.u32le(userNo) ||
        !cursor.u8(inGame) || !cursor.Bytes(CCharManagerSession::kAccountIdBytes, accountId) ||
        !cursor.u32le(charNo) || !cursor.Bytes(CCharManagerSession::kCharIdBytes, charId) ||
        !cursor.Bytes(CCharManagerSession::kMapBytes, map))
        return {};
    // When the account is not in the game, the other fields are ignored and format goes unused.
    if (inGame == 0) return FormatText("User(%d) not logon game.", static_cast<int>(userNo));
    // Arguments go in this order, so format must take a string, an int, a string, an int and a
    // string.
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
    // Only the first byte counts: an empty body or a zero byte gives 2, any other byte gives 1,
    // and trailing bytes are ignored.
    return cursor.u8(result) && result != 0 ? 1 : 2;
}

CCharManagerSession::CCharManagerSession(Listener& listener, const CTextTable& msg, MsgList& msgs)
    : CWorldManagerSession(msg, msgs), m_listener(listener) {
    // Incoming commands of the Korvix table are dispatched to this object's On handlers.
    Serve(KorvixCommands::Table(), static_cast<KorvixCommands&>(*this));
}

CCharManagerSession::Outcome CCharManagerSession::Connect(const CServerInfo& appScript,
                                                          int worldIndex, Mode mode,
                                                          std::uint32_t userNo,
                                                          std::uint32_t charNo) {
    m_mode = mode;
    m_userNo = userNo;
    m_charNo = charNo;
    // Cleared before connecting so that an answer left from the previous request cannot end this
    // wait at once.
    m_answer = Answer::kNone;
    m_bRequesting = true;
    Outcome outcome = Outcome::kNotAsked;
    // When the base Connect fails, no wait happens and the outcome stays kNotAsked.
    if (CWorldManagerSession::Connect(appScript, worldIndex,
                                      [this](CServerSession&) { return SendRequest(); }))
        outcome = AwaitAnswer() ? Outcome::kAnswered : Outcome::kUnanswered;
    m_bRequesting = false;
    return outcome;
}

bool CCharManagerSession::AwaitAnswer() {
    // Ends on the first answer of any kind, or when kReplyWaitMs runs out.
    WaitOnOwner([this] { return m_answer != Answer::kNone; }, kReplyWaitMs);
    if (m_answer == Answer::kGiven) return true;
    // A late answer must not reach the page as the answer of a request it gave up.
    Disconnect();
    // Only a timeout warns here; kUnreadable and kNotSent have already shown their own lines.
    if (m_answer == Answer::kNone) Warn(NoAnswerLine(kReplyWaitMs));
    return false;
}

bool CCharManagerSession::SendDeletedNotice(std::uint32_t charNo) {
    // The body is the char no, little-endian, kNumberSize bytes.
    std::uint8_t body[korvix::kNumberSize];
    WriteU32le(body, charNo);
    return Send(korvix::kCharacterDeleted, body);
}

bool CCharManagerSession::SendRequest() {
    struct Request {
        Netcmd netcmd;
        const std::uint32_t* value;
    };
    // Indexed by Mode, so the order must match kDelete, kFind and kKick. A delete sends the char
    // no, while find and kick send the user no.
    const Request requests[] = {{korvix::kCharacterDelete, &m_charNo},
                                {korvix::kFindUser, &m_userNo},
                                {korvix::kKickUser, &m_userNo}};
    const Request& request = requests[m_mode];
    std::uint8_t body[korvix::kNumberSize];
    WriteU32le(body, *request.value);
    if (SendReporting(request.netcmd, body, KorvixCommands::Table().NameOf(request.netcmd)))
        return true;
    // Its line is shown: no answer can come to a request that did not go out.
    m_answer = Answer::kNotSent;
    return false;
}

// A refused introduction is the answer: its line is shown and no request follows.
bool CCharManagerSession::OnAcknowledged(const s2s::ConnectionAck& ack) {
    // Connect then reports kAnswered although no request went out, and the page acts on nothing.
    // The base class still handles the acknowledgement.
    if (ack.error != 0) m_answer = Answer::kGiven;
    return CWorldManagerSession::OnAcknowledged(ack);
}

bool CCharManagerSession::OnRefused(Netcmd netcmd, const char* name, std::size_t minBody,
                                    std::size_t found) {
    // Marks the request ended, so AwaitAnswer disconnects without a timeout line; the base class
    // shows the refusal line.
    m_answer = Answer::kUnreadable;
    return CIOCPServerSession::OnRefused(netcmd, name, minBody, found);
}

bool CCharManagerSession::OnCharacterDelete(Netcmd, PacketBody body) {
    // Any delete reply, even an empty one read as 2, counts as the answer.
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

// A body that cannot be read still ends the wait, as kUnreadable, with its line. Both paths return
// true, so the packet counts as handled.
bool CCharManagerSession::HandWhere(Netcmd netcmd, PacketBody body, const char* format) {
    const std::string line = CharManagerWhereLine(body, format);
    if (line.empty()) {
        m_answer = Answer::kUnreadable;
        Warn(UnreadableReplyLine(KorvixCommands::Table().NameOf(netcmd), body.size(),
                                 kWhereBodyBytes));
        return true;
    }
    m_answer = Answer::kGiven;
    // A readable reply goes to the message list and also to the page's result field.
    Warn(line);
    m_listener.OnResultLine(line);
    return true;
}
