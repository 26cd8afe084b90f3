// One watched server of the monitor: a polled session that connects, makes the handshake and
// then asks at every interval for a heartbeat (zone servers) or a connection brief (all others).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/commands/korvixcommands.h"
#include "foundation/polledserversession.h"
#include "foundation/script/serverinfo.h"

class CErrorMailer;

class CMonitorSession : public CPolledServerSession, public KorvixCommands {
public:
    enum State {
        kError = 0,  // alarms on every tick
        kStopped = 1,
        kStarted = 2,  // connects on the next tick
        kConnecting = 3,
        kWaitReady = 4,
        kWaitConnectionAck = 5,
        kWaitHeartbeatAck = 6,
        kWaitBrief = 7,
    };
    static constexpr std::uint32_t kMailPauseMs = 600 * 1000;

    // What the session uses of the monitor form.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual int IntervalSeconds() const = 0;
        virtual std::string RowText(int row, int column) const = 0;
        virtual void SetRowText(int row, int column, const std::string& text) = 0;
        // The alarm line and sound, at most once every 3 s for all sessions together.
        virtual void Alarm(std::uint32_t now) = 0;
        virtual bool MailEnabled() const = 0;
        virtual CErrorMailer& Mailer() = 0;
    };

    CMonitorSession(const SERVER_INFO& server, int row, Listener& listener, MsgList& msgs);
    ~CMonitorSession() override = default;

    // Closed client, state 2, count 0, no mail sent yet.
    void Start();
    void Stop();
    // One step of the state, then what arrived; now is the monitor's millisecond tick.
    void Tick(std::uint32_t now);

    int GetState() const { return m_State; }
    int Row() const { return m_Row; }

private:
    void Connect(std::uint32_t now);
    void CheckConnect(std::uint32_t now);
    void Step(std::uint32_t now);
    void SendRequest(Netcmd netcmd, PacketBody body, const char* sentText, State next,
                     const char* failText, std::uint32_t now);
    void Receive(std::uint32_t now);

    void OnGreeted() override;
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override;
    // A reply too short to be read is told in the message list and leaves the session
    // unusable.
    bool OnRefused(Netcmd netcmd, const char* name, std::size_t minBody,
                   std::size_t found) override;
    bool OnHeartbeatAck(Netcmd netcmd, PacketBody body) override;
    bool OnPingResult(Netcmd netcmd, PacketBody body) override;
    bool OnConnectList(Netcmd netcmd, PacketBody body) override;
    bool OnBrief(Netcmd netcmd, PacketBody body) override;
    bool ShortReply(const char* reply, std::size_t length, std::size_t needed);

    void Fail(const std::string& text, std::uint32_t now);
    void ErrorMail(const std::string& text, std::uint32_t now);
    void SetText(const std::string& text);

    SERVER_INFO m_Server;
    int m_Row;
    bool m_bAnswered = false;
    std::uint32_t m_LastRequest = 0;
    std::uint32_t m_Count = 0;
    int m_State = kStopped;
    std::uint32_t m_LastMail = 0;
    bool m_bMailed = false;
    // The tick of the step being run, for the errors that handlers find.
    std::uint32_t m_Now = 0;
    Listener& m_Listener;
};
