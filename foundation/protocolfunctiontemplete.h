// The table that turns a session's received packets into calls of its owner's handlers, by department and command.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/assertclass.h"
#include "foundation/iocpprocesssocket.h"
#include "foundation/packetparser.h"

// T is the packet-function class whose members the handlers are. A handler gets the packet's
// Netcmd field with the body after it, the packet's total size and the session; it answers 0
// to make the session disconnect. The table is filled once, before the session connects, and
// only read afterwards, so workers read it without a lock.
template <class T>
class PROTOCOLFUNCTIONTEMPLETE {
public:
    using Handler = int (T::*)(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket* session);
    static constexpr int kDepartments = 64;
    static constexpr int kCommands = 1024;

    // Every pair starts at defaultHandler.
    PROTOCOLFUNCTIONTEMPLETE(T& target, Handler defaultHandler) : m_target(target) {
        m_defaultRow.fill(defaultHandler);
        m_rows.fill(&m_defaultRow);
    }
    virtual ~PROTOCOLFUNCTIONTEMPLETE() = default;
    PROTOCOLFUNCTIONTEMPLETE(const PROTOCOLFUNCTIONTEMPLETE&) = delete;
    PROTOCOLFUNCTIONTEMPLETE& operator=(const PROTOCOLFUNCTIONTEMPLETE&) = delete;

    // A pair registered twice, or out of range, is a programming error: the process ends.
    void pft_Store(int department, int command, Handler handler) {
        if (department < 0 || department >= kDepartments || command < 0 || command >= kCommands)
            Fail("PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store : Protocol out of range");
        Row*& row = m_rows[static_cast<std::size_t>(command)];
        if (row == &m_defaultRow) {
            m_ownRows.push_back(std::make_unique<Row>(m_defaultRow));
            row = m_ownRows.back().get();
        }
        Handler& slot = (*row)[static_cast<std::size_t>(department)];
        if (slot != m_defaultRow[0]) Fail("PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store : Duplicate protocol set");
        slot = handler;
    }

    // Hands every complete packet of the session's receive packet to its handler. 0 when a
    // handler answered 0 (that packet is not stepped over) or a header is invalid.
    int pft_Parse(CIOCP_Process_Socket& session) {
        CPacket& packet = session.GetRecvPacket();
        int complete;
        while ((complete = packet.IsComplete()) == 1) {
            const std::uint8_t* netcmd = packet.GetNetcmdPtr();
            Netcmd number = packet.GetNetcmd();
            Handler handler = (*m_rows[static_cast<std::size_t>(NetcmdCommand(number))])
                [static_cast<std::size_t>(NetcmdDepartment(number))];
            if ((m_target.*handler)(netcmd, packet.GetTotalSize(), &session) == 0) return 0;
            packet.Next();
        }
        if (complete == 2) {
            LogInvalidPacket(packet);
            return 0;
        }
        packet.Compact();
        return 1;
    }

private:
    using Row = std::array<Handler, kDepartments>;

    [[noreturn]] static void Fail(const char* text) {
        g_AssertClass.ac_AssertFail(text, 0);
        FatalExit("PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store");
    }

    T& m_target;
    Row m_defaultRow;
    std::array<Row*, kCommands> m_rows;
    std::vector<std::unique_ptr<Row>> m_ownRows;
};
