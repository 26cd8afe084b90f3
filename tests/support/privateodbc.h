// A private ODBC configuration for a test that registers data sources: the sandbox's drivers
// and no data source yet, made the process's configuration (ODBCSYSINI) for the object's life.
// Make it before the test's first ODBC call: the driver manager keeps the first configuration
// it reads.
#pragma once

#include <string>

#include "tests/support/gameinstallation.h"

class PrivateOdbcConfig {
public:
    PrivateOdbcConfig();
    ~PrivateOdbcConfig();

    const std::string& Dir() const { return m_dir.Dir(); }
    // The data sources file as it stands.
    std::string OdbcIniText() const;

private:
    TempDir m_dir;
    std::string m_previous;
};
