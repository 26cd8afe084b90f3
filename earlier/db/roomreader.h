// Reads the columns of a fetched row, in order, into a server record whose texts live in
// fixed rooms, so that no value can run past its room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "earlier/db/fixedtext.h"
#include "foundation/db/odbcstatement.h"

class RoomReader {
public:
    // procedure names the rows in the debug-log line of a text that does not fit.
    RoomReader(CODBCStatement& statement, const char* procedure);

    template <IntegerOfWidth<4> T>
    RoomReader& Long(T& value) {
        ++m_column;
        m_statement.GetLong(value);
        return *this;
    }
    template <IntegerOfWidth<4> T>
    RoomReader& ULong(T& value) {
        ++m_column;
        m_statement.GetULong(value);
        return *this;
    }
    template <IntegerOfWidth<1> T>
    RoomReader& UTinyInt(T& value) {
        ++m_column;
        m_statement.GetUTinyInt(value);
        return *this;
    }
    RoomReader& Time(Timestamp& value);
    // A text longer than its room is not taken: the room is cleared, Fits() becomes false and
    // a debug-log line names the procedure, the column and both lengths.
    template <std::size_t N>
    RoomReader& Text(FixedText<N>& room) {
        const std::string text = NextText();
        if (!room.Assign(text)) {
            room.Clear();
            Refuse(text.size(), N, " with the terminating zero");
        }
        return *this;
    }
    // Reads a text column that the record has no room for.
    RoomReader& DropText();
    // Bytes into their room, their number into length. A longer value is not taken: the room
    // is zero-filled, length is 0, Fits() becomes false and a debug-log line names the
    // procedure, the column and both lengths.
    RoomReader& Bytes(std::span<std::uint8_t> room, std::uint32_t& length);

    // False when a text did not fit its room.
    bool Fits() const { return m_fits; }

private:
    std::string NextText();
    void Refuse(std::size_t length, std::size_t room, const char* roomNote);

    CODBCStatement& m_statement;
    const char* m_procedure;
    int m_column = 0;
    bool m_fits = true;
};
