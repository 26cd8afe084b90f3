#include "foundation/db/dbobject.h"

int CDBObject::Connect(const char* connectionString, const char* initQuery) {
    if (!Open(connectionString)) return kOpenFailed;
    if (initQuery == nullptr || initQuery[0] == '\0') return kConnected;
    return Execute("%s", initQuery) ? kConnected : kInitQueryFailed;
}

std::uint32_t COPDB::AddOpLog(const OpLogRecord& record, OpLogKind kind) {
    switch (kind) {
        case OpLogKind::kAll:
            return op.p_OPLog_Add_All(*this, record);
        case OpLogKind::kToIP:
            return op.p_OPLog_Add_ToIP(*this, record);
        case OpLogKind::kToUserNo:
        case OpLogKind::kToUserNo6:
            return op.p_OPLog_Add_ToUserNo(*this, record);
    }
    return 0;
}

std::optional<std::vector<OperatorEntry>> COPDB::GetOperators() {
    if (!op.p_Operator_GetAll(*this)) return std::nullopt;
    std::vector<OperatorEntry> operators;
    while (Fetch()) {
        OperatorEntry& entry = operators.emplace_back();
        GetLong(entry.number).GetString(entry.id).GetUTinyInt(entry.level);
    }
    CloseCursor();
    return operators;
}
