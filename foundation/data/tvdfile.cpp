/*
 * Loads a .tvd table into one reusable buffer, read in parallel slices and unscrambled from offset
 * 36 when the header's flag at offset 28 is nonzero, then walked in a single pass that yields an
 * MD5 digest, a weighted byte sum and the offset of each length-prefixed record. The digest is
 * taken over the plain image and registered before the table is marked loaded; each failure after
 * the opening probe goes through Clear, so the accessors see either a whole table or none. Save
 * applies the scrambling step to a copy, leaving the image plain. Clear resets the id index that
 * FindById builds lazily.
 */
#include "foundation/data/tvdfile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/bytecursor.h"
#include "foundation/data/bytesum.h"
#include "foundation/data/datafiledigests.h"
#include "foundation/data/descramble.h"
#include "foundation/data/md5.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"
#include "foundation/gamepath.h"
#include "platform/fs/folders.h"
#include "platform/fs/replacingfile.h"

namespace {

// Has the system provide a fresh buffer's pages in one call. Otherwise the read stops at every
// page for the system to fault it in. A system that cannot do this faults the pages in during
// the read as before.
void ProvidePages(std::uint8_t* buffer, std::size_t length) {
    // Only whole pages inside the buffer are touched: start rounds the address up to a page
    // boundary and end rounds the buffer's end down. With 4096-byte pages, a buffer at 0x1010 of
    // length 0x3000 gives start 0x2000 and end 0x4000, two pages; a buffer spanning no whole page
    // makes no call, and madvise's result is not checked.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(buffer) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(buffer) + length) & ~(page - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

// Reads the file's first length bytes into image in slices, one thread a slice. Taking a fresh
// buffer's pages from the system is most of what a first load in a process costs beyond a
// repeated one, and several processors do it in a fraction of the time one does.
bool ReadInSlices(const FileAccess& file, std::uint8_t* image, std::size_t length, bool fresh) {
    // At least 4 MiB a slice and at most four slices: a 3 MiB file is one slice, a 10 MiB file two
    // of 5 MiB, a 40 MiB file four of 10 MiB.
    constexpr std::size_t kSliceAtLeast = std::size_t{4} << 20;
    const std::size_t slices = std::clamp<std::size_t>(length / kSliceAtLeast, 1, 4);
    const std::size_t slice = length / slices;
    std::vector<std::thread> readers;
    // Atomic because several readers may clear it at once.
    std::atomic<bool> whole{true};
    auto read = [&](std::size_t from, std::size_t size) {
        if (fresh) ProvidePages(image + from, size);
        if (!file.ReadAllAt(image + from, size, static_cast<std::int64_t>(from))) whole = false;
    };
    for (std::size_t i = 1; i < slices; ++i) {
        // The last slice takes the remainder: 10 MiB + 3 bytes in two slices gives 5 MiB + 1 and 5
        // MiB + 2.
        const std::size_t size = i + 1 == slices ? length - i * slice : slice;
        try {
            readers.emplace_back(read, i * slice, size);
        } catch (const std::system_error&) {
            // No thread to spare: this slice is read here.
            read(i * slice, size);
        }
    }
    // The calling thread reads slice 0 itself and joins every reader before whole is read, so the
    // lambda's references to locals stay valid throughout.
    read(0, slice);
    for (std::thread& reader : readers) reader.join();
    return whole;
}

}  // namespace

// The image, its capacity and m_records are kept for reuse; resetting m_ids drops index pointers
// into the old image.
void TvdFile::Clear() {
    m_loaded = false;
    m_fileSize = 0;
    m_byteSum = 0;
    m_digest.clear();
    m_recordCount = 0;
    m_shortestRecord = 0;
    m_ids.Reset();
}

void TvdFile::Free() {
    Clear();
    m_image.reset();
    m_imageCapacity = 0;
    m_records = {};
}

bool TvdFile::Load(const std::string& path) { return Load(path, {}); }

bool TvdFile::Load(const std::string& path, const RecordVisitor& visit) {
    FileAccess probe;
    // The probe lets a file that cannot be opened fail before Clear, so an already loaded table
    // survives; ReadImage opens the file again.
    if (!probe.OpenRead(path)) return false;
    probe.Close();
    Clear();
    if (!ReadImage(path) || !WalkAndFingerprint(path, visit)) {
        Clear();
        return false;
    }
    // A refused registration clears the table even though it was read correctly.
    if (!g_DataFileDigests.Register(path, m_digest)) {
        DebugMsg("'%s': the data-file digest registry is full", path.c_str());
        Clear();
        return false;
    }
    // Set last: GetRecord and RecordCount report nothing until here.
    m_loaded = true;
    return true;
}

bool TvdFile::LoadChecked(const std::string& path, std::uint32_t key, std::uint32_t recordSize,
                          const RecordVisitor& visit) {
    if (!Load(path, visit)) return false;
    // The header's record length counts the two length bytes: the active skill table's 640 data
    // bytes need 642.
    if (FormatKey() != key || RecordLength() != recordSize + kLengthSize) {
        DebugMsg("'%s': format key %u and record length %u, the table needs %u and %u",
                 path.c_str(), FormatKey(), RecordLength(), key, recordSize + 2);
        Clear();
        return false;
    }
    // The walk noted the shortest record: only a table that has a short one is searched.
    for (std::uint32_t i = 0; m_shortestRecord < recordSize && i < m_recordCount; ++i) {
        if (GetRecordSize(i) < recordSize) {
            DebugMsg("'%s': record %u holds %zu bytes, the table's records hold %u", path.c_str(),
                     i, GetRecordSize(i), recordSize);
            Clear();
            return false;
        }
    }
    return true;
}

bool TvdFile::Save(const std::string& path) const {
    if (!m_loaded) return false;
    const std::uint8_t* image = m_image.get();
    std::vector<std::uint8_t> stored(image, image + m_fileSize);
    // Checking for 36 bytes also covers the flag's four bytes at 28; the copy gets its stored form
    // back while the image stays plain.
    if (stored.size() >= kScrambledFrom && ReadU32le(image + kScrambledFlagOffset) != 0)
        DescrambleBuffer(stored.data() + kScrambledFrom, stored.size() - kScrambledFrom);
    const std::string target = GamePath::Resolve(path);
    platform::ReplacingFile out;
    if (platform::MakeSureDirectoryPathExists(target) && out.Open(target) &&
        out.Write(stored.data(), stored.size()) && out.Commit())
        return true;
    DebugMsg("'%s': the table cannot be written: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool TvdFile::ReadImage(const std::string& path) {
    FileAccess file;
    if (!file.OpenRead(path)) return false;
    std::int64_t size = file.Size();
    // Empty files are refused, and so are sizes past INT32_MAX, which m_fileSize and the u32
    // record offsets could not hold.
    if (size <= 0 || size > INT32_MAX) {
        DebugMsg("'%s': a data table of %lld bytes cannot be read", path.c_str(),
                 static_cast<long long>(size));
        return false;
    }
    const auto length = static_cast<std::size_t>(size);
    // The buffer only grows; one at least as large is reused, and fresh tells ReadInSlices to have
    // its pages provided.
    const bool fresh = m_imageCapacity < length;
    if (fresh) {
        // Freeing the old buffer before allocating keeps both from being held at once; a failed
        // allocation leaves capacity 0.
        m_image.reset();
        m_image.reset(new (std::nothrow) std::uint8_t[length]);
        m_imageCapacity = m_image ? length : 0;
        if (!m_image) return false;
    }
    if (!ReadInSlices(file, m_image.get(), length, fresh)) {
        DebugMsg("'%s': reading %zu bytes failed", path.c_str(), length);
        return false;
    }
    m_fileSize = static_cast<std::int32_t>(length);
    // The flag needs bytes 28 to 31; a file of 32 to 36 bytes has its flag read but nothing past
    // 36 to descramble.
    if (length >= kScrambledFlagOffset + 4 && ReadU32le(m_image.get() + kScrambledFlagOffset) != 0)
        DescrambleBuffer(m_image.get() + kScrambledFrom,
                         length > kScrambledFrom ? length - kScrambledFrom : 0);
    return true;
}

bool TvdFile::WalkAndFingerprint(const std::string& path, const RecordVisitor& visit) {
    const auto size = static_cast<std::size_t>(m_fileSize);
    if (size < kHeaderSize) {
        DebugMsg("'%s': %zu bytes, a table header needs %zu", path.c_str(), size, kHeaderSize);
        return false;
    }
    const std::uint8_t* image = m_image.get();
    const std::uint32_t count = ReadU32le(image + kRecordCountOffset);
    const std::uint32_t columns = ReadU32le(image + kColumnCountOffset);
    ByteCursor cursor(image, size);
    cursor.Skip(kHeaderSize);
    // Dividing the remaining bytes rather than multiplying the claimed count keeps a huge count
    // from overflowing: 100 bytes past the header hold one 56-byte column, so a claim of 2 fails.
    if (columns > cursor.Remaining() / kColumnSize) {
        DebugMsg("'%s': claimed %u columns, found room for %zu", path.c_str(), columns,
                 cursor.Remaining() / kColumnSize);
        return false;
    }
    cursor.Skip(std::size_t{columns} * kColumnSize);
    // Each record needs at least its two length bytes, which bounds count before m_records is
    // sized.
    if (count > cursor.Remaining() / kLengthSize) {
        DebugMsg("'%s': claimed %u records, found %zu bytes for them", path.c_str(), count,
                 cursor.Remaining());
        return false;
    }
    if (m_records.size() < count) m_records.resize(count);

    // One pass in small pieces: each piece is digested, summed and walked for the records
    // that start in it while it is in the first-level cache, so the image travels from memory
    // once rather than three times. The pieces are small enough for the processor to run the
    // sum beside the digest, whose long chain of dependent steps leaves most of it idle.
    constexpr std::size_t kPiece = 1024;
    MD5::Stream digest;
    std::uint32_t sum = 0;
    // shortest starts at SIZE_MAX; with no records it stays there, and LoadChecked's scan is
    // skipped.
    RecordWalk walk{cursor.Position(), 0, SIZE_MAX};
    for (std::size_t at = 0; at < size; at += kPiece) {
        const std::size_t piece = std::min(kPiece, size - at);
        digest.Add(image + at, piece);
        sum += WeightedByteSum(image + at, piece, static_cast<std::uint32_t>(at));
        // Records whose length field ends inside the bytes digested so far are walked now; a
        // record's data may run on into later pieces.
        if (!WalkRecordsBefore(path, at + piece, count, walk, visit)) return false;
    }
    // Fewer records were found than claimed when the next length field would start less than two
    // bytes from the end, so the log shows a claim of 0 bytes.
    if (walk.found < count) {
        DebugMsg("'%s': record %u of %u claims %u bytes at offset %zu, found %zu", path.c_str(),
                 walk.found, count, 0u, walk.next, size - walk.next);
        return false;
    }
    // Results are stored only after the whole walk succeeded.
    m_recordCount = count;
    m_shortestRecord = walk.shortest;
    m_byteSum = sum;
    m_digest = digest.HexDigest();
    return true;
}

bool TvdFile::WalkRecordsBefore(const std::string& path, std::size_t end, std::uint32_t count,
                                RecordWalk& walk, const RecordVisitor& visit) {
    const std::uint8_t* image = m_image.get();
    const auto size = static_cast<std::size_t>(m_fileSize);
    while (walk.found < count && walk.next + kLengthSize <= end) {
        const std::size_t start = walk.next;
        const std::uint16_t length = ReadU16le(image + start);
        // A length under 2 would never move walk.next forward; a length past the end is refused
        // too: at offset 1000 of a 1010-byte file, a length of 12 fails with 10 bytes left.
        if (length < kLengthSize || length > size - start) {
            DebugMsg("'%s': record %u of %u claims %u bytes at offset %zu, found %zu", path.c_str(),
                     walk.found, count, length, start, size - start);
            return false;
        }
        // The stored offset points past the length field, at the record's data.
        m_records[walk.found++] = static_cast<std::uint32_t>(start + kLengthSize);
        if (visit) visit(image + start + kLengthSize, length - kLengthSize);
        walk.shortest = std::min<std::size_t>(walk.shortest, length - kLengthSize);
        walk.next = start + length;
    }
    return true;
}

const std::uint8_t* TvdFile::GetRecord(std::uint32_t i) const {
    if (!m_loaded || i >= m_recordCount) return nullptr;
    return m_image.get() + m_records[i];
}

std::size_t TvdFile::GetRecordSize(std::uint32_t i) const {
    if (!m_loaded || i >= m_recordCount) return 0;
    // The length sits two bytes before the stored offset; the walk refused lengths under 2, so the
    // subtraction cannot wrap.
    return ReadU16le(m_image.get() + m_records[i] - kLengthSize) - kLengthSize;
}

std::uint32_t TvdFile::CopyRecords24(std::uint8_t* out, std::uint32_t max) const {
    const std::uint32_t n = std::min(max, RecordCount());
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint8_t* slot = out + 24 * std::size_t{i};
        // Zeroing the slot first pads a short record; out must hold 24 bytes for each record
        // copied.
        std::memset(slot, 0, 24);
        std::memcpy(slot, GetRecord(i), std::min<std::size_t>(24, GetRecordSize(i)));
    }
    return n;
}

std::uint32_t TvdFile::FormatKey() const {
    // After Clear m_fileSize is 0, so this gives 0 whatever the buffer still holds.
    return m_fileSize >= 4 ? ReadU32le(m_image.get() + kKeyOffset) : 0;
}

std::uint32_t TvdFile::RecordLength() const {
    // The record length lies inside the header, so the whole header must be present.
    return static_cast<std::size_t>(m_fileSize) >= kHeaderSize
               ? ReadU32le(m_image.get() + kRecordLengthOffset)
               : 0;
}
