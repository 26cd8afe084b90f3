// A MariaDB server of one test's own, with the sandbox's schema: the test may restart or pause
// it without disturbing the tests that share the run's sandbox server.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/gameinstallation.h"

class PrivateDatabase {
public:
    // Starts it with sandbox/db/start (a few seconds: the schema is loaded); the test fails
    // when it cannot.
    PrivateDatabase();
    // Resumes a paused server and stops it.
    ~PrivateDatabase();
    PrivateDatabase(const PrivateDatabase&) = delete;
    PrivateDatabase& operator=(const PrivateDatabase&) = delete;

    // The env file that sandbox/db/start wrote (GameInstallation's --db-env takes it).
    std::string EnvFile() const { return m_dir + "/env"; }
    // The ODBC connection string of one of its databases, with options appended as they are
    // ("READ_TIMEOUT=2;").
    std::string ConnectionString(const std::string& database,
                                 const std::string& options = "") const;

    // Ends the server and starts it again on the same port and data; true when it answers.
    bool Restart();
    // Stops and resumes the server process (SIGSTOP, SIGCONT): it keeps its connections but
    // answers nothing meanwhile.
    void Pause();
    void Resume();

private:
    std::string Value(const std::string& name) const;
    bool Answers() const;

    TempDir m_parent;
    std::string m_dir;
    pid_t m_pid = -1;
    bool m_paused = false;
};
