// A loopback port whose server never answers a connect: its one place in the queue of
// connections is taken, so the system drops every further request to connect.
#pragma once

#include "tests/support/loopbacklistener.h"

class SilentPort {
public:
    // The test fails when the port cannot be set up.
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Port() const { return m_listener.Port(); }

private:
    // A queue of no connections still holds one; the filler takes it and is never accepted.
    LoopbackListener m_listener{0};
    int m_filler = -1;
};
