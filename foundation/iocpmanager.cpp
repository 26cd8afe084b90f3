/*
 * Runs worker threads over one completion port. Start opens the port if needed and launches
 * workers, each of which marks itself running, waits up to a second per round and passes
 * completions to its context's handler. Stop moves running workers to stop-asked and posts one
 * quit completion per worker it asked. It then joins the workers that ended and frees the array
 * once all are closed.
 */
#include "foundation/iocpmanager.h"

#include <chrono>
#include <system_error>

#include "foundation/debuglog.h"
#include "foundation/socketiocp.h"

namespace {

constexpr int kDequeueTimeoutMs = 1000;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

CIOCP_Manager::~CIOCP_Manager() { Close(); }

bool CIOCP_Manager::OpenPort() {
    // A port that is already open is kept, and a new one replaces m_Port only after it opened.
    if (m_Port && m_Port->IsOpen()) return true;
    auto port = std::make_shared<platform::CompletionPort>();
    if (!port->Open()) {
        DebugMsg("ERROR - CIOCP_Manager, completion port: %s", GetErrorText(0, 0).c_str());
        return false;
    }
    m_Port = std::move(port);
    return true;
}

int CIOCP_Manager::Start(int count, bool wait) {
    if (!OpenPort()) return 0;
    Stop(-1);
    // Each thread holds a reference into this array, so the array is replaced only after Stop(-1)
    // has joined the earlier workers.
    m_pWorkers = std::make_unique<IOCP_WORKER[]>(static_cast<std::size_t>(count));
    m_nWorkers = count;
    m_bRunning = 1;
    for (int j = 0; j < count; ++j) {
        IOCP_WORKER& worker = m_pWorkers[j];
        worker.index = j;
        worker.manager = this;
        worker.state = IOCP_WORKER::kStarting;
        try {
            worker.thread = std::thread(&CIOCP_Manager::Work, this, std::ref(worker));
        } catch (const std::system_error& error) {
            DebugMsg("ERROR - CIOCP_Manager::Start, worker #%d: %s", j, error.what());
            // The worker is marked closed so Stop does not wait for a thread that never began;
            // Stop(-1) then ends the workers already started.
            worker.state = IOCP_WORKER::kClosed;
            Stop(-1);
            return 0;
        }
    }
    for (int j = 0; wait && j < count; ++j)
        while (m_pWorkers[j].state == IOCP_WORKER::kStarting) Pause(1);
    return count;
}

bool CIOCP_Manager::Stop(int index) {
    if (!m_pWorkers || !m_bRunning) return false;
    int first = index < 0 ? 0 : index;
    // An index past the last worker gives first > last, so no worker is asked and busy stays
    // false.
    int last = index < 0 ? m_nWorkers - 1 : std::min(index, m_nWorkers - 1);
    for (;;) {
        // Every worker of the range is asked first and woken after: a quit taken by a worker
        // still running would be lost to it, and the worker it was meant for would sleep on
        // until its wait timed out.
        int asked = 0;
        for (int j = first; j <= last; ++j) {
            int expected = IOCP_WORKER::kRunning;
            // Only running workers can be asked; a worker still starting is asked on a later round
            // of the -1 loop, 2 ms on.
            if (m_pWorkers[j].state.compare_exchange_strong(expected, IOCP_WORKER::kStopAsked))
                ++asked;
        }
        // Each wakes a waiting worker; whichever takes one leaves once its own state says so.
        for (int j = 0; j < asked; ++j) m_Port->Post(&m_QuitContext, 0, 0);
        bool busy = false;
        for (int j = first; j <= last; ++j) {
            IOCP_WORKER& worker = m_pWorkers[j];
            if (worker.state == IOCP_WORKER::kEnded) {
                worker.thread.join();
                worker.state = IOCP_WORKER::kClosed;
            }
            busy = busy || worker.state != IOCP_WORKER::kClosed;
        }
        bool inUse = false;
        for (int j = 0; j < m_nWorkers; ++j)
            inUse = inUse || m_pWorkers[j].state != IOCP_WORKER::kClosed;
        // Once every worker is closed the array is released, so later Stop calls return false
        // until Start runs again.
        if (!inUse) {
            m_pWorkers.reset();
            m_nWorkers = 0;
            m_bRunning = 0;
            return false;
        }
        if (index >= 0) return busy;
        Pause(2);
    }
}

void CIOCP_Manager::Close() {
    Stop(-1);
    if (m_Port) m_Port->Close();
    m_Port.reset();
}

bool CIOCP_Manager::Register(CSocket_IOCP& socket) {
    return OpenPort() && socket.Associate(m_Port);
}

void CIOCP_Manager::Work(IOCP_WORKER& worker) {
    DebugMsg("<IOCP WORKTHREAD #%d RUNNING>", worker.index);
    worker.state = IOCP_WORKER::kRunning;
    platform::CompletionPort& port = *m_Port;
    while (worker.state == IOCP_WORKER::kRunning) {
        platform::CompletionPort::Completion completion;
        // A timed-out wait loops back to check the state, so a stop is seen within a second even
        // when another worker took the quit completion.
        if (!port.Wait(kDequeueTimeoutMs, completion)) continue;
        auto& context = *static_cast<IOCP_CONTEXT*>(completion.operation);
        if (context.type == IOCP_CONTEXT::kQuit) continue;
        if (completion.error == 0)
            context.process->IOCP_Process(context, completion.bytes, completion.key);
        else
            context.process->IOCP_Error(context, completion.key, completion.error);
    }
    DebugMsg("<IOCP WORKTHREAD #%d FREE>", worker.index);
    // kEnded lets Stop join this thread and mark the worker closed.
    worker.state = IOCP_WORKER::kEnded;
}
