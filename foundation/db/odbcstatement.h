// One ODBC connection with one statement handle, and a column cursor that reads the current
// row's columns in order; every database object and procedure wrapper works on one.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/db/odbccheck.h"
#include "foundation/db/odbcconnection.h"
#include "foundation/db/timestamp.h"

// An integer of exactly Bytes bytes, signed or not: a reader's C type fixes how the column is
// converted, the caller's variable may be either signedness of that width.
template <class T, std::size_t Bytes>
concept IntegerOfWidth = std::integral<T> && sizeof(T) == Bytes;

class CODBCStatement : public CODBCConnection {
public:
    // The most parameter markers one call may bind.
    static constexpr int kMaxMarkers = 64;
    // The longest text Execute runs, in bytes.
    static constexpr std::size_t kMaxStatementText = 8191;

    CODBCStatement() = default;
    ~CODBCStatement();

    // Closes what is open, connects anew and allocates the statement. When only the statement
    // cannot be allocated the answer is false and the connection stays open.
    bool Open(const char* connectionString);
    void Close();

    // Formats the statement text printf-style and runs it; a text longer than
    // kMaxStatementText is refused with a debug-log line. True for success or success with
    // information; "no data" (an UPDATE that matched nothing) and errors are false.
    bool Execute(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Moves to the next row; false at the end of the rows or on error.
    bool Fetch();
    // Finishes the current call: reads past any further results so that the output
    // parameters of a procedure that also returned rows land in their variables, then closes
    // the cursor. Answers the close's ODBC code.
    SQLRETURN CloseCursor();
    SQLHSTMT GetHandle() const { return m_statement; }
    // The rows the last UPDATE, INSERT or DELETE touched (for an UPDATE, the rows it matched
    // when the connection counts found rows); -1 when the driver cannot tell.
    SQLLEN AffectedRows();

    // Column readers: each reads the next column of the current row (the first after a Fetch
    // is column 1) and returns the statement, so that reads chain in column order. A NULL
    // value, or one that cannot be read, gives 0 or the empty text.
    template <IntegerOfWidth<1> T>
    CODBCStatement& GetTinyInt(T& value) {
        return ReadInteger(SQL_C_STINYINT, value);
    }
    template <IntegerOfWidth<1> T>
    CODBCStatement& GetUTinyInt(T& value) {
        return ReadInteger(SQL_C_UTINYINT, value);
    }
    template <IntegerOfWidth<2> T>
    CODBCStatement& GetShort(T& value) {
        return ReadInteger(SQL_C_SSHORT, value);
    }
    template <IntegerOfWidth<2> T>
    CODBCStatement& GetUShort(T& value) {
        return ReadInteger(SQL_C_USHORT, value);
    }
    template <IntegerOfWidth<4> T>
    CODBCStatement& GetLong(T& value) {
        return ReadInteger(SQL_C_SLONG, value);
    }
    template <IntegerOfWidth<4> T>
    CODBCStatement& GetULong(T& value) {
        return ReadInteger(SQL_C_ULONG, value);
    }
    template <IntegerOfWidth<8> T>
    CODBCStatement& GetBigInt(T& value) {
        return ReadInteger(SQL_C_SBIGINT, value);
    }
    template <IntegerOfWidth<8> T>
    CODBCStatement& GetUBigInt(T& value) {
        return ReadInteger(SQL_C_UBIGINT, value);
    }
    CODBCStatement& GetTimestamp(Timestamp& value);
    // The whole value, however long.
    CODBCStatement& GetString(std::string& value);
    // Zero-fills the buffer, then reads the value into it; a longer value fills the buffer and
    // writes a debug-log line with both lengths.
    CODBCStatement& GetBinary(std::span<std::uint8_t> buffer);
    // Reads the value into the buffer and its length into length; NULL or empty gives length
    // 0 with the buffer untouched; a longer value fills the buffer (length = its size) and
    // writes a debug-log line with both lengths.
    CODBCStatement& GetVarBinary(std::span<std::uint8_t> buffer, std::uint32_t& length);

private:
    friend class ProcedureCall;

    // Closes the cursor of the previous call, dropping its pending results, and forgets the
    // previous call's parameter bindings.
    void StartStatement();
    // The length or indicator variable of a parameter marker (1 to kMaxMarkers). They live here
    // rather than in the call, because the driver writes them when the outputs arrive, which
    // for a procedure that returns rows is after its wrapper has returned.
    SQLLEN& ParameterIndicator(int marker) {
        return m_indicators[static_cast<std::size_t>(marker - 1)];
    }
    // Reads the next column as cType into value; NULL or a failure gives 0.
    template <class T>
    CODBCStatement& ReadInteger(SQLSMALLINT cType, T& value);
    SQLRETURN GetData(SQLSMALLINT cType, void* buffer, SQLLEN size, SQLLEN* indicator,
                      const char* reader);

    SQLHSTMT m_statement = SQL_NULL_HSTMT;
    int m_column = 0;
    std::array<SQLLEN, kMaxMarkers> m_indicators{};
};

template <class T>
CODBCStatement& CODBCStatement::ReadInteger(SQLSMALLINT cType, T& value) {
    ++m_column;
    SQLLEN indicator = 0;
    T read{};
    if (OdbcSucceeded(GetData(cType, &read, sizeof read, &indicator, "SQLGetData(integer)")) &&
        indicator != SQL_NULL_DATA)
        value = read;
    else
        value = T{};
    return *this;
}
