/*
 * Builds operator action records and stores each one in the operator database, or as a dated line
 * in a local fallback file when the database does not store it. Write connects and disconnects for
 * every record. OpLogFileLine picks the layout by kind, and WriteOpLogFile adds the local date and
 * time.
 */
#include "foundation/oplogwriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "foundation/db/operatordatabase.h"
#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/loggedoperator.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "foundation/wholeappend.h"

OpLogRecord OpLogWriter::ForAction(std::uint16_t typeCode, std::string text) const {
    OpLogRecord record;
    // The signed number is stored unsigned; a refused logon leaves it at 0.
    record.operatorNo = static_cast<std::uint32_t>(m_loggedOn.number);
    record.operatorIP = m_loggedOn.address;
    record.typeCode = typeCode;
    record.text = std::move(text);
    return record;
}

bool OpLogWriter::AttachOpDB() {
    // A nonzero answer from ConnectOpDB means connected; the state reflects only the latest
    // attempt.
    m_connectionState = m_database.ConnectOpDB() != 0 ? 0 : -1;
    return m_connectionState == 0;
}

void OpLogWriter::Write(const OpLogRecord& record, OpLogKind kind) {
    bool stored = false;
    if (AttachOpDB()) {
        stored = m_database.Db().AddOpLog(record, kind) != 0;
        if (!stored) m_messages.AddMessage("FAIL - Write Op Log.", 1);
        m_database.DisconnectOpDB();
    } else {
        m_messages.AddMessage(m_msg.GetText(msgrow::kConnectFailed), 1);
    }
    // The file is tried only for a record the database did not take, so a stored record is never
    // written twice.
    if (!stored && !WriteOpLogFile(OpLogFileLine(record, kind))) {
        // The reason is fetched right after the failed file write set errno, before AddMessage
        // runs.
        const std::string reason = GetErrorText(0, 0);
        m_messages.AddMessage(
            FormatText("ERROR - Operator action lost, neither the operator database nor the "
                       "fallback file took it (%s): type %u, '%s', '%s'",
                       reason.c_str(), record.typeCode, record.targetText.c_str(),
                       record.text.c_str()),
            1);
    }
}

std::string OpLogFileLine(const OpLogRecord& r, OpLogKind kind) {
    const char* ip = r.operatorIP.c_str();
    const char* target = r.targetText.c_str();
    const char* text = r.text.c_str();
    // kAll, and any kind not listed, uses the full layout after the switch, which adds
    // targetNumber and value.
    switch (kind) {
        case OpLogKind::kToIP:
            return FormatText("%u, '%s', %d, %s, '%s', \n", r.operatorNo, ip, r.typeCode, target,
                              text);
        case OpLogKind::kToUserNo:
            return FormatText("%u, '%s', %d, %d, '%s', '%s', \n", r.operatorNo, ip, r.typeCode,
                              r.targetNumber, target, text);
        case OpLogKind::kToUserNo6:
            return FormatText("%u, '%s', %d, '%s', '%s', \n", r.operatorNo, ip, r.typeCode, target,
                              text);
        case OpLogKind::kAll:
            break;
    }
    return FormatText("%u, '%s', %d, %d, %s, %d, '%s', \n", r.operatorNo, ip, r.typeCode,
                      r.targetNumber, target, r.value, text);
}

bool WriteOpLogFile(const std::string& line) {
    std::time_t now = LogClock::Now();
    std::tm local{};
    // localtime_r fills a local tm, and the file name follows the local day, not UTC.
    localtime_r(&now, &local);
    std::string date =
        FormatText("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::string time = FormatText("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    const int fd =
        ::open(("OPLog_" + date + ".txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const int error = AppendWhole(fd, date + " " + time + "> " + line);
    ::close(fd);
    // The append's error code is put back after close, so callers see that error in errno.
    errno = error;
    return error == 0;
}
