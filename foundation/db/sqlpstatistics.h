// The procedure wrapper of the statistics database: concurrent-character samples.
#pragma once

#include <cstddef>
#include <string>

class CODBCStatement;

class CSQLPStatistics {
public:
    static constexpr std::size_t kQueryLimit = 255;

    // Runs the sample query with a WHERE-clause text; the caller reads the rows.
    bool p_SameTimeChar_Query(CODBCStatement& statement, const std::string& query) const;
};
