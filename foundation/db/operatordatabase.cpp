/*
 * Opens the operator database through the connection entry it finds in the server-info table,
 * reporting each kind of failure as a line in the message list. A logon connects, runs
 * p_Operator_Logon on the shared COPDB object, and returns the operator number and level from the
 * filled record. Host reads the same entry but opens no connection.
 */
#include "foundation/db/operatordatabase.h"

#include "foundation/localaddress.h"
#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"

int OperatorDatabase::ConnectOpDB() {
    // A connect always starts from a closed handle with m_connected at 0, so every failure branch
    // below returns 0.
    DisconnectOpDB();
    ODBC_INFO entry;
    if (!m_serverInfo.FindOdbcInfo(entry, kGroup, kWorld, kKind)) {
        m_messages.AddMessage("OP DB Connect Fail - Scripter Data Error", 1);
        return 0;
    }
    // Any answer other than kConnected or kOpenFailed is reported as a failed init command.
    switch (m_db.Connect(entry.connection.c_str(), entry.initialQuery.c_str())) {
        case CDBObject::kConnected:
            m_connected = 1;
            break;
        case CDBObject::kOpenFailed:
            m_messages.AddMessage("OP DB Connect Fail - error ODBC connection", 1);
            break;
        default:
            m_messages.AddMessage("OP DB Connect Fail - error DB Init cmd", 1);
            break;
    }
    return m_connected;
}

void OperatorDatabase::DisconnectOpDB() {
    // Also closes a connection whose init query failed, which Connect leaves open.
    m_db.Close();
    m_connected = 0;
}

std::int32_t OperatorDatabase::Logon(const std::string& id, const std::string& password,
                                     std::uint8_t& level) {
    // -1 means the database could not be reached; 0 is kept for a refused id and password pair.
    if (ConnectOpDB() == 0) return -1;
    OperatorRecord record;
    record.id = id;
    record.password = password;
    if (!m_db.op.p_Operator_Logon(m_db, record)) {
        m_messages.AddMessage("Invalid ID or Incorrect Password !!! Check ID & PW !!!", 1);
        return 0;
    }
    level = record.level;
    DisconnectOpDB();
    return record.number;
}

std::string OperatorDatabase::Host() const {
    ODBC_INFO entry;
    if (!m_serverInfo.FindOdbcInfo(entry, kGroup, kWorld, kKind)) return {};
    return ConnectionHost(entry.connection);
}
