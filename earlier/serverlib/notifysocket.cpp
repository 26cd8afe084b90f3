/*
 * Reports to the service manager by sending each message as one datagram to the unix socket named
 * in NOTIFY_SOCKET, through a socket opened and closed for that one send.
 */
#include "earlier/serverlib/notifysocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace serverlib {

std::optional<NotifySocket> NotifySocket::FromEnvironment() {
    const char* address = std::getenv("NOTIFY_SOCKET");
    if (!address || !*address) return std::nullopt;
    return NotifySocket(address);
}

bool NotifySocket::Send(std::string_view message) const {
    sockaddr_un peer{};
    peer.sun_family = AF_UNIX;
    const bool abstract = m_address.starts_with('@');
    // A relative path is refused, and so is one too long to leave room for its NUL in sun_path.
    if ((!abstract && !m_address.starts_with('/')) || m_address.size() >= sizeof peer.sun_path)
        return false;
    std::memcpy(peer.sun_path, m_address.data(), m_address.size());
    // An abstract name starts with a NUL in place of the '@' and its address length counts no
    // terminator; a path's length counts one.
    if (abstract) peer.sun_path[0] = '\0';
    const auto peerSize = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) +
                                                 m_address.size() + (abstract ? 0 : 1));

    const int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0) return false;
    const ssize_t sent = ::sendto(sender, message.data(), message.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&peer), peerSize);
    ::close(sender);
    return sent == static_cast<ssize_t>(message.size());
}

}  // namespace serverlib
