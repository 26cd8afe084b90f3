// Counts and lists what lies below a disk folder, for filling packs from folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Paths are built from the folder as given: a child is folder + "\" + name, or folder + name
// when the folder ends in "/" or "\". Each walk answers 0 when the folder is not a folder.
// Symbolic links are reported as files and never followed, so a link cycle cannot make a walk
// endless. "." and ".." are never counted or listed: they name the folder itself and its
// parent, not entries in it, and the counts serve to size the arrays the lists fill.
namespace PackFolders {

struct FoundEntry {
    std::string path;
    bool isFolder = false;
    std::uint64_t size = 0;
    std::uint64_t lastWriteTime = 0;  // 100-ns units since 1601-01-01 UTC
};

// Files of the whole tree; without recursion every entry of the folder, files and subfolders
// alike, which bounds what ListFiles lists.
std::size_t CountFiles(const std::string& folder, bool recursive);
// Subfolders: of the whole tree, or of the folder.
std::size_t CountFolders(const std::string& folder, bool recursive);
// Folders that hold nothing: the folder itself when it is empty, else with recursion the empty
// folders below it.
std::size_t CountEmptyFolders(const std::string& folder, bool recursive);
// Files and subfolders: of the whole tree, or of the folder.
std::size_t CountEntries(const std::string& folder, bool recursive);

// The lists fill out in the order the system gives the entries and stop when it is full; each
// answers the number of slots filled.
// Files: of the whole tree, a subfolder's files where the subfolder is met; or of the folder.
std::size_t ListFiles(const std::string& folder, bool recursive, std::span<std::string> out);
// Subfolders, each listed before its own subfolders.
std::size_t ListFolders(const std::string& folder, bool recursive, std::span<std::string> out);
std::size_t ListEmptyFolders(const std::string& folder, bool recursive, std::span<std::string> out);
// With recursion files and subfolders, each subfolder before its contents; without, the
// folder's files only.
std::size_t ListEntries(const std::string& folder, bool recursive, std::span<FoundEntry> out);

}  // namespace PackFolders
