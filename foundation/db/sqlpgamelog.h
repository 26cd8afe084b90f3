// The procedure wrappers of the game-log database: queries with the conditions the log pages
// build.
#pragma once

#include <cstdint>
#include <string>

class CODBCStatement;

class CSQLPGameLog {
public:
    // condition: a WHERE condition over the log rows.
    bool p_GameLog_Get(CODBCStatement& statement, const std::string& condition) const;
    // text: what follows the join of the log rows with their characters (see the log pages).
    bool p_GameLog_GetLog(CODBCStatement& statement, const std::string& text) const;
    // The number of rows p_GameLog_GetLog would give; -1 when the call fails.
    std::int32_t p_GameLog_GetLogCount(CODBCStatement& statement, const std::string& text) const;
};
