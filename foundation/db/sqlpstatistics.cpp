/*
 * Passes a caller-built WHERE-clause text to the sample procedure and leaves its rows on the
 * statement for the caller to read.
 */
#include "foundation/db/sqlpstatistics.h"

#include "foundation/db/procedurecall.h"

bool CSQLPStatistics::p_SameTimeChar_Query(CODBCStatement& statement,
                                           const std::string& query) const {
    ProcedureCall call(statement, "{CALL p_SameTimeChar_Query(?)}");
    call.InText(SqlText::A, query, kQueryLimit);
    return call.Run();
}
