// What the log viewer's pages may ask of their form: the world chosen on it, and, for the
// game-data viewer, the item editor's view of one item.
#pragma once

#include <cstdint>
#include <string>

#include "shell/kit/world.h"

class LogViewerHost {
public:
    virtual ~LogViewerHost() = default;
    // The world the operator chose on the form; none when there is none to choose.
    virtual kit::World ChosenWorld() const = 0;
    // The chosen world's name; empty when none is chosen.
    virtual std::string WorldName() const = 0;
};

class GameDataViewerHost : public LogViewerHost {
public:
    // Loads the item of the world in the item editor and shows the editor.
    virtual void OpenItem(kit::World world, std::uint64_t itemKey) = 0;
};
