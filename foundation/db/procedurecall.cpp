/*
 * Binds the markers of one stored-procedure call in order and runs its call text. Each In, Out or
 * Text method goes through BindMarker, which numbers the markers from 1, points each length
 * indicator at a slot owned by the statement, and calls SQLBindParameter. Any failure marks the
 * call refused: binding then stops, Execute answers SQL_ERROR without running, and RunToEnd and
 * RunAndFetch answer false.
 */
#include "foundation/db/procedurecall.h"

#include <algorithm>

#include "foundation/codepage.h"
#include "foundation/debuglog.h"

ProcedureCall::ProcedureCall(CODBCStatement& statement, const char* callText)
    : m_statement(statement), m_callText(callText) {
    // A statement without a handle refuses the call at once, so every later bind and the run fall
    // through.
    if (m_statement.GetHandle() == SQL_NULL_HSTMT) {
        DebugMsg("ERROR - %s: the statement is not open", m_callText);
        m_refused = true;
        return;
    }
    m_statement.StartStatement();
}

ProcedureCall& ProcedureCall::InText(SqlText type, const std::string& text, std::size_t limit,
                                     SQLULEN columnSize) {
    // The check uses the game code page's byte count, but the bound bytes are the UTF-8 text
    // itself. With limit 19, a 20-byte address is refused and the call never runs.
    if (limit != kNoLimit) {
        auto game = CodePage::ToGame(text);
        if (!game || game->size() > limit) {
            DebugMsg("ERROR - %s: text of marker %d refused: %s, at most %zu bytes allowed",
                     m_callText, m_marker + 1,
                     game ? ("claims " + std::to_string(game->size()) + " bytes").c_str()
                          : "has a character the game's code page cannot hold",
                     limit);
            m_refused = true;
        }
    }
    // Buffer length is size + 1 for the NUL, and the indicator gives the exact byte count, so the
    // driver does not have to search for a terminator.
    SQLSMALLINT sqlType = type == SqlText::W ? SQL_WVARCHAR : SQL_VARCHAR;
    return BindMarker(SQL_PARAM_INPUT, SQL_C_CHAR, sqlType, columnSize,
                      const_cast<char*>(text.c_str()), static_cast<SQLLEN>(text.size() + 1),
                      static_cast<SQLLEN>(text.size()));
}

ProcedureCall& ProcedureCall::InLongText(std::span<const char> room) {
    // With no zero byte in the room, end is room.end(), so the whole room is sent and nothing past
    // it.
    const auto end = std::find(room.begin(), room.end(), '\0');
    return BindMarker(SQL_PARAM_INPUT, SQL_C_CHAR, SQL_WLONGVARCHAR, 0,
                      const_cast<char*>(room.data()), static_cast<SQLLEN>(room.size()),
                      static_cast<SQLLEN>(end - room.begin()));
}

ProcedureCall& ProcedureCall::InBinary(std::span<const std::uint8_t> bytes) {
    return BindMarker(SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARBINARY, bytes.size(),
                      const_cast<std::uint8_t*>(bytes.data()), static_cast<SQLLEN>(bytes.size()),
                      static_cast<SQLLEN>(bytes.size()));
}

ProcedureCall& ProcedureCall::OutBinary(std::span<std::uint8_t> buffer) {
    // The indicator is preset to the full buffer for drivers that also send the output buffer in.
    return BindMarker(SQL_PARAM_OUTPUT, SQL_C_BINARY, SQL_VARBINARY, buffer.size(), buffer.data(),
                      static_cast<SQLLEN>(buffer.size()), static_cast<SQLLEN>(buffer.size()));
}

ProcedureCall& ProcedureCall::OutText(SqlText type, std::span<char> buffer) {
    SQLSMALLINT sqlType = type == SqlText::W ? SQL_WVARCHAR : SQL_VARCHAR;
    // Column size leaves one byte for the NUL, and SQL_NTS makes the input side read the buffer up
    // to its terminator.
    return BindMarker(SQL_PARAM_OUTPUT, SQL_C_CHAR, sqlType, buffer.size() - 1, buffer.data(),
                      static_cast<SQLLEN>(buffer.size()), SQL_NTS);
}

ProcedureCall& ProcedureCall::OutTimestampText(std::span<char> buffer) {
    // 19 is the length of "YYYY-MM-DD hh:mm:ss".
    constexpr SQLULEN kTimestampTextLength = 19;
    return BindMarker(SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_TIMESTAMP, kTimestampTextLength,
                      buffer.data(), static_cast<SQLLEN>(buffer.size()), SQL_NTS);
}

ProcedureCall& ProcedureCall::BindMarker(SQLSMALLINT direction, SQLSMALLINT cType,
                                         SQLSMALLINT sqlType, SQLULEN columnSize, void* buffer,
                                         SQLLEN bufferLength, SQLLEN indicator) {
    // The marker counts up even after a refusal, so the numbers in later log lines still match the
    // call text.
    ++m_marker;
    if (m_marker > CODBCStatement::kMaxMarkers) {
        DebugMsg("ERROR - %s: marker %d is more than a call may bind (%d)", m_callText, m_marker,
                 CODBCStatement::kMaxMarkers);
        m_refused = true;
    }
    if (m_refused) return *this;
    // The indicator lives in the statement's slot for this marker, so it outlives the wrapper's
    // stack frame.
    SQLLEN& slot = m_statement.ParameterIndicator(m_marker);
    slot = indicator;
    SQLHSTMT handle = m_statement.GetHandle();
    SQLRETURN ret = SQLBindParameter(handle, static_cast<SQLUSMALLINT>(m_marker), direction, cType,
                                     sqlType, columnSize, 0, buffer, bufferLength, &slot);
    if (!OdbcSucceeded(OdbcChecked(ret, SQL_HANDLE_STMT, handle, "SQLBindParameter")))
        m_refused = true;
    return *this;
}

SQLRETURN ProcedureCall::Execute() {
    // A refused call never reaches the driver, so no half-bound statement runs.
    if (m_refused) return SQL_ERROR;
    SQLHSTMT handle = m_statement.GetHandle();
    SQLRETURN ret =
        SQLExecDirect(handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(m_callText)), SQL_NTS);
    return m_statement.Checked(ret, SQL_HANDLE_STMT, handle, m_callText);
}

bool ProcedureCall::RunToEnd() {
    if (!Run()) return false;
    // Outputs of a procedure that returns rows arrive only when the cursor is closed. A failed run
    // skips this, so output variables keep their presets.
    m_statement.CloseCursor();
    return true;
}

bool ProcedureCall::RunAndFetch() { return Run() && m_statement.Fetch(); }
