/*
 * Keeps a NUL-terminated text of m_length bytes in a heap buffer of m_capacity plus one bytes;
 * ReplaceBuffer grows the capacity in 48-byte steps and nothing shrinks it. Every change ends in
 * RecountLength, which takes the length as the bytes before the first NUL, so a NUL stored inside
 * the text shortens it. Assign and Append copy with memmove and free an outgrown buffer only after
 * copying, so a string may be given a piece of itself. Case changes step over each double-byte
 * character, and the UTF-16 conversions pass through UTF-8 with the code page module.
 */
#include "earlier/serverlib/serverstring.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/codepage.h"

namespace serverlib {

namespace {

// Capacity grows only in whole steps: from 0, a request for 49 bytes gives 96.
constexpr std::size_t kCapacityStep = 48;

// In the game's code page (CP949 and its relatives) a byte from 0x81 to 0xFE opens a
// double-byte character whose second byte may look like an ASCII letter.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Each byte that does not open a double-byte character is changed; after a lead byte the next byte
// is skipped, so a trail byte such as 0x41 is never taken for 'A'. A lead byte in the last place
// simply ends the walk.
template <typename Change>
void ChangeSingleByteLetters(char* text, std::size_t length, Change change) {
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c)) {
            ++i;
        } else {
            text[i] = static_cast<char>(change(c));
        }
    }
}

// Only ASCII letters change; every other byte that reaches these passes through as it is.
int ToAsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
int ToAsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

std::string FormatToString(const char* format, va_list arguments)
    __attribute__((format(printf, 1, 0)));

// The arguments are copied for the measuring pass because vsnprintf uses up a va_list. The second
// pass writes into a string of exactly the measured size, and size + 1 lets vsnprintf put its NUL
// in the string's own terminator slot.
std::string FormatToString(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A format error (negative) or an empty result both give an empty string.
    if (needed <= 0) return {};
    std::string text(static_cast<std::size_t>(needed), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string wide;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone picks the length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four. A sequence cut short at the end takes only the bytes present.
        const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The lead keeps its low 7 - size bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t code = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += size;
        if (code < 0x10000) {
            wide.push_back(static_cast<char16_t>(code));
        } else {
            // Example: U+1F600 less 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D, and its
            // low ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
    return wide;
}

// Encodes one code point in one to four bytes by its range; from a surrogate pair the highest
// value that can reach it is 0x10FFFF.
void AppendUtf8(std::string& utf8, char32_t code) {
    if (code < 0x80) {
        utf8.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
        utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Fails only on a low surrogate that does not follow a high one, or on a high surrogate with no
// low one after it; every other unit is encoded.
std::optional<std::string> Utf16ToUtf8(std::u16string_view wide) {
    std::string utf8;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char16_t unit = wide[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (low) return std::nullopt;
        if (!high) {
            AppendUtf8(utf8, unit);
            continue;
        }
        if (i + 1 == wide.size() || wide[i + 1] < 0xDC00 || wide[i + 1] > 0xDFFF)
            return std::nullopt;
        // Combines the pair and steps past the low unit: 0xD83D then 0xDE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600.
        AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (wide[++i] - 0xDC00));
    }
    return utf8;
}

}  // namespace

// Even an empty string owns a terminated buffer (48 bytes of room, 49 allocated), so GetData does
// not return null.
CServerString::CServerString() { Reserve(kCapacityStep); }

CServerString::CServerString(const CServerString& other) {
    // The copy is sized for the other text alone, in 48-byte steps: a 50-byte text asks for 51 and
    // gets capacity 96.
    Reserve(other.m_length + 1);
    AssignBytes(other.GetData(), other.m_length);
}

CServerString::CServerString(const char* text) : CServerString() { Assign(text); }

CServerString::CServerString(std::int32_t number, bool hexadecimal) : CServerString() {
    if (hexadecimal) {
        // The cast prints a negative number in two's complement: -1 gives "ffffffff".
        Format("%x", static_cast<unsigned>(number));
    } else {
        Format("%d", number);
    }
}

CServerString& CServerString::operator=(const CServerString& other) {
    // Self-assignment moves the buffer onto itself with memmove and changes nothing.
    Assign(other);
    return *this;
}

void CServerString::Reserve(std::size_t n) {
    if (m_capacity >= n) return;
    ReplaceBuffer(n);
    m_length = 0;
}

std::unique_ptr<char[]> CServerString::ReplaceBuffer(std::size_t n) {
    // The count starts from the current capacity, which is always a multiple of 48: a capacity of
    // 48 asked for 100 becomes 144.
    std::size_t capacity = m_capacity;
    while (capacity < n) capacity += kCapacityStep;
    // One byte past the capacity stays NUL, so that a caller who fills the whole buffer
    // through the writable accessor still leaves a terminated text.
    std::unique_ptr<char[]> old = std::exchange(m_data, std::make_unique<char[]>(capacity + 1));
    m_capacity = capacity;
    return old;
}

void CServerString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    FormatList(format, arguments);
    va_end(arguments);
}

void CServerString::FormatList(const char* format, va_list arguments) {
    // Formatted aside: the arguments may point into this string's own buffer.
    const std::string text = FormatToString(format, arguments);
    AssignBytes(text.data(), text.size());
}

// Buffer and capacity stay; only the first byte and the length change.
void CServerString::Clear() {
    m_data[0] = '\0';
    m_length = 0;
}

char CServerString::GetAt(std::size_t i) const { return i < m_length ? m_data[i] : '\0'; }

// Storing a NUL inside the text shortens it: on "abcd", SetAt(1, '\0') leaves "a" with length 1,
// and "cd" stays in the buffer unseen.
char CServerString::SetAt(std::size_t i, char c) {
    if (i < m_length) {
        m_data[i] = c;
        if (c == '\0') RecountLength();
    }
    return c;
}

void CServerString::Truncate(std::size_t i) {
    if (i >= m_length) return;
    m_data[i] = '\0';
    RecountLength();
}

void CServerString::Right(std::size_t n) {
    if (n >= m_length) return;
    // memmove, because source and destination overlap: "abcdef" with n = 2 moves "ef" to the front
    // and ends the text after it.
    std::memmove(m_data.get(), m_data.get() + (m_length - n), n);
    m_data[n] = '\0';
    RecountLength();
}

void CServerString::MakeUpper() { ChangeSingleByteLetters(m_data.get(), m_length, ToAsciiUpper); }

void CServerString::MakeLower() { ChangeSingleByteLetters(m_data.get(), m_length, ToAsciiLower); }

void CServerString::Assign(const char* text) { AssignBytes(text, std::strlen(text)); }

void CServerString::Assign(const CServerString& other) {
    AssignBytes(other.GetData(), other.m_length);
}

void CServerString::Append(const char* text) { AppendBytes(text, std::strlen(text)); }

void CServerString::Append(const CServerString& other) {
    AppendBytes(other.GetData(), other.m_length);
}

// The text may lie inside this string's own buffer: a growing buffer is freed only after the
// copy, and a buffer that has room takes the text with memmove.
void CServerString::AssignBytes(const char* text, std::size_t length) {
    std::unique_ptr<char[]> old;
    if (m_capacity < length + 1) old = ReplaceBuffer(length + 1);
    std::memmove(m_data.get(), text, length);
    m_data[length] = '\0';
    RecountLength();
}

void CServerString::AppendBytes(const char* text, std::size_t length) {
    const std::size_t kept = m_length;
    std::unique_ptr<char[]> old;
    if (m_capacity < kept + length + 1) {
        old = ReplaceBuffer(kept + length + 1);
        std::memcpy(m_data.get(), old.get(), kept);
    }
    std::memmove(m_data.get() + kept, text, length);
    m_data[kept + length] = '\0';
    RecountLength();
}

// Lowered copies are compared, so neither string changes; double-byte characters must still match
// byte for byte.
bool CServerString::Compare(const CServerString& other, bool caseSensitive) const {
    if (caseSensitive) return *this == other;
    CServerString left(*this);
    CServerString right(other);
    left.MakeLower();
    right.MakeLower();
    return left == right;
}

// The length is the run of bytes before the first NUL, never more than m_capacity.
void CServerString::RecountLength() { m_length = strnlen(m_data.get(), m_capacity); }

// Compares the texts up to their first NUL, as strcmp does, so the stored lengths play no part.
bool operator==(const CServerString& left, const CServerString& right) {
    return std::strcmp(left.GetData(), right.GetData()) == 0;
}

bool operator==(const CServerString& left, const char* right) {
    return std::strcmp(left.GetData(), right) == 0;
}

bool operator==(const char* left, const CServerString& right) { return right == left; }

bool operator!=(const CServerString& left, const CServerString& right) { return !(left == right); }

bool operator!=(const CServerString& left, const char* right) { return !(left == right); }

bool operator!=(const char* left, const CServerString& right) { return !(right == left); }

// Each operator+ starts from a copy of the left side, so neither operand is changed.
CServerString operator+(const CServerString& left, const CServerString& right) {
    CServerString result(left);
    result.Append(right);
    return result;
}

CServerString operator+(const CServerString& left, const char* right) {
    CServerString result(left);
    result.Append(right);
    return result;
}

CServerString operator+(const char* left, const CServerString& right) {
    CServerString result(left);
    result.Append(right);
    return result;
}

// The number joins in decimal: "x" + 12 gives "x12".
CServerString operator+(const CServerString& left, std::int32_t right) {
    return left + CServerString(right, false);
}

CServerString operator+(std::int32_t left, const CServerString& right) {
    return CServerString(left, false) + right;
}

// The code page module turns the text into UTF-8; the local decoder then makes UTF-16 of it.
std::optional<std::u16string> NarrowToWide(std::string_view text) {
    const std::optional<std::string> utf8 = CodePage::ToUtf8(text);
    if (!utf8) return std::nullopt;
    return Utf8ToUtf16(*utf8);
}

// Either step can fail: first on a broken surrogate pair, then on a character outside the game's
// code page.
std::optional<CServerString> WideToNarrow(std::u16string_view text) {
    const std::optional<std::string> utf8 = Utf16ToUtf8(text);
    if (!utf8) return std::nullopt;
    const std::optional<std::string> game = CodePage::ToGame(*utf8);
    if (!game) return std::nullopt;
    // Built from c_str, so a NUL carried over from the UTF-16 text ends the result there.
    return CServerString(game->c_str());
}

}  // namespace serverlib
