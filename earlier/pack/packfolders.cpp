/*
 * Walks disk folders for the pack's folder operations: Children reads one folder through opendir
 * and lstat into Child records, and the counting and listing walkers recurse over those records.
 * Counts run through CountTree or CountEmpty; lists write through a Filler that wraps the caller's
 * span and stops the whole walk once it is full. Each public entry first checks with IsFolder that
 * the path resolves to a folder, and every path goes through GamePath::Resolve before the system
 * sees it.
 */
#include "earlier/pack/packfolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "foundation/gamepath.h"
#include "platform/fs/filetime.h"
#include "platform/fs/folders.h"

namespace PackFolders {
namespace {

// One entry of a folder: its path as built by Join, whether lstat saw a folder, and the lstat
// result, whose size and modification time ListEntryTree reports.
struct Child {
    std::string path;
    bool isFolder = false;
    struct stat info {};
};

// Adds a backslash only when the folder does not already end in a separator: "data" and "x.bin"
// give "data\x.bin", while "data/" gives "data/x.bin".
std::string Join(const std::string& folder, const char* name) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "\\") + name;
}

bool IsFolder(const std::string& folder) {
    return platform::PathIsDirectory(GamePath::Resolve(folder));
}

// The entries of the folder, "." and ".." left out.
std::vector<Child> Children(const std::string& folder) {
    std::vector<Child> children;
    // The deleter closes the directory on every return path, including the early one below.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(GamePath::Resolve(folder).c_str()),
                                            ::closedir);
    if (!dir) return children;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        Child child;
        child.path = Join(folder, entry->d_name);
        // lstat describes a link itself, so a link to a folder comes out as a file and is never
        // descended into; an entry that cannot be stat'ed is skipped, neither counted nor listed.
        if (::lstat(GamePath::Resolve(child.path).c_str(), &child.info) != 0) continue;
        child.isFolder = S_ISDIR(child.info.st_mode);
        children.push_back(std::move(child));
    }
    return children;
}

// files and folders choose what is counted; with recursion every subfolder is descended into,
// whichever kinds are counted.
std::size_t CountTree(const std::string& folder, bool files, bool folders, bool recursive) {
    std::size_t count = 0;
    for (const Child& child : Children(folder)) {
        if (child.isFolder ? folders : files) ++count;
        if (recursive && child.isFolder) count += CountTree(child.path, files, folders, true);
    }
    return count;
}

// Fills the caller's array from its start; Add answers false once the array is full.
template <typename T>
class Filler {
public:
    explicit Filler(std::span<T> out) : m_out(out) {}
    // Once the span is full the item is dropped, and false tells the walker to stop.
    bool Add(T item) {
        if (m_filled == m_out.size()) return false;
        m_out[m_filled++] = std::move(item);
        return true;
    }
    std::size_t Filled() const { return m_filled; }

private:
    std::span<T> m_out;
    std::size_t m_filled = 0;
};

bool ListTree(const std::string& folder, bool files, bool folders, bool recursive,
              Filler<std::string>& out) {
    for (const Child& child : Children(folder)) {
        // A full array unwinds every level of the walk at once; each subfolder is listed before
        // its own contents.
        if ((child.isFolder ? folders : files) && !out.Add(child.path)) return false;
        if (recursive && child.isFolder && !ListTree(child.path, files, folders, true, out))
            return false;
    }
    return true;
}

bool ListEmpty(const std::string& folder, bool recursive, Filler<std::string>& out) {
    const std::vector<Child> children = Children(folder);
    // An empty folder lists itself, the starting folder included; a folder with children is never
    // listed.
    if (children.empty()) return out.Add(folder);
    if (!recursive) return true;
    for (const Child& child : children)
        if (child.isFolder && !ListEmpty(child.path, true, out)) return false;
    return true;
}

bool ListEntryTree(const std::string& folder, bool recursive, Filler<FoundEntry>& out) {
    for (const Child& child : Children(folder)) {
        // Without recursion subfolders are skipped outright, so only files are listed.
        if (child.isFolder && !recursive) continue;
        if (!out.Add({child.path, child.isFolder, static_cast<std::uint64_t>(child.info.st_size),
                      platform::FileTimeFromTimespec(child.info.st_mtim)}))
            return false;
        if (child.isFolder && !ListEntryTree(child.path, true, out)) return false;
    }
    return true;
}

std::size_t CountEmpty(const std::string& folder, bool recursive) {
    const std::vector<Child> children = Children(folder);
    // Example: a root holding an empty folder a and a folder b that holds only an empty c counts 2
    // with recursion (a and c) and 0 without.
    if (children.empty()) return 1;
    std::size_t count = 0;
    if (recursive)
        for (const Child& child : children)
            if (child.isFolder) count += CountEmpty(child.path, true);
    return count;
}

}  // namespace

std::size_t CountFiles(const std::string& folder, bool recursive) {
    if (!IsFolder(folder)) return 0;
    // Without recursion this is every child, subfolders included, not only files.
    return recursive ? CountTree(folder, true, false, true) : Children(folder).size();
}

std::size_t CountFolders(const std::string& folder, bool recursive) {
    return IsFolder(folder) ? CountTree(folder, false, true, recursive) : 0;
}

std::size_t CountEmptyFolders(const std::string& folder, bool recursive) {
    return IsFolder(folder) ? CountEmpty(folder, recursive) : 0;
}

std::size_t CountEntries(const std::string& folder, bool recursive) {
    return IsFolder(folder) ? CountTree(folder, true, true, recursive) : 0;
}

std::size_t ListFiles(const std::string& folder, bool recursive, std::span<std::string> out) {
    Filler<std::string> filler(out);
    if (IsFolder(folder)) ListTree(folder, true, false, recursive, filler);
    return filler.Filled();
}

std::size_t ListFolders(const std::string& folder, bool recursive, std::span<std::string> out) {
    Filler<std::string> filler(out);
    if (IsFolder(folder)) ListTree(folder, false, true, recursive, filler);
    return filler.Filled();
}

std::size_t ListEmptyFolders(const std::string& folder, bool recursive,
                             std::span<std::string> out) {
    Filler<std::string> filler(out);
    if (IsFolder(folder)) ListEmpty(folder, recursive, filler);
    return filler.Filled();
}

std::size_t ListEntries(const std::string& folder, bool recursive, std::span<FoundEntry> out) {
    Filler<FoundEntry> filler(out);
    if (IsFolder(folder)) ListEntryTree(folder, recursive, filler);
    return filler.Filled();
}

}  // namespace PackFolders
