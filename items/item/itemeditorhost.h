// What the item editor's pages may ask of their form: the world's character database, the item
// the form loaded, loading a key, taking a newly made key, and the action records of changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/itemkey.h"

class CGameDB;

// The item as the form's last load read it.
struct LoadedItem {
    ItemDataRecord record;
    ItemOptionBlock options{};
};

class ItemEditorHost {
public:
    enum KeyState { kCreated = 0, kLoaded = 1, kInvalid = 2 };

    virtual ~ItemEditorHost() = default;
    // Takes the world and the key as the operator typed them on the form.
    virtual void ReadFields() = 0;
    // Connects the chosen world's character database when it is not; false after a line.
    virtual bool AttachCharDB() = 0;
    virtual CGameDB& CharDB() = 0;
    virtual int WorldIndex() const = 0;
    // The world number of the chosen world; nothing when the "Server" list names none.
    virtual std::optional<std::uint32_t> WorldNumber() const = 0;
    virtual ItemKey Key() const = 0;
    virtual KeyState State() const = 0;
    // The item of the last successful load (key state 1), and the world it was loaded from.
    virtual const LoadedItem& Loaded() const = 0;
    virtual int LoadedWorldIndex() const = 0;
    // Loads the key from the chosen world and hands the item to the pages.
    virtual void LoadKey(ItemKey key) = 0;
    // The loaded item is gone: key state "invalid".
    virtual void ForgetLoaded() = 0;
    // Takes a key the page made: key state "created".
    virtual void TakeCreatedKey(ItemKey key) = 0;
    // Reloads the character in the character editor when it shows that character of the
    // chosen world, so that it shows the item as it now is.
    virtual void ReloadOwner(std::uint32_t charNo) = 0;
    // A record of an action, naming the chosen world.
    virtual OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const = 0;
};
