// What tests need of the sandbox: the database server CTest started for this run, and the
// source tree's stand-ins.
#pragma once

#include <string>

namespace Sandbox {

// The ODBC connection string of the test run's sandbox server for one database (kvx_account,
// kvx_operator, kvx_character1, ...). Also points ODBCSYSINI at the process's ODBC
// configuration, so it must be called before the first ODBC call of the test.
std::string ConnectionString(const std::string& database);

// Points ODBCSYSINI at this process's own ODBC configuration: the sandbox's drivers, where the
// MariaDB driver is also named "SQL Server", and the data sources the process registers; false
// when no sandbox database runs. The driver manager keeps the folder it reads first for the
// whole process, so the folder is made once and the data sources a logon registers stay in the
// process, out of the way of the tests of other processes.
bool UseOdbcConfiguration();

// The folder of the process's ODBC configuration; empty when no sandbox database runs.
const std::string& OdbcConfigurationDir();

// The sandbox database folder of this test run ($KORVIX_SANDBOX_DIR).
std::string DatabaseDir();

// A path inside the source tree, e.g. SourcePath("sandbox/servers/gameserver.py").
std::string SourcePath(const std::string& relative);

// The Python that sees Debian's modules; the stand-in servers run on it.
inline const char* kPython = "/usr/bin/python3";

}  // namespace Sandbox
