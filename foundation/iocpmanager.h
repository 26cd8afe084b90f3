// A completion port with its worker threads, shared by the sessions of one owner.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "foundation/iocpprocess.h"
#include "platform/net/completionport.h"

class CSocket_IOCP;
class CIOCP_Manager;

struct IOCP_WORKER {
    enum State { kClosed = 0, kStarting = 1, kRunning = 2, kStopAsked = 3, kEnded = 4 };

    int index = 0;
    std::atomic<int> state{kClosed};
    std::thread thread;
    CIOCP_Manager* manager = nullptr;
};

// Workers wait on the port and call the completed operations' handlers. Sessions keep a share
// of the port, so a session may outlive its manager; a session must not be destroyed while a
// worker may still be running one of its completions (stop the manager, or disconnect it and
// let its last completion finish, first).
class CIOCP_Manager {
public:
    CIOCP_Manager() = default;
    ~CIOCP_Manager();
    CIOCP_Manager(const CIOCP_Manager&) = delete;
    CIOCP_Manager& operator=(const CIOCP_Manager&) = delete;

    // Creates the port when there is none, ends earlier workers and starts count workers;
    // with wait, returns once all are running. Answers count, or 0 when the port or a thread
    // cannot be created.
    int Start(int count, bool wait);
    // Asks one worker (index) or all (-1) to end. For -1 it returns when all have ended; for
    // one index at once. True while a worker of the range has not ended yet.
    bool Stop(int index = -1);
    // Stop(-1), then closes the port.
    void Close();
    // Watches the socket on the port, creating the port first when there is none.
    bool Register(CSocket_IOCP& socket);

    int GetWorkerCount() const { return m_nWorkers; }
    int GetWorkerState(int index) const { return m_pWorkers[index].state.load(); }

private:
    bool OpenPort();
    void Work(IOCP_WORKER& worker);

    std::shared_ptr<platform::CompletionPort> m_Port;
    int m_nWorkers = 0;
    int m_bRunning = 0;
    std::unique_ptr<IOCP_WORKER[]> m_pWorkers;
    IOCP_CONTEXT m_QuitContext{IOCP_CONTEXT::kQuit};
};
