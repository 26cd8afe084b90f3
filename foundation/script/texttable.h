// The numbered text tables: messages, labels and log descriptions read from text files,
// looked up by row number.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class CTextTable {
public:
    // Frees the rows and reads the file (game code page); false when it cannot be read, which
    // leaves the table empty.
    bool Load(const std::string& path);
    // Reads rows from a file's text. Each line is `number = "text"`, with the '=' standing
    // alone; lines starting with ';' are comments. A malformed line is skipped with a debug-log
    // line naming source and line number; the other lines still load.
    bool Parse(std::string_view text, std::string_view source);

    // The row's text (UTF-8); the empty text for a row without text or past the table.
    const std::string& GetText(std::uint32_t row) const;
    // Replaces a row's text (empty text: clears it); false when row is past the table.
    bool SetText(std::uint32_t row, std::string_view text);
    void ClearRow(std::uint32_t row) { SetText(row, {}); }
    void FreeRows();
    // The highest row number named + 1: every row number of the type fits, so the count may
    // be 2^32.
    std::uint64_t RowCount() const { return m_rowCount; }

private:
    void ParseLine(std::string_view line, std::string_view source, std::size_t lineNumber);

    std::uint64_t m_rowCount = 0;
    // Only the rows that hold a text: a table that names row 4000000000 keeps one text, not
    // four thousand million empty ones.
    std::unordered_map<std::uint32_t, std::string> m_texts;
};

// The row numbers the code asks of the Msg and Resource tables. Every constant of these types is
// found in the code by the text-table check, which looks for its row in the sandbox's tables;
// a row number anywhere else would escape it.
using MsgRow = std::uint32_t;
using ResourceRow = std::uint32_t;

// The five text tables of the console.
class CTextTables {
public:
    CTextTable Msg, Resource, GameLog, AccountLog, KorvixLog;

    // Loads the five tables from "Data/Text_<name>_Eng.txt"; true only when all five loaded
    // (a failure does not stop the others).
    bool Load();
};

// The Resource rows that label the logon form's controls: {row, control id}.
struct LogonFormText {
    ResourceRow row;
    int controlId;
};
inline constexpr std::array<LogonFormText, 5> kLogonFormTexts = {
    {{30, 1161}, {31, 1133}, {32, 1162}, {33, 1011}, {35, 1163}}};

// Gives every logon-form control its Resource text, also an empty one.
void SetLogonFormTexts(const CTextTable& resource,
                       const std::function<void(int controlId, const std::string& text)>& setText);
