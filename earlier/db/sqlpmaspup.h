// The earlier edition's master and pupil procedures: a pupil leaves its master, a master lets
// a pupil go.
#pragma once

#include <cstdint>

#include "foundation/db/sqlpmaspup.h"

namespace Earlier {

// A character whose master is removed (p_MasPup_DelMaster).
struct MasterRecord {
    std::uint32_t charNo = 0;
    std::int32_t result = 0;
};

// A master (link.a) and the pupil it lets go (link.b); link.c is not sent.
struct PupilsRecord {
    MasterPupilLink link;
    std::int32_t result = 0;
};

class CSQLPMasPup : public ::CSQLPMasPup {
public:
    bool p_MasPup_DelMaster(CODBCStatement& statement, MasterRecord& record) const;
    bool p_MasPup_DelPupIls(CODBCStatement& statement, PupilsRecord& record) const;
};

}  // namespace Earlier
