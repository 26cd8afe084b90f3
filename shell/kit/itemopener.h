// What another form may ask of the item editor: open one item of one world, or create one in a
// guild's storage. The editor is found by its tool key (ToolFormOf<ItemOpener>(
// ToolKey::kItemEditor)); the key stays an opaque number to the caller.
#pragma once

#include <cstdint>

class ItemOpener {
public:
    virtual ~ItemOpener() = default;
    // Loads the item from the world at the position of the server-info script and shows the
    // item editor.
    virtual void OpenItem(int worldIndex, std::uint64_t itemKey) = 0;
    // Makes a new item key in the world at the position and readies the item editor to create
    // the item in the storage of that guild, then shows the item editor.
    virtual void CreateGuildItem(int worldIndex, std::uint32_t guildNo) = 0;
};
