/*
 * Starts a MariaDB server through the sandbox's start script in a temporary folder and reads its
 * pid and environment values from files the script writes there. Restart takes the running
 * server's command line from /proc, ends the server and spawns the same command as this process's
 * child, then pings it with mariadb-admin until it answers. Pause sends SIGSTOP and waits until
 * every thread shows as stopped, and Resume sends SIGCONT. The destructor resumes before running
 * the stop script, because a stopped process handles no signal but SIGKILL until it is continued.
 */
#include "tests/support/privatedatabase.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/sandbox.h"

extern char** environ;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gone, or a zombie whose parent has not reaped it yet.
bool Alive(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    // The state letter sits two characters past the last ')', since the command name may hold
    // parentheses: "123 (mariadbd) S" gives 'S'; an unreadable stat counts as not alive.
    return close != std::string::npos && stat.size() > close + 2 && stat[close + 2] != 'Z';
}

}  // namespace

// m_parent is declared before m_dir, so the folder exists when m_dir is built from it.
PrivateDatabase::PrivateDatabase() : m_dir(m_parent.Path("db")) {
    const std::string command = Sandbox::SourcePath("sandbox/db/start") + " " + m_dir + " >" +
                                m_parent.Path("start.log") + " 2>&1";
    // The script's output goes to start.log, which is shown when it fails.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(m_parent.Path("start.log"));
    m_pid = static_cast<pid_t>(std::atol(ReadFile(m_dir + "/pid").c_str()));
}

PrivateDatabase::~PrivateDatabase() {
    Resume();
    const std::string command =
        Sandbox::SourcePath("sandbox/db/stop") + " " + m_dir + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // A server that Restart started is this process's child.
    ::waitpid(m_pid, nullptr, WNOHANG);
}

std::string PrivateDatabase::Value(const std::string& name) const {
    std::istringstream env(ReadFile(EnvFile()));
    std::string line;
    while (std::getline(env, line)) {
        if (!line.starts_with(name + "=")) continue;
        std::string value = line.substr(name.size() + 1);
        // A value starting with a quote loses its first and last characters: 'a b' gives a b.
        if (value.size() >= 2 && value.front() == '\'') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string PrivateDatabase::ConnectionString(const std::string& database,
                                              const std::string& options) const {
    // With options "READ_TIMEOUT=2;" this gives
    // "<connection>;READ_TIMEOUT=2;DATABASE=kvx_account".
    return Value("KORVIX_DB_CONNECTION") + ";" + options + "DATABASE=" + database;
}

bool PrivateDatabase::Answers() const {
    const std::string command =
        "mariadb-admin --no-defaults --socket=" + Value("KORVIX_DB_SOCKET") +
        " -uroot ping >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool PrivateDatabase::Restart() {
    Resume();
    // The same command line again: the same port, socket and data.
    std::vector<std::string> words;
    std::istringstream cmdline(ReadFile("/proc/" + std::to_string(m_pid) + "/cmdline"));
    // The words of cmdline are separated by NUL bytes.
    for (std::string word; std::getline(cmdline, word, '\0');) words.push_back(word);
    // An empty command line means no readable process, so nothing is ended or spawned.
    if (words.empty() || ::kill(m_pid, SIGTERM) != 0) return false;
    while (Alive(m_pid)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::waitpid(m_pid, nullptr, WNOHANG);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input reads /dev/null; standard output and standard error append to the data
    // folder's error.log, which must already exist, since it is opened without O_CREAT.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (m_dir + "/error.log").c_str(),
                                     O_WRONLY | O_APPEND, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const bool spawned =
        ::posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return false;
    // Rewrites the pid file so that it names the new server.
    std::ofstream(m_dir + "/pid") << m_pid << "\n";
    // Up to 600 pings 100 ms apart, about a minute, ending early when the server dies.
    for (int attempt = 0; attempt < 600 && Alive(m_pid); ++attempt) {
        if (Answers()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

namespace {

// Whether every thread of the process has stopped: a stop signal reaches the threads one by one,
// and a thread still running could answer one more query.
bool AllThreadsStopped(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        // Only 'T' counts as stopped; an unreadable or short stat line counts as still running.
        if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'T')
            return false;
    }
    // A task folder that could not be listed gives false.
    return !error;
}

}  // namespace

void PrivateDatabase::Pause() {
    // m_paused is set only when the signal went out, so Resume continues only a paused server.
    if (::kill(m_pid, SIGSTOP) != 0) return;
    m_paused = true;
    // Up to 500 checks 10 ms apart, about 5 s; it returns even if some thread has not stopped yet.
    for (int wait = 0; wait < 500 && !AllThreadsStopped(m_pid); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void PrivateDatabase::Resume() {
    if (m_paused && ::kill(m_pid, SIGCONT) == 0) m_paused = false;
}
