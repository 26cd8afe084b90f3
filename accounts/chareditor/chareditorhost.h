// What the character editor's pages may ask of their form: the database of the world the
// loaded character was read from, a fresh load of that character, and the action records of
// changes to it.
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
    // The character database of the world the loaded character was read from, connected (Msg
    // row 10 when it connects anew); null when no character is loaded (none yet, or the last
    // load failed), or after Msg row 11. Every page write goes there, whatever world the
    // operator has chosen since.
    virtual CGameDB* LoadedCharDB() = 0;
    // The world the loaded character was read from; none when no character is loaded.
    virtual kit::World LoadedWorld() const = 0;
    // Loads the loaded character again from its world and hands every page its part; false
    // when a step failed (nothing is loaded then) or nothing was loaded.
    virtual bool ReloadCharacter() = 0;
    // Reads the loaded character's skills, or its holy promise, again and hands them to their
    // page.
    virtual bool ReloadSkills() = 0;
    virtual bool ReloadHolyPromise() = 0;
    // Writes the marriage state of the loaded character and hands the page its fresh state;
    // false when it was not written.
    virtual bool WriteWedding(const WeddingData& wedding) = 0;
    // Reads the loaded character's charged buffs again; null when they could not be read (the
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
    // The world chosen in the form's list.
    virtual kit::World ChosenWorld() = 0;
    // The account the form names.
    virtual std::uint32_t UserNo() const = 0;
    // The character the form names: the one loaded or about to be.
    virtual std::uint32_t CharNo() const = 0;
};
