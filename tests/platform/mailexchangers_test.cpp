/*
 * Runs LookUpMailExchangers against a local dnsmasq that serves four mail exchangers for kvx.test,
 * two of them at preference 10. It checks the ordered list, and checks that each failing lookup
 * leaves no exchangers and gives an error text.
 */
#include "platform/mail/mailexchangers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/peerprocess.h"
#include "tests/support/standinserver.h"

using platform::LookUpMailExchangers;
using platform::NameServer;

namespace {

// A DNS server in the foreground on a free loopback port that knows one mail domain. Its
// answer lists the exchangers in an order other than their preference.
class MailExchangersTest : public testing::Test {
protected:
    void SetUp() override {
        const int port = UnusedPort();
        m_dns = std::make_unique<PeerProcess>(std::vector<std::string>{
            "/usr/sbin/dnsmasq", "--no-daemon", "--port=" + std::to_string(port),
            "--listen-address=127.0.0.1", "--bind-interfaces", "--no-resolv", "--no-hosts",
            "--conf-file=/dev/null", "--pid-file=", "--local=/kvx.test/",
            "--mx-host=kvx.test,mx-a.kvx.test,10", "--mx-host=kvx.test,mx-b.kvx.test,30",
            "--mx-host=kvx.test,mx-c.kvx.test,20", "--mx-host=kvx.test,mx-d.kvx.test,10",
            "--host-record=www.kvx.test,127.0.0.1"});
        ASSERT_TRUE(m_dns->started());
        // Launching the process is not enough; the tests run only once WaitUntilListening reports
        // the port.
        ASSERT_TRUE(PeerProcess::WaitUntilListening(port)) << "dnsmasq did not start";
        m_server = NameServer{"127.0.0.1", static_cast<std::uint16_t>(port)};
    }

    std::unique_ptr<PeerProcess> m_dns;
    NameServer m_server;
};

TEST_F(MailExchangersTest, ListsTheExchangersByPreference) {
    const auto lookup = LookUpMailExchangers("kvx.test", m_server);
    ASSERT_TRUE(lookup.found) << lookup.error;
    std::vector<std::pair<int, std::string>> listed;
    for (const auto& exchanger : lookup.exchangers)
        listed.emplace_back(exchanger.preference, exchanger.host);
    ASSERT_EQ(listed.size(), 4u);
    // Only the order by preference is checked, since the two exchangers at 10 may come in either
    // order. The full sort then settles ties by host name before the comparison.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    std::sort(listed.begin(), listed.end());
    const std::vector<std::pair<int, std::string>> expected = {
        {10, "mx-a.kvx.test"}, {10, "mx-d.kvx.test"}, {20, "mx-c.kvx.test"}, {30, "mx-b.kvx.test"}};
    EXPECT_EQ(listed, expected);
}

TEST_F(MailExchangersTest, FindsNothingWithAReason) {
    struct Case {
        const char* name;
        std::string domain;
        NameServer server;
    };
    // The last case gives the name server as a host name on the right port, and it must fail like
    // the others.
    const std::vector<Case> cases = {
        {"unknown domain", "nowhere.kvx.test", m_server},
        {"host without mail exchanger", "www.kvx.test", m_server},
        {"name server not an address", "kvx.test", NameServer{"dns.kvx.test", m_server.port}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = LookUpMailExchangers(c.domain, c.server);
        EXPECT_FALSE(lookup.found);
        EXPECT_TRUE(lookup.exchangers.empty());
        EXPECT_FALSE(lookup.error.empty());
    }
}

}  // namespace
