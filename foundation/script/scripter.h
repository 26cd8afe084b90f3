// Reads data-definition scripts: record formats (a name and typed fields), then data lines
// that become packed binary records, with includes, comments and chunk files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/script/scriptrecords.h"
#include "foundation/script/tokenizer.h"

// Reader-wide settings shared by every reader of the process: whether LoadFile unscrambles
// what it reads, and the extension it appends to every path (none: nullptr or "").
void Scripter_SetScrambled(int scrambled);
void Scripter_SetExtension(const char* extension);

class Scripter {
public:
    static constexpr const char* kDefaultSeparators = ", \t\r\n";
    static constexpr int kMaxIncludeDepth = 16;

    Scripter();
    Scripter(const Scripter&) = delete;
    Scripter& operator=(const Scripter&) = delete;
    virtual ~Scripter() = default;

    // Frees messages, formats and records and restores the default separators and comment
    // markers.
    void Reset();
    // Reads the script at path + the reader-wide extension, unscrambled when the reader-wide
    // flag is set; true when it opened and had no format or data error.
    bool LoadFile(const std::string& path);
    // Reads a script from text when given, else from the file at path as given; never
    // unscrambled, no extension.
    bool LoadScript(const std::string& path, std::optional<std::string_view> text = std::nullopt);

    int GetMessageCount() const { return static_cast<int>(m_messages.size()); }
    // Message line i (UTF-8); nullptr past the end.
    const std::string* GetMessageLine(int i) const;

    int GetFormatCount() const { return static_cast<int>(m_formats.size()); }
    const SCRIPT_FORMAT* GetFormat(int i) const;
    int GetDataCount() const { return static_cast<int>(m_records.size()); }
    const SCRIPT_DATA* GetData(int i) const;
    const std::uint8_t* GetDataBytes(int i) const;
    // Field of a record: a pointer into its values at the sum of the preceding fields' sizes;
    // nullptr when the record or its format is missing, the field is past the format's fields
    // or the record's values are too short for it.
    const std::uint8_t* GetField(int record, int field) const;
    bool IsDataOfFormat(int record, int format) const;

    // The field's type code; -1 when GetField finds no field.
    std::int32_t GetFieldType(int record, int field) const;
    // An ID, INTEGER, HEX or SHORTKEY field as an integer; nothing for another type.
    std::optional<std::int32_t> GetFieldInt(int record, int field) const;
    // A STRING or FILENAME field's text, in the game's code page; nothing for another type.
    std::optional<std::string_view> GetFieldText(int record, int field) const;

private:
    struct Reading;
    bool Read(const std::string& path, std::optional<std::string_view> text, bool fromFile,
              Reading* parent);
    void ReadTokens(Reading& r);
    const char* NextToken(Reading& r);
    const char* NextValueToken(Reading& r);
    bool HandleComment(Reading& r, const char* token);
    bool HandleCommand(Reading& r, const char* token);
    bool HandleDataLine(Reading& r, const char* token);
    void DefineFormat(Reading& r);
    void Include(Reading& r);
    void ReadChunks(Reading& r, const std::string& path);
    void WriteChunks(Reading& r, const std::string& path, bool formats, bool records,
                     const char* what);
    int FindFormat(std::string_view name) const;
    void AddMessage(std::string line) { m_messages.push_back(std::move(line)); }
    void Finish(Reading& r);

    std::vector<std::string> m_messages;
    std::vector<SCRIPT_FORMAT> m_formats;
    std::vector<SCRIPT_DATA> m_records;
    bool m_inBlockComment = false;
    std::string m_separators;
    std::string m_lineComment;
    std::string m_blockStart;
    std::string m_blockEnd;
};
