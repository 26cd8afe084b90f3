// A record as a page read it, with the world it was read from. A write takes its database from
// the loaded record's world, so that it lands in that world whatever the operator chose since,
// and the action record of the write names it.
#pragma once

#include "shell/kit/world.h"

namespace kit {

template <class Record>
struct Loaded {
    Record record{};
    World world;

    // Whether a record was read: none before the first load and after a logoff.
    bool IsLoaded() const { return !world.IsNone(); }
};

}  // namespace kit
