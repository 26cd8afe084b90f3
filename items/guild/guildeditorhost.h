// What the guild editor's pages may ask of their form: a world's character database, the chosen
// world, the guild on view with the world it was read from, its members, fresh loads, and action
// records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"
#include "foundation/db/gamedbitem.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/db/sqlpguild.h"
#include "shell/kit/loaded.h"

class CGameDB;

// One guild of the world's list with its member count.
struct GuildListRow {
    GuildDetailRecord guild;
    std::uint32_t memberCount = 0;
};

class GuildEditorHost {
public:
    virtual ~GuildEditorHost() = default;
    // The world's character database, connected; null after a line.
    virtual CGameDB* CharDB(kit::World world) = 0;
    // As CharDB, reconnecting a connection whose link was lost since its last use: for a write
    // that a dropped connection must not lose.
    virtual CGameDB* LiveCharDB(kit::World world) = 0;
    // The world the operator chose; none before the first choice.
    virtual kit::World ChosenWorld() const = 0;
    // The guild on view with its world (none, and guild number 0, when no guild is on view) and
    // its members. A write to the guild goes to its world.
    virtual const kit::Loaded<GuildRecord>& Guild() const = 0;
    virtual const std::vector<GuildMemberRecord>& Members() const = 0;
    // Reads the guild on view again and hands it to the pages.
    virtual void LoadGuild() = 0;
    // Reads the world's guild list again.
    virtual void LoadGuildList() = 0;
    // A record of an action in the world, naming it.
    virtual OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                                     std::string text) const = 0;
};
