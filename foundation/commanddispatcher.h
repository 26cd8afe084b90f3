// Hands each received packet to its department table's handler once its body is long enough.
#pragma once

#include <array>
#include <cstddef>

#include "foundation/netcommand.h"

// Every line about a packet that is not handled (an unknown command, a body shorter than its
// command's minimum, a command the console only sends) goes to the "Msg" debug log here; the
// caller decides what the connection does next.
class CCommandDispatcher {
public:
    struct Result {
        enum Kind {
            kHandled,   // the handler took it and the connection goes on
            kFailed,    // the handler answered that the connection cannot go on
            kShort,     // refused: the body is shorter than minBody, and was never decoded
            kNotTaken,  // a command the console only sends; skipped
            kUnknown,   // no table, or no row, for the number; skipped
        };
        Kind kind;
        const char* name = nullptr;
        std::size_t minBody = 0;
    };

    // One table per department. A department bound twice is a programming error: the process
    // ends with an assertion line and an exit line.
    template <class Listener>
    void Bind(const CommandTable<Listener>& table, Listener& listener) {
        Claim(table.department);
        m_departments[static_cast<std::size_t>(table.department)] = {&table, &listener,
                                                                     &RouteIn<Listener>};
    }

    Result Dispatch(Netcmd netcmd, PacketBody body) const;

private:
    using Route = Result (*)(const void* table, void* listener, Netcmd netcmd, PacketBody body);
    struct Department {
        const void* table = nullptr;
        void* listener = nullptr;
        Route route = nullptr;
    };

    template <class Listener>
    static Result RouteIn(const void* table, void* listener, Netcmd netcmd, PacketBody body) {
        const auto& commands = *static_cast<const CommandTable<Listener>*>(table);
        const NetCommand<Listener>* command = commands.Find(netcmd);
        if (!command) return Unknown(commands.name, netcmd, body);
        Result result = Admit(command->name, command->minBody, command->handle != nullptr, body);
        if (result.kind == Result::kHandled &&
            !(static_cast<Listener*>(listener)->*command->handle)(netcmd, body))
            result.kind = Result::kFailed;
        return result;
    }
    static Result Unknown(const char* department, Netcmd netcmd, PacketBody body);
    // kHandled when the handler may run; otherwise the refusal, with its line written.
    static Result Admit(const char* name, std::size_t minBody, bool taken, PacketBody body);
    void Claim(int department) const;

    std::array<Department, 64> m_departments{};
};
