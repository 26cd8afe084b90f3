// One ODBC connection; all connections share one process-wide environment that lives from the
// first Connect until the last connection object is gone.
#pragma once

#include <sql.h>
#include <sqlext.h>

class CODBCConnection {
public:
    CODBCConnection() = default;
    CODBCConnection(const CODBCConnection&) = delete;
    CODBCConnection& operator=(const CODBCConnection&) = delete;
    // Disconnects; when no connection is open any more, frees the shared environment too.
    ~CODBCConnection();

    // Allocates and configures the shared environment once; true when it is ready.
    static bool InitEnvironment();
    // True while the shared environment is allocated (tests watch it being rebuilt).
    static bool IsEnvironmentReady();

    // Connects by connection string without prompting; an open connection is closed first.
    bool Connect(const char* connectionString);
    // Statements of a transaction that was not ended are rolled back.
    void Disconnect();
    bool IsConnected() const { return m_connection != SQL_NULL_HDBC; }
    // Groups the statements that follow into one transaction, which EndTransaction commits
    // (commit true) or rolls back; after it every statement commits on its own again.
    bool BeginTransaction();
    bool EndTransaction(bool commit);

protected:
    SQLHDBC ConnectionHandle() const { return m_connection; }

private:
    static void FreeEnvironment();

    static inline SQLHENV s_environment = SQL_NULL_HENV;
    static inline int s_openConnections = 0;
    static inline bool s_ready = false;

    SQLHDBC m_connection = SQL_NULL_HDBC;
};
