/*
 * Connects a viewer's database to the world at a position and records which world is connected, so
 * that calls repeated for the same world do nothing.
 */
#include "logs/logviewer/viewerworld.h"

#include "foundation/db/dbobject.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/worldconnector.h"

namespace ViewerWorld {
namespace {

constexpr MsgRow kConnectedRow = 10, kConnectFailedRow = 11;

}  // namespace

bool Attach(ConsoleContext& console, CDBObject& db, int& connectedWorld, int position,
            Connect connect) {
    // The connection is reused only for the same position while the database still reports it is
    // connected.
    if (position == connectedWorld && db.IsConnected()) return true;
    // A nonzero result from the world connector is a failure; connectedWorld becomes -1, so the
    // next call tries again, and Msg row 11 is shown with a beep.
    if ((console.worlds.*connect)(db, position) != 0) {
        connectedWorld = -1;
        console.messages.AddMessage(console.texts.Msg.GetText(kConnectFailedRow), 1);
        return false;
    }
    connectedWorld = position;
    console.messages.AddMessage(console.texts.Msg.GetText(kConnectedRow), 0);
    return true;
}

}  // namespace ViewerWorld
