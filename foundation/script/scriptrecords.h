// The formats and records a script defines, and the binary chunk files that hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Field types of a format; each bracketed form behaves like its angle-bracketed form.
enum ScriptFieldType : std::int32_t {
    kFieldId = 0,           // "<ID>", "[ID]": i32
    kFieldInteger = 2,      // i32
    kFieldHex = 4,          // u32 read as hexadecimal
    kFieldFloat = 6,        // 32-bit float
    kFieldString = 8,       // 512-byte NUL-terminated text
    kFieldFileName = 10,    // 260-byte NUL-terminated text
    kFieldShortKey = 12,    // i32: the first character of a quoted text
    kFieldArrayStart = 14,  // 4 zero bytes, no value
    kFieldArrayEnd = 16,    // 0 bytes
    kFieldTypeCount = 18,
};

// The angle-bracketed form of a field type code (codes 2k and 2k + 1 behave alike).
inline std::int32_t BaseFieldType(std::int32_t code) { return code & ~1; }
// The bytes a field of that type takes in a record; 0 for an unknown code.
std::size_t ScriptFieldSize(std::int32_t code);

struct SCRIPT_FORMAT {
    std::string name;
    std::vector<std::int32_t> fieldTypes;

    // The bytes a record of this format takes.
    std::size_t RecordSize() const;
};

struct SCRIPT_DATA {
    std::int32_t formatIndex = 0;
    std::vector<std::uint8_t> values;  // the fields packed in order, little-endian
};

// Binary chunk files: a sequence of {u32 tag, u32 length, body}, no file header.
namespace ScriptChunkFile {

constexpr std::uint32_t kFormatTag = 0x11111111;
constexpr std::uint32_t kRecordTag = 0x22222222;
constexpr std::size_t kNameSize = 64;

// Appends the file's formats and records; on a malformed chunk nothing is appended and the
// debug log says what was claimed and what was found. An empty file reads successfully.
bool Read(const std::string& path, std::vector<SCRIPT_FORMAT>& formats,
          std::vector<SCRIPT_DATA>& records);
// Creates the file anew with the given formats, then the given records.
bool Write(const std::string& path, const std::vector<SCRIPT_FORMAT>& formats,
           const std::vector<SCRIPT_DATA>& records);

}  // namespace ScriptChunkFile
