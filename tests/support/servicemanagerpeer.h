// The stand-in remote service manager (sandbox/servers/servicemanager.py) on a loopback port,
// for as long as the object lives, with its services' states in a file the test can read.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/peerprocess.h"

class ServiceManagerPeer {
public:
    // services: the stand-in's JSON service table, e.g. {"Alpha": {"state": 4}}.
    ServiceManagerPeer(const std::string& user, const std::string& password,
                       const std::string& services);
    ~ServiceManagerPeer();
    ServiceManagerPeer(const ServiceManagerPeer&) = delete;
    ServiceManagerPeer& operator=(const ServiceManagerPeer&) = delete;

    int port() const { return m_port; }
    // The state the stand-in holds for a service now; 0 when it has none.
    int StateOf(const std::string& service) const;

private:
    void Stop();

    std::filesystem::path m_dir;
    std::unique_ptr<PeerProcess> m_process;
    int m_port = 0;
};
