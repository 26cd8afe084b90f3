// Finds the files of a Windows game installation on a case-sensitive file system.
#pragma once

#include <string>
#include <string_view>

namespace GamePath {

// The path with '\' turned into '/', kept bytes of a game text as their bytes
// (CodePage::ToUtf8KeepingBytes), and every component matched case-insensitively against
// what exists on disk; from the first component that exists in no case on, the rest is kept
// as written (so a file about to be created keeps the caller's name).
std::string Resolve(std::string_view path);

// The folder part of a path with its trailing separator ("" for a bare name); '\' counts as
// a separator too.
std::string Folder(std::string_view path);

// True when the path names a regular file (found case-insensitively).
bool IsFile(std::string_view path);

}  // namespace GamePath
