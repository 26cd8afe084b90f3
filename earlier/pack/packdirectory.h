// The directory of an open pack: its chain of headers read into memory, found, grown and
// written back.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "earlier/pack/packentryheader.h"
#include "earlier/pack/packstorage.h"

// How the pack's headers are written: scrambled or plain, with which key.
struct PackCoding {
    bool scrambleHeaders = false;
    std::uint32_t key = 0;
};

class PackDirectory {
public:
    PackDirectory(PackStorage& storage, const PackCoding& coding)
        : m_storage(storage), m_coding(coding) {}

    void Clear();
    // Reads the chain of headers that begins at start. Every read is checked against the file's
    // real size; a corrupt or truncated chain keeps nothing and writes the reason to the debug
    // log.
    bool Load(std::uint64_t start);
    // Writes a new directory at position 0: the head with the title, free headers and the end.
    bool Create(std::string_view title, std::uint32_t freeHeaders);

    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_records.size()); }
    const PackDirRecord& operator[](std::uint32_t index) const { return m_records[index]; }
    PackDirRecord& operator[](std::uint32_t index) { return m_records[index]; }
    std::uint64_t Start() const { return m_start; }

    // The first file entry with the name, passing over the index skip; -1 when there is none.
    int FindEntry(std::string_view name, int skip = -1) const;
    // The first free header; -1 when there is none.
    int FindFree() const;
    // Appends n free headers and an end header at the file's end and links the old end to
    // them; the index of the first new free header, -1 on failure (the directory unchanged).
    int Grow(std::uint32_t n);
    // Writes the record's header at its position, with the header-scrambling flag as the
    // coding says.
    bool WriteHeader(std::uint32_t index);

private:
    bool Write(PackDirRecord& record);
    // Sets the header's scrambling flag as the coding says and appends its stored bytes.
    void Encode(PackEntryHeader& header, std::vector<std::uint8_t>& bytes) const;
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    PackStorage& m_storage;
    const PackCoding& m_coding;
    std::uint64_t m_start = 0;
    std::vector<PackDirRecord> m_records;
};
