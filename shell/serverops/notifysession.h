// Delivers one notice text to one world: connects to its world manager, makes the
// server-to-server handshake and sends the text line by line, one line per delay period,
// advanced one step at a time by its owner's window timer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/commands/noticecommands.h"
#include "foundation/polledserversession.h"
#include "foundation/script/serverinfo.h"

namespace ui {
class ReportList;
}

// The non-empty lines of a text whose lines end with "\r\n" (a lone '\r' or '\n' ends one too).
std::vector<std::string> NoticeLines(std::string_view text);
int CountLines(std::string_view text);

class CNotifySession : public CPolledServerSession {
public:
    enum State {
        kStopped = 0,
        kToConnect = 1,
        kFailed = 2,
        kConnecting = 3,
        kWaitReady = 4,
        kWaitAck = 5,
        kSending = 6,
        kAllSent = 7,
    };
    // The most text bytes one world-notice packet carries.
    static constexpr std::size_t kMaxLineBytes = notice::kMaxLineBytes;
    static constexpr std::uint32_t kAnswerTimeoutMs = 5001;

    // Shared by every session and written by the forms that own them: the line delay in
    // seconds, the notice form's world list, and that form's counts of lines sent by all its
    // sessions and lines per message.
    static int s_lineDelaySec;
    static ui::ReportList* s_list;
    static int s_linesSent;
    static int s_linesPerMessage;

    explicit CNotifySession(MsgList& msgs) : CPolledServerSession(msgs) {}

    void SetWorld(const WORLD_INFO& world) { m_world = world; }
    void SetServer(const SERVER_INFO& server) { m_server = server; }
    // Takes the world of that name (ignoring case) from the script and its world manager from
    // the world's own script. Empty when both were found; otherwise the line saying what is
    // missing, and the session keeps what it had.
    std::string AimAt(const CServerInfo& script, const std::string& worldName);
    // Row of the notice form's world list; -1 for none.
    void SetListRow(int row) { m_listRow = row; }
    // Lines sent by a scheduled session do not count toward the notice form's totals.
    void SetScheduled(bool scheduled) { m_scheduled = scheduled; }
    void SetMessage(std::string_view text);
    void Start();
    void Stop();
    // One step with the current millisecond tick.
    void Tick(std::uint32_t now);

    int GetState() const { return m_state; }
    bool IsFinished() const { return m_finished; }
    int GetLinesSent() const { return m_linesSent; }
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    const WORLD_INFO& World() const { return m_world; }
    const std::string& LastText() const { return m_lastText; }
    const std::string& StatusText() const { return m_statusText; }

private:
    void Receive();
    void OnGreeted() override;
    // The acknowledgement's error code is not looked at: the lines go out either way.
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override;
    void StartConnect(std::uint32_t now);
    void CheckConnect(std::uint32_t now);
    void SendConnectionRequest(std::uint32_t now);
    void WaitAnswer(std::uint32_t now, State next);
    void SendNextLine(std::uint32_t now);
    bool SendLine(const std::string& line);
    void Fail();
    void Show(const std::string& text);
    void ShowLineCount();
    void WriteColumn(int column, const std::string& text) const;

    std::string m_lastText;
    std::string m_lineText;
    std::string m_statusText;
    bool m_scheduled = false;
    WORLD_INFO m_world;
    SERVER_INFO m_server;
    bool m_finished = false;
    std::vector<std::string> m_lines;
    std::size_t m_readPosition = 0;
    int m_linesSent = 0;
    int m_listRow = -1;
    bool m_received = false;
    std::uint32_t m_stamp = 0;
    int m_state = kStopped;
};
