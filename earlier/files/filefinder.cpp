/*
 * Collects, on FindFirst, every entry of one folder whose name matches a mask, sorted by name,
 * with its size, folder bit and write bits read by stat, and then walks them one at a time by
 * index. FindNext starts a search from the stored pattern while none is started, otherwise moves
 * to the next entry, and closes the search when it runs past the last. Every getter reads the
 * current entry through Current, which is null while no search is open, so each answers its empty
 * value then.
 */
#include "earlier/files/filefinder.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace {

// The matching names of the folder, sorted so that every run takes them in the same order.
std::vector<std::string> MatchingNames(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    // A folder that cannot be opened yields no names, so FindFirst answers false just as for a
    // folder without a match.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get()))
        if (::fnmatch(mask.c_str(), entry->d_name, FNM_CASEFOLD) == 0)
            names.emplace_back(entry->d_name);
    // readdir gives entries in the file system's own order; sorting makes that order by name.
    std::ranges::sort(names);
    return names;
}

}  // namespace

void CFileFinder::SetPattern(const std::string& folder, const std::string& mask) {
    m_pattern = folder + mask;
}

bool CFileFinder::FindFirst(const std::string& pattern) {
    Close();
    const std::size_t slash = pattern.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    for (std::string& name : MatchingNames(folder, mask)) {
        Entry entry;
        entry.name = std::move(name);
        struct stat status {};
        // An entry that stat cannot read is still listed, with size 0 and no attributes.
        if (::stat((folder + "/" + entry.name).c_str(), &status) == 0) {
            entry.size = static_cast<std::uint64_t>(status.st_size);
            entry.directory = S_ISDIR(status.st_mode);
            // Read-only means that the owner, the group and others all lack the write bit.
            entry.readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        }
        m_entries.push_back(std::move(entry));
    }
    // With no match the search stays closed and unstarted, so the next FindNext tries the stored
    // pattern again.
    if (m_entries.empty()) return false;
    m_open = true;
    m_started = true;
    return true;
}

bool CFileFinder::FindNext() {
    if (!m_started) return FindFirst(m_pattern);
    // Moves only while another entry follows; at the last one the search closes and answers false.
    if (m_open && m_at + 1 < m_entries.size()) {
        ++m_at;
        return true;
    }
    Close();
    return false;
}

void CFileFinder::Close() {
    m_started = false;
    m_open = false;
    m_entries.clear();
    m_at = 0;
}

const CFileFinder::Entry* CFileFinder::Current() const {
    return m_open ? &m_entries[m_at] : nullptr;
}

std::optional<std::string> CFileFinder::GetFileName() const {
    if (const Entry* entry = Current()) return entry->name;
    return std::nullopt;
}

std::uint32_t CFileFinder::GetFileSize() const {
    const Entry* entry = Current();
    return entry ? static_cast<std::uint32_t>(entry->size) : 0;
}

bool CFileFinder::IsDirectory() const {
    const Entry* entry = Current();
    return entry && entry->directory;
}

// Without FNM_PERIOD a mask such as "*" also matches "." and "..", so they can appear here.
bool CFileFinder::IsSubDirectory() const {
    const Entry* entry = Current();
    return entry && entry->directory && !entry->name.empty() && entry->name != "." &&
           entry->name != "..";
}

bool CFileFinder::IsReadOnly() const {
    const Entry* entry = Current();
    return entry && entry->readOnly;
}
