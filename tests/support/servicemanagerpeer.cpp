#include "tests/support/servicemanagerpeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/support/sandbox.h"

namespace {

constexpr int kStartLimitMs = 20000;

// The first line the stand-in prints: its port.
int ReadPort(int fd) {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kStartLimitMs) <= 0 || ::read(fd, &c, 1) != 1) return 0;
        line += c;
    }
    return std::atoi(line.c_str());
}

}  // namespace

ServiceManagerPeer::ServiceManagerPeer(const std::string& user, const std::string& password,
                                       const std::string& services) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvix-services-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    m_dir = pattern;
    std::ofstream(m_dir / "services.json") << services;

    std::string script = Sandbox::SourcePath("sandbox/servers/servicemanager.py");
    std::string state = (m_dir / "services.json").string();
    std::vector<std::string> args{Sandbox::kPython, script,   "--user",  user,
                                  "--password",     password, "--state", state};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    int spawned = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        Stop();
        throw std::system_error(spawned, std::generic_category(), "start servicemanager.py");
    }
    m_port = ReadPort(out[0]);
    ::close(out[0]);
    if (m_port == 0) {
        Stop();
        throw std::runtime_error("servicemanager.py printed no port");
    }
}

ServiceManagerPeer::~ServiceManagerPeer() { Stop(); }

void ServiceManagerPeer::Stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

int ServiceManagerPeer::StateOf(const std::string& service) const {
    std::ifstream in(m_dir / "services.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    auto at = json.find("\"" + service + "\": {");
    if (at == std::string::npos) return 0;
    auto state = json.find("\"state\": ", at);
    auto end = json.find('}', at);
    if (state == std::string::npos || state > end) return 0;
    return std::atoi(json.c_str() + state + 9);
}
