// The game-server library's file class: plain system files while no pack is open, the named
// entries of one pack file while one is.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "earlier/pack/packdirectory.h"
#include "earlier/pack/packentryheader.h"
#include "earlier/pack/packfolders.h"
#include "earlier/pack/packstorage.h"
#include "platform/fs/asyncfile.h"

// Without a pack every member passes its call to the system: handles are descriptors, streams
// C streams, paths may use "\" and are found as GamePath finds them. With a pack open the same
// members act on its entries, at most one open at a time; the handle forms need a pack opened
// in handle mode, the stream forms one opened in stream mode. Entry names are stored with "\"
// as the separator and found ignoring case.
//
// An entry is opened for reading, for writing in place, or new. Only a new entry grows: its
// data lies at the file's end, and an entry it replaces stays live until the new one is
// closed, so a copy that fails leaves the old entry in place. An existing entry is written
// only within its data, which other data may follow. Reads stop at the entry's end, and no
// call reaches before its start.
class CPackFile {
public:
    using Handle = int;
    static constexpr Handle kInvalidHandle = -1;
    // CreateFile's access bits and creation dispositions.
    static constexpr std::uint32_t kGenericRead = 0x80000000u;
    static constexpr std::uint32_t kGenericWrite = 0x40000000u;
    enum Creation : std::uint32_t {
        kCreateNew = 1,
        kCreateAlways = 2,
        kOpenExisting = 3,
        kOpenAlways = 4,
        kTruncateExisting = 5,
    };
    // Free headers added when a new entry finds none.
    static constexpr std::uint32_t kGrowthStep = 10;
    // Bytes copied per step between a pack and a disk file.
    static constexpr std::size_t kCopyChunk = 0x20000;
    // The asynchronous forms end here, on the platform's file worker: error is 0 or an errno.
    using Completion = platform::AsyncFile::Completion;

    CPackFile() = default;
    ~CPackFile() { ClosePack(); }
    CPackFile(const CPackFile&) = delete;
    CPackFile& operator=(const CPackFile&) = delete;

    // How headers are written and with which key scrambled headers and data are read; kept
    // across packs.
    void SetHeaderScrambling(bool scramble, std::uint32_t key);

    // Each open or create first closes what the object holds; a failure leaves it closed.
    bool OpenPack(const std::string& path, bool useStream);
    // The pack starts at the descriptor's current position; the descriptor is never closed.
    bool OpenPackByHandle(Handle handle);
    // The pack starts at position 0 of the stream; the stream is never closed.
    bool OpenPackByStream(std::FILE* stream);
    bool CreatePack(const std::string& path, const std::string& title, std::uint32_t freeHeaders,
                    bool useStream);
    bool LoadDirectory();
    // Closes the open entry, then the pack; false when the entry could not be closed cleanly.
    bool ClosePack();

    bool IsPackOpen() const { return m_packOpen; }
    // The path, "Open By Handle" or "Open By File Pointer".
    const std::string& Path() const { return m_path; }
    std::uint32_t RecordCount() const { return m_directory.Count(); }
    const PackDirRecord& Record(std::uint32_t index) const { return m_directory[index]; }

    int FindEntry(std::string_view name) const;
    int FindFreeEntry();
    int GrowDirectory(std::uint32_t n);
    bool WriteHeader(std::uint32_t index);
    bool OpenEntry(std::uint32_t index);
    bool CloseEntry();

    // Copies a disk file or a memory block into a new entry (the disk path is the name when
    // none is given); an entry of the same name is replaced. A failure leaves the entries as
    // they were.
    bool AddFile(const std::string& diskPath, std::uint32_t method, const char* entryName);
    bool AddMemory(const void* bytes, std::size_t length, const std::string& entryName,
                   std::uint32_t method);
    // Copies an entry to a disk file, creating its folders and giving it the entry's time. The
    // copy goes beside the target and replaces it only when complete; without overwrite an
    // existing target fails and stays untouched.
    bool ExtractByName(const std::string& entryName, const std::string& diskPath, bool overwrite);
    bool ExtractByIndex(std::uint32_t index, const std::string& diskPath, bool overwrite);
    // Every file entry below the folder (or at its stored name without one); refuses, before
    // writing anything, when a name would leave the folder.
    bool ExtractAll(const char* folder, bool overwrite);
    bool ReadEntryByName(const std::string& entryName, std::vector<std::uint8_t>& out);
    bool ReadEntryByIndex(std::uint32_t index, std::vector<std::uint8_t>& out);
    // Only file entries can be deleted; their headers stay as deleted and their data in place.
    bool DeleteFile(const std::string& name);
    bool DeleteByIndex(std::uint32_t index);

    // Handle forms. With a pack: access without kGenericWrite opens an existing entry for
    // reading; with it, kOpenExisting opens one for writing in place, kCreateNew makes a new
    // entry and fails when one exists, kCreateAlways replaces one, and any other disposition
    // fails.
    Handle CreateFile(const std::string& name, std::uint32_t access, Creation creation);
    bool ReadFile(Handle handle, void* buffer, std::uint32_t size, std::uint32_t* read);
    bool WriteFile(Handle handle, const void* data, std::uint32_t size, std::uint32_t* written);
    // origin is SEEK_SET, SEEK_CUR or SEEK_END; the new position (in the entry), -1 on failure.
    std::int64_t SetFilePointer(Handle handle, std::int64_t distance, int origin);
    std::int64_t GetFileSize(Handle handle);
    bool CloseHandle(Handle handle);
    // With a pack the position counts from the pack's start. A read is unmasked before its
    // completion runs; a write sends a masked copy, and the entry's size and time follow it when
    // it completes. The buffer lives until the completion, which must not close the entry.
    bool ReadFileEx(Handle handle, void* buffer, std::uint32_t size, std::uint64_t position,
                    Completion done);
    bool WriteFileEx(Handle handle, const void* data, std::uint32_t size, std::uint64_t position,
                     Completion done);

    // Stream forms, answering as the C library's. With a pack, "r" opens an existing entry ("r+"
    // for writing in place), "w" replaces or makes one, "a" makes one and fails when it exists;
    // positions are in the entry.
    std::FILE* Fopen(const std::string& name, const char* mode);
    std::size_t Fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream);
    std::size_t Fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream);
    int Fseek(std::FILE* stream, std::int64_t offset, int origin);
    std::int64_t Ftell(std::FILE* stream);
    int Fclose(std::FILE* stream);

    // Folder walkers, independent of any pack (see PackFolders).
    static std::size_t CountFiles(const std::string& folder, bool recursive);
    static std::size_t CountFolders(const std::string& folder, bool recursive);
    static std::size_t CountEmptyFolders(const std::string& folder, bool recursive);
    static std::size_t CountEntries(const std::string& folder, bool recursive);
    static std::size_t ListFiles(const std::string& folder, bool recursive,
                                 std::span<std::string> out);
    static std::size_t ListFolders(const std::string& folder, bool recursive,
                                   std::span<std::string> out);
    static std::size_t ListEmptyFolders(const std::string& folder, bool recursive,
                                        std::span<std::string> out);
    static std::size_t ListEntries(const std::string& folder, bool recursive,
                                   std::span<PackFolders::FoundEntry> out);
    // Creates every folder of the path; its last component is a file name.
    static bool MakePath(const std::string& path);

private:
    enum class Access { kRead, kInPlace, kNew };
    struct OpenState {
        bool open = false;
        Access access = Access::kRead;
        bool written = false;
        std::uint32_t index = 0;
        int replaced = -1;  // the entry that a new one replaces when it is closed
    };

    bool Load(std::uint64_t start);
    bool IsFileEntry(std::uint32_t index) const;
    bool OpenExisting(std::string_view name, Access access);
    int NewEntry(std::string_view name, bool mayReplace);
    // Drops an entry being written: its header was never written, the entry it would replace
    // stays.
    void AbandonEntry();
    bool IsEntryHandle(Handle handle) const;
    bool IsEntryStream(std::FILE* stream) const;
    PackEntryHeader& EntryHeader() { return m_directory[m_entry.index].header; }
    std::uint64_t EntryStart() { return m_start + EntryHeader().DataOffset(); }
    std::uint64_t EntrySize();
    std::int64_t EntryRead(void* buffer, std::size_t size);
    std::int64_t EntryWrite(const void* data, std::size_t size);
    // Whether size bytes may be written to the open entry at the pack position at.
    bool MayWrite(std::uint64_t at, std::uint64_t size);
    std::int64_t EntrySeek(std::int64_t offset, int origin);
    // Records bytes written to the entry up to the pack position end, under the entry lock.
    void EntryWritten(std::uint32_t index, std::uint64_t end);
    bool CopyEntryTo(int fd);

    PackStorage m_storage;
    PackCoding m_coding;
    PackDirectory m_directory{m_storage, m_coding};
    bool m_packOpen = false;
    std::string m_path;
    std::uint64_t m_start = 0;
    OpenState m_entry;
    // Guards the open entry's size and time between the caller and the file worker.
    std::mutex m_entryLock;
    platform::AsyncFile m_async;
};
