// The console's one connection to the operator database: found in the server-info table,
// opened for each operation (a logon, an operator change, one action record) and closed after
// it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbobject.h"

class CServerInfo;
class MsgList;

class OperatorDatabase {
public:
    // The connection entry of the operator database: group 0, world 0, kind 5.
    static constexpr std::int32_t kGroup = 0, kWorld = 0, kKind = 5;

    // The table is read at each connect, so a script loaded later is followed; the warning
    // lines go to messages.
    OperatorDatabase(const CServerInfo& serverInfo, MsgList& messages)
        : m_serverInfo(serverInfo), m_messages(messages) {}

    // Closes an open connection, then connects anew; 1 connected, 0 not, with a warning line
    // in the message list that says why.
    int ConnectOpDB();
    // Closes the connection when it is open.
    void DisconnectOpDB();
    bool IsConnected() const { return m_connected != 0; }
    COPDB& Db() { return m_db; }

    // Checks the pair: the operator number (and level through the out-argument) when the
    // database accepts it, closing the connection; 0 when it refuses it, with a warning line;
    // -1 when the database cannot be reached.
    std::int32_t Logon(const std::string& id, const std::string& password, std::uint8_t& level);

    // The host the operator database's connection entry names; empty when there is none.
    std::string Host() const;

private:
    const CServerInfo& m_serverInfo;
    MsgList& m_messages;
    COPDB m_db;
    int m_connected = 0;
};
