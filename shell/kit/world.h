// A world of the server-info script, by its position there (from 0, in script order). A page
// holds a world as this type, never as a bare number, and never reads it back from a combo box.
#pragma once

namespace kit {

struct World {
    int position = -1;  // -1: no world

    static constexpr World None() { return {}; }
    constexpr bool IsNone() const { return position < 0; }
    friend constexpr bool operator==(World, World) = default;
};

}  // namespace kit
