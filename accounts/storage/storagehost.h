// What the storage viewer's pages may ask of their form: the database of the world the shown
// storage came from, and the action records of changes to it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/oplogrecord.h"

class CGameDB;

class StorageHost {
public:
    virtual ~StorageHost() = default;
    // The character database of the world the shown storage was loaded from, connected; null
    // when nothing is shown or after a line in the message list.
    virtual CGameDB* LoadedWorldDB() = 0;
    // A record of an action on the shown storage, naming its account and world.
    virtual OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const = 0;
};
