/*
 * Opens a listener on a loopback port the system chooses, then connects one socket to it and keeps
 * that socket open, never accepted, until destruction.
 */
#include "tests/support/silentport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentPort::SilentPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(m_listener.Port()));
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failed connect only marks the test failed; the object is still made.
    EXPECT_EQ(::connect(m_filler, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

SilentPort::~SilentPort() {
    if (m_filler >= 0) ::close(m_filler);
}
