// What another form may ask of the item editor: open one item of one world, or create one for
// an owner. The editor is found by its tool key (ToolFormOf<ItemOpener>(
// ToolKey::kItemEditor)); the key stays an opaque number to the caller.
#pragma once

#include <cstdint>

#include "shell/kit/world.h"

class ItemOpener {
public:
    virtual ~ItemOpener() = default;
    // Loads the item from the world and shows the item editor.
    virtual void OpenItem(kit::World world, std::uint64_t itemKey) = 0;
    // Readies the item editor to create an item in the world for the owner (a character's or a
    // guild's number) with a new item key, then shows the item editor.
    virtual void CreateItemFor(kit::World world, std::uint32_t ownerNo) = 0;
};
