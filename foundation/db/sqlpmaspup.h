// The procedure wrappers of masters and pupils.
#pragma once

#include <cstdint>

class CODBCStatement;

// A link between a pupil and a master: for p_MasPup_SetMaster the character (a) and its new
// master (b), for p_MasPup_SetPupils the character (a) and its new pupil (b); c is passed on.
struct MasterPupilLink {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

class CSQLPMasPup {
public:
    bool p_MasPup_SetMaster(CODBCStatement& statement, const MasterPupilLink& link) const;
    bool p_MasPup_SetPupils(CODBCStatement& statement, const MasterPupilLink& link) const;
    bool p_MasPup_GetAll(CODBCStatement& statement, std::uint32_t charNo) const;
    // True when every link of the character was deleted.
    bool p_MasPup_DelAll(CODBCStatement& statement, std::uint32_t charNo) const;
};
