// One slot of the server status form: a session that sends its waiting command on the ack.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/commands/korvixcommands.h"
#include "foundation/iocpserversession.h"
#include "shell/serverops/servercommands.h"

class CServerStatusSession : public CIOCPServerSession, public KorvixCommands {
public:
    // What the session hands to the form, on the form's thread.
    class Listener {
    public:
        virtual ~Listener() = default;
        // Column 2 of the server list's row; a row the list does not have changes nothing.
        virtual void SetConnectionText(int row, const std::string& text) = 0;
        // The values a request carries, read from the controls as they are now.
        virtual servercmd::RequestValues RequestValuesNow() = 0;
        virtual void ShowUserLimit(const servercmd::UserLimit& limit) = 0;
        virtual void ShowRating(const servercmd::Rating& rating) = 0;
    };

    CServerStatusSession(CIOCP_Manager& port, Listener& listener, MsgList& msgs);

    // The command sent once the server acknowledges the introduction; set before connecting.
    void SetRequest(Netcmd command) { m_request = command; }

private:
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override;
    bool OnRefused(Netcmd netcmd, const char* name, std::size_t minBody,
                   std::size_t found) override;
    bool OnPingResult(Netcmd netcmd, PacketBody body) override;
    bool OnConnectList(Netcmd netcmd, PacketBody body) override;
    bool OnBrief(Netcmd netcmd, PacketBody body) override;
    bool OnUserLimit(Netcmd netcmd, PacketBody body) override;
    bool OnRating(Netcmd netcmd, PacketBody body) override;
    bool OnLogonTimes(Netcmd netcmd, PacketBody body) override;
    bool OnStatistics(Netcmd netcmd, PacketBody body) override;
    // A reply too short for its layout is shown and otherwise ignored; the session stays.
    bool ShortReply(Netcmd netcmd, std::size_t length, std::size_t needed);

    Listener& m_listener;
    Netcmd m_request = 0;
};
