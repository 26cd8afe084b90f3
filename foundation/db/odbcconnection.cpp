/*
 * Manages one ODBC connection handle over a process-wide environment that all instances share
 * through static fields. The first Connect builds that environment through InitEnvironment. Each
 * successful Connect counts s_openConnections up, and each Disconnect of an open handle counts it
 * down. A destructor that finds the count at zero or below frees the environment. Failures that
 * pass through Checked are also classified: a lost link releases the handle, so IsConnected turns
 * false.
 */
#include "foundation/db/odbcconnection.h"

#include <array>

#include "foundation/debuglog.h"
#include "foundation/msglist.h"

namespace {

// A driver that does not keep a time-out is told so in the debug log; the connection goes on.
void SetTimeout(SQLHDBC connection, SQLINTEGER attribute, SQLULEN seconds, const char* call) {
    // The result is only logged, so a driver that refuses the time-out leaves the connection
    // usable.
    OdbcChecked(SQLSetConnectAttr(connection, attribute, reinterpret_cast<SQLPOINTER>(seconds),
                                  SQL_IS_UINTEGER),
                SQL_HANDLE_DBC, connection, call);
}

}  // namespace

CODBCConnection::~CODBCConnection() {
    Disconnect();
    // Disconnect has already counted this object down, so other objects still connected keep the
    // environment alive.
    if (s_openConnections <= 0) FreeEnvironment();
}

bool CODBCConnection::InitEnvironment() {
    if (s_ready) return true;
    // A fresh environment starts with no connections counted.
    s_openConnections = 0;
    // The diagnostic handle is null here, so a failure logs one line without a record.
    if (!OdbcSucceeded(OdbcChecked(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_environment),
                                   SQL_HANDLE_ENV, SQL_NULL_HANDLE,
                                   "SQLAllocHandle(environment)"))) {
        // s_ready stays false, so the next call tries again from scratch.
        s_environment = SQL_NULL_HENV;
        return false;
    }
    // ODBC 2 behaviour: the timestamp type code 11 and the 2.x SQLSTATEs the console expects.
    SQLRETURN ret = SQLSetEnvAttr(s_environment, SQL_ATTR_ODBC_VERSION,
                                  reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), SQL_IS_INTEGER);
    if (!OdbcSucceeded(OdbcChecked(ret, SQL_HANDLE_ENV, s_environment, "SQLSetEnvAttr(version)"))) {
        // FreeEnvironment nulls the handle and clears s_ready, so a later call rebuilds
        // everything.
        FreeEnvironment();
        return false;
    }
    ret = SQLSetEnvAttr(s_environment, SQL_ATTR_CONNECTION_POOLING,
                        reinterpret_cast<SQLPOINTER>(SQL_CP_ONE_PER_DRIVER), SQL_IS_INTEGER);
    // Unlike the version step, this step accepts only plain SQL_SUCCESS. Success with information
    // also frees the environment and answers false.
    if (OdbcChecked(ret, SQL_HANDLE_ENV, s_environment, "SQLSetEnvAttr(pooling)") != SQL_SUCCESS) {
        FreeEnvironment();
        return false;
    }
    s_ready = true;
    return true;
}

bool CODBCConnection::IsEnvironmentReady() { return s_ready; }

void CODBCConnection::FreeEnvironment() {
    if (s_environment != SQL_NULL_HENV)
        OdbcChecked(SQLFreeHandle(SQL_HANDLE_ENV, s_environment), SQL_HANDLE_ENV, s_environment,
                    "SQLFreeHandle(environment)");
    s_environment = SQL_NULL_HENV;
    s_openConnections = 0;
    s_ready = false;
}

bool CODBCConnection::Connect(const char* connectionString) {
    // The environment must exist before a connection handle can be allocated from it.
    if (!InitEnvironment()) return false;
    // Closing an open handle first keeps s_openConnections from counting this object twice.
    Disconnect();
    if (!OdbcSucceeded(OdbcChecked(SQLAllocHandle(SQL_HANDLE_DBC, s_environment, &m_connection),
                                   SQL_HANDLE_ENV, s_environment, "SQLAllocHandle(connection)"))) {
        m_connection = SQL_NULL_HDBC;
        return false;
    }
    SetTimeout(m_connection, SQL_ATTR_LOGIN_TIMEOUT, kLoginTimeoutSeconds,
               "SQLSetConnectAttr(login time-out)");
    SetTimeout(m_connection, SQL_ATTR_CONNECTION_TIMEOUT, kConnectionTimeoutSeconds,
               "SQLSetConnectAttr(connection time-out)");
    std::array<SQLCHAR, 1024> completed{};
    SQLSMALLINT completedLength = 0;
    SQLRETURN ret = SQLDriverConnect(
        m_connection, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString)),
        SQL_NTS, completed.data(), static_cast<SQLSMALLINT>(completed.size()), &completedLength,
        SQL_DRIVER_NOPROMPT);
    if (!OdbcSucceeded(OdbcChecked(ret, SQL_HANDLE_DBC, m_connection, "SQLDriverConnect"))) {
        // This handle was never counted, so it is freed directly, without Disconnect's count-down.
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        m_connection = SQL_NULL_HDBC;
        return false;
    }
    // Only a completed connect is counted; it is balanced by the decrement in Disconnect.
    ++s_openConnections;
    return true;
}

void CODBCConnection::Disconnect() {
    if (m_connection == SQL_NULL_HDBC) return;
    OdbcChecked(SQLDisconnect(m_connection), SQL_HANDLE_DBC, m_connection, "SQLDisconnect");
    OdbcChecked(SQLFreeHandle(SQL_HANDLE_DBC, m_connection), SQL_HANDLE_DBC, m_connection,
                "SQLFreeHandle(connection)");
    m_connection = SQL_NULL_HDBC;
    // The count goes down even when SQLDisconnect or SQLFreeHandle failed, since the handle is
    // forgotten either way.
    --s_openConnections;
}

bool CODBCConnection::BeginTransaction() {
    return OdbcSucceeded(Checked(
        SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER),
        SQL_HANDLE_DBC, m_connection, "SQLSetConnectAttr(autocommit off)"));
}

bool CODBCConnection::EndTransaction(bool commit) {
    // A link lost inside the transaction has taken it along: the server rolls it back.
    if (!IsConnected()) return false;
    const bool ended = OdbcSucceeded(
        Checked(SQLEndTran(SQL_HANDLE_DBC, m_connection, commit ? SQL_COMMIT : SQL_ROLLBACK),
                SQL_HANDLE_DBC, m_connection, "SQLEndTran"));
    // SQLEndTran may itself have found the link lost and released the handle. The autocommit call
    // would then run on a null handle.
    if (!IsConnected()) return false;
    const bool autoCommit = OdbcSucceeded(
        Checked(SQLSetConnectAttr(m_connection, SQL_ATTR_AUTOCOMMIT,
                                  reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER),
                SQL_HANDLE_DBC, m_connection, "SQLSetConnectAttr(autocommit on)"));
    // Both steps must succeed: a commit whose autocommit restore failed still answers false.
    return ended && autoCommit;
}

SQLRETURN CODBCConnection::Checked(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle,
                                   const char* call, const char* function, int line) {
    // OdbcChecked logs first. "No data" is no failure, so it skips the classification below, which
    // reads the same records again.
    if (OdbcSucceeded(OdbcChecked(ret, handleType, handle, call, function, line)) ||
        ret == SQL_NO_DATA)
        return ret;
    const OdbcDiagnosis diagnosis = OdbcDiagnose(handleType, handle);
    switch (diagnosis.trouble) {
        case OdbcTrouble::kNone:
            break;
        case OdbcTrouble::kTimedOut:
            Tell("ERROR - The database did not answer in time (" + diagnosis.text +
                 "): the call is given up.");
            break;
        case OdbcTrouble::kLinkLost:
            Tell("ERROR - The link to the database is lost (" + diagnosis.text +
                 "): the next action connects again.");
            // ReleaseLink is virtual, so a derived class may override it. The base version
            // disconnects, after which IsConnected is false.
            ReleaseLink();
            break;
    }
    return ret;
}

void CODBCConnection::Tell(const std::string& line) const {
    // With a message list the line goes only there; without one it goes to the debug log.
    if (m_messages)
        m_messages->AddMessage(line, 1);
    else
        DebugMsg("%s", line.c_str());
}

std::string CODBCConnection::DbmsName() {
    // Without a handle nothing is asked, so a released link answers empty without an ODBC call.
    if (!IsConnected()) return {};
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!OdbcSucceeded(Checked(SQLGetInfo(m_connection, SQL_DBMS_NAME, name, sizeof name, &length),
                               SQL_HANDLE_DBC, m_connection, "SQLGetInfo(SQL_DBMS_NAME)")))
        return {};
    // ODBC ends the text with a NUL inside the 128-byte buffer, so a longer name comes back cut.
    return reinterpret_cast<const char*>(name);
}
