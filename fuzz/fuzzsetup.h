// What every fuzz target of the data readers does once before its first input.
#pragma once

#include <fstream>

// The readers write a debug-log line for every bad line or record, and a fuzz run feeds them
// millions: a plain file where the log folder would be keeps those lines off the disk.
inline void KeepDebugLogOffTheDisk() {
    static const bool done = [] {
        std::ofstream("DebugMessage", std::ios::app);
        return true;
    }();
    (void)done;
}
