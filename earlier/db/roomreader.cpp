#include "earlier/db/roomreader.h"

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

std::string RoomReader::NextText() {
    ++m_column;
    std::string text;
    m_statement.GetString(text);
    return text;
}

void RoomReader::Refuse(std::size_t length, std::size_t room) {
    m_fits = false;
    DebugMsg("ERROR - %s: column %d claims %zu bytes, its room holds %zu with the terminating zero",
             m_procedure, m_column, length, room);
}
