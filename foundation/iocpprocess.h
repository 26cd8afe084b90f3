// What a completion-port worker calls when an operation of a session has finished.
#pragma once

#include <cstdint>

class CIOCP_Process;

// One per outstanding operation kind; the port hands it back with the completion.
struct IOCP_CONTEXT {
    enum Type { kRead = 0, kWrite = 1, kQuit = 3 };

    int type;
    CIOCP_Process* process = nullptr;  // whom the worker calls; none for the quit context
};

// Completions arrive on the manager's worker threads. key tells which connection of the
// socket the operation belonged to, so that a completion of a connection closed meanwhile is
// recognised.
class CIOCP_Process {
public:
    virtual ~CIOCP_Process() = default;
    // The operation finished; answers 0 when the session was closed because of it.
    virtual int IOCP_Process(IOCP_CONTEXT& context, std::uint32_t bytes, std::uintptr_t key) = 0;
    // The operation failed with the system error number.
    virtual void IOCP_Error(IOCP_CONTEXT& context, std::uintptr_t key, int error) = 0;
};
