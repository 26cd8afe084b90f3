/*
 * Reads and writes the mail settings file: five length-prefixed texts in a fixed order, the sender
 * address, sender name, receivers, subject and text. A length is one byte below 0xFF, or 0xFF
 * followed by a little-endian u16; a u16 of 0xFFFE marks the text as UTF-16LE and is followed by
 * the real length prefix. Reading turns each text into UTF-8, from UTF-16LE or from the game code
 * page; writing always stores game code page bytes with narrow lengths.
 */
#include "shell/serverops/mailsettings.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/debuglog.h"

namespace {

constexpr std::uint8_t kLongLength = 0xFF;
constexpr std::uint16_t kWideMark = 0xFFFE;
// A u16 of 0xFFFF would announce a 32-bit length, which texts this short never need.
constexpr std::uint16_t kWiderLength = 0xFFFF;
// Indexed in step with Fields, so the two must keep the same order.
constexpr const char* kFieldNames[] = {"sender address", "sender name", "receivers", "subject",
                                       "text"};

std::array<std::string*, 5> Fields(MailSettings& s) {
    return {&s.senderAddress, &s.senderName, &s.receivers, &s.subject, &s.text};
}

bool ReadU8(ByteCursor& cursor, std::uint8_t& out) {
    const std::uint8_t* byte;
    if (!cursor.Bytes(1, byte)) return false;
    out = *byte;
    return true;
}

// A length prefix; wide is set when the text is marked as two bytes per character.
bool ReadLength(ByteCursor& cursor, std::size_t& length, bool& wide) {
    std::uint8_t first;
    if (!ReadU8(cursor, first)) return false;
    if (first != kLongLength) {
        length = first;
        return true;
    }
    std::uint16_t value;
    if (!cursor.u16le(value) || value == kWiderLength) return false;
    if (value == kWideMark) {
        // Only one wide mark is allowed; a second one makes the text unreadable.
        if (wide) return false;
        wide = true;
        // After the mark a full length prefix follows, which may itself be 0xFF and a u16.
        return ReadLength(cursor, length, wide);
    }
    length = value;
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Example: U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16LE to UTF-8; nothing for a lone surrogate.
std::optional<std::string> WideToUtf8(const std::uint8_t* bytes, std::size_t units) {
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t code = ReadU16le(bytes + 2 * i);
        if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate as the last unit has no partner.
            if (i + 1 == units) return std::nullopt;
            const std::uint32_t low = ReadU16le(bytes + 2 * ++i);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::optional<std::string> ReadText(ByteCursor& cursor) {
    std::size_t length = 0;
    bool wide = false;
    if (!ReadLength(cursor, length, wide)) return std::nullopt;
    const std::uint8_t* bytes;
    // A wide length counts 16-bit units, so twice as many bytes are taken.
    if (!cursor.Bytes(wide ? 2 * length : length, bytes)) return std::nullopt;
    if (wide) return WideToUtf8(bytes, length);
    return CodePage::ToUtf8({reinterpret_cast<const char*>(bytes), length});
}

void WriteLength(std::string& out, std::size_t length) {
    // 255 itself takes the long form, as 0xFF 0xFF 0x00, and reads back as 255; 300 is written as
    // 0xFF 0x2C 0x01.
    if (length < kLongLength) {
        out += static_cast<char>(length);
        return;
    }
    out += static_cast<char>(kLongLength);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8 & 0xFF);
}

}  // namespace

namespace MailSettingsFile {

std::optional<MailSettings> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The whole file is read at once; bytes after the fifth text are ignored.
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ByteCursor cursor(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    MailSettings settings;
    const auto fields = Fields(settings);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = cursor.Position();
        auto text = ReadText(cursor);
        if (!text) {
            // at is where the failing text began, for finding it in the file.
            DebugMsg("ERROR - %s: the %s at byte %zu of %zu is cut short or not readable text",
                     path.c_str(), kFieldNames[i], at, data.size());
            return std::nullopt;
        }
        *fields[i] = std::move(*text);
    }
    return settings;
}

bool Write(const std::string& path, const MailSettings& settings) {
    // A copy only because Fields hands out non-const pointers; settings itself is not changed.
    MailSettings copy = settings;
    const auto fields = Fields(copy);
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto bytes = CodePage::ToGame(*fields[i]);
        // Lengths of 0xFFFE and up are refused, since 0xFFFE and 0xFFFF would be read back as the
        // wide mark or as a rejected length.
        if (!bytes || bytes->size() >= kWideMark) {
            DebugMsg("ERROR - %s not saved: the %s does not fit the code page %s", path.c_str(),
                     kFieldNames[i], CodePage::GameCodePage().c_str());
            return false;
        }
        WriteLength(out, bytes->size());
        out += *bytes;
    }
    // Every field is encoded before the file is opened, so a text that does not fit leaves the old
    // file as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush()) {
        DebugMsg("ERROR - %s could not be written: %s", path.c_str(), GetErrorText(0, 0).c_str());
        return false;
    }
    return true;
}

}  // namespace MailSettingsFile
