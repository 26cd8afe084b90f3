// The operator action log writer: stores one record per operator action in the operator
// database, and in the day's fallback file whenever the database did not store it.
#pragma once

#include <string>

#include "foundation/db/oplogrecord.h"

class CTextTable;
struct LoggedOperator;
class MsgList;
class OperatorDatabase;

class OpLogWriter {
public:
    // The Msg text table gives the line shown when the operator database cannot be reached;
    // the error lines go to messages. The records are the actions of the logged-on operator.
    OpLogWriter(OperatorDatabase& database, const CTextTable& msg, MsgList& messages,
                const LoggedOperator& loggedOn)
        : m_database(database), m_msg(msg), m_messages(messages), m_loggedOn(loggedOn) {}

    // A record for one action of the logged-on operator: the operator's number and address,
    // the action's type and text, every target field empty. Each action starts from its own
    // record, so nothing an earlier action or another form set leaks into it.
    OpLogRecord ForAction(std::uint16_t typeCode, std::string text) const;

    // Connects the operator database, stores the record with the kind's procedure and closes
    // the database again. A record the database did not store (unreachable, the call could
    // not run, or it answered 0) goes to the fallback file, with an error line; one that the
    // file does not take either is lost, and a line with its type and texts says so.
    void Write(const OpLogRecord& record, OpLogKind kind);

    // Connects the operator database for the log; true when connected.
    bool AttachOpDB();
    // 0 after a successful attach, -1 after a failed one.
    int ConnectionState() const { return m_connectionState; }

private:
    OperatorDatabase& m_database;
    const CTextTable& m_msg;
    MsgList& m_messages;
    const LoggedOperator& m_loggedOn;
    int m_connectionState = -1;
};

// The record as one line of the fallback file, in the kind's layout, ending in "\n".
std::string OpLogFileLine(const OpLogRecord& record, OpLogKind kind);

// Appends "<date> <time>> <line>" to OPLog_<YYYY-MM-DD>.txt of the current folder, one file
// per local day, whole or not at all; true when written, else false with errno set.
bool WriteOpLogFile(const std::string& line);
