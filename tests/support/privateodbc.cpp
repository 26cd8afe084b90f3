#include "tests/support/privateodbc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/sandbox.h"

PrivateOdbcConfig::PrivateOdbcConfig() {
    Sandbox::ConnectionString("kvx_operator");
    m_previous = std::getenv("ODBCSYSINI");
    std::filesystem::copy_file(m_previous + "/odbcinst.ini", m_dir.Path("odbcinst.ini"));
    m_dir.Write("odbc.ini", "");
    setenv("ODBCSYSINI", m_dir.Dir().c_str(), 1);
}

PrivateOdbcConfig::~PrivateOdbcConfig() { setenv("ODBCSYSINI", m_previous.c_str(), 1); }

std::string PrivateOdbcConfig::OdbcIniText() const {
    std::ifstream in(m_dir.Path("odbc.ini"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
