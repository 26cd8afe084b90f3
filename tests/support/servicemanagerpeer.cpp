/*
 * Runs servicemanager.py as a child process with the given credentials and a state file in a fresh
 * temporary folder. The port comes from the first line the process prints. The JSON table is
 * written before the process starts. StateOf reads the file back by text search, and Stop releases
 * the process before the folder is removed.
 */
#include "tests/support/servicemanagerpeer.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tests/support/sandbox.h"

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
    // The stand-in's first line is the port it listens on.
    m_process = std::make_unique<PeerProcess>(args);
    m_port = std::atoi(m_process->ReadLine().c_str());
    // A throwing constructor gets no destructor call, so Stop runs here. A first line that is not
    // a number also gives 0.
    if (m_port == 0) {
        Stop();
        throw std::runtime_error("servicemanager.py did not start listening");
    }
}

ServiceManagerPeer::~ServiceManagerPeer() { Stop(); }

void ServiceManagerPeer::Stop() {
    m_process.reset();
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
    // A "state" found beyond the first closing brace after the entry belongs to a later service,
    // so the answer is 0.
    if (state == std::string::npos || state > end) return 0;
    // 9 is the length of "state": with its space. For {"Alpha": {"state": 4}}, atoi reads "4}" and
    // answers 4.
    return std::atoi(json.c_str() + state + 9);
}
