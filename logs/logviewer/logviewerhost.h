// What the log viewer's pages may ask of their form: the world chosen on it.
#pragma once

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
