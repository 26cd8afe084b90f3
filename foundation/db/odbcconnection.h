// One ODBC connection; all connections share one process-wide environment that lives from the
// first Connect until the last connection object is gone.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "foundation/db/odbccheck.h"

class MsgList;

class CODBCConnection {
public:
    // How long the driver is asked to wait at most, in seconds: for the login, and for any
    // request on the connection that is not a statement. A statement's own time-out is
    // CODBCStatement's.
    static constexpr SQLULEN kLoginTimeoutSeconds = 10;
    static constexpr SQLULEN kConnectionTimeoutSeconds = 30;

    CODBCConnection() = default;
    CODBCConnection(const CODBCConnection&) = delete;
    CODBCConnection& operator=(const CODBCConnection&) = delete;
    // Disconnects; when no connection is open any more, frees the shared environment too.
    virtual ~CODBCConnection();

    // Allocates and configures the shared environment once; true when it is ready.
    static bool InitEnvironment();
    // True while the shared environment is allocated (tests watch it being rebuilt).
    static bool IsEnvironmentReady();

    // Connects by connection string without prompting, with the login and connection
    // time-outs; an open connection is closed first.
    bool Connect(const char* connectionString);
    // Statements of a transaction that was not ended are rolled back.
    void Disconnect();
    // False again once a call found the link to the server lost, so that the next use
    // connects anew.
    bool IsConnected() const { return m_connection != SQL_NULL_HDBC; }
    // The product name the database server gives itself; empty when it cannot be read.
    std::string DbmsName();
    // Groups the statements that follow into one transaction, which EndTransaction commits
    // (commit true) or rolls back; after it every statement commits on its own again.
    bool BeginTransaction();
    bool EndTransaction(bool commit);

    // Where a lost link and a statement's time-out are told, one warning line each; without
    // it they reach only the debug log.
    void ReportTo(MsgList* messages) { m_messages = messages; }

protected:
    SQLHDBC ConnectionHandle() const { return m_connection; }
    // OdbcChecked, and then: a failure that says the link is lost releases the connection
    // (ReleaseLink), and one that says the time-out struck is told.
    SQLRETURN Checked(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const char* call,
                      const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());
    // Frees the handles of a connection whose link is lost.
    virtual void ReleaseLink() { Disconnect(); }

private:
    static void FreeEnvironment();
    void Tell(const std::string& line) const;

    static inline SQLHENV s_environment = SQL_NULL_HENV;
    static inline int s_openConnections = 0;
    static inline bool s_ready = false;

    SQLHDBC m_connection = SQL_NULL_HDBC;
    MsgList* m_messages = nullptr;
};
