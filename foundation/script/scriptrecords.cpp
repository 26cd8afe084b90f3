/*
 * Sizes record fields by type code and moves formats and records between memory and binary chunk
 * files. Read parses a whole file into scratch vectors and appends them to the caller's vectors
 * only after every chunk has parsed, so a bad chunk leaves the caller's vectors as they were.
 * Write lays out all formats first, then all records, in the chunk layout Read expects.
 */
#include "foundation/script/scriptrecords.h"

#include <cstring>

#include "foundation/bytecursor.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"

std::size_t ScriptFieldSize(std::int32_t code) {
    // Codes outside 0 to 17 become -1 and take 0 bytes. BaseFieldType folds an odd code onto its
    // even one, so 9 sizes like 8, at 512 bytes. ID, integer, hex, float, short key and array
    // start each take 4.
    switch (code < 0 || code >= kFieldTypeCount ? -1 : BaseFieldType(code)) {
        case kFieldString:
            return 512;
        case kFieldFileName:
            return 260;
        case kFieldArrayEnd:
            return 0;
        case -1:
            return 0;
        default:
            return 4;
    }
}

// Example: fields ID, STRING, INTEGER give 4 + 512 + 4 = 520 bytes.
std::size_t SCRIPT_FORMAT::RecordSize() const {
    std::size_t size = 0;
    for (std::int32_t type : fieldTypes) size += ScriptFieldSize(type);
    return size;
}

namespace ScriptChunkFile {
namespace {

bool Fail(const std::string& path, std::size_t offset, const char* what, std::size_t claimed,
          std::size_t found) {
    DebugMsg("'%s' at offset %zu: %s claimed %zu, found %zu", path.c_str(), offset, what, claimed,
             found);
    return false;
}

bool ReadFormat(ByteCursor body, std::vector<SCRIPT_FORMAT>& out) {
    const std::uint8_t* name = nullptr;
    std::uint32_t count = 0;
    // A format body is a 64-byte name, a u32 count and exactly count four-byte type codes. The
    // 4ull keeps the product from wrapping at 32 bits, and the length check guarantees that each
    // i32le below has its bytes.
    if (!body.Bytes(kNameSize, name) || !body.u32le(count) || body.Remaining() != 4ull * count)
        return false;
    SCRIPT_FORMAT format;
    format.name = std::string(BoundedText(name, kNameSize));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t type = 0;
        body.i32le(type);
        if (type < 0 || type >= kFieldTypeCount) return false;
        format.fieldTypes.push_back(type);
    }
    out.push_back(std::move(format));
    return true;
}

bool ReadRecord(ByteCursor body, std::vector<SCRIPT_DATA>& out) {
    SCRIPT_DATA record;
    std::uint32_t size = 0;
    const std::uint8_t* values = nullptr;
    // A record body is an i32 format index, a u32 size and exactly that many value bytes. The
    // format index is not checked against any format here.
    if (!body.i32le(record.formatIndex) || !body.u32le(size) || body.Remaining() != size ||
        !body.Bytes(size, values))
        return false;
    record.values.assign(values, values + size);
    out.push_back(std::move(record));
    return true;
}

}  // namespace

bool Read(const std::string& path, std::vector<SCRIPT_FORMAT>& formats,
          std::vector<SCRIPT_DATA>& records) {
    std::vector<std::uint8_t> bytes;
    if (!FileAccess::ReadFile(path, bytes, nullptr)) return false;
    std::vector<SCRIPT_FORMAT> newFormats;
    std::vector<SCRIPT_DATA> newRecords;
    ByteCursor cursor(bytes.data(), bytes.size());
    while (!cursor.AtEnd()) {
        const std::size_t at = cursor.Position();
        std::uint32_t tag = 0, length = 0;
        const std::uint8_t* body = nullptr;
        // Fewer than 8 bytes left cannot hold a header; the log gives the 8 needed and the bytes
        // that are left.
        if (!cursor.u32le(tag) || !cursor.u32le(length))
            return Fail(path, at, "chunk header bytes", 8, bytes.size() - at);
        if (!cursor.Bytes(length, body))
            return Fail(path, at, "chunk length", length, cursor.Remaining());
        // An unknown tag counts as a malformed chunk and ends the read.
        bool ok = tag == kFormatTag   ? ReadFormat(ByteCursor(body, length), newFormats)
                  : tag == kRecordTag ? ReadRecord(ByteCursor(body, length), newRecords)
                                      : false;
        if (!ok) return Fail(path, at, "a well-formed chunk of tag", tag, length);
    }
    formats.insert(formats.end(), newFormats.begin(), newFormats.end());
    records.insert(records.end(), newRecords.begin(), newRecords.end());
    return true;
}

bool Write(const std::string& path, const std::vector<SCRIPT_FORMAT>& formats,
           const std::vector<SCRIPT_DATA>& records) {
    std::vector<std::uint8_t> bytes;
    auto put32 = [&](std::uint32_t value) {
        std::uint8_t word[4];
        WriteU32le(word, value);
        bytes.insert(bytes.end(), word, word + 4);
    };
    for (const SCRIPT_FORMAT& format : formats) {
        // The name needs a terminating zero within its 64 bytes, so 63 bytes is the longest
        // allowed. A longer name fails before any file is opened.
        if (format.name.size() >= kNameSize) {
            DebugMsg("'%s': format name '%s' is longer than %zu bytes", path.c_str(),
                     format.name.c_str(), kNameSize - 1);
            return false;
        }
        put32(kFormatTag);
        // The chunk length is 68 + 4n: the 64-byte name, the count word and n type codes.
        put32(static_cast<std::uint32_t>(68 + 4 * format.fieldTypes.size()));
        std::uint8_t name[kNameSize] = {};
        std::memcpy(name, format.name.data(), format.name.size());
        bytes.insert(bytes.end(), name, name + kNameSize);
        put32(static_cast<std::uint32_t>(format.fieldTypes.size()));
        for (std::int32_t type : format.fieldTypes) put32(static_cast<std::uint32_t>(type));
    }
    for (const SCRIPT_DATA& record : records) {
        put32(kRecordTag);
        // The record chunk length is 8 bytes of format index and size, then the values.
        put32(static_cast<std::uint32_t>(8 + record.values.size()));
        put32(static_cast<std::uint32_t>(record.formatIndex));
        put32(static_cast<std::uint32_t>(record.values.size()));
        bytes.insert(bytes.end(), record.values.begin(), record.values.end());
    }
    FileAccess file;
    return file.OpenWrite(path) && file.Write(bytes.data(), bytes.size());
}

}  // namespace ScriptChunkFile
