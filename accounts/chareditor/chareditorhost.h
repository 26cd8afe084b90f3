// What the character editor's pages may ask of their form: the world's character database,
// a fresh load of the character, and the action records of changes to it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/oplogrecord.h"

class CGameDB;

class CharEditorHost {
public:
    virtual ~CharEditorHost() = default;
    // Connects the chosen world's character database when it is not; false after a line in
    // the message list.
    virtual bool EnsureCharDB() = 0;
    virtual CGameDB& CharDB() = 0;
    // Loads the character again and hands every page its part; false when a step failed.
    virtual bool LoadCharacter(std::uint32_t charNo) = 0;
    // Reads the character's skills again and hands them to the skill page.
    virtual bool ReloadSkills(std::uint32_t charNo) = 0;
    // A record of an action on the loaded character, with the form's world and numbers.
    virtual OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const = 0;
    // The position of the chosen world in the server-info script, and the loaded account.
    virtual int WorldIndex() const = 0;
    virtual std::uint32_t UserNo() const = 0;
    // The character the form names: the one loaded or about to be.
    virtual std::uint32_t CharNo() const = 0;
};
