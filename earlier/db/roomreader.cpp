/*
 * Wraps a statement's column getters and counts every column read, so that a value too long for
 * its room is reported by procedure and column number. Refuse clears the fits flag, and the flag
 * then stays false for the rest of the reader's life.
 */
#include "earlier/db/roomreader.h"

#include <algorithm>
#include <vector>

#include "foundation/debuglog.h"

RoomReader::RoomReader(CODBCStatement& statement, const char* procedure)
    : m_statement(statement), m_procedure(procedure) {}

RoomReader& RoomReader::Time(Timestamp& value) {
    ++m_column;
    m_statement.GetTimestamp(value);
    return *this;
}

RoomReader& RoomReader::DropText() {
    NextText();
    return *this;
}

RoomReader& RoomReader::Bytes(std::span<std::uint8_t> room, std::uint32_t& length) {
    ++m_column;
    // One byte more than the room tells a value that does not fit from one that fills it.
    std::vector<std::uint8_t> value(room.size() + 1);
    // Example: a room of 8 reads into a buffer of 9, so a length of 8 is taken and any length
    // above 8 is refused.
    m_statement.GetVarBinary(value, length);
    std::fill(room.begin(), room.end(), std::uint8_t{0});
    if (length > room.size()) {
        Refuse(length, room.size(), "");
        length = 0;
        return *this;
    }
    std::copy_n(value.begin(), length, room.begin());
    return *this;
}

std::string RoomReader::NextText() {
    ++m_column;
    std::string text;
    m_statement.GetString(text);
    return text;
}

void RoomReader::Refuse(std::size_t length, std::size_t room, const char* roomNote) {
    m_fits = false;
    DebugMsg("ERROR - %s: column %d claims %zu bytes, its room holds %zu%s", m_procedure, m_column,
             length, room, roomNote);
}
