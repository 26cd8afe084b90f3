// The guild member page's session with its world's manager server: a member's grade change goes
// with the connection that carries it, and the server's answer is handed to the page with the
// change it answers.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/oplogrecord.h"
#include "items/guild/guildcommands.h"
#include "shell/kit/world.h"
#include "shell/serverops/connectionexchange.h"
#include "shell/serverops/worldmanagersession.h"

// A grade change as applied: written to its guild's world once the manager server takes it.
struct GuildGradeChange {
    std::uint32_t guildNo = 0;
    std::uint32_t charNo = 0;
    std::uint8_t oldGrade = 0;
    std::uint8_t newGrade = 0;
    std::string charId;
    kit::World world;
    OpLogRecord record;  // made when applied: it names the operator who applied it
};

class CGuildGradeSession : public CWorldManagerSession, public GuildCommands {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The manager server's u16 result for the change, on the user-interface thread.
        virtual void OnGradeResult(const GuildGradeChange& change, std::uint16_t result) = 0;
    };

    CGuildGradeSession(Listener& listener, const CTextTable& msg, MsgList& msgs);

    // Sends the change to the manager server of its world; false, with a line, when it was not
    // sent.
    bool SendGradeChange(const CServerInfo& appScript, const GuildGradeChange& change);
    // Whether a change sent still waits for its answer.
    bool Waiting() const { return m_sent.Holds(); }

private:
    std::string Owed(std::uint32_t connection) const override;
    void Forget(std::uint32_t connection) override { m_sent.Forget(connection); }
    bool OnMemberGradeChangeAck(Netcmd netcmd, PacketBody body) override;

    Listener& m_listener;
    ConnectionExchange<GuildGradeChange> m_sent;
};
