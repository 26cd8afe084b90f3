/*
 * Binds a TCP socket to port 0 of the loopback address so that the kernel picks a free port,
 * listens on it and reads back the chosen port; Accept hands out connections from that socket.
 */
#include "tests/support/loopbacklistener.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackListener::LoopbackListener(int backlog, int receiveBuffer) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before listen, because accepted sockets take their buffer from the listening one.
    if (m_socket >= 0 && receiveBuffer > 0)
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const bool listening =
        m_socket >= 0 &&
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(m_socket, backlog) == 0 &&
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // On failure the port stays 0 and any open socket is left for the destructor to close.
    if (!listening) {
        ADD_FAILURE() << "cannot listen on a loopback port";
        return;
    }
    m_port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (m_socket >= 0) ::close(m_socket);
}

int LoopbackListener::Accept() const { return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC); }
