// What the log viewer's pages may ask of their form: the world chosen on it, and, for the
// game-data viewer, the item editor's view of one item.
#pragma once

#include <cstdint>
#include <string>

class LogViewerHost {
public:
    virtual ~LogViewerHost() = default;
    // The chosen world's position in the server-info script, read from the form's control;
    // -1 when none is chosen.
    virtual int WorldPosition() = 0;
    // The chosen world's name; empty when none is chosen.
    virtual std::string WorldName() = 0;
};

class GameDataViewerHost : public LogViewerHost {
public:
    // Loads the item of the world at that position in the item editor and shows the editor.
    virtual void OpenItem(int worldPosition, std::uint64_t itemKey) = 0;
};
