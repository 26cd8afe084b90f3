// The earlier edition's prison procedures of the character database: putting a character in
// prison, changing its term, its minutes left and reading who put it there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "earlier/db/fixedtext.h"

class CODBCStatement;

namespace Earlier {

// A prison entry (p_Prison_Add, p_Prison_Add2, p_Prison_Alter, p_Prison_Alter2); the roles
// of its values are the servers' own.
struct PrisonRecord {
    static constexpr std::size_t kShortTextLimit = 15;  // P, Q and R: rooms of 16 bytes
    static constexpr std::size_t kTextSLimit = 63;      // a room of 64 bytes

    std::uint16_t result = 0;
    std::string textP;
    std::uint32_t number = 0;  // not sent by the forms ending in 2
    std::string textQ;
    std::uint16_t value = 0;
    std::string textR;
    std::string textS;
};

struct PrisonMinutesRecord {
    std::uint32_t charNo = 0;
    std::uint16_t minutes = 0;
};

// The two texts of a prison entry read by number (p_Prison_Get).
struct PrisonReadRecord {
    std::uint32_t number = 0;
    FixedText<16> text1;
    FixedText<16> text2;
};

class CSQLPPrison {
public:
    bool p_Prison_Add(CODBCStatement& statement, PrisonRecord& record) const;
    bool p_Prison_Alter(CODBCStatement& statement, PrisonRecord& record) const;
    bool p_Prison_Add2(CODBCStatement& statement, PrisonRecord& record) const;
    bool p_Prison_Alter2(CODBCStatement& statement, PrisonRecord& record) const;
    bool p_Prison_UpdateCharPrisonMin(CODBCStatement& statement,
                                      const PrisonMinutesRecord& record) const;
    // 1 when the texts were read; -1 when the call gave no row; 0 when the call did not run or
    // a text does not fit its room (a debug-log line names the column).
    std::int32_t p_Prison_Get(CODBCStatement& statement, PrisonReadRecord& record) const;

private:
    bool Write(CODBCStatement& statement, const char* callText, PrisonRecord& record,
               bool withNumber) const;
};

}  // namespace Earlier
