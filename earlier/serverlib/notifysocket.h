// Tells the service manager how a service it started is doing: one datagram per report to the
// unix socket that the manager names in NOTIFY_SOCKET.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace serverlib {

class NotifySocket {
public:
    // The socket named in the environment; nothing when the service manager did not start
    // this process.
    static std::optional<NotifySocket> FromEnvironment();

    // A socket path, or a name in the abstract namespace after an '@'.
    explicit NotifySocket(std::string address) : m_address(std::move(address)) {}

    // Sends lines such as "READY=1\nSTATUS=Running"; false when the datagram did not go.
    bool Send(std::string_view message) const;

private:
    std::string m_address;
};

}  // namespace serverlib
