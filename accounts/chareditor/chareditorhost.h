// What the character editor's pages may ask of their form: the world's character database,
// a fresh load of the character, and the action records of changes to it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/oplogrecord.h"
#include "shell/kit/world.h"

class CGameDB;
struct ChargedBuffList;
struct WeddingData;

class CharEditorHost {
public:
    virtual ~CharEditorHost() = default;
    // Connects the chosen world's character database when it is not; false after a line in
    // the message list.
    virtual bool EnsureCharDB() = 0;
    virtual CGameDB& CharDB() = 0;
    // The character database of the world the shown character was loaded from, connected;
    // null when no load has succeeded since the last failed one, or after a line.
    virtual CGameDB* LoadedWorldDB() = 0;
    // Loads the character again and hands every page its part; false when a step failed.
    virtual bool LoadCharacter(std::uint32_t charNo) = 0;
    // Reads the character's skills again and hands them to the skill page.
    virtual bool ReloadSkills(std::uint32_t charNo) = 0;
    // Writes the marriage state of the shown character and hands the page its fresh state;
    // false when it was not written.
    virtual bool WriteWedding(const WeddingData& wedding) = 0;
    // Reads the shown character's charged buffs again; null when they could not be read (the
    // form keeps the ones it had).
    virtual const ChargedBuffList* ReloadChargedBuffs() = 0;
    // The number of the character the pages show.
    virtual std::uint32_t LoadedCharNo() const = 0;
    // Shows another character of the chosen world in the whole editor, as the form's own
    // load by character number does.
    virtual void OpenCharacter(std::uint32_t charNo) = 0;
    // A record of an action in the world on the loaded character, with the form's numbers.
    virtual OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                                     std::string text) const = 0;
    // The position of the chosen world in the server-info script, and the loaded account.
    virtual int WorldIndex() const = 0;
    // The world chosen in the form's list now, its controls read first.
    virtual kit::World ChosenWorld() = 0;
    virtual std::uint32_t UserNo() const = 0;
    // The character the form names: the one loaded or about to be.
    virtual std::uint32_t CharNo() const = 0;
};
