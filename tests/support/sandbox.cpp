/*
 * Finds the run's sandbox database folder, reads the NAME=value env file its start script writes,
 * and builds from it a per-process ODBC configuration folder and connection strings.
 * OdbcConfigurationDir makes that folder once per process, with the sandbox's odbcinst.ini copied
 * in and an empty odbc.ini. UseOdbcConfiguration exports the folder as ODBCSYSINI, and
 * ConnectionString calls it before answering.
 */
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "tests/support/gameinstallation.h"

namespace Sandbox {
namespace {

// Reads the NAME=value lines that sandbox/db/start writes (values may be single-quoted).
std::map<std::string, std::string> ReadEnvFile(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string value = line.substr(equals + 1);
        // Both quotes must be present here for them to be stripped.
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        // A name given twice keeps its last value.
        values[line.substr(0, equals)] = value;
    }
    return values;
}

}  // namespace

std::string DatabaseDir() {
    const char* dir = std::getenv("KORVIX_SANDBOX_DIR");
    // The build's binary folder joins the literal "/sandbox-db" at compile time.
    return dir ? dir : KORVIX_BINARY_DIR "/sandbox-db";
}

const std::string& OdbcConfigurationDir() {
    // A function-local static, made on the first call, whose folder lives until the process ends.
    static const TempDir own;
    static const std::string dir = [] {
        auto env = ReadEnvFile(DatabaseDir() + "/env");
        // An empty result is kept as well, so a sandbox that starts later in the process is not
        // seen.
        if (env.count("ODBCSYSINI") == 0) return std::string();
        std::error_code error;
        std::filesystem::copy_file(env["ODBCSYSINI"] + "/odbcinst.ini", own.Path("odbcinst.ini"),
                                   error);
        if (error) return std::string();
        own.Write("odbc.ini", "");
        return own.Dir();
    }();
    return dir;
}

bool UseOdbcConfiguration() {
    if (OdbcConfigurationDir().empty()) return false;
    setenv("ODBCSYSINI", OdbcConfigurationDir().c_str(), 1);
    return true;
}

std::string ConnectionString(const std::string& database) {
    auto env = ReadEnvFile(DatabaseDir() + "/env");
    if (env.count("KORVIX_DB_CONNECTION") == 0 || !UseOdbcConfiguration()) {
        ADD_FAILURE() << "no sandbox database: " << DatabaseDir() << "/env is missing";
        return {};
    }
    // For example "<connection>;DATABASE=kvx_account".
    return env["KORVIX_DB_CONNECTION"] + ";DATABASE=" + database;
}

std::string SourcePath(const std::string& relative) {
    return std::string(KORVIX_SOURCE_DIR) + "/" + relative;
}

}  // namespace Sandbox
