// Keeping a form's database connected for one world, so that it connects again only when the
// operator moves to another world.
#include "shell/kit/worldlink.h"

#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "shell/kit/consolecontext.h"

namespace kit::detail {

bool ConnectWorldDBQuietly(const ConsoleContext& console, WorldConnect connect, CDBObject& db,
                           int& connectedWorld, int world) {
    if (world >= 0 && connectedWorld == world && db.IsConnected()) return true;
    if (world < 0 || (console.worlds.*connect)(db, world) != 0) {
        connectedWorld = -1;
        return false;
    }
    connectedWorld = world;
    return true;
}

bool ConnectWorldDB(const ConsoleContext& console, WorldConnect connect, CDBObject& db,
                    int& connectedWorld, int world) {
    if (world >= 0 && connectedWorld == world && db.IsConnected()) return true;
    const bool connected = ConnectWorldDBQuietly(console, connect, db, connectedWorld, world);
    console.messages.AddMessage(
        console.texts.Msg.GetText(connected ? msgrow::kConnected : msgrow::kConnectFailed),
        connected ? 0 : 1);
    return connected;
}

}  // namespace kit::detail
