// A loopback port whose server never answers a connect: its one place in the queue of
// connections is taken, so the system drops every further request to connect.
#pragma once

class SilentPort {
public:
    // The test fails when the port cannot be set up.
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Port() const { return m_port; }

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_port = 0;
};
