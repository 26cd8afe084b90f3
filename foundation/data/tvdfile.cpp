#include "foundation/data/tvdfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/bytecursor.h"
#include "foundation/data/datafiledigests.h"
#include "foundation/data/descramble.h"
#include "foundation/data/md5.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"
#include "foundation/gamepath.h"
#include "platform/fs/folders.h"
#include "platform/fs/replacingfile.h"

void TvdFile::Clear() {
    m_loaded = false;
    m_fileSize = 0;
    m_byteSum = 0;
    m_digest.clear();
    m_recordCount = 0;
}

void TvdFile::Free() {
    Clear();
    m_image.reset();
    m_imageCapacity = 0;
    m_records = {};
}

bool TvdFile::Load(const std::string& path) {
    FileAccess probe;
    if (!probe.OpenRead(path)) return false;
    probe.Close();
    Clear();
    if (!ReadImage(path) || !WalkRecords(path)) {
        Clear();
        return false;
    }
    Fingerprint();
    if (!g_DataFileDigests.Register(path, m_digest)) {
        DebugMsg("'%s': the data-file digest registry is full", path.c_str());
        Clear();
        return false;
    }
    m_loaded = true;
    return true;
}

bool TvdFile::LoadChecked(const std::string& path, std::uint32_t key, std::uint32_t recordSize) {
    if (!Load(path)) return false;
    if (FormatKey() != key || RecordLength() != recordSize + kLengthSize) {
        DebugMsg("'%s': format key %u and record length %u, the table needs %u and %u",
                 path.c_str(), FormatKey(), RecordLength(), key, recordSize + 2);
        Clear();
        return false;
    }
    for (std::uint32_t i = 0; i < m_recordCount; ++i) {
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
    if (size <= 0 || size > INT32_MAX) {
        DebugMsg("'%s': a data table of %lld bytes cannot be read", path.c_str(),
                 static_cast<long long>(size));
        return false;
    }
    const auto length = static_cast<std::size_t>(size);
    if (m_imageCapacity < length) {
        m_image.reset();
        m_image.reset(new (std::nothrow) std::uint8_t[length]);
        m_imageCapacity = m_image ? length : 0;
        if (!m_image) return false;
    }
    if (!file.ReadAll(m_image.get(), length)) {
        DebugMsg("'%s': reading %zu bytes failed", path.c_str(), length);
        return false;
    }
    m_fileSize = static_cast<std::int32_t>(length);
    if (length >= kScrambledFlagOffset + 4 && ReadU32le(m_image.get() + kScrambledFlagOffset) != 0)
        DescrambleBuffer(m_image.get() + kScrambledFrom,
                         length > kScrambledFrom ? length - kScrambledFrom : 0);
    return true;
}

bool TvdFile::WalkRecords(const std::string& path) {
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
    if (columns > cursor.Remaining() / kColumnSize) {
        DebugMsg("'%s': claimed %u columns, found room for %zu", path.c_str(), columns,
                 cursor.Remaining() / kColumnSize);
        return false;
    }
    cursor.Skip(std::size_t{columns} * kColumnSize);
    if (count > cursor.Remaining() / kLengthSize) {
        DebugMsg("'%s': claimed %u records, found %zu bytes for them", path.c_str(), count,
                 cursor.Remaining());
        return false;
    }
    if (m_records.size() < count) m_records.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t start = cursor.Position();
        std::uint16_t length = 0;
        if (!cursor.u16le(length) || length < kLengthSize || !cursor.Skip(length - kLengthSize)) {
            DebugMsg("'%s': record %u of %u claims %u bytes at offset %zu, found %zu", path.c_str(),
                     i, count, length, start, size - start);
            return false;
        }
        m_records[i] = static_cast<std::uint32_t>(start + kLengthSize);
    }
    m_recordCount = count;
    return true;
}

void TvdFile::Fingerprint() {
    const std::uint8_t* image = m_image.get();
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_fileSize); ++i)
        sum += static_cast<std::uint32_t>(i) * image[i];
    m_byteSum = sum;
    m_digest = MD5::Digest(image, static_cast<std::size_t>(m_fileSize));
}

const std::uint8_t* TvdFile::GetRecord(std::uint32_t i) const {
    if (!m_loaded || i >= m_recordCount) return nullptr;
    return m_image.get() + m_records[i];
}

std::size_t TvdFile::GetRecordSize(std::uint32_t i) const {
    if (!m_loaded || i >= m_recordCount) return 0;
    return ReadU16le(m_image.get() + m_records[i] - kLengthSize) - kLengthSize;
}

std::uint32_t TvdFile::CopyRecords24(std::uint8_t* out, std::uint32_t max) const {
    const std::uint32_t n = std::min(max, RecordCount());
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint8_t* slot = out + 24 * std::size_t{i};
        std::memset(slot, 0, 24);
        std::memcpy(slot, GetRecord(i), std::min<std::size_t>(24, GetRecordSize(i)));
    }
    return n;
}

std::uint32_t TvdFile::FormatKey() const {
    return m_fileSize >= 4 ? ReadU32le(m_image.get() + kKeyOffset) : 0;
}

std::uint32_t TvdFile::RecordLength() const {
    return static_cast<std::size_t>(m_fileSize) >= kHeaderSize
               ? ReadU32le(m_image.get() + kRecordLengthOffset)
               : 0;
}
