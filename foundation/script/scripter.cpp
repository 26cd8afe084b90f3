/*
 * Reads the text script format into format definitions and data records. A file is split into
 * tokens, and each token is tried first as a comment or setting, then as a command (#DEFINE,
 * #INCLUDE, #READ, #WRITE and the rest), then as the name of a defined format that starts a
 * record. A record's fields are read by that format's types into a fixed-size byte block. Formats
 * and records build up across loads in the Scripter's lists until a clear command or Reset. Each
 * file and each include gets a Reading that counts its own errors and adds them to its parent at
 * Finish, with every step logged as message lines.
 */
#include "foundation/script/scripter.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "foundation/bytecursor.h"
#include "foundation/data/descramble.h"
#include "foundation/debuglog.h"
#include "foundation/gamepath.h"
#include "foundation/gametext.h"

namespace {

// Non-zero makes file reads, not in-memory texts, descramble the text before it is tokenized.
std::atomic<int> g_scrambled{0};
// Guards g_extension; loaders copy it under the lock so each read sees a whole value while
// Scripter_SetExtension may change it.
std::mutex g_extensionMutex;
std::string g_extension;

const std::string kHyphens(63, '-');
const std::string kEquals(80, '=');

const std::vector<std::string> kFieldKeywords = {
    "<ID>",       "[ID]",       "<INTEGER>",  "[INTEGER]",  "<HEX>",
    "[HEX]",      "<FLOAT>",    "[FLOAT]",    "<STRING>",   "[STRING]",
    "<FILENAME>", "[FILENAME]", "<SHORTKEY>", "[SHORTKEY]", "<ARRAYSRT>",
    "[ARRAYSRT]", "<ARRAYEND>", "[ARRAYEND]", "#ENDDEFINE"};
// The index of #ENDDEFINE in kFieldKeywords; the indexes before it are the field types a format
// stores.
constexpr int kEndDefine = 18;

// The enumerators follow kCommands' order, because HandleCommand switches on the index FindKeyword
// returns.
enum Command {
    kEnd,
    kDefine,
    kInclude,
    kClear,
    kClearFormat,
    kClearData,
    kRead,
    kWrite,
    kWriteFormat,
    kWriteData
};
const std::vector<std::string> kCommands = {"#END",         "#DEFINE",    "#INCLUDE", "#CLEAR",
                                            "#CLEARFORMAT", "#CLEARDATA", "#READ",    "#WRITE",
                                            "#WRITEFORMAT", "#WRITEDATA"};

// The enumerators follow kSettings' order for the same reason.
enum Setting { kSeparators, kLineComment, kBlockStart, kBlockEnd };
const std::vector<std::string> kSettings = {"#SEPRATOR", "#REMARKLINE", "#REMARKSTART",
                                            "#REMARKEND"};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 1024-byte buffer; vsnprintf cuts longer lines and still terminates them.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// Compares by FindKeyword against a one-entry list, so it matches the way keywords do; index 0 is
// the only hit.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return CTokenizer::FindKeyword(a, {std::string(b)}) == 0;
}

// The longest prefix of text that fits max bytes without splitting a double-byte character.
std::size_t FittingLength(std::string_view text, std::size_t max) {
    // With max 3 and a lead byte at offset 2, the two-byte character would end at 4, so the result
    // is 2 and the character is not split.
    std::size_t length = 0;
    while (length < text.size()) {
        std::size_t step = CTokenizer::IsLeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1;
        if (length + step > max) break;
        length += step;
    }
    // A lead byte as the text's last byte still counts as 2, which can carry length one past the
    // end; min brings it back.
    return std::min(length, text.size());
}

}  // namespace

void Scripter_SetScrambled(int scrambled) { g_scrambled = scrambled; }

void Scripter_SetExtension(const char* extension) {
    std::lock_guard lock(g_extensionMutex);
    g_extension = extension ? extension : "";
}

// One file being read: its text, its path and its own error counts. An included file gets
// its own Reading over the reader's shared lists and settings.
struct Scripter::Reading {
    CTokenizer tokens;
    std::string path;
    bool fromFile = true;
    // The including file's Reading, which gets this one's error counts at Finish.
    Reading* parent = nullptr;
    // 0 for a top-level load and one more for each include level; checked against
    // kMaxIncludeDepth.
    int depth = 0;
    int formatErrors = 0;
    int dataErrors = 0;
    // Set by #END so ReadTokens stops before the text ends.
    bool ended = false;
    // The shared lists' sizes when this file started, so Finish can report what it added.
    std::size_t formatsBefore = 0;
    std::size_t recordsBefore = 0;
};

Scripter::Scripter() { Reset(); }

// Also leaves the block-comment state off, so a load starts outside a comment.
void Scripter::Reset() {
    m_messages.clear();
    m_formats.clear();
    m_records.clear();
    m_inBlockComment = false;
    m_separators = kDefaultSeparators;
    m_lineComment = ';';
    m_blockStart = "/*";
    m_blockEnd = "*/";
}

// Appends the process-wide extension, copied under its lock, to the top-level name.
bool Scripter::LoadFile(const std::string& path) {
    std::string extension;
    {
        std::lock_guard lock(g_extensionMutex);
        extension = g_extension;
    }
    return Read(path + extension, std::nullopt, true, nullptr);
}

// Takes the text from memory when it is given, else opens path as is. With fromFile false there is
// no descrambling, and this file's includes get no extension.
bool Scripter::LoadScript(const std::string& path, std::optional<std::string_view> text) {
    return Read(path, text, false, nullptr);
}

bool Scripter::Read(const std::string& path, std::optional<std::string_view> text, bool fromFile,
                    Reading* parent) {
    // Lives on this frame; includes recurse through Read with &r as parent, so every parent
    // pointer refers to a frame still running.
    Reading r;
    r.path = path;
    r.fromFile = fromFile;
    r.parent = parent;
    r.depth = parent ? parent->depth + 1 : 0;
    r.formatsBefore = m_formats.size();
    r.recordsBefore = m_records.size();
    // A failed open still goes through Finish, so an include's error reaches its parent and a
    // top-level load prints its totals.
    const bool opened = text ? r.tokens.OpenText(*text) : r.tokens.OpenFile(path);
    if (!opened) {
        AddMessage(kHyphens);
        // An in-memory text reports code 0.
        AddMessage(Format(
            parent ? "INCLUDE OPEN ERROR(Code = %d) - %s " : "FILE OPEN ERROR(Code = %d) - %s ",
            text ? 0 : r.tokens.LastError(), path.c_str()));
        AddMessage(kHyphens);
        ++r.formatErrors;
        Finish(r);
        return false;
    }
    if (parent) {
        AddMessage(kHyphens);
        AddMessage(Format("Include - %s ", path.c_str()));
        AddMessage(kHyphens);
    } else {
        AddMessage(kEquals);
        AddMessage(Format("FILE PROCESSING - %s ", path.c_str()));
        AddMessage(kEquals);
        AddMessage(" ");
    }
    // Descrambles in place in the tokenizer's buffer, before the NUL check and before any token is
    // read.
    if (fromFile && g_scrambled)
        DescrambleBuffer(reinterpret_cast<std::uint8_t*>(r.tokens.Text()), r.tokens.TextSize());
    // The error is counted but tokenizing still runs; the message states that the text past the
    // NUL is not read.
    if (const void* nul = std::memchr(r.tokens.Text(), 0, r.tokens.TextSize())) {
        AddMessage(Format("%s - NUL BYTE AT OFFSET %td, THE REST IS NOT READ.", path.c_str(),
                          static_cast<const char*>(nul) - r.tokens.Text()));
        ++r.dataErrors;
    }
    ReadTokens(r);
    // Covers every include too, because each include's Finish has already added its counts into r.
    const bool ok = r.formatErrors + r.dataErrors == 0;
    Finish(r);
    return ok;
}

void Scripter::ReadTokens(Reading& r) {
    // The first handler to accept a token wins, so a format named like a command or setting is
    // never reached as data.
    while (!r.ended) {
        const char* token = NextToken(r);
        // A text that ends with separators gives one empty token: that is the end, not an error.
        if (!token || !*token) break;
        if (HandleComment(r, token) || HandleCommand(r, token) || HandleDataLine(r, token))
            continue;
        // An unrecognized token counts as a data error, and reading goes on with the next token.
        AddMessage(Format("%s - UNKNOWNED.", GameTextToUtf8(token).c_str()));
        ++r.dataErrors;
    }
}

void Scripter::Finish(Reading& r) {
    // Clamps to 0 when a clear inside the include shrank a list: formatsBefore 5, then #CLEAR and
    // two defines, gives size 2 and reports 0.
    const auto added = [](std::size_t now, std::size_t before) {
        return now > before ? static_cast<int>(now - before) : 0;
    };
    // An include reports its own additions and passes its counts upward; only the top level prints
    // totals, which are the lists' whole sizes, including what earlier loads left.
    if (r.parent) {
        AddMessage(Format("Include Format %d Defined, %d Errors",
                          added(m_formats.size(), r.formatsBefore), r.formatErrors));
        AddMessage(Format("Include Data %d Defined, %d Errors",
                          added(m_records.size(), r.recordsBefore), r.dataErrors));
        AddMessage(" ");
        r.parent->formatErrors += r.formatErrors;
        r.parent->dataErrors += r.dataErrors;
        return;
    }
    AddMessage(" ");
    AddMessage(Format("TOTAL Format %d Defined, %d Errors", GetFormatCount(), r.formatErrors));
    AddMessage(Format("TOTAL Data %d Defined, %d Errors", GetDataCount(), r.dataErrors));
    AddMessage(" ");
}

const char* Scripter::NextToken(Reading& r) {
    // Separators may have been changed by an included file, so they are applied each time.
    if (r.tokens.Separators() != m_separators) r.tokens.SetSeparators(m_separators);
    return r.tokens.NextToken();
}

// Skips comments and settings, so they may sit between values; an empty token means the text
// ended.
const char* Scripter::NextValueToken(Reading& r) {
    while (const char* token = NextToken(r)) {
        if (!*token) return nullptr;
        if (!HandleComment(r, token)) return token;
    }
    return nullptr;
}

bool Scripter::HandleComment(Reading& r, const char* token) {
    // Inside a block comment every token is swallowed until one equals m_blockEnd exactly. The
    // start is matched without regard to case, the end with it.
    if (m_inBlockComment) {
        if (token == m_blockEnd) m_inBlockComment = false;
        return true;
    }
    if (EqualNoCase(token, m_blockStart)) {
        m_inBlockComment = true;
        return true;
    }
    // This is a prefix match: any token that begins with the line-comment text drops the rest of
    // its line. The setting is never empty, because an empty value falls back to ";".
    if (std::strncmp(token, m_lineComment.c_str(), m_lineComment.size()) == 0) {
        r.tokens.SkipLine();
        return true;
    }
    const int setting = CTokenizer::FindKeyword(token, kSettings);
    if (setting < 0) return false;
    // A setting takes the next raw token as its value, without comment handling; a missing or
    // empty value restores the default.
    const char* value = NextToken(r);
    const bool given = value && *value;
    switch (setting) {
        case kSeparators:
            m_separators = given ? value : kDefaultSeparators;
            break;
        case kLineComment:
            m_lineComment = given ? value : ";";
            break;
        case kBlockStart:
            m_blockStart = given ? value : "/*";
            break;
        case kBlockEnd:
            m_blockEnd = given ? value : "*/";
            break;
    }
    return true;
}

bool Scripter::HandleCommand(Reading& r, const char* token) {
    const int command = CTokenizer::FindKeyword(token, kCommands);
    if (command < 0) return false;
    // A missing quoted name gives an empty path.
    auto quotedName = [&r] {
        std::size_t length = 0;
        const char* name = r.tokens.NextQuoted(length);
        return std::string(name ? name : "", length);
    };
    switch (command) {
        // Ends only the current file; an including file goes on after its #INCLUDE.
        case kEnd:
            r.ended = true;
            break;
        case kDefine:
            DefineFormat(r);
            break;
        case kInclude:
            Include(r);
            break;
        case kClear:
            m_formats.clear();
            m_records.clear();
            break;
        case kClearFormat:
            m_formats.clear();
            break;
        case kClearData:
            m_records.clear();
            break;
        case kRead:
            ReadChunks(r, quotedName());
            break;
        case kWrite:
            WriteChunks(r, quotedName(), true, true, "WRITE");
            break;
        case kWriteFormat:
            WriteChunks(r, quotedName(), true, false, "WRITE FORMAT");
            break;
        case kWriteData:
            WriteChunks(r, quotedName(), false, true, "WRITE DATA");
            break;
    }
    return true;
}

// The first value token is the name. Field keywords then append their type, and a known format's
// name appends all of its types, so a format can embed earlier ones.
void Scripter::DefineFormat(Reading& r) {
    const char* name = NextValueToken(r);
    if (!name) {
        AddMessage("FORMAT DEFINNING, EOF Come.");
        ++r.formatErrors;
        return;
    }
    SCRIPT_FORMAT format;
    format.name = name;
    while (true) {
        const char* token = NextValueToken(r);
        // Reaching the end before #ENDDEFINE drops the whole format.
        if (!token) {
            AddMessage("FORMAT DEFINNING, EOF Come.");
            ++r.formatErrors;
            return;
        }
        const int type = CTokenizer::FindKeyword(token, kFieldKeywords);
        if (type == kEndDefine) break;
        if (type >= 0) {
            format.fieldTypes.push_back(type);
        } else if (int other = FindFormat(token); other >= 0) {
            const auto& types = m_formats[other].fieldTypes;
            format.fieldTypes.insert(format.fieldTypes.end(), types.begin(), types.end());
        } else {
            // An unknown parameter is counted, and the definition goes on without it.
            AddMessage(Format("%s - FORMAT DEFINING, UNKNOWNED PARAMATER.",
                              GameTextToUtf8(token).c_str()));
            ++r.formatErrors;
        }
    }
    // A second format with an existing name is still added, but FindFormat returns the first one,
    // so records and embedding use the earlier format.
    m_formats.push_back(std::move(format));
}

// Zero-fills the record to the format's size, then writes each field at its running offset; array
// markers read no token and only advance by their size.
bool Scripter::HandleDataLine(Reading& r, const char* token) {
    const int formatIndex = FindFormat(token);
    if (formatIndex < 0) return false;
    const SCRIPT_FORMAT& format = m_formats[formatIndex];
    SCRIPT_DATA record;
    record.formatIndex = formatIndex;
    record.values.assign(format.RecordSize(), 0);
    std::uint8_t* slot = record.values.data();
    for (std::int32_t type : format.fieldTypes) {
        const std::size_t size = ScriptFieldSize(type);
        const std::int32_t base = BaseFieldType(type);
        // Text-like fields take a quoted string rather than a token.
        if (base == kFieldString || base == kFieldFileName || base == kFieldShortKey) {
            std::size_t length = 0;
            const char* quoted = r.tokens.NextQuoted(length);
            std::string_view text(quoted ? quoted : "", quoted ? length : 0);
            if (base == kFieldShortKey) {
                // Stores only the first byte, sign-extended through int8: byte 0xE0 becomes
                // 0xFFFFFFE0. Empty text stores 0.
                WriteU32le(slot, static_cast<std::uint32_t>(static_cast<std::int32_t>(
                                     static_cast<std::int8_t>(text.empty() ? 0 : text[0]))));
            } else {
                // size - 1 keeps at least one zero byte from the fill as a terminator: a 16-byte
                // field holds 15 text bytes.
                const std::size_t fitting = FittingLength(text, size - 1);
                if (fitting < text.size())
                    DebugMsg("%s: a text of %zu bytes is cut to the field's %zu", r.path.c_str(),
                             text.size(), fitting);
                std::memcpy(slot, text.data(), fitting);
            }
        } else if (base != kFieldArrayStart && base != kFieldArrayEnd) {
            const char* value = NextValueToken(r);
            if (!value) {
                AddMessage("DATA DEFINNING, EOF Come");
                // A missing value is counted and parsed as empty, giving 0, so the record is still
                // stored.
                ++r.formatErrors;
                value = "";
            }
            std::uint32_t bits = 0;
            if (base == kFieldHex) {
                // Each kind becomes a 32-bit pattern, trailing characters are ignored and
                // non-numbers give 0. A decimal 4294967295 passes strtoll and truncates to
                // 0xFFFFFFFF.
                bits = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 16));
            } else if (base == kFieldFloat) {
                float number = std::strtof(value, nullptr);
                std::memcpy(&bits, &number, 4);
            } else {
                bits = static_cast<std::uint32_t>(std::strtoll(value, nullptr, 10));
            }
            WriteU32le(slot, bits);
        }
        slot += size;
    }
    m_records.push_back(std::move(record));
    return true;
}

void Scripter::Include(Reading& r) {
    std::size_t length = 0;
    const char* quoted = r.tokens.NextQuoted(length);
    // A missing name gives an empty path relative to the including file's folder.
    std::string name(quoted ? quoted : "", quoted ? length : 0);
    // Relative to the including file's folder, without touching the process's current
    // directory, which other threads rely on.
    const std::string path = !name.empty() && (name[0] == '/' || name[0] == '\\')
                                 ? name
                                 : GamePath::Folder(r.path) + name;
    // Includes up to kMaxIncludeDepth levels below the top file are read and deeper ones are
    // refused, which also stops a file that includes itself.
    if (r.depth + 1 > kMaxIncludeDepth) {
        AddMessage(Format("INCLUDE DEPTH ERROR - %s (more than %d levels) ", path.c_str(),
                          kMaxIncludeDepth));
        ++r.formatErrors;
        return;
    }
    std::string extension;
    // Only file-based reads get the extension, matching LoadFile.
    if (r.fromFile) {
        std::lock_guard lock(g_extensionMutex);
        extension = g_extension;
    }
    // Read's result is not needed; its errors reach r through Finish.
    Read(path + extension, std::nullopt, r.fromFile, &r);
}

void Scripter::ReadChunks(Reading& r, const std::string& path) {
    // A failure counts as a data error of the current file.
    if (ScriptChunkFile::Read(path, m_formats, m_records)) {
        AddMessage(Format("%s - READ OK", path.c_str()));
    } else {
        AddMessage(Format("%s - READ ERROR", path.c_str()));
        ++r.dataErrors;
    }
}

void Scripter::WriteChunks(Reading& r, const std::string& path, bool formats, bool records,
                           const char* what) {
    // A side that is not written is passed as an empty list.
    const bool ok = ScriptChunkFile::Write(path, formats ? m_formats : std::vector<SCRIPT_FORMAT>{},
                                           records ? m_records : std::vector<SCRIPT_DATA>{});
    AddMessage(Format("%s - %s %s", path.c_str(), what, ok ? "OK" : "ERROR"));
    if (!ok) ++r.dataErrors;
}

// A linear search; the first name that matches wins.
int Scripter::FindFormat(std::string_view name) const {
    for (std::size_t i = 0; i < m_formats.size(); ++i)
        if (EqualNoCase(name, m_formats[i].name)) return static_cast<int>(i);
    return -1;
}

const std::string* Scripter::GetMessageLine(int i) const {
    return i >= 0 && i < GetMessageCount() ? &m_messages[i] : nullptr;
}

const SCRIPT_FORMAT* Scripter::GetFormat(int i) const {
    return i >= 0 && i < GetFormatCount() ? &m_formats[i] : nullptr;
}

const SCRIPT_DATA* Scripter::GetData(int i) const {
    return i >= 0 && i < GetDataCount() ? &m_records[i] : nullptr;
}

const std::uint8_t* Scripter::GetDataBytes(int i) const {
    const SCRIPT_DATA* record = GetData(i);
    return record ? record->values.data() : nullptr;
}

// The offset is the sum of the sizes of the fields before it, using the same ScriptFieldSize as
// HandleDataLine. With sizes 4 and 32, field 2 starts at 36. A field ending past the stored bytes
// gives nullptr.
const std::uint8_t* Scripter::GetField(int record, int field) const {
    const SCRIPT_DATA* data = GetData(record);
    // The format index is checked against the current list, which clears may have shrunk.
    const SCRIPT_FORMAT* format = data ? GetFormat(data->formatIndex) : nullptr;
    if (!format || field < 0 || field >= static_cast<int>(format->fieldTypes.size()))
        return nullptr;
    std::size_t offset = 0;
    for (int i = 0; i < field; ++i) offset += ScriptFieldSize(format->fieldTypes[i]);
    if (offset + ScriptFieldSize(format->fieldTypes[field]) > data->values.size()) return nullptr;
    return data->values.data() + offset;
}

bool Scripter::IsDataOfFormat(int record, int format) const {
    const SCRIPT_DATA* data = GetData(record);
    return data && data->formatIndex == format;
}

std::int32_t Scripter::GetFieldType(int record, int field) const {
    // GetField has checked the record and field, so the direct indexing below is in range.
    if (!GetField(record, field)) return -1;
    return m_formats[m_records[record].formatIndex].fieldTypes[field];
}

std::optional<std::int32_t> Scripter::GetFieldInt(int record, int field) const {
    // Floats are not returned here; short keys are, as their sign-extended first byte.
    const std::int32_t base = BaseFieldType(GetFieldType(record, field));
    if (base != kFieldId && base != kFieldInteger && base != kFieldHex && base != kFieldShortKey)
        return std::nullopt;
    return static_cast<std::int32_t>(ReadU32le(GetField(record, field)));
}

std::optional<std::string_view> Scripter::GetFieldText(int record, int field) const {
    const std::int32_t type = GetFieldType(record, field);
    const std::int32_t base = BaseFieldType(type);
    if (base != kFieldString && base != kFieldFileName) return std::nullopt;
    return BoundedText(GetField(record, field), ScriptFieldSize(type));
}
