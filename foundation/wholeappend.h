// Appending a line to a log file whole or not at all, so that a full disk never leaves half a
// line for the next one to continue.
#pragma once

#include <string_view>

// Writes bytes to the end of fd, a file opened for appending. 0 when all of them were written;
// else the system's error, with what was written of them cut off again.
int AppendWhole(int fd, std::string_view bytes);
