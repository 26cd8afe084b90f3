/*
 * Points the process at the sandbox's ODBC configuration and empties its data sources file through
 * the ODBC installer when the object is made and again when it ends, so a test starts and ends
 * with no data sources.
 */
#include "tests/support/privateodbc.h"

#include <gtest/gtest.h>
#include <odbcinst.h>

#include <fstream>
#include <sstream>

#include "tests/support/sandbox.h"

PrivateOdbcConfig::PrivateOdbcConfig() {
    if (!Sandbox::UseOdbcConfiguration()) ADD_FAILURE() << "no sandbox database";
    m_dir = Sandbox::OdbcConfigurationDir();
    RemoveDataSources();
}

PrivateOdbcConfig::~PrivateOdbcConfig() { RemoveDataSources(); }

std::string PrivateOdbcConfig::OdbcIniText() const {
    std::ifstream in(m_dir + "/odbc.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrivateOdbcConfig::RemoveDataSources() const {
    // Read whole first: each removal writes the file anew.
    std::istringstream in(OdbcIniText());
    // In system mode the installer writes the odbc.ini of the ODBCSYSINI folder; both modes are
    // restored afterwards.
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
        const std::string section = line.substr(1, line.size() - 2);
        // Each "[name]" line is one data source, removed by writing a null key.
        EXPECT_TRUE(SQLWritePrivateProfileString(section.c_str(), nullptr, nullptr, "odbc.ini"))
            << section;
    }
    SQLSetConfigMode(ODBC_BOTH_DSN);
}
