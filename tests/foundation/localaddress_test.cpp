// The console machine's address as operator action records carry it.
#include "foundation/localaddress.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

// inet_pton answers 1 only for text that is a valid dotted IPv4 address.
bool IsDottedIPv4(const std::string& text) {
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

TEST(LocalAddress, TheInterfaceThatReachesTheHost) {
    EXPECT_EQ(LocalAddressToward("127.0.0.1"), "127.0.0.1");
    // The host name is resolved first, so localhost takes the loopback route like 127.0.0.1.
    EXPECT_EQ(LocalAddressToward("localhost"), "127.0.0.1");
}

TEST(LocalAddress, WithoutAHostTheFirstNonLoopbackAddress) {
    std::string address = LocalAddressToward("");
    // With no usable interface, the answer is empty, and the test is skipped instead of failed.
    if (address.empty()) GTEST_SKIP() << "this machine has no non-loopback IPv4 interface";
    EXPECT_TRUE(IsDottedIPv4(address)) << address;
    // rfind at position 0 tests for a prefix, so the address must not start with 127.
    EXPECT_NE(address.rfind("127.", 0), 0u) << address;
}

TEST(LocalAddress, HostOfAConnectionString) {
    const std::pair<const char*, const char*> cases[] = {
        {"DRIVER={SQL Server};SERVER=10.0.0.5;PORT=1433;DATABASE=x", "10.0.0.5"},
        {"Driver={SQL Server};Server=tcp:dbhost,1433;Database=x", "dbhost"},
        {"server = dbhost\\SQLEXPRESS ;uid=a", "dbhost"},
        {"DRIVER={SQL Server};ADDRESS=10.1.1.1", "10.1.1.1"},
        {"DSN=kvx_operator;UID=a", ""},
        {"", ""},
    };
    // The host comes from a SERVER or ADDRESS key in any case. A tcp: prefix, a port after a
    // comma, an instance after a backslash and the spaces around the value are dropped; a string
    // without such a key gives "".
    for (const auto& [connection, host] : cases)
        EXPECT_EQ(ConnectionHost(connection), host) << connection;
}

}  // namespace
