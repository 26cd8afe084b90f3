// Connecting a log viewer page's own database to a world of the server-info script, once for as
// long as the page keeps asking for the same world.
#pragma once

struct ConsoleContext;
class CDBObject;
class WorldConnector;

namespace ViewerWorld {

using Connect = int (WorldConnector::*)(CDBObject& db, int position) const;

// Connects db to the world at position through connect unless it is connected to it already;
// connectedWorld follows. Msg text 10 after a new connection, 11 after a failed one.
bool Attach(ConsoleContext& console, CDBObject& db, int& connectedWorld, int position,
            Connect connect);

}  // namespace ViewerWorld
