// A small directory search: the entries of one folder whose names match a mask ("*.txt"), in
// name order, one at a time, with the size and attributes of the current one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFileFinder {
public:
    // The pattern becomes the folder text followed by the mask text, however long: a cut
    // pattern would search another mask or another folder.
    void SetPattern(const std::string& folder, const std::string& mask);
    // Closes any open search and starts one on the pattern: the folder is the text up to its
    // last "/" or "\" (the current folder without one), the mask the rest, matched in any
    // letter case. True, and started, when an entry was found.
    bool FindFirst(const std::string& pattern);
    // Before the first find, FindFirst with the stored pattern; afterwards the next entry.
    // When there is none, closes the search and answers false.
    bool FindNext();
    void Close();

    // The current entry's name; nothing when no search is open.
    std::optional<std::string> GetFileName() const;
    // The low 32 bits of the current entry's size; 0 when no search is open.
    std::uint32_t GetFileSize() const;
    bool IsDirectory() const;
    // A named folder other than "." and "..".
    bool IsSubDirectory() const;
    // No one may write the entry.
    bool IsReadOnly() const;

private:
    struct Entry {
        std::string name;
        std::uint64_t size = 0;
        bool directory = false;
        bool readOnly = false;
    };
    const Entry* Current() const;

    bool m_started = false;
    bool m_open = false;
    std::vector<Entry> m_entries;
    std::size_t m_at = 0;
    std::string m_pattern;
};
