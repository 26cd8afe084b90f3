/*
 * Finds this machine's IPv4 address and the host a connection string names. LocalAddressToward
 * first asks the routing table which local address reaches the host, and otherwise takes the first
 * interface that is up, IPv4 and not loopback. ConnectionHost splits the string on semicolons and
 * keeps the first SERVER, ADDRESS or HOST pair.
 */
#include "foundation/localaddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "foundation/debuglog.h"

namespace {

std::string Dotted(const in_addr& address) {
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &address, text, sizeof text) ? text : "";
}

// The source address the routing table picks for host: a datagram socket "connected" to it
// sends nothing, but is bound to the interface that reaches it.
std::string RoutedAddress(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // The port is only there because connect needs one; a datagram socket sends nothing to it.
    if (int error = getaddrinfo(host.c_str(), "9", &hints, &found); error != 0) {
        DebugMsg("WARNING - local address: host '%s' not found: %s", host.c_str(),
                 gai_strerror(error));
        return {};
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    std::string address;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // Only the first address found is tried: connect fixes the route, and getsockname then reads
    // the local address the kernel chose for it.
    if (connect(fd, found->ai_addr, found->ai_addrlen) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        address = Dotted(local.sin_addr);
    } else {
        // The address stays empty here, so LocalAddressToward falls back to the interface list.
        DebugMsg("WARNING - local address: no route to '%s': %s", host.c_str(),
                 GetErrorText(0, 0).c_str());
    }
    close(fd);
    return address;
}

std::string FirstNonLoopbackAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string address;
    for (ifaddrs* entry = list; entry != nullptr && address.empty(); entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        address = Dotted(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr);
    }
    freeifaddrs(list);
    return address;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A non-blank character exists, so find_last_not_of succeeds; for "  ab " first is 2, last is
    // 3, and the length 2 gives "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string LocalAddressToward(const std::string& host) {
    std::string address = host.empty() ? std::string() : RoutedAddress(host);
    return address.empty() ? FirstNonLoopbackAddress() : address;
}

std::string ConnectionHost(const std::string& connectionString) {
    std::size_t start = 0;
    // The <= runs the loop once on an empty string and once for the text after a trailing
    // semicolon; after the last pair start passes size() and the loop ends.
    while (start <= connectionString.size()) {
        std::size_t end = connectionString.find(';', start);
        if (end == std::string::npos) end = connectionString.size();
        std::string pair = connectionString.substr(start, end - start);
        start = end + 1;
        auto equals = pair.find('=');
        if (equals == std::string::npos) continue;
        std::string key = Upper(Trimmed(pair.substr(0, equals)));
        if (key != "SERVER" && key != "ADDRESS" && key != "HOST") continue;
        std::string host = Trimmed(pair.substr(equals + 1));
        if (Upper(host.substr(0, 4)) == "TCP:") host = host.substr(4);
        // The first matching pair wins even if its value ends up empty; "tcp:db1,1433" becomes
        // "db1", and "db\inst" becomes "db".
        return Trimmed(host.substr(0, host.find_first_of(",\\")));
    }
    return {};
}
