// What the storage viewer's pages may ask of their form: a world's character database, the
// world of the shown storage, and the action records of changes to it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/oplogrecord.h"
#include "shell/kit/world.h"

class CGameDB;

class StorageHost {
public:
    virtual ~StorageHost() = default;
    // The world's character database, connected; null after a line in the message list.
    virtual CGameDB* CharDB(kit::World world) = 0;
    // The world the last load read from; none when no storage is shown.
    virtual kit::World GetWorldIndex() const = 0;
    // A record of an action on the shown storage's account in the world, naming it.
    virtual OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                                     std::string text) const = 0;
};
