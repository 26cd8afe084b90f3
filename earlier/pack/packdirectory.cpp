/*
 * Holds the in-memory list of a pack's entry headers, each with its position in the file. Load
 * walks the header chain from a start offset: first a head, then headers one after another,
 * jumping at a link header to the offset it names, until an end header; every header is checked
 * against the pack's size and the head's count, and any failure logs, clears the list and answers
 * false. Create writes a new chain at offset 0, and Grow adds a block of free headers at the
 * file's end, turning the old end into a link to it. Every write passes through Encode, and the
 * list changes only after the storage writes succeed.
 */
#include "earlier/pack/packdirectory.h"

#include <cstdarg>
#include <exception>

#include "earlier/pack/packname.h"
#include "foundation/debuglog.h"

namespace {

constexpr std::uint64_t kHeaderSize = PackEntryHeader::kSize;

}  // namespace

// Also resets the pack's start offset to 0, where Create builds its chain.
void PackDirectory::Clear() {
    m_records.clear();
    m_start = 0;
}

bool PackDirectory::Load(std::uint64_t start) {
    Clear();
    const std::int64_t fileSize = m_storage.Size();
    // A start equal to the file size passes here, but the first header check then fails.
    if (fileSize < 0 || start > static_cast<std::uint64_t>(fileSize))
        return Fail("pack: the file cannot be sized, or its start %llu lies past its end",
                    static_cast<unsigned long long>(start));
    // Sizes and positions from here on count from the pack's start.
    const std::uint64_t size = static_cast<std::uint64_t>(fileSize) - start;
    std::vector<PackDirRecord> records;
    std::uint32_t total = 0;
    std::uint64_t at = 0;
    for (;;) {
        const auto index = static_cast<unsigned>(records.size());
        // Testing at > size first keeps size - at from wrapping when a link points past the pack.
        if (at > size || size - at < kHeaderSize)
            return Fail("pack: header %u at offset %llu needs %llu bytes, found %llu", index,
                        static_cast<unsigned long long>(at),
                        static_cast<unsigned long long>(kHeaderSize),
                        static_cast<unsigned long long>(at > size ? 0 : size - at));
        std::uint8_t stored[PackEntryHeader::kSize];
        // Read at the file position start + at, while at itself counts from the pack's start.
        if (!m_storage.ReadAt(start + at, stored, sizeof stored))
            return Fail("pack: header %u at offset %llu cannot be read", index,
                        static_cast<unsigned long long>(at));
        PackDirRecord record{start + at, PackEntryHeader::FromStored(stored, m_coding.key)};
        const PackEntryHeader& header = record.header;
        const std::uint32_t type = header.Type();
        if (!PackEntryHeader::IsKnownType(type))
            return Fail("pack: header %u has type %u", index, type);
        // The chain must begin with the only head it holds.
        if (records.empty() && type != PackEntryHeader::kHead)
            return Fail("pack: the first header has type %u, not a head", type);
        if (!records.empty() && type == PackEntryHeader::kHead)
            return Fail("pack: header %u is a second head", index);
        if (type == PackEntryHeader::kHead) {
            total = header.HeadTotal();
            // A head counts itself and the end, so fewer than 2 cannot be right; a pack ten
            // headers long may claim at most 10.
            if (total < 2 || total > size / kHeaderSize)
                return Fail("pack: the head claims %u headers, the file holds room for %llu", total,
                            static_cast<unsigned long long>(size / kHeaderSize));
            // The count was bounded just above, so the reservation cannot exceed what the file
            // could hold.
            records.reserve(total);
        }
        // Written as a subtraction so that a huge offset plus size cannot overflow.
        if (type == PackEntryHeader::kFile &&
            (header.DataOffset() > size || header.DataSize() > size - header.DataOffset()))
            return Fail("pack: entry %u claims %llu bytes at offset %llu, the pack holds %llu",
                        index, static_cast<unsigned long long>(header.DataSize()),
                        static_cast<unsigned long long>(header.DataOffset()),
                        static_cast<unsigned long long>(size));
        records.push_back(record);
        if (type == PackEntryHeader::kEnd) break;
        // Bounds the walk by the head's count, which also ends a chain whose links loop.
        if (records.size() == total)
            return Fail("pack: the head's %u headers end without an end header", total);
        // Link offsets count from the pack's start, like at.
        at = type == PackEntryHeader::kLink ? header.LinkOffset() : at + kHeaderSize;
    }
    // The list and start are replaced only once the whole chain has loaded.
    m_records = std::move(records);
    m_start = start;
    return true;
}

bool PackDirectory::Create(std::string_view title, std::uint32_t freeHeaders) {
    Clear();
    // Keeps freeHeaders + 2 within 32 bits.
    if (freeHeaders > UINT32_MAX - 2) return false;
    PackEntryHeader head(PackEntryHeader::kHead);
    if (!head.SetName(title)) return false;
    // With freeHeaders 3: head at 0, free headers at 1 to 3 header sizes, end at 4, total 5.
    head.SetHeadTotal(freeHeaders + 2);
    head.SetHeadFirstBlock(freeHeaders + 1);
    std::vector<PackDirRecord> records;
    std::vector<std::uint8_t> bytes;
    try {
        // A huge count may fail to allocate; the failure answers false before anything is written.
        records.reserve(std::size_t{freeHeaders} + 2);
        bytes.reserve((std::size_t{freeHeaders} + 2) * kHeaderSize);
    } catch (const std::exception&) {
        return false;
    }
    records.push_back({0, head});
    for (std::uint32_t i = 1; i <= freeHeaders; ++i)
        records.push_back({i * kHeaderSize, PackEntryHeader(PackEntryHeader::kFree)});
    records.push_back({(freeHeaders + 1ull) * kHeaderSize, PackEntryHeader(PackEntryHeader::kEnd)});
    // Encode may set the scrambled flag, so the kept records match the bytes written.
    for (PackDirRecord& record : records) Encode(record.header, bytes);
    // The whole chain goes out in one write at offset 0; on failure the list stays empty from
    // Clear.
    if (!m_storage.WriteAt(0, bytes.data(), bytes.size())) return false;
    m_records = std::move(records);
    return true;
}

// A skip index leaves one entry out of the search; a negative skip leaves out none.
int PackDirectory::FindEntry(std::string_view name, int skip) const {
    for (std::uint32_t i = 0; i < Count(); ++i) {
        const PackEntryHeader& header = m_records[i].header;
        if (static_cast<int>(i) != skip && header.Type() == PackEntryHeader::kFile &&
            PackName::Same(header.Name(), name))
            return static_cast<int>(i);
    }
    return -1;
}

// The first free header in chain order, or -1 when there is none.
int PackDirectory::FindFree() const {
    for (std::uint32_t i = 0; i < Count(); ++i)
        if (m_records[i].header.Type() == PackEntryHeader::kFree) return static_cast<int>(i);
    return -1;
}

int PackDirectory::Grow(std::uint32_t n) {
    // Needs a loaded or created chain that ends in an end header.
    if (m_records.empty() || m_records.back().header.Type() != PackEntryHeader::kEnd) return -1;
    PackDirRecord head = m_records.front();
    // Both n + 1 and the new head total must fit in 32 bits.
    if (n > UINT32_MAX - 1 || head.header.HeadTotal() > UINT32_MAX - (n + 1)) return -1;
    const std::int64_t fileEnd = m_storage.Size();
    if (fileEnd < 0 || static_cast<std::uint64_t>(fileEnd) < m_start) return -1;
    // The new block starts at the file's current end, an absolute position.
    const auto blockAt = static_cast<std::uint64_t>(fileEnd);

    std::vector<PackDirRecord> block;
    std::vector<std::uint8_t> bytes;
    try {
        block.reserve(std::size_t{n} + 1);
        bytes.reserve((std::size_t{n} + 1) * kHeaderSize);
        // Reserved before any write so that the insert after the writes needs no new allocation.
        m_records.reserve(m_records.size() + n + 1);
    } catch (const std::exception&) {
        return -1;
    }
    // With n 2: two free headers and then a new end, at consecutive positions; the head's total
    // grows by 3.
    for (std::uint32_t i = 0; i <= n; ++i) {
        const auto type = i < n ? PackEntryHeader::kFree : PackEntryHeader::kEnd;
        block.push_back({blockAt + i * kHeaderSize, PackEntryHeader(type)});
        Encode(block.back().header, bytes);
    }
    // The old end keeps its position and becomes the link to the new block.
    PackDirRecord link = m_records.back();
    link.header.SetType(PackEntryHeader::kLink);
    // The link's offset counts from the pack's start, and n + 1 is the size of the block it leads
    // to.
    link.header.SetLink(blockAt - m_start, n + 1);
    head.header.SetHeadTotal(head.header.HeadTotal() + n + 1);
    // The head is written before the link: a pack left between the two still loads, its head
    // merely claiming more headers than its chain holds.
    if (!m_storage.WriteAt(blockAt, bytes.data(), bytes.size()) || !Write(head) || !Write(link))
        return -1;
    // The index of the first new free header is the old record count.
    const int first = static_cast<int>(m_records.size());
    m_records.front() = head;
    m_records.back() = link;
    m_records.insert(m_records.end(), block.begin(), block.end());
    return first;
}

// An index past the list answers false without writing.
bool PackDirectory::WriteHeader(std::uint32_t index) {
    return index < Count() && Write(m_records[index]);
}

// Works on a copy, so the record takes Encode's flag change only after the write succeeds.
bool PackDirectory::Write(PackDirRecord& record) {
    PackEntryHeader header = record.header;
    std::vector<std::uint8_t> bytes;
    Encode(header, bytes);
    if (!m_storage.WriteAt(record.position, bytes.data(), bytes.size())) return false;
    record.header = header;
    return true;
}

void PackDirectory::Encode(PackEntryHeader& header, std::vector<std::uint8_t>& bytes) const {
    // The scrambled-header flag is cleared, then set again only when the coding asks for it.
    const std::uint32_t flags = header.Flags() & ~PackEntryHeader::kHeaderScrambled;
    header.SetFlags(m_coding.scrambleHeaders ? flags | PackEntryHeader::kHeaderScrambled : flags);
    const auto stored = header.Stored(m_coding.key);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
}

// Every load failure logs its line and leaves the list empty.
bool PackDirectory::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugLogV(1, "", format, args);
    va_end(args);
    m_records.clear();
    return false;
}
