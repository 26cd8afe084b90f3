// The mail peers of error-mail tests: a DNS server that names the loopback host as the mail
// exchanger of a test domain (behind one better exchanger that does not resolve), and an SMTP
// server that keeps every message in a numbered folder of its inbox.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/serverops/errormailer.h"
#include "tests/support/filebytes.h"
#include "tests/support/peerprocess.h"
#include "tests/support/sandbox.h"
#include "tests/support/standinserver.h"

class MailPeers {
public:
    static constexpr const char* kDomain = "kvx.test";
    static constexpr const char* kUser = "duty-console";
    static constexpr const char* kPassword = "mail pass 7";

    explicit MailPeers(std::filesystem::path inbox) : m_inbox(std::move(inbox)) {
        std::filesystem::create_directories(m_inbox);
        const int dnsPort = UnusedPort();
        m_dns = std::make_unique<PeerProcess>(std::vector<std::string>{
            "/usr/sbin/dnsmasq", "--no-daemon", "--port=" + std::to_string(dnsPort),
            "--listen-address=127.0.0.1", "--bind-interfaces", "--no-resolv", "--no-hosts",
            "--conf-file=/dev/null", "--pid-file=", "--local=/kvx.test/",
            "--mx-host=kvx.test,localhost,20", "--mx-host=kvx.test,gone.kvx.test,10"});
        m_smtp = std::make_unique<PeerProcess>(std::vector<std::string>{
            Sandbox::kPython, Sandbox::SourcePath("sandbox/servers/smtpserver.py"), "--folder",
            m_inbox.string(), "--user", kUser, "--password", kPassword});
        const std::string smtpPort = m_smtp->ReadLine();
        EXPECT_TRUE(PeerProcess::WaitUntilListening(dnsPort)) << "dnsmasq did not start";
        EXPECT_FALSE(smtpPort.empty()) << "the SMTP server did not start";
        m_route.domain = kDomain;
        m_route.nameServer = platform::NameServer{"127.0.0.1", static_cast<std::uint16_t>(dnsPort)};
        m_route.port = smtpPort.empty() ? 0 : std::stoi(smtpPort);
        m_route.timeoutMs = 5000;
        m_route.user = kUser;
        m_route.password = kPassword;
    }

    const MailRoute& Route() const { return m_route; }
    // The route as the console reads it from its settings file.
    void WriteRouteFile(const std::string& path) const {
        const std::string settings[][2] = {
            {"Domain", m_route.domain},
            {"NameServer", "127.0.0.1:" + std::to_string(m_route.nameServer->port)},
            {"Port", std::to_string(m_route.port)},
            {"TimeoutMs", std::to_string(m_route.timeoutMs)},
            {"User", m_route.user},
            {"Password", m_route.password},
        };
        std::string text = "; the test's mail peers\n";
        for (const auto& [name, value] : settings) text += name + " = " + value + "\n";
        WriteBytes(path, text);
    }

    int ReceivedCount() const {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(m_inbox),
                                              std::filesystem::directory_iterator()));
    }
    // A field of message number (from 1) as the stand-in decoded it: rcpt_to, subject, text...
    std::string Received(int number, const char* field) const {
        char folder[16];
        std::snprintf(folder, sizeof folder, "%04d", number);
        return ReadBytes(m_inbox / folder / field);
    }

private:
    std::filesystem::path m_inbox;
    std::unique_ptr<PeerProcess> m_dns;
    std::unique_ptr<PeerProcess> m_smtp;
    MailRoute m_route;
};
