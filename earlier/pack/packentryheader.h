// One 316-byte header of a pack file's directory, held as its bytes, with its scrambling.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Layout (little-endian), by header type:
//   0   u32  type (PackEntryHeader::Type)
//   4   u32  flags: bit 0 bytes 8 to 315 of this header scrambled, bit 1 entry data scrambled
//   8   char[260] head: the pack's title; file: the entry's name; others: zero
//   268 u32  head: total headers; link: next block offset (low); file: storage method
//   272 u32  head: headers after the head in the first block; link: offset (high);
//            file: data offset (low)
//   276 u32  link: headers in the next block; file: data offset (high)
//   280 u64  file: data size;  288 u64 file: stored size (equal to the data size)
//   296 u64  file: last-write time, 100-ns units since 1601-01-01 UTC
//   304 u32  zero;  308 8 bytes zero
// Link and data offsets count from the pack's start position, so a pack that sits after other
// bytes in a file reads the same as one at the file's beginning.
//
// Header scrambling XORs the 77 words from offset 8 with a mask: word i with the pack key
// rotated left by i bits, XOR kHeaderMaskConstant. Type and flags stay plain, and the
// operation is its own inverse. Data scrambling XORs every data byte with the XOR of the pack
// key's four bytes.
class PackEntryHeader {
public:
    static constexpr std::size_t kSize = 316;
    static constexpr std::size_t kNameSize = 260;
    static constexpr std::uint32_t kHeaderMaskConstant = 0x6B2F1D97;
    static constexpr std::uint32_t kHeaderScrambled = 1;
    static constexpr std::uint32_t kDataScrambled = 2;

    enum HeaderType : std::uint32_t {
        kHead = 0x1A504447,  // the bytes 'G' 'D' 'P' 0x1A
        kLink = 1,
        kFile = 2,
        kDeleted = 3,
        kFree = 4,
        kEnd = 5,
    };

    PackEntryHeader() { m_bytes.fill(0); }
    explicit PackEntryHeader(HeaderType type) : PackEntryHeader() { SetType(type); }

    // The header as stored (scrambled when its flag says so) to the header as used; the reverse
    // is Stored, which masks the body when the header's own flag says so.
    static PackEntryHeader FromStored(const std::uint8_t* stored, std::uint32_t key);
    std::array<std::uint8_t, kSize> Stored(std::uint32_t key) const;
    static std::uint8_t DataMask(std::uint32_t key);

    static bool IsKnownType(std::uint32_t type);

    std::uint32_t Type() const { return U32(0); }
    void SetType(std::uint32_t type) { SetU32(0, type); }
    std::uint32_t Flags() const { return U32(4); }
    void SetFlags(std::uint32_t flags) { SetU32(4, flags); }
    bool DataIsScrambled() const { return (Flags() & kDataScrambled) != 0; }
    // The title or entry name; false when it does not fit 259 bytes.
    std::string_view Name() const;
    bool SetName(std::string_view name);

    std::uint32_t HeadTotal() const { return U32(268); }
    void SetHeadTotal(std::uint32_t total) { SetU32(268, total); }
    std::uint32_t HeadFirstBlock() const { return U32(272); }
    void SetHeadFirstBlock(std::uint32_t count) { SetU32(272, count); }

    std::uint64_t LinkOffset() const { return U64(268); }
    std::uint32_t LinkCount() const { return U32(276); }
    void SetLink(std::uint64_t offset, std::uint32_t count);

    std::uint32_t Method() const { return U32(268); }
    void SetMethod(std::uint32_t method) { SetU32(268, method); }
    std::uint64_t DataOffset() const { return U64(272); }
    void SetDataOffset(std::uint64_t offset) { SetU64(272, offset); }
    std::uint64_t DataSize() const { return U64(280); }
    // Sets the data size and the stored size alike.
    void SetDataSize(std::uint64_t size);
    std::uint64_t Time() const { return U64(296); }
    void SetTime(std::uint64_t fileTime) { SetU64(296, fileTime); }

    bool operator==(const PackEntryHeader&) const = default;

private:
    std::uint32_t U32(std::size_t at) const;
    void SetU32(std::size_t at, std::uint32_t value);
    std::uint64_t U64(std::size_t at) const;
    void SetU64(std::size_t at, std::uint64_t value);
    void MaskBody(std::uint32_t key);

    std::array<std::uint8_t, kSize> m_bytes;
};

// One record of the directory in memory: where the header lies in the file, and the header.
struct PackDirRecord {
    std::uint64_t position = 0;
    PackEntryHeader header;
};
