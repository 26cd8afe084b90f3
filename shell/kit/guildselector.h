// What another form may ask of the guild editor: show one guild of one world. The editor is
// found by its tool key (ToolFormOf<GuildSelector>(ToolKey::kGuildEditor)).
#pragma once

#include <cstdint>

class GuildSelector {
public:
    virtual ~GuildSelector() = default;
    // Chooses the world at the position of the server-info script and loads the guild of that
    // number in it; false when the world has no such guild (the editor then shows none).
    virtual bool SelectGuild(int worldIndex, std::uint32_t guildNo) = 0;
};
