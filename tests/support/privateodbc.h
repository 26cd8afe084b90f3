// The process's ODBC configuration (Sandbox::UseOdbcConfiguration) without data sources, for a
// test that registers them: the sandbox's drivers and no data source yet, and none again after
// the object. The driver manager keeps the configuration folder it reads first for the whole
// process, so a test cannot be given another folder; the data sources go instead.
#pragma once

#include <string>

class PrivateOdbcConfig {
public:
    PrivateOdbcConfig();
    ~PrivateOdbcConfig();
    PrivateOdbcConfig(const PrivateOdbcConfig&) = delete;
    PrivateOdbcConfig& operator=(const PrivateOdbcConfig&) = delete;

    const std::string& Dir() const { return m_dir; }
    // The data sources file as it stands.
    std::string OdbcIniText() const;

private:
    // Removes every section of the data sources file through the installer, so that the driver
    // manager forgets what it read of them.
    void RemoveDataSources() const;

    std::string m_dir;
};
