// Folder creation and folder tests, in place of the system's path helpers.
#pragma once

#include <string>

namespace platform {

// Creates every missing folder of path. The last component is taken as a file name and not
// created, so "a/b/c.txt" creates "a" and "a/b", and "a/b/" creates both. False (errno set)
// when a folder cannot be created or a component exists and is not a folder.
bool MakeSureDirectoryPathExists(const std::string& path);

// True when path names an existing folder.
bool PathIsDirectory(const std::string& path);

// The folder of the running program's file, with its closing "/", wherever the current
// directory is; empty when the program's path cannot be read.
std::string ProgramFolder();

}  // namespace platform
