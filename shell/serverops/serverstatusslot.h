// One server slot of the server status form: a session to one server of its list, with the
// request that waits for the server's acknowledgement.
#pragma once

#include <atomic>
#include <cstdint>

#include "foundation/iocpprocessreadysocket.h"
#include "foundation/packet.h"

// A slot is connected anew for every request. A worker may still be handling the previous
// connection's last completion (a handler waits for the UI thread, then the next read is
// posted); the owner waits until no worker is inside the slot before it connects again, so
// that no worker posts a read on, or closes, the new connection.
class CIOCP_Process_ServerStatus : public CIOCP_Process_ReadySocket {
public:
    int IOCP_Process(IOCP_CONTEXT& context, std::uint32_t bytes, std::uintptr_t key) override {
        Inside inside(m_nWorkersInside);
        return CIOCP_Process_ReadySocket::IOCP_Process(context, bytes, key);
    }
    void IOCP_Error(IOCP_CONTEXT& context, std::uintptr_t key, int error) override {
        Inside inside(m_nWorkersInside);
        CIOCP_Process_ReadySocket::IOCP_Error(context, key, error);
    }
    bool IsIdle() const { return m_nWorkersInside.load() == 0; }

    // Set on the UI thread before the connection opens, read by a worker at the acknowledgement.
    std::atomic<Netcmd> m_ReqCommandType{0};

private:
    struct Inside {
        explicit Inside(std::atomic<int>& count) : m_count(count) { ++m_count; }
        ~Inside() { --m_count; }
        std::atomic<int>& m_count;
    };
    std::atomic<int> m_nWorkersInside{0};
};
