#include "foundation/db/odbccheck.h"

#include "foundation/debuglog.h"

SQLRETURN OdbcChecked(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const char* call,
                      const char* function, int line) {
    if (OdbcSucceeded(ret) || ret == SQL_NO_DATA) return ret;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT length = 0;
    int logged = 0;
    if (handle != SQL_NULL_HANDLE) {
        for (SQLSMALLINT record = 1; OdbcSucceeded(SQLGetDiagRec(
                 handleType, handle, record, state, &native, message, sizeof message, &length));
             ++record, ++logged) {
            DebugMsg("ERROR - ODBC %s answered %d in %s line %d: SQLSTATE=%s native=%d %s", call,
                     static_cast<int>(ret), function, line, reinterpret_cast<char*>(state),
                     static_cast<int>(native), reinterpret_cast<char*>(message));
        }
    }
    if (logged == 0)
        DebugMsg("ERROR - ODBC %s answered %d in %s line %d (no diagnostic record)", call,
                 static_cast<int>(ret), function, line);
    return ret;
}
