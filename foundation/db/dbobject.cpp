#include "foundation/db/dbobject.h"

int CDBObject::Connect(const char* connectionString, const char* initQuery) {
    if (!Open(connectionString)) return kOpenFailed;
    if (initQuery == nullptr || initQuery[0] == '\0') return kConnected;
    return Execute("%s", initQuery) ? kConnected : kInitQueryFailed;
}
