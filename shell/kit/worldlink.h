// Keeping a form's database connected for one world, so that it connects again only when the
// operator moves to another world.
#pragma once

#include "foundation/db/dbobject.h"
#include "shell/kit/worldconnector.h"

struct ConsoleContext;

// The WorldConnector call that opens the kind of database the form needs.
using WorldConnect = int (WorldConnector::*)(CDBObject& db, int position) const;

// Connects db by connect for the world at that position unless it is connected for it already
// (connectedWorld says for which; -1 none): Msg row 10, or row 11 with a beep and connectedWorld
// -1 when it cannot. A negative position names no world.
bool ConnectWorldDB(const ConsoleContext& console, WorldConnect connect, CDBObject& db,
                    int& connectedWorld, int world);
