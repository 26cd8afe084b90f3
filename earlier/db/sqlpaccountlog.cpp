/*
 * Binds the account-log procedures' markers to record fields and answers through the shared result
 * table. Adding a row presets the log number to 0. When that call does not run, the row is
 * formatted into a stamped line and appended to the day's account-log file, so the row is not
 * lost.
 */
#include "earlier/db/sqlpaccountlog.h"

#include <cinttypes>

#include "earlier/db/dailyfallbackfile.h"
#include "earlier/db/earlierprocedure.h"
#include "foundation/formattext.h"

namespace Earlier {

namespace {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;

// The line kept of a row whose call did not run: the local date and time, then the row's
// values with the log number.
std::string AccountLogFileLine(const AccountLogRecord& r) {
    const DailyFallbackFile::Stamp stamp = DailyFallbackFile::Now();
    // The text ends in a line end, so Append adds none. Append puts its own stamp in front, so
    // each kept line starts with two stamps of nearly the same moment.
    return FormatText("%s %s - %d, %u, %d, %d, %d, %s, %s, %s, %" PRIu64 " \n", stamp.date.c_str(),
                      stamp.time.c_str(), r.a, r.b, r.c, r.d, r.e, r.f.c_str(), r.g.c_str(),
                      r.h.c_str(), r.logNo);
}

}  // namespace

std::int32_t CSQLPAccountLog::p_AccountLog_GetCount(CODBCStatement& statement,
                                                    const std::string& condition) const {
    // The preset is the unsigned form of -1, and FinishOut's signed cast hands it back as -1 when
    // the call does not run.
    std::uint32_t count = static_cast<std::uint32_t>(-1);
    ProcedureCall call(statement, "{CALL p_AccountLog_GetCount(?,?)}");
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit).Out<SqlParam::U32>(count);
    return EarlierProcedure::FinishOut(call, count);
}

std::uint64_t CSQLPAccountLog::p_AccountLog_Add(CODBCStatement& statement,
                                                AccountLogRecord& record) const {
    // Reset first, so a call that does not run answers 0 rather than a number left from earlier.
    record.logNo = 0;
    ProcedureCall call(statement, "{CALL p_AccountLog_Add(?,?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::I8>(record.a)
        .In<SqlParam::U32>(record.b)
        .In<SqlParam::I8>(record.c)
        .In<SqlParam::U16>(record.d)
        .In<SqlParam::U16>(record.e)
        .InText(SqlText::A, record.f, AccountLogRecord::kTextLimit)
        .InText(SqlText::W, record.g, AccountLogRecord::kTextLimit)
        .InText(SqlText::W, record.h, AccountLogRecord::kTextLimit)
        .Out<SqlParam::U64>(record.logNo);
    // Only a call that did not run goes to the file; a call that ran but left the log number at 0
    // is not kept.
    if (!call.RunToEnd()) WriteAccountLogFile(AccountLogFileLine(record));
    return record.logNo;
}

bool CSQLPAccountLog::usp_Log_setLogout(CODBCStatement& statement, LogoutRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL usp_Log_setLogout(?,?,?,?,?,?,?,?)}");
    call.In<SqlParam::I8>(record.value1)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U32>(record.value3)
        .In<SqlParam::I8>(record.value4)
        .In<SqlParam::U16>(record.value5)
        .In<SqlParam::U64>(record.value6)
        .In<SqlParam::U16>(record.value7)
        .Out<SqlParam::U32>(record.result);
    // The 0 preset means an output the procedure leaves unset counts as a failure, even when the
    // call ran.
    return Finish(call, Answer::RanXIs1, record.result);
}

bool CSQLPAccountLog::WriteAccountLogFile(const std::string& line) const {
    return DailyFallbackFile("AccountLog").Append(line);
}

}  // namespace Earlier
