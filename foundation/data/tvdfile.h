// One of the game's binary data tables (.tvd): the whole file in memory, its records by
// position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/tvdidindex.h"

class TvdFile {
public:
    // File layout, little-endian.
    static constexpr std::size_t kKeyOffset = 0;
    static constexpr std::size_t kScrambledFlagOffset = 28;
    static constexpr std::size_t kScrambledFrom = 36;
    static constexpr std::size_t kRecordCountOffset = 40;
    static constexpr std::size_t kRecordLengthOffset = 44;
    static constexpr std::size_t kColumnCountOffset = 48;
    static constexpr std::size_t kHeaderSize = 52;
    static constexpr std::size_t kColumnSize = 56;
    static constexpr std::size_t kLengthSize = 2;

    TvdFile() { Clear(); }
    TvdFile(const TvdFile&) = delete;
    TvdFile& operator=(const TvdFile&) = delete;
    ~TvdFile() = default;

    // Forgets the loaded table; the buffers are kept for the next load.
    void Clear();
    // Forgets the table and frees the buffers.
    void Free();

    // Reads, unscrambles and walks the file. A file that cannot be opened leaves the object as
    // it was; any other failure (empty, short or corrupt file, a refused digest registration)
    // leaves it empty and writes the reason to the debug log.
    bool Load(const std::string& path);
    // Shown each record (its data and data size) as a load finds it, while the record is
    // still in the cache, so that an index of the table costs no second trip to memory. A
    // load that fails after that has shown records that it then drops.
    using RecordVisitor = std::function<void(const std::uint8_t* record, std::size_t size)>;
    // Load, then true only when the header's format key equals key and its record length is
    // recordSize + 2 and no record is shorter than that; a table that fails is left empty.
    bool LoadChecked(const std::string& path, std::uint32_t key, std::uint32_t recordSize,
                     const RecordVisitor& visit = {});

    // Writes the loaded table to path as it was stored (scrambled when its header says so),
    // creating the path's folders; the table in memory stays plain. The file is written beside
    // the old one and replaces it only when the whole write succeeded. False when nothing is
    // loaded or the file cannot be written, with the reason in the debug log.
    bool Save(const std::string& path) const;

    // Record i's data, just past its u16 length; nullptr when nothing is loaded or i is out of
    // range.
    const std::uint8_t* GetRecord(std::uint32_t i) const;
    // Record i's data size in bytes (its length less the two length bytes); 0 out of range.
    std::size_t GetRecordSize(std::uint32_t i) const;
    // The first record whose u16 at offset 0 (most tables' id) equals id; nullptr when none
    // does or nothing is loaded. An index, built on the first call after a load, answers.
    const std::uint8_t* FindById(std::uint16_t id) const { return m_ids.Find(*this, id); }
    // Copies the first 24 bytes of the first min(max, count) records (records shorter than 24
    // bytes are padded with zeros); the count copied.
    std::uint32_t CopyRecords24(std::uint8_t* out, std::uint32_t max) const;

    bool IsLoaded() const { return m_loaded; }
    std::uint32_t RecordCount() const { return m_loaded ? m_recordCount : 0; }
    std::uint32_t FormatKey() const;
    std::uint32_t RecordLength() const;
    std::int32_t FileSize() const { return m_fileSize; }
    std::uint32_t ByteSum() const { return m_byteSum; }
    std::string_view Digest() const { return m_digest; }
    const std::uint8_t* Image() const { return m_image.get(); }
    std::size_t ImageCapacity() const { return m_imageCapacity; }

private:
    // Where a walk over the records has got to.
    struct RecordWalk {
        std::size_t next;      // offset of the next record's length
        std::uint32_t found;   // records found so far
        std::size_t shortest;  // the shortest record's data size so far
    };

    bool ReadImage(const std::string& path);
    bool Load(const std::string& path, const RecordVisitor& visit);
    // Checks the header, then finds the records, the byte sum and the digest.
    bool WalkAndFingerprint(const std::string& path, const RecordVisitor& visit);
    // Finds the records whose length field lies before end.
    bool WalkRecordsBefore(const std::string& path, std::size_t end, std::uint32_t count,
                           RecordWalk& walk, const RecordVisitor& visit);

    bool m_loaded = false;
    std::int32_t m_fileSize = 0;
    std::uint32_t m_byteSum = 0;
    std::string m_digest;
    std::unique_ptr<std::uint8_t[]> m_image;
    std::size_t m_imageCapacity = 0;
    std::uint32_t m_recordCount = 0;
    std::size_t m_shortestRecord = 0;
    // Offset of each record's data within the image.
    std::vector<std::uint32_t> m_records;
    mutable TvdIdIndex m_ids;
};
