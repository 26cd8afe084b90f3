// The row of a department's command table: number, name, minimum body and handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/packet.h"

// A received packet's body: exactly the bytes its header announced.
using PacketBody = std::span<const std::uint8_t>;

// Listener is the department's handler interface. A handler answers false when the connection
// cannot go on. A command the console only sends has no handler.
template <class Listener>
struct NetCommand {
    using Handler = bool (Listener::*)(Netcmd netcmd, PacketBody body);

    Netcmd netcmd;
    const char* name;
    std::size_t minBody;
    Handler handle;
};

template <class Listener>
struct CommandTable {
    int department;
    // Names the department in the line about a command the table does not know.
    const char* name;
    std::span<const NetCommand<Listener>> commands;

    const NetCommand<Listener>* Find(Netcmd netcmd) const {
        for (const NetCommand<Listener>& command : commands)
            if (command.netcmd == netcmd) return &command;
        return nullptr;
    }
    // The command's name for a log line; "?" for a number the table does not know.
    const char* NameOf(Netcmd netcmd) const {
        const NetCommand<Listener>* command = Find(netcmd);
        return command ? command->name : "?";
    }
};

// For a static_assert beside each table: every row of the department, and none twice.
template <class Listener, std::size_t N>
constexpr bool IsDepartmentTable(const NetCommand<Listener> (&commands)[N], int department) {
    for (std::size_t i = 0; i < N; ++i) {
        if (NetcmdDepartment(commands[i].netcmd) != department) return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (commands[i].netcmd == commands[j].netcmd) return false;
    }
    return true;
}
