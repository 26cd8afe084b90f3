// What the item editor's pages may ask of their form: the chosen world, a world's character
// database, the typed key, the item the form loaded with its world, loading an item, taking a
// newly made key, and the action records of changes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/itemkey.h"
#include "shell/kit/loaded.h"

class CGameDB;

// The item as a load read it.
struct LoadedItem {
    ItemDataRecord record;
    ItemOptionBlock options{};
};

class ItemEditorHost {
public:
    // The state of the key the form shows.
    enum KeyState { kCreated = 0, kLoaded = 1, kInvalid = 2 };

    virtual ~ItemEditorHost() = default;
    // The world the operator chose; none when the "Server" list names none.
    virtual kit::World ChosenWorld() const = 0;
    // The world's character database, connected; null after a line.
    virtual CGameDB* CharDB(kit::World world) = 0;
    // The key as the operator typed it on the form.
    virtual ItemKey TypedKey() = 0;
    // The item of the last successful load with the world it was read from; none after a failed
    // load, a new key or a delete. A write to the item goes to its world.
    virtual const kit::Loaded<LoadedItem>& Loaded() const = 0;
    // Loads the key from the world and hands the item to the pages.
    virtual void LoadItem(kit::World world, ItemKey key) = 0;
    // The loaded item is gone: key state "invalid".
    virtual void ForgetLoaded() = 0;
    // Takes a key the page made: key state "created", no item loaded.
    virtual void TakeCreatedKey(ItemKey key) = 0;
    // Reloads the character in the character editor when it shows that character of that
    // world, so that it shows the item as it now is.
    virtual void ReloadOwner(kit::World world, std::uint32_t charNo) = 0;
    // A record of an action in the world, naming it.
    virtual OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                                     std::string text) const = 0;
};
