// A world database owned together with the world it is connected to, so that it connects again
// only when asked for another world, and nobody keeps the world beside it.
//
//   kit::WorldLink<CGameDB> m_charDB{console, &WorldConnector::ConnectCharDB};
//   if (CGameDB* db = m_charDB.For(loaded.world)) ...   // Msg row 10 or 11 when it connects
#pragma once

#include "foundation/db/dbobject.h"
#include "shell/kit/world.h"
#include "shell/kit/worldconnector.h"

struct ConsoleContext;

// The WorldConnector call that opens the kind of database the form needs.
using WorldConnect = int (WorldConnector::*)(CDBObject& db, int position) const;

namespace kit::detail {

// Connects db by connect for the world at that position unless it is connected for it already
// (connectedWorld says for which; -1 none): Msg row 10, or row 11 with a beep and connectedWorld
// -1 when it cannot. A negative position names no world.
bool ConnectWorldDB(const ConsoleContext& console, WorldConnect connect, CDBObject& db,
                    int& connectedWorld, int world);
// As ConnectWorldDB, without a line.
bool ConnectWorldDBQuietly(const ConsoleContext& console, WorldConnect connect, CDBObject& db,
                           int& connectedWorld, int world);

}  // namespace kit::detail

namespace kit {

template <class DB>
class WorldLink {
public:
    WorldLink(const ConsoleContext& console, WorldConnect connect)
        : m_console(console), m_connect(connect) {}
    WorldLink(const WorldLink&) = delete;
    WorldLink& operator=(const WorldLink&) = delete;
    ~WorldLink() { Close(); }

    // The database connected to the world, connected now when it is connected to another world
    // or none (Msg row 10); null after Msg row 11 when it cannot be, or for no world.
    DB* For(World world) {
        return detail::ConnectWorldDB(m_console, m_connect, m_db, m_world, world.position)
                   ? &m_db
                   : nullptr;
    }
    // As For, without a line: for the forms whose own lines say how connecting went.
    DB* Quietly(World world) {
        return detail::ConnectWorldDBQuietly(m_console, m_connect, m_db, m_world, world.position)
                   ? &m_db
                   : nullptr;
    }
    // As For, having first made sure that a connection already open for the world still
    // reaches its server (a restarted server drops it unseen until a call fails): a lost one is
    // connected anew, once, as the next call would. For a page about to have a World Manager
    // take a change that it then writes here.
    DB* Live(World world) {
        if (Connected() == world && m_db.Execute("SELECT 1")) m_db.CloseCursor();
        return For(world);
    }
    // The world it is connected to; none when it is not connected.
    World Connected() const { return m_db.IsConnected() ? World{m_world} : World::None(); }
    void Close() {
        if (m_db.IsConnected()) m_db.Close();
        m_world = -1;
    }

private:
    const ConsoleContext& m_console;
    WorldConnect m_connect;
    DB m_db;
    int m_world = -1;
};

}  // namespace kit
