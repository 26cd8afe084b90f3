/*
 * Logs failed ODBC calls and classifies their diagnostic records as a lost link, a time-out or
 * nothing. OdbcChecked walks the handle's records from number 1 upward and writes one debug line
 * per record. OdbcDiagnose walks the same records and stops at the first one that OdbcTroubleOf
 * judges a trouble. Both read through ReadDiagRecord, which gives nothing for a null handle.
 */
#include "foundation/db/odbccheck.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/debuglog.h"

namespace {

struct DiagRecord {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
};

bool ReadDiagRecord(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT number,
                    DiagRecord& record) {
    SQLSMALLINT length = 0;
    // A null handle has no records, so the caller's loop ends at once. A number past the last
    // record, or a failed read, ends it the same way.
    return handle != SQL_NULL_HANDLE &&
           OdbcSucceeded(SQLGetDiagRec(handleType, handle, number, record.state, &record.native,
                                       record.message, sizeof record.message, &length));
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               // Only the text side is lowercased, so part must already be lowercase; every answer
               // passed here is.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != text.end();
}

}  // namespace

SQLRETURN OdbcChecked(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const char* call,
                      const char* function, int line) {
    if (OdbcSucceeded(ret) || ret == SQL_NO_DATA) return ret;
    DiagRecord record;
    SQLSMALLINT logged = 0;
    // Records are numbered from 1, and the loop stops at the first number the handle cannot give.
    while (ReadDiagRecord(handleType, handle, static_cast<SQLSMALLINT>(logged + 1), record)) {
        ++logged;
        DebugMsg("ERROR - ODBC %s answered %d in %s line %d: SQLSTATE=%s native=%d %s", call,
                 static_cast<int>(ret), function, line, reinterpret_cast<char*>(record.state),
                 static_cast<int>(record.native), reinterpret_cast<char*>(record.message));
    }
    // A failure with no readable record, such as one on a null handle, still leaves one line.
    if (logged == 0)
        DebugMsg("ERROR - ODBC %s answered %d in %s line %d (no diagnostic record)", call,
                 static_cast<int>(ret), function, line);
    return ret;
}

OdbcTrouble OdbcTroubleOf(std::string_view sqlState, std::string_view message) {
    constexpr std::array<std::string_view, 4> kLinkStates = {"08S01", "08003", "08007", "HYT01"};
    constexpr std::array<std::string_view, 4> kLinkAnswers = {"gone away", "lost connection",
                                                              "broken pipe", "connection reset"};
    if (std::find(kLinkStates.begin(), kLinkStates.end(), sqlState) != kLinkStates.end() ||
        std::any_of(kLinkAnswers.begin(), kLinkAnswers.end(), [message](std::string_view answer) {
            return ContainsIgnoringCase(message, answer);
        }))
        return OdbcTrouble::kLinkLost;
    // The link test comes first, so a record that matches both, say HYT00 with "connection reset"
    // in its message, counts as kLinkLost.
    return sqlState == "HYT00" ? OdbcTrouble::kTimedOut : OdbcTrouble::kNone;
}

OdbcDiagnosis OdbcDiagnose(SQLSMALLINT handleType, SQLHANDLE handle) {
    DiagRecord record;
    for (SQLSMALLINT number = 1; ReadDiagRecord(handleType, handle, number, record); ++number) {
        const std::string_view state = reinterpret_cast<const char*>(record.state);
        const std::string_view message = reinterpret_cast<const char*>(record.message);
        // Records that name no trouble are skipped. When none does, the default diagnosis (kNone,
        // empty text) is returned.
        if (OdbcTrouble trouble = OdbcTroubleOf(state, message); trouble != OdbcTrouble::kNone)
            return {trouble, std::string(state) + " " + std::string(message)};
    }
    return {};
}
