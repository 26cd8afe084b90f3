/*
 * Adds one statement handle to the connection and reads result columns through a column index.
 * Open connects and allocates the handle. Execute formats the text and runs it after
 * StartStatement has closed the previous cursor and parameters. Fetch moves to a row and resets
 * m_column, and each Get advances it first, so chained reads take columns 1, 2, 3 in order.
 * CloseCursor ends a call by draining the remaining results.
 */
#include "foundation/db/odbcstatement.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "foundation/debuglog.h"

CODBCStatement::~CODBCStatement() { Close(); }

bool CODBCStatement::Open(const char* connectionString) {
    // The statement handle is freed before Disconnect, since it belongs to the connection it was
    // allocated from.
    Close();
    if (!Connect(connectionString)) return false;
    SQLHDBC connection = ConnectionHandle();
    if (!OdbcSucceeded(OdbcChecked(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_statement),
                                   SQL_HANDLE_DBC, connection, "SQLAllocHandle(statement)"))) {
        // The connection stays open; Close or the destructor releases it.
        m_statement = SQL_NULL_HSTMT;
        return false;
    }
    return true;
}

void CODBCStatement::Close() {
    if (m_statement != SQL_NULL_HSTMT) {
        OdbcChecked(SQLFreeHandle(SQL_HANDLE_STMT, m_statement), SQL_HANDLE_STMT, m_statement,
                    "SQLFreeHandle(statement)");
        m_statement = SQL_NULL_HSTMT;
    }
    Disconnect();
}

void CODBCStatement::StartStatement() {
    // Without a statement there is nothing to close or reset.
    if (m_statement == SQL_NULL_HSTMT) return;
    // SQL_CLOSE rather than SQLCloseCursor: it is no error when no cursor is open.
    OdbcChecked(SQLFreeStmt(m_statement, SQL_CLOSE), SQL_HANDLE_STMT, m_statement,
                "SQLFreeStmt(close)");
    // Otherwise the previous call's bindings would stay attached to this call's markers.
    OdbcChecked(SQLFreeStmt(m_statement, SQL_RESET_PARAMS), SQL_HANDLE_STMT, m_statement,
                "SQLFreeStmt(reset parameters)");
}

bool CODBCStatement::Execute(const char* format, ...) {
    std::array<char, kMaxStatementText + 1> text{};
    va_list args;
    va_start(args, format);
    // vsnprintf answers the length the full text would have, even when it cut the text to fit.
    int length = std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    // Example: a 9000-character text gives length 9000, above 8191, and is refused with its first
    // 200 characters logged. A text of exactly 8191 characters fits with its NUL.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxStatementText) {
        DebugMsg(
            "ERROR - CODBCStatement::Execute refused a statement of %d characters (at most "
            "%zu): %.200s",
            length, kMaxStatementText, text.data());
        return false;
    }
    // Runs only after the text is known to fit, so a refused statement leaves the previous cursor
    // untouched.
    StartStatement();
    SQLRETURN ret = SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    return OdbcSucceeded(OdbcChecked(ret, SQL_HANDLE_STMT, m_statement, "SQLExecDirect"));
}

bool CODBCStatement::Fetch() {
    // Reset before the fetch, so the next Get reads column 1 of the new row.
    m_column = 0;
    return OdbcSucceeded(
        OdbcChecked(SQLFetch(m_statement), SQL_HANDLE_STMT, m_statement, "SQLFetch"));
}

SQLRETURN CODBCStatement::CloseCursor() {
    // Each successful SQLMoreResults moves on to another result, whose rows are skipped. "No data"
    // ends the loop without a log line.
    while (OdbcSucceeded(
        OdbcChecked(SQLMoreResults(m_statement), SQL_HANDLE_STMT, m_statement, "SQLMoreResults"))) {
    }
    return OdbcChecked(SQLFreeStmt(m_statement, SQL_CLOSE), SQL_HANDLE_STMT, m_statement,
                       "SQLFreeStmt(close)");
}

SQLLEN CODBCStatement::AffectedRows() {
    // Stays -1 if SQLRowCount fails, and the failure branch answers -1 as well.
    SQLLEN rows = -1;
    if (!OdbcSucceeded(OdbcChecked(SQLRowCount(m_statement, &rows), SQL_HANDLE_STMT, m_statement,
                                   "SQLRowCount")))
        return -1;
    return rows;
}

SQLRETURN CODBCStatement::GetData(SQLSMALLINT cType, void* buffer, SQLLEN size, SQLLEN* indicator,
                                  const char* reader) {
    // Reads column m_column. Every Get advances it before calling, so after a Fetch the first read
    // is column 1.
    return OdbcChecked(SQLGetData(m_statement, static_cast<SQLUSMALLINT>(m_column), cType, buffer,
                                  size, indicator),
                       SQL_HANDLE_STMT, m_statement, reader);
}

CODBCStatement& CODBCStatement::GetTimestamp(Timestamp& value) {
    ++m_column;
    SQLLEN indicator = 0;
    // Read into a local, so a failed read cannot leave a half-written value behind.
    Timestamp read;
    // SQL_TIMESTAMP is the ODBC 2 code (11) of the timestamp C type.
    if (OdbcSucceeded(
            GetData(SQL_TIMESTAMP, &read, sizeof read, &indicator, "SQLGetData(timestamp)")) &&
        indicator != SQL_NULL_DATA)
        value = read;
    else
        value = Timestamp{};
    return *this;
}

CODBCStatement& CODBCStatement::GetString(std::string& value) {
    ++m_column;
    value.clear();
    // Example: a 600-byte value comes as 255 bytes, then 255 bytes, then SQL_SUCCESS with
    // indicator 90, for 600 in all.
    std::array<char, 256> chunk;
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN ret =
            GetData(SQL_C_CHAR, chunk.data(), chunk.size(), &indicator, "SQLGetData(text)");
        if (ret == SQL_SUCCESS) {
            // A NULL value sets the indicator to SQL_NULL_DATA, which is negative, so the text
            // stays empty.
            if (indicator > 0) value.append(chunk.data(), static_cast<std::size_t>(indicator));
            return *this;
        }
        if (ret != SQL_SUCCESS_WITH_INFO) {
            // "No data" after the last piece ends the value; an error empties it.
            if (ret != SQL_NO_DATA) value.clear();
            return *this;
        }
        // A piece filled the buffer: all but the terminating NUL is text, and more follows.
        value.append(chunk.data(), chunk.size() - 1);
    }
}

CODBCStatement& CODBCStatement::GetBinary(std::span<std::uint8_t> buffer) {
    ++m_column;
    // Zero-fills first, so a short, NULL or failed read leaves zeros after whatever data arrived.
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    SQLLEN indicator = 0;
    SQLRETURN ret = GetData(SQL_C_BINARY, buffer.data(), static_cast<SQLLEN>(buffer.size()),
                            &indicator, "SQLGetData(binary)");
    // The indicator gives the value's full length; when it exceeds the buffer, the bytes beyond
    // were cut.
    if (ret == SQL_SUCCESS_WITH_INFO && indicator > static_cast<SQLLEN>(buffer.size()))
        DebugMsg(
            "ERROR - CODBCStatement::GetBinary column %d holds %ld bytes, the buffer %zu: "
            "the rest is dropped",
            m_column, static_cast<long>(indicator), buffer.size());
    return *this;
}

CODBCStatement& CODBCStatement::GetVarBinary(std::span<std::uint8_t> buffer,
                                             std::uint32_t& length) {
    ++m_column;
    // Set before any early return, so every early return answers 0.
    length = 0;
    std::uint8_t probe = 0;
    SQLLEN full = 0;
    // A read of no bytes tells the whole length without touching the caller's buffer.
    if (GetData(SQL_C_BINARY, &probe, 0, &full, "SQLGetData(binary length)") !=
            SQL_SUCCESS_WITH_INFO ||
        full <= 0)
        return *this;
    // Example: 300 bytes into a 256-byte buffer give size 256, one log line and length 256.
    SQLLEN size = std::min(full, static_cast<SQLLEN>(buffer.size()));
    if (size < full)
        DebugMsg(
            "ERROR - CODBCStatement::GetVarBinary column %d holds %ld bytes, the buffer %zu: "
            "the rest is dropped",
            m_column, static_cast<long>(full), buffer.size());
    SQLLEN indicator = 0;
    // The probe returned no bytes, so this read starts at the value's first byte.
    if (size > 0 &&
        OdbcSucceeded(GetData(SQL_C_BINARY, buffer.data(), size, &indicator, "SQLGetData(binary)")))
        length = static_cast<std::uint32_t>(size);
    return *this;
}
