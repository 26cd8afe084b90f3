// The one binding helper of the stored-procedure wrappers: starts a call on a statement, binds
// its markers in order with an explicit direction and type, runs the call text.
//
// A wrapper reads like its row of the procedure tables:
//
//     record.result = -1;                                   // preset of the output
//     ProcedureCall call(statement, "{CALL p_Example(?,?,?)}");
//     call.In<SqlParam::U32>(record.number)                 // marker 1
//         .InText(SqlText::W, record.name, kNameLimit)      // marker 2
//         .Out<SqlParam::I32>(record.result);               // marker 3
//     return call.RunToEnd() && record.result == 0;
//
// Lifetimes: inputs are read while the call runs. Outputs arrive when a procedure that returns
// no rows has run, and only after its rows (CloseCursor) for one that returns rows, so an
// output variable must stay alive until the call is finished: a wrapper whose output is one of
// its own locals finishes the call itself (RunToEnd). The length indicators belong to the
// statement, so nothing the driver writes late can land in a wrapper's dead stack frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

#include "foundation/db/odbcstatement.h"

// Parameter kinds: the C type of the bound variable and the SQL type declared to the driver.
enum class SqlParam {
    U8,    // SQL_C_UTINYINT as SQL_TINYINT
    U8s,   // SQL_C_UTINYINT as SQL_SMALLINT
    I8,    // SQL_C_TINYINT as SQL_TINYINT
    U16,   // SQL_C_USHORT as SQL_SMALLINT
    U32,   // SQL_C_ULONG as SQL_INTEGER
    U32b,  // SQL_C_ULONG as SQL_BIGINT
    I32,   // SQL_C_SLONG as SQL_INTEGER
    U64,   // SQL_C_UBIGINT as SQL_BIGINT
    Ts,    // SQL_C_TIMESTAMP as SQL_TIMESTAMP (ODBC 2 code 11), a Timestamp
};

// Text parameters, always sent from SQL_C_CHAR (UTF-8) text.
enum class SqlText {
    W,  // as SQL_WVARCHAR
    A,  // as SQL_VARCHAR
};

class ProcedureCall {
public:
    // No limit on a text's length (condition texts built by the console itself).
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // Starts the call: closes the statement's previous cursor and forgets its bindings.
    ProcedureCall(CODBCStatement& statement, const char* callText);

    template <SqlParam P, class T>
    ProcedureCall& In(const T& value) {
        return Bind<P>(SQL_PARAM_INPUT, const_cast<T*>(&value));
    }
    template <SqlParam P, class T>
    ProcedureCall& Out(T& value) {
        return Bind<P>(SQL_PARAM_OUTPUT, &value);
    }
    // The driver reads inputs when the call runs, after the statement that binds them: a
    // temporary would be gone by then.
    template <SqlParam P, class T>
    ProcedureCall& In(const T&& value) = delete;
    // An input text. A text that needs more than limit bytes in the game's code page, or has a
    // character the code page cannot hold, is refused: the call will not run, and a debug-log
    // line names the procedure, the marker and both lengths.
    ProcedureCall& InText(SqlText type, const std::string& text, std::size_t limit,
                          SQLULEN columnSize = 0);
    ProcedureCall& InText(SqlText type, std::string&& text, std::size_t limit,
                          SQLULEN columnSize = 0) = delete;
    // An input text of a fixed room, declared as SQL_WLONGVARCHAR with the room's size as
    // buffer length: it travels up to its first zero byte, and never past the room.
    ProcedureCall& InLongText(std::span<const char> room);
    // An input of bytes, sent with their length as SQL_VARBINARY.
    ProcedureCall& InBinary(std::span<const std::uint8_t> bytes);
    // An output of bytes into the caller's buffer, declared as SQL_VARBINARY of the buffer's
    // size; a shorter value leaves the rest of the buffer as it was.
    ProcedureCall& OutBinary(std::span<std::uint8_t> buffer);
    // An output text into the caller's buffer, NUL-terminated and cut to the buffer. Some
    // drivers send an output's buffer in as well, so it must hold a text (an empty one will do).
    ProcedureCall& OutText(SqlText type, std::span<char> buffer);
    // A timestamp output read as its text "YYYY-MM-DD hh:mm:ss": not every driver returns a
    // timestamp output, every driver converts one to text. The buffer must hold a valid
    // date-time text when the call runs, for the drivers that send it in as well.
    ProcedureCall& OutTimestampText(std::span<char> buffer);

    // Runs the call text; answers the ODBC code, SQL_ERROR without running when an input was
    // refused. Rows, if any, wait in the cursor for the caller.
    SQLRETURN Execute();
    // Execute, true for success or success with information.
    bool Run() { return OdbcSucceeded(Execute()); }
    // Run, then finish the call (CloseCursor) so that every output has arrived.
    bool RunToEnd();
    // Run, then fetch the first row; true when a row came. The caller reads its columns and
    // closes the cursor.
    bool RunAndFetch();

private:
    struct Kind {
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        std::size_t width;
    };
    static constexpr Kind KindOf(SqlParam p) {
        switch (p) {
            case SqlParam::U8:
                return {SQL_C_UTINYINT, SQL_TINYINT, 1};
            case SqlParam::U8s:
                return {SQL_C_UTINYINT, SQL_SMALLINT, 1};
            case SqlParam::I8:
                return {SQL_C_TINYINT, SQL_TINYINT, 1};
            case SqlParam::U16:
                return {SQL_C_USHORT, SQL_SMALLINT, 2};
            case SqlParam::U32:
                return {SQL_C_ULONG, SQL_INTEGER, 4};
            case SqlParam::U32b:
                return {SQL_C_ULONG, SQL_BIGINT, 4};
            case SqlParam::I32:
                return {SQL_C_SLONG, SQL_INTEGER, 4};
            case SqlParam::U64:
                return {SQL_C_UBIGINT, SQL_BIGINT, 8};
            case SqlParam::Ts:
                return {SQL_TIMESTAMP, SQL_TIMESTAMP, sizeof(Timestamp)};
        }
        return {0, 0, 0};
    }

    template <SqlParam P, class T>
    ProcedureCall& Bind(SQLSMALLINT direction, T* value) {
        constexpr Kind kind = KindOf(P);
        static_assert(sizeof(T) == kind.width, "the variable's width differs from the marker's");
        static_assert(P == SqlParam::Ts ? std::is_same_v<T, Timestamp> : std::is_integral_v<T>,
                      "a timestamp marker binds a Timestamp, the others an integer");
        return BindMarker(direction, kind.cType, kind.sqlType, 0, value, 0, 0);
    }
    ProcedureCall& BindMarker(SQLSMALLINT direction, SQLSMALLINT cType, SQLSMALLINT sqlType,
                              SQLULEN columnSize, void* buffer, SQLLEN bufferLength,
                              SQLLEN indicator);

    CODBCStatement& m_statement;
    const char* m_callText;
    int m_marker = 0;
    bool m_refused = false;
};
