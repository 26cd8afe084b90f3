// Opening a world's databases from a server-info script, and turning account and character IDs
// and numbers into each other on a temporary connection.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbobject.h"

class CServerInfo;
class MsgList;

class WorldConnector {
public:
    // A connection it opens tells a lost link to messages.
    WorldConnector(const CServerInfo& serverInfo, MsgList& messages)
        : m_serverInfo(serverInfo), m_messages(messages) {}

    // Each opens db with the connection entry of the world at position (from 0, in script order)
    // and runs the entry's initial query. 0 connected; 1 no world at that position; 2 no entry
    // for the database; 3 the connection failed; 4 the initial query failed (db is closed again).
    // Failures are written to the "Msg" debug log only; once connected, db tells a lost link
    // to the message list.
    int ConnectAccountDB(CDBObject& db, int position) const;
    int ConnectAccountLogDB(CDBObject& db, int position) const;
    int ConnectStatisticsDB(CDBObject& db, int position) const;
    int ConnectCharDB(CDBObject& db, int position) const;
    int ConnectGameLogDB(CDBObject& db, int position) const;

    // 1 and the account number when found; 0 with the number 0 when the call fails; 0 with the
    // number unchanged when the account database cannot be connected.
    int GetUserNoFromUserID(const std::string& userId, std::uint32_t* userNo, int position) const;
    // true and the ID when found; false with an empty ID when the call fails; false with the ID
    // unchanged when the account database cannot be connected.
    bool GetUserIDFromUserNo(std::string* userId, std::uint32_t userNo, int position) const;
    // The same for characters, on the world's character database: 1 and the character number when
    // the call ran (0 when no character has the ID), 0 with the number 0 when the call fails, 0
    // with the number unchanged when the database cannot be connected.
    int GetCharNoFromCharID(const std::string& charId, std::uint32_t* charNo, int position) const;
    // true and the character ID when found; false with an empty ID when the call fails or finds
    // nothing; false with the ID unchanged when the database cannot be connected.
    bool GetCharIDFromCharNo(std::string* charId, std::uint32_t charNo, int position) const;

private:
    const CServerInfo& m_serverInfo;
    MsgList& m_messages;
};
