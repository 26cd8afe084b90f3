// One watched server of the monitor: a polled TCP client that connects, makes the handshake and
// then asks at every interval for a heartbeat (zone servers) or a connection brief (all others).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/packet.h"
#include "foundation/script/serverinfo.h"
#include "foundation/socketclient.h"

class CFormMonitor;

class CMonitorSession {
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

    CMonitorSession(const SERVER_INFO& server, int row, CFormMonitor& form);
    virtual ~CMonitorSession() = default;
    CMonitorSession(const CMonitorSession&) = delete;
    CMonitorSession& operator=(const CMonitorSession&) = delete;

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
    void Send(const CPacket& packet, const char* sentText, State next,
              const char* failText, std::uint32_t now);
    void SendConnection(std::uint32_t now);
    void SendHeartbeat(std::uint32_t now);
    void SendBrief(std::uint32_t now);
    void Receive(std::uint32_t now);
    // False when a handler failed: the connection cannot go on.
    bool Dispatch(Netcmd netcmd, const std::uint8_t* body, std::size_t length, std::uint32_t now);
    bool OnConnectionAck(const std::uint8_t* body, std::size_t length, std::uint32_t now);
    bool OnHeartbeatReq();
    bool OnPingResult(Netcmd netcmd, const std::uint8_t* body, std::size_t length);
    bool OnConnectionList(const std::uint8_t* body, std::size_t length);
    bool OnBrief(const std::uint8_t* body, std::size_t length);
    bool ShortReply(const char* reply, std::size_t length, std::size_t needed);

    void Fail(const std::string& text, std::uint32_t now);
    // A failure that leaves the connection unusable: it is closed too.
    void FailAndClose(const std::string& text, std::uint32_t now);
    void ErrorMail(const std::string& text, std::uint32_t now);
    void SetText(const std::string& text);

    SERVER_INFO m_Server;
    CSocket_Client m_Client;
    int m_Row;
    bool m_bAnswered = false;
    std::uint32_t m_LastRequest = 0;
    std::uint32_t m_Count = 0;
    int m_State = kStopped;
    std::uint32_t m_LastMail = 0;
    bool m_bMailed = false;
    CFormMonitor& m_Form;
};
