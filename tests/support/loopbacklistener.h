// A listening socket on a free loopback port, closed with the object.
#pragma once

class LoopbackListener {
public:
    // backlog as listen takes it. A receive buffer above 0 is set before listening, so that the
    // connections accepted advertise a window that small from the start. The test fails when the
    // port cannot be set up.
    explicit LoopbackListener(int backlog = 1, int receiveBuffer = 0);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return m_port; }
    // The next connection's socket (the caller closes it), or -1.
    int Accept() const;

private:
    int m_socket = -1;
    int m_port = 0;
};
