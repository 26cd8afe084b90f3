// What the guild editor's pages may ask of their form: the chosen world and its character
// database, the guild on view with its members and storage, fresh loads, and action records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"
#include "foundation/db/gamedbitem.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/db/sqlpguild.h"

class CGameDB;

// One guild of the world's list with its member count.
struct GuildListRow {
    GuildDetailRecord guild;
    std::uint32_t memberCount = 0;
};

class GuildEditorHost {
public:
    virtual ~GuildEditorHost() = default;
    // Connects the chosen world's character database when it is not; false after a line.
    virtual bool ConnectGameDB() = 0;
    virtual CGameDB& CharDB() = 0;
    // The position of the chosen world in the server-info script; -1 none.
    virtual int WorldIndex() const = 0;
    // The guild on view (guild number 0: none) and its members.
    virtual const GuildRecord& Guild() const = 0;
    virtual const std::vector<GuildMemberRecord>& Members() const = 0;
    // Reads the guild on view again and hands it to the pages.
    virtual void LoadGuild() = 0;
    // Reads the world's guild list again.
    virtual void LoadGuildList() = 0;
    // A record of an action, naming the chosen world.
    virtual OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const = 0;
};
