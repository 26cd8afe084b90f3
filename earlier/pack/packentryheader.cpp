/*
 * Converts a directory header between its stored form and its working form, and reads and writes
 * its fields as little-endian words at fixed offsets. FromStored copies the stored bytes and
 * unmasks the body when the stored flags ask for it. Stored masks a copy the same way, so the flag
 * word decides both directions; that word lies before offset 8 and is never masked. Each 64-bit
 * field is built from two 32-bit halves, low word first.
 */
#include "earlier/pack/packentryheader.h"

#include <bit>
#include <cstring>

#include "foundation/bytecursor.h"

PackEntryHeader PackEntryHeader::FromStored(const std::uint8_t* stored, std::uint32_t key) {
    PackEntryHeader header;
    std::memcpy(header.m_bytes.data(), stored, kSize);
    if (header.Flags() & kHeaderScrambled) header.MaskBody(key);
    return header;
}

std::array<std::uint8_t, PackEntryHeader::kSize> PackEntryHeader::Stored(std::uint32_t key) const {
    PackEntryHeader stored = *this;
    if (Flags() & kHeaderScrambled) stored.MaskBody(key);
    return stored.m_bytes;
}

std::uint8_t PackEntryHeader::DataMask(std::uint32_t key) {
    // Folds the key's four bytes into one by XOR; e.g. key 0x11223344 gives 0x11^0x22^0x33^0x44 =
    // 0x44.
    return static_cast<std::uint8_t>(key ^ (key >> 8) ^ (key >> 16) ^ (key >> 24));
}

bool PackEntryHeader::IsKnownType(std::uint32_t type) {
    return type == kHead || (type >= kLink && type <= kEnd);
}

std::string_view PackEntryHeader::Name() const {
    return BoundedText(m_bytes.data() + 8, kNameSize);
}

bool PackEntryHeader::SetName(std::string_view name) {
    // A name of 260 bytes or more is refused, so the field always keeps a zero byte at its end.
    // The field is zeroed first so that a shorter name leaves no bytes of an earlier one.
    if (name.size() >= kNameSize || name.find('\0') != std::string_view::npos) return false;
    std::memset(m_bytes.data() + 8, 0, kNameSize);
    std::memcpy(m_bytes.data() + 8, name.data(), name.size());
    return true;
}

void PackEntryHeader::SetLink(std::uint64_t offset, std::uint32_t count) {
    SetU64(268, offset);
    SetU32(276, count);
}

void PackEntryHeader::SetDataSize(std::uint64_t size) {
    SetU64(280, size);
    SetU64(288, size);
}

std::uint32_t PackEntryHeader::U32(std::size_t at) const { return ReadU32le(m_bytes.data() + at); }

void PackEntryHeader::SetU32(std::size_t at, std::uint32_t value) {
    WriteU32le(m_bytes.data() + at, value);
}

std::uint64_t PackEntryHeader::U64(std::size_t at) const {
    return U32(at) | (std::uint64_t{U32(at + 4)} << 32);
}

void PackEntryHeader::SetU64(std::size_t at, std::uint64_t value) {
    SetU32(at, static_cast<std::uint32_t>(value));
    SetU32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

void PackEntryHeader::MaskBody(std::uint32_t key) {
    // (316 - 8) / 4 = 77 words, covering offsets 8 to 315; rotating the key by the word index
    // gives each word its own mask.
    for (std::size_t word = 0; word < (kSize - 8) / 4; ++word) {
        const std::uint32_t mask = std::rotl(key, static_cast<int>(word)) ^ kHeaderMaskConstant;
        SetU32(8 + 4 * word, U32(8 + 4 * word) ^ mask);
    }
}
