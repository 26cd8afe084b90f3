#include "foundation/oplogwriter.h"

#include <cstdio>
#include <ctime>

#include "foundation/db/operatordatabase.h"
#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"

namespace {

constexpr MsgRow kMsgDatabaseUnreachable = 11;

}  // namespace

bool OpLogWriter::AttachOpDB() {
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
        m_messages.AddMessage(m_msg.GetText(kMsgDatabaseUnreachable), 1);
    }
    if (!stored && !WriteOpLogFile(OpLogFileLine(record, kind))) {
        DebugMsg(
            "ERROR - operator action %u lost: neither the database nor the fallback file "
            "took it",
            record.typeCode);
    }
}

std::string OpLogFileLine(const OpLogRecord& r, OpLogKind kind) {
    const char* ip = r.operatorIP.c_str();
    const char* target = r.targetText.c_str();
    const char* text = r.text.c_str();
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
    localtime_r(&now, &local);
    std::string date =
        FormatText("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::string time = FormatText("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    std::FILE* file = std::fopen(("OPLog_" + date + ".txt").c_str(), "a+");
    if (file == nullptr) return false;
    bool written = std::fprintf(file, "%s %s> %s", date.c_str(), time.c_str(), line.c_str()) >= 0;
    return std::fclose(file) == 0 && written;
}
