// The one checked path of every ODBC call: success test, and a debug-log line per failure.
#pragma once

#include <sql.h>
#include <sqlext.h>

// True for the two answers that count as success: success and success with information.
inline bool OdbcSucceeded(SQLRETURN ret) {
    return ret == SQL_SUCCESS || ret == SQL_SUCCESS_WITH_INFO;
}

// Passes ret through unchanged. When it is a failure other than "no data", writes one "Msg"
// debug-log line per diagnostic record of the handle: the call's name, its answer, the
// calling function and line, the SQLSTATE, the native error code and the message. The call
// site defaults to the caller of OdbcChecked.
SQLRETURN OdbcChecked(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const char* call,
                      const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());
