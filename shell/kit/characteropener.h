// What another form may ask of the character editor: open one character of one world, or have
// it read again a character it shows. The editor is found by its tool key
// (ToolFormOf<CharacterOpener>(ToolKey::kCharEditor)).
#pragma once

#include <cstdint>

#include "shell/kit/world.h"

class CharacterOpener {
public:
    virtual ~CharacterOpener() = default;
    // Loads the character from the world and shows the character editor.
    virtual void ShowCharacter(kit::World world, std::uint32_t charNo) = 0;
    // Loads the character again when the editor shows that character of that world, so that
    // it shows what another form just wrote; else does nothing.
    virtual void RefreshCharacter(kit::World world, std::uint32_t charNo) = 0;
};
