/*
 * Sends each command to the route its department registered, logs unknown commands, checks a
 * handler's body against its minimum size, and ends the process when a department is claimed
 * twice.
 */
#include "foundation/commanddispatcher.h"

#include "foundation/assertclass.h"
#include "foundation/debuglog.h"

CCommandDispatcher::Result CCommandDispatcher::Dispatch(Netcmd netcmd, PacketBody body) const {
    // The department is indexed directly by the command's department number. An empty route means
    // that no table was registered for it.
    const Department& department =
        m_departments[static_cast<std::size_t>(NetcmdDepartment(netcmd))];
    if (!department.route) return Unknown("no department table", netcmd, body);
    return department.route(department.table, department.listener, netcmd, body);
}

CCommandDispatcher::Result CCommandDispatcher::Unknown(const char* department, Netcmd netcmd,
                                                       PacketBody body) {
    DebugMsg("%s: unknown command %d,%d, %zu body bytes skipped", department,
             NetcmdDepartment(netcmd), NetcmdCommand(netcmd), body.size());
    return {Result::kUnknown};
}

// Every outcome carries the name and minimum size. Not-taken is checked before size, so a short
// body of a server-only command reports kNotTaken.
CCommandDispatcher::Result CCommandDispatcher::Admit(const char* name, std::size_t minBody,
                                                     bool taken, PacketBody body) {
    if (!taken) {
        DebugMsg("%s is only sent to servers, one received was skipped", name);
        return {Result::kNotTaken, name, minBody};
    }
    if (body.size() < minBody) {
        DebugMsg("%s claimed %zu, found %zu", name, minBody, body.size());
        return {Result::kShort, name, minBody};
    }
    return {Result::kHandled, name, minBody};
}

// Returns only for an in-range department that has no route yet. An out-of-range number is treated
// like a duplicate and also writes an assertion and then exits.
void CCommandDispatcher::Claim(int department) const {
    if (department >= 0 && department < static_cast<int>(m_departments.size()) &&
        !m_departments[static_cast<std::size_t>(department)].route)
        return;
    g_AssertClass.ac_AssertFail("PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store : Duplicate protocol set",
                                0);
    FatalExit("PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store");
}
