/*
 * Serves files stored inside one pack as entries, reached by whole-file calls, descriptor-style
 * calls or stdio-style calls; the descriptor, stdio and delete calls go to the real file system
 * when no pack is open. The storage, the in-memory directory and m_entry, the single open entry,
 * are shared by every path, and opening, creating or loading first closes any open entry. Writes
 * update the entry's header in memory, and closing writes it back. A replaced entry is marked
 * deleted only after its successor's header is written. Entry data is XORed with the key's byte
 * mask when its header says so.
 */
#include "earlier/pack/packfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

#include "earlier/pack/packname.h"
#include "foundation/gamepath.h"
#include "platform/fs/filetime.h"
#include "platform/fs/folders.h"
#include "platform/fs/replacingfile.h"

namespace {

// XORs each byte in place; applying it twice with the same mask restores the data, so it serves
// both reads and writes.
void MaskBytes(void* buffer, std::size_t size, std::uint8_t mask) {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < size; ++i) bytes[i] ^= mask;
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Read and write together give O_RDWR and write alone gives O_WRONLY; anything else, including
// neither bit, gives O_RDONLY.
int OpenFlags(std::uint32_t access, CPackFile::Creation creation) {
    const bool read = access & CPackFile::kGenericRead;
    const bool write = access & CPackFile::kGenericWrite;
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    switch (creation) {
        case CPackFile::kCreateNew:
            return flags | O_CREAT | O_EXCL;
        case CPackFile::kCreateAlways:
            return flags | O_CREAT | O_TRUNC;
        case CPackFile::kOpenExisting:
            return flags;
        case CPackFile::kOpenAlways:
            return flags | O_CREAT;
        case CPackFile::kTruncateExisting:
            return flags | O_TRUNC;
    }
    // An unknown creation value gives -1, which CreateFile treats as failure.
    return -1;
}

}  // namespace

void CPackFile::SetHeaderScrambling(bool scramble, std::uint32_t key) {
    m_coding.scrambleHeaders = scramble;
    m_coding.key = key;
}

// --- the pack ---

bool CPackFile::OpenPack(const std::string& path, bool useStream) {
    // Any pack already open is closed first; if the file cannot be opened, the object stays
    // closed.
    ClosePack();
    if (!m_storage.Open(GamePath::Resolve(path), useStream, false)) return false;
    m_path = path;
    return Load(0);
}

bool CPackFile::OpenPackByHandle(Handle handle) {
    if (handle < 0) return false;
    ClosePack();
    // The pack is taken to start at the descriptor's current position, so a pack stored after
    // other bytes is read from there.
    const off_t start = ::lseek(handle, 0, SEEK_CUR);
    if (start < 0) return false;
    m_storage.Borrow(handle);
    m_path = "Open By Handle";
    return Load(static_cast<std::uint64_t>(start));
}

bool CPackFile::OpenPackByStream(std::FILE* stream) {
    if (!stream) return false;
    ClosePack();
    m_storage.Borrow(stream);
    m_path = "Open By File Pointer";
    return Load(0);
}

bool CPackFile::CreatePack(const std::string& path, const std::string& title,
                           std::uint32_t freeHeaders, bool useStream) {
    ClosePack();
    // Either failure closes the storage again, so the object is not left holding storage without a
    // directory.
    if (!m_storage.Open(GamePath::Resolve(path), useStream, true) ||
        !m_directory.Create(title, freeHeaders)) {
        ClosePack();
        return false;
    }
    m_path = path;
    m_packOpen = true;
    return true;
}

bool CPackFile::Load(std::uint64_t start) {
    // m_start must be set before LoadDirectory, which reads the chain from it; on failure
    // ClosePack resets everything, m_start included.
    m_start = start;
    if (LoadDirectory()) return true;
    ClosePack();
    return false;
}

bool CPackFile::LoadDirectory() {
    // An entry that is still open is closed first, so its header is written before the directory
    // is replaced; if that write fails the load is refused.
    if (!m_storage.IsOpen() || !CloseEntry()) return false;
    m_packOpen = m_directory.Load(m_start);
    return m_packOpen;
}

bool CPackFile::ClosePack() {
    const bool closed = CloseEntry();
    // Pending asynchronous transfers finish before the storage closes, since their completions
    // update the directory through EntryWritten.
    m_async.WaitIdle();
    m_storage.Close();
    m_directory.Clear();
    m_packOpen = false;
    m_path.clear();
    m_start = 0;
    m_entry = {};
    // Reports whether the open entry closed cleanly; the pack is closed in every case.
    return closed;
}

// --- the directory and its entries ---

int CPackFile::FindEntry(std::string_view name) const {
    if (!m_packOpen) return -1;
    // Passes over the entry being replaced, so while a replacement is open, a lookup by that name
    // does not return the header that closing will delete.
    return m_directory.FindEntry(PackName::Stored(name), m_entry.open ? m_entry.replaced : -1);
}

int CPackFile::FindFreeEntry() {
    if (!m_packOpen) return -1;
    const int free = m_directory.FindFree();
    // When no free header remains, the directory grows by kGrowthStep; Grow returns the first new
    // header, or -1 if growing fails.
    return free >= 0 ? free : m_directory.Grow(kGrowthStep);
}

int CPackFile::GrowDirectory(std::uint32_t n) { return m_packOpen ? m_directory.Grow(n) : -1; }

bool CPackFile::WriteHeader(std::uint32_t index) {
    return m_packOpen && m_directory.WriteHeader(index);
}

bool CPackFile::IsFileEntry(std::uint32_t index) const {
    // Only live file headers count; free, deleted, link, head and end headers are refused, as are
    // indexes past the directory.
    return m_packOpen && index < m_directory.Count() &&
           m_directory[index].header.Type() == PackEntryHeader::kFile;
}

bool CPackFile::OpenEntry(std::uint32_t index) {
    // Closing the open entry can delete the one it replaces.
    if (!IsFileEntry(index) || !CloseEntry() || !IsFileEntry(index)) return false;
    // The entry starts with read access, nothing written and no replaced entry. The storage is
    // then moved to the entry's first data byte, and a failed seek drops the entry again.
    m_entry = {true, Access::kRead, false, index, -1};
    if (m_storage.Seek(EntryStart())) return true;
    m_entry = {};
    return false;
}

bool CPackFile::OpenExisting(std::string_view name, Access access) {
    const int index = FindEntry(name);
    if (index < 0 || !OpenEntry(static_cast<std::uint32_t>(index))) return false;
    // Access is changed only after OpenEntry, which always opens for reading.
    m_entry.access = access;
    return true;
}

bool CPackFile::CloseEntry() {
    if (!m_entry.open) return true;
    m_async.WaitIdle();
    // The state is copied and cleared before any write, so the entry counts as closed even when
    // the header write below fails.
    const OpenState entry = m_entry;
    m_entry = {};
    // Read entries, and in-place entries nothing was written to, keep unchanged headers and need
    // no write.
    if (entry.access == Access::kRead || (entry.access == Access::kInPlace && !entry.written))
        return true;
    if (!m_directory.WriteHeader(entry.index)) {
        // A new entry whose header could not be written becomes a free header again in memory, so
        // its slot can be reused.
        if (entry.access == Access::kNew)
            m_directory[entry.index].header = PackEntryHeader(PackEntryHeader::kFree);
        return false;
    }
    if (entry.replaced < 0) return true;
    const auto replaced = static_cast<std::uint32_t>(entry.replaced);
    // The old entry is marked deleted only once the new header is written. If marking it fails,
    // its type is restored in memory to match the file.
    m_directory[replaced].header.SetType(PackEntryHeader::kDeleted);
    if (m_directory.WriteHeader(replaced)) return true;
    m_directory[replaced].header.SetType(PackEntryHeader::kFile);
    return false;
}

void CPackFile::AbandonEntry() {
    m_async.WaitIdle();
    // The header is not written; only a new entry's slot goes back to free in memory.
    if (m_entry.open && m_entry.access == Access::kNew)
        m_directory[m_entry.index].header = PackEntryHeader(PackEntryHeader::kFree);
    m_entry = {};
}

int CPackFile::NewEntry(std::string_view name, bool mayReplace) {
    if (!m_packOpen || !CloseEntry()) return -1;
    PackEntryHeader header(PackEntryHeader::kFile);
    // Names are stored through PackName::Stored, and one that does not fit the 260-byte field
    // fails here, before any slot is taken.
    if (!header.SetName(PackName::Stored(name))) return -1;
    const int existing = FindEntry(name);
    if (existing >= 0 && !mayReplace) return -1;
    // FindFreeEntry may grow the directory, which appends headers at the file's end, so the file
    // size is read afterwards and the new data begins after them.
    const int free = FindFreeEntry();
    const std::int64_t fileEnd = free >= 0 ? m_storage.Size() : -1;
    // The data must begin at or after the pack's start, since its stored offset counts from it;
    // e.g. start 4096 and file end 10000 give data offset 5904.
    if (fileEnd < 0 || static_cast<std::uint64_t>(fileEnd) < m_start ||
        !m_storage.Seek(static_cast<std::uint64_t>(fileEnd)))
        return -1;
    header.SetDataOffset(static_cast<std::uint64_t>(fileEnd) - m_start);
    header.SetTime(platform::FileTimeNow());
    const auto index = static_cast<std::uint32_t>(free);
    // The header is placed in memory only and reaches the file when CloseEntry writes it; existing
    // is kept as the entry to delete then.
    m_directory[index].header = header;
    m_entry = {true, Access::kNew, false, index, existing};
    return free;
}

bool CPackFile::IsEntryHandle(Handle handle) const {
    // Every entry shares the storage's one descriptor, so this only checks that some entry is open
    // and that the storage was not opened as a stream.
    return m_entry.open && !m_storage.IsStream() && handle == m_storage.Handle();
}

bool CPackFile::IsEntryStream(std::FILE* stream) const {
    return m_entry.open && stream && stream == m_storage.Stream();
}

std::uint64_t CPackFile::EntrySize() {
    // The lock pairs with EntryWritten, which can run from an asynchronous completion and change
    // the size.
    std::lock_guard lock(m_entryLock);
    return EntryHeader().DataSize();
}

std::int64_t CPackFile::EntryRead(void* buffer, std::size_t size) {
    // Only method 0 can be read; any other method value is refused.
    if (EntryHeader().Method() != 0) return -1;
    const std::int64_t at = m_storage.Tell();
    const std::uint64_t start = EntryStart();
    const std::uint64_t end = start + EntrySize();
    if (at < 0 || static_cast<std::uint64_t>(at) < start) return -1;
    const auto position = static_cast<std::uint64_t>(at);
    // Reads are clipped at the entry's end. For example, with 100 bytes, a read of 50 at start+90
    // takes 10, and any read at or past the end takes 0.
    const std::size_t wanted = position >= end ? 0 : std::min<std::uint64_t>(size, end - position);
    const std::int64_t got = m_storage.Read(buffer, wanted);
    // Only the bytes actually read are unmasked.
    if (got > 0 && EntryHeader().DataIsScrambled())
        MaskBytes(buffer, static_cast<std::size_t>(got), PackEntryHeader::DataMask(m_coding.key));
    return got;
}

std::int64_t CPackFile::EntryWrite(const void* data, std::size_t size) {
    const std::int64_t at = m_storage.Tell();
    // Write rights and bounds are checked at the current storage position before anything is
    // masked.
    if (at < 0 || !MayWrite(static_cast<std::uint64_t>(at), size)) return -1;
    // Scrambled data is masked in a copy, so the caller's buffer keeps its contents.
    std::vector<std::uint8_t> masked;
    if (EntryHeader().DataIsScrambled()) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        masked.assign(bytes, bytes + size);
        MaskBytes(masked.data(), size, PackEntryHeader::DataMask(m_coding.key));
        data = masked.data();
    }
    const std::int64_t put = m_storage.Write(data, size);
    // The header's size grows to cover the furthest byte written, measured from the entry's data
    // start.
    if (put > 0) EntryWritten(m_entry.index, static_cast<std::uint64_t>(at + put));
    return put;
}

bool CPackFile::MayWrite(std::uint64_t at, std::uint64_t size) {
    if (m_entry.access == Access::kRead || EntryHeader().Method() != 0) return false;
    const std::uint64_t start = EntryStart();
    const std::uint64_t end = start + EntrySize();
    if (at < start) return false;
    // A new entry may write anywhere from its start onward, since its data begins at the file's
    // end. An in-place entry must stay within its size; e.g. size 100 allows 40 bytes at start+60
    // but not 41.
    return m_entry.access == Access::kNew || (at <= end && size <= end - at);
}

void CPackFile::EntryWritten(std::uint32_t index, std::uint64_t end) {
    std::lock_guard lock(m_entryLock);
    PackEntryHeader& header = m_directory[index].header;
    // reached is the end relative to the entry; e.g. pack start 0, data offset 5000 and a write
    // ending at 5300 give 300. The size only grows, so rewriting earlier bytes keeps it.
    const std::uint64_t reached = end - (m_start + header.DataOffset());
    if (reached > header.DataSize()) header.SetDataSize(reached);
    header.SetTime(platform::FileTimeNow());
    // Setting written makes CloseEntry write the header, in-place access included.
    m_entry.written = true;
}

std::int64_t CPackFile::EntrySeek(std::int64_t offset, int origin) {
    const auto start = static_cast<std::int64_t>(EntryStart());
    std::int64_t base = -1;
    if (origin == SEEK_SET) base = start;
    if (origin == SEEK_CUR) base = m_storage.Tell();
    if (origin == SEEK_END) base = start + static_cast<std::int64_t>(EntrySize());
    // SEEK_CUR starts from the absolute storage position. An unknown origin leaves base at -1 and
    // fails, and the second test stops base + offset from overflowing.
    if (base < 0 || (offset > 0 && base > INT64_MAX - offset)) return -1;
    const std::int64_t target = base + offset;
    // Targets before the entry's start fail. Targets past its end are accepted, and the result is
    // relative to the entry.
    if (target < start || !m_storage.Seek(static_cast<std::uint64_t>(target))) return -1;
    return target - start;
}

// --- copying in and out ---

bool CPackFile::AddFile(const std::string& diskPath, std::uint32_t method, const char* entryName) {
    if (!m_packOpen) return false;
    // The descriptor is closed when source leaves scope, on every return path.
    const Descriptor source{::open(GamePath::Resolve(diskPath).c_str(), O_RDONLY | O_CLOEXEC)};
    // Without an entry name, the disk path itself names the entry; an existing entry of that name
    // is replaced.
    if (source.fd < 0 || NewEntry(entryName ? entryName : diskPath, true) < 0) return false;
    EntryHeader().SetMethod(method);
    std::vector<std::uint8_t> chunk(kCopyChunk);
    for (;;) {
        const ssize_t got = ::read(source.fd, chunk.data(), chunk.size());
        // Interrupted reads are retried; a short read just adds a smaller piece.
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) break;
        if (got < 0 || EntryWrite(chunk.data(), static_cast<std::size_t>(got)) != got) {
            AbandonEntry();
            return false;
        }
    }
    // The entry takes the source file's time instead of the times EntryWrite set.
    EntryHeader().SetTime(platform::FileTimeOfDescriptor(source.fd));
    return CloseEntry();
}

bool CPackFile::AddMemory(const void* bytes, std::size_t length, const std::string& entryName,
                          std::uint32_t method) {
    if (NewEntry(entryName, true) < 0) return false;
    EntryHeader().SetMethod(method);
    if (EntryWrite(bytes, length) != static_cast<std::int64_t>(length)) {
        AbandonEntry();
        return false;
    }
    return CloseEntry();
}

bool CPackFile::ExtractByName(const std::string& entryName, const std::string& diskPath,
                              bool overwrite) {
    const int index = FindEntry(entryName);
    return index >= 0 && ExtractByIndex(static_cast<std::uint32_t>(index), diskPath, overwrite);
}

bool CPackFile::ExtractByIndex(std::uint32_t index, const std::string& diskPath, bool overwrite) {
    if (!m_packOpen) return false;
    const std::string target = GamePath::Resolve(diskPath);
    // Without overwrite, anything already at the target fails extraction, a symbolic link
    // included, since lstat does not follow it.
    struct stat existing {};
    if (!platform::MakeSureDirectoryPathExists(target) ||
        (!overwrite && ::lstat(target.c_str(), &existing) == 0))
        return false;
    // The output is committed only after the entry closes cleanly and the copy and its time both
    // succeeded.
    platform::ReplacingFile out;
    if (!out.Open(target) || !OpenEntry(index)) return false;
    const bool copied = CopyEntryTo(out.Descriptor()) &&
                        platform::SetFileTimeOfDescriptor(out.Descriptor(), EntryHeader().Time());
    // CloseEntry runs even after a failed copy, so the entry is never left open.
    return CloseEntry() && copied && out.Commit(overwrite);
}

bool CPackFile::CopyEntryTo(int fd) {
    std::vector<std::uint8_t> chunk(kCopyChunk);
    // Copies in chunks of at most kCopyChunk; a read that returns nothing before the recorded size
    // is reached fails the copy.
    for (std::uint64_t left = EntrySize(); left > 0;) {
        const std::int64_t got = EntryRead(chunk.data(), std::min<std::uint64_t>(left, kCopyChunk));
        if (got <= 0) return false;
        // write() may take fewer bytes than asked, so this loops until the whole chunk is out,
        // retrying on EINTR.
        for (std::int64_t done = 0; done < got;) {
            const ssize_t put =
                ::write(fd, chunk.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
        left -= static_cast<std::uint64_t>(got);
    }
    return true;
}

bool CPackFile::ExtractAll(const char* folder, bool overwrite) {
    if (!m_packOpen || !CloseEntry()) return false;
    std::vector<std::uint32_t> files;
    for (std::uint32_t i = 0; i < m_directory.Count(); ++i) {
        const PackEntryHeader& header = m_directory[i].header;
        if (header.Type() != PackEntryHeader::kFile) continue;
        // Every name is checked before anything is written, so one name that fails
        // PackName::StaysInside stops the whole extraction with nothing extracted.
        if (!PackName::StaysInside(header.Name())) return false;
        files.push_back(i);
    }
    std::string prefix = folder ? folder : "";
    // A separator is added unless the folder already ends in one; e.g. folder "out" and entry
    // "a.txt" give "out\a.txt".
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
    for (std::uint32_t index : files) {
        const std::string name(m_directory[index].header.Name());
        if (!ExtractByIndex(index, prefix + name, overwrite)) return false;
    }
    return true;
}

bool CPackFile::ReadEntryByName(const std::string& entryName, std::vector<std::uint8_t>& out) {
    const int index = FindEntry(entryName);
    out.clear();
    return index >= 0 && ReadEntryByIndex(static_cast<std::uint32_t>(index), out);
}

bool CPackFile::ReadEntryByIndex(std::uint32_t index, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!OpenEntry(index)) return false;
    bool read = true;
    // A size too large to allocate fails the read instead of throwing to the caller.
    try {
        out.resize(EntrySize());
    } catch (const std::exception&) {
        read = false;
    }
    // Reads until the buffer is full; a read returning 0 or less stops the loop with failure.
    for (std::size_t done = 0; read && done < out.size();) {
        const std::int64_t got = EntryRead(out.data() + done, out.size() - done);
        read = got > 0;
        done += read ? static_cast<std::size_t>(got) : 0;
    }
    // out is cleared on any failure, so callers never get partial data.
    if (!CloseEntry() || !read) {
        out.clear();
        return false;
    }
    return true;
}

bool CPackFile::DeleteFile(const std::string& name) {
    // With no pack open, the name is a disk path and the file itself is unlinked.
    if (!m_packOpen) return ::unlink(GamePath::Resolve(name).c_str()) == 0;
    const int index = FindEntry(name);
    return index >= 0 && DeleteByIndex(static_cast<std::uint32_t>(index));
}

bool CPackFile::DeleteByIndex(std::uint32_t index) {
    if (!IsFileEntry(index)) return false;
    // If the entry to delete is the open one, it is closed first. Closing can change the
    // directory, so the type is checked again.
    if (m_entry.open && m_entry.index == index && (!CloseEntry() || !IsFileEntry(index)))
        return false;
    // When the entry being deleted is the one the open entry would replace, closing the open entry
    // no longer deletes it.
    if (m_entry.open && m_entry.replaced == static_cast<int>(index)) m_entry.replaced = -1;
    PackEntryHeader& header = m_directory[index].header;
    header.SetType(PackEntryHeader::kDeleted);
    if (m_directory.WriteHeader(index)) return true;
    // On a failed write the type in memory goes back to file, so memory matches the file.
    header.SetType(PackEntryHeader::kFile);
    return false;
}

// --- handle forms ---

CPackFile::Handle CPackFile::CreateFile(const std::string& name, std::uint32_t access,
                                        Creation creation) {
    // Mode 0644 applies only when the call creates the file.
    if (!m_packOpen) {
        const int flags = OpenFlags(access, creation);
        if (flags < 0) return kInvalidHandle;
        return ::open(GamePath::Resolve(name).c_str(), flags, 0644);
    }
    // The handle forms need storage opened by descriptor; stream storage has no descriptor to hand
    // out.
    if (m_storage.IsStream()) return kInvalidHandle;
    bool opened = false;
    // Without write access, an existing entry opens for reading, and write with kOpenExisting
    // edits in place. kCreateNew refuses an existing name, while kCreateAlways replaces it.
    // kOpenAlways and kTruncateExisting open nothing inside a pack.
    if (!(access & kGenericWrite))
        opened = OpenExisting(name, Access::kRead);
    else if (creation == kOpenExisting)
        opened = OpenExisting(name, Access::kInPlace);
    else if (creation == kCreateNew || creation == kCreateAlways)
        opened = NewEntry(name, creation == kCreateAlways) >= 0;
    // The handle returned is the pack's own descriptor; later calls accept it only while an entry
    // is open.
    return opened ? m_storage.Handle() : kInvalidHandle;
}

bool CPackFile::ReadFile(Handle handle, void* buffer, std::uint32_t size, std::uint32_t* read) {
    std::int64_t got = -1;
    if (!m_packOpen) {
        do got = ::read(handle, buffer, size);
        while (got < 0 && errno == EINTR);
    } else if (IsEntryHandle(handle)) {
        got = EntryRead(buffer, size);
    }
    if (read) *read = got > 0 ? static_cast<std::uint32_t>(got) : 0;
    // Success means only that no error occurred, so a count of 0 still succeeds.
    return got >= 0;
}

bool CPackFile::WriteFile(Handle handle, const void* data, std::uint32_t size,
                          std::uint32_t* written) {
    std::int64_t put = -1;
    if (!m_packOpen) {
        do put = ::write(handle, data, size);
        while (put < 0 && errno == EINTR);
    } else if (IsEntryHandle(handle)) {
        put = EntryWrite(data, size);
    }
    if (written) *written = put > 0 ? static_cast<std::uint32_t>(put) : 0;
    // Unlike ReadFile, a short write counts as failure.
    return put == static_cast<std::int64_t>(size);
}

std::int64_t CPackFile::SetFilePointer(Handle handle, std::int64_t distance, int origin) {
    if (!m_packOpen) return ::lseek(handle, distance, origin);
    return IsEntryHandle(handle) ? EntrySeek(distance, origin) : -1;
}

std::int64_t CPackFile::GetFileSize(Handle handle) {
    if (!m_packOpen) {
        struct stat info {};
        return ::fstat(handle, &info) == 0 ? info.st_size : -1;
    }
    return IsEntryHandle(handle) ? static_cast<std::int64_t>(EntrySize()) : -1;
}

bool CPackFile::CloseHandle(Handle handle) {
    if (!m_packOpen) return ::close(handle) == 0;
    return IsEntryHandle(handle) && CloseEntry();
}

bool CPackFile::ReadFileEx(Handle handle, void* buffer, std::uint32_t size, std::uint64_t position,
                           Completion done) {
    if (!m_packOpen) return m_async.Read(handle, buffer, size, position, std::move(done));
    if (!IsEntryHandle(handle) || EntryHeader().Method() != 0) return false;
    const std::uint64_t start = EntryStart();
    const std::uint64_t end = start + EntrySize();
    // Here position counts from the pack's start, not the entry's, and must fall within the
    // entry's data.
    if (position > UINT64_MAX - m_start) return false;
    const std::uint64_t at = m_start + position;
    if (at < start || at > end) return false;
    // The read is clipped at the entry's end.
    const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, end - at));
    const std::uint8_t mask =
        EntryHeader().DataIsScrambled() ? PackEntryHeader::DataMask(m_coding.key) : 0;
    return m_async.Read(handle, buffer, wanted, at,
                        [buffer, mask, done = std::move(done)](int error, std::uint32_t bytes) {
                            if (mask) MaskBytes(buffer, bytes, mask);
                            done(error, bytes);
                        });
}

bool CPackFile::WriteFileEx(Handle handle, const void* data, std::uint32_t size,
                            std::uint64_t position, Completion done) {
    if (!m_packOpen) return m_async.Write(handle, data, size, position, std::move(done));
    // As in ReadFileEx, position counts from the pack's start; the test rejects a position where
    // adding the start and the size would overflow.
    if (!IsEntryHandle(handle) || position > UINT64_MAX - m_start - size) return false;
    const std::uint64_t at = m_start + position;
    if (!MayWrite(at, size)) return false;
    // The masked copy is shared with the completion, which keeps it alive until the asynchronous
    // write finishes.
    std::shared_ptr<std::vector<std::uint8_t>> masked;
    if (EntryHeader().DataIsScrambled()) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        masked = std::make_shared<std::vector<std::uint8_t>>(bytes, bytes + size);
        MaskBytes(masked->data(), size, PackEntryHeader::DataMask(m_coding.key));
        data = masked->data();
    }
    // The index is captured by value for the completion, which updates that record's size and
    // time.
    const std::uint32_t index = m_entry.index;
    return m_async.Write(
        handle, data, size, at,
        [this, masked, index, at, done = std::move(done)](int error, std::uint32_t bytes) {
            if (bytes > 0) EntryWritten(index, at + bytes);
            done(error, bytes);
        });
}

// --- stream forms ---

std::FILE* CPackFile::Fopen(const std::string& name, const char* mode) {
    if (!m_packOpen) return std::fopen(GamePath::Resolve(name).c_str(), mode);
    // The stream forms need storage opened as a stream. 'r' opens an existing entry, with '+' for
    // in-place writing, 'w' creates or replaces, 'a' creates only when the name is new, and other
    // modes open nothing.
    if (!m_storage.IsStream() || !mode) return nullptr;
    const std::string_view kind(mode);
    const auto has = [&](char c) { return kind.find(c) != std::string_view::npos; };
    bool opened = false;
    if (has('r'))
        opened = OpenExisting(name, has('+') ? Access::kInPlace : Access::kRead);
    else if (has('w'))
        opened = NewEntry(name, true) >= 0;
    else if (has('a'))
        opened = NewEntry(name, false) >= 0;
    return opened ? m_storage.Stream() : nullptr;
}

std::size_t CPackFile::Fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream) {
    if (!m_packOpen) return std::fread(buffer, size, count, stream);
    // A zero size fails, and the count test keeps size * count from overflowing.
    if (!IsEntryStream(stream) || size == 0 || count > SIZE_MAX / size) return 0;
    const std::int64_t got = EntryRead(buffer, size * count);
    // Returns whole items; a trailing part of an item is read but not counted, e.g. size 8 and 20
    // bytes read return 2.
    return got > 0 ? static_cast<std::size_t>(got) / size : 0;
}

std::size_t CPackFile::Fwrite(const void* data, std::size_t size, std::size_t count,
                              std::FILE* stream) {
    if (!m_packOpen) return std::fwrite(data, size, count, stream);
    if (!IsEntryStream(stream) || size == 0 || count > SIZE_MAX / size) return 0;
    const std::int64_t put = EntryWrite(data, size * count);
    return put > 0 ? static_cast<std::size_t>(put) / size : 0;
}

int CPackFile::Fseek(std::FILE* stream, std::int64_t offset, int origin) {
    if (!m_packOpen) return ::fseeko(stream, offset, origin);
    return IsEntryStream(stream) && EntrySeek(offset, origin) >= 0 ? 0 : -1;
}

std::int64_t CPackFile::Ftell(std::FILE* stream) {
    if (!m_packOpen) return ::ftello(stream);
    if (!IsEntryStream(stream)) return -1;
    const std::int64_t at = m_storage.Tell();
    const auto start = static_cast<std::int64_t>(EntryStart());
    // The position is given relative to the entry's data start.
    return at >= start ? at - start : -1;
}

int CPackFile::Fclose(std::FILE* stream) {
    if (!m_packOpen) return std::fclose(stream);
    return IsEntryStream(stream) && CloseEntry() ? 0 : EOF;
}

// --- folders ---

std::size_t CPackFile::CountFiles(const std::string& folder, bool recursive) {
    // The folder queries forward to PackFolders with the same arguments.
    return PackFolders::CountFiles(folder, recursive);
}

std::size_t CPackFile::CountFolders(const std::string& folder, bool recursive) {
    return PackFolders::CountFolders(folder, recursive);
}

std::size_t CPackFile::CountEmptyFolders(const std::string& folder, bool recursive) {
    return PackFolders::CountEmptyFolders(folder, recursive);
}

std::size_t CPackFile::CountEntries(const std::string& folder, bool recursive) {
    return PackFolders::CountEntries(folder, recursive);
}

std::size_t CPackFile::ListFiles(const std::string& folder, bool recursive,
                                 std::span<std::string> out) {
    return PackFolders::ListFiles(folder, recursive, out);
}

std::size_t CPackFile::ListFolders(const std::string& folder, bool recursive,
                                   std::span<std::string> out) {
    return PackFolders::ListFolders(folder, recursive, out);
}

std::size_t CPackFile::ListEmptyFolders(const std::string& folder, bool recursive,
                                        std::span<std::string> out) {
    return PackFolders::ListEmptyFolders(folder, recursive, out);
}

std::size_t CPackFile::ListEntries(const std::string& folder, bool recursive,
                                   std::span<PackFolders::FoundEntry> out) {
    return PackFolders::ListEntries(folder, recursive, out);
}

bool CPackFile::MakePath(const std::string& path) {
    return platform::MakeSureDirectoryPathExists(GamePath::Resolve(path));
}
