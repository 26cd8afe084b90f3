// The one checked path of every ODBC call: success test, a debug-log line per failure, and what
// a failure says about the link to the server.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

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

// What a failed call says about the link to the server.
enum class OdbcTrouble {
    kNone,
    // The link is gone: the connection cannot serve another call.
    kLinkLost,
    // A statement ran past its time-out and was given up; the connection still serves.
    kTimedOut,
};

// One diagnostic record's verdict. The link is lost for the communication failures 08S01,
// 08003 and 08007 and the connection time-out HYT01, and for the answers of drivers that file
// a dead link under another state ("gone away", "lost connection", and the system's "broken
// pipe" and "connection reset"); HYT00 is the statement's time-out.
OdbcTrouble OdbcTroubleOf(std::string_view sqlState, std::string_view message);

struct OdbcDiagnosis {
    OdbcTrouble trouble = OdbcTrouble::kNone;
    // "<SQLSTATE> <message>" of the record that names the trouble.
    std::string text;
};

// The first diagnostic record of the handle that names a trouble.
OdbcDiagnosis OdbcDiagnose(SQLSMALLINT handleType, SQLHANDLE handle);
