// The game-server library's own string: a text in the game's code page in a buffer that grows
// in 48-byte steps, with case changes and comparisons that keep double-byte characters whole.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace serverlib {

class CServerString {
public:
    CServerString();
    CServerString(const CServerString& other);
    CServerString(const char* text);
    // The number in decimal, or in lower-case hexadecimal when `hexadecimal` is set.
    CServerString(std::int32_t number, bool hexadecimal);
    CServerString& operator=(const CServerString& other);

    // Makes room for n bytes, the NUL included. A buffer that must grow is replaced by an empty
    // one, so callers that keep the text copy it aside first.
    void Reserve(std::size_t n);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatList(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
    void Clear();
    bool IsEmpty() const { return m_length == 0; }

    // Whoever writes through the writable form calls RecountLength afterwards.
    char* GetData() { return m_data.get(); }
    const char* GetData() const { return m_data.get(); }
    std::size_t GetLength() const { return m_length; }
    std::size_t GetCapacity() const { return m_capacity; }

    // The byte at i, or 0 past the text.
    char GetAt(std::size_t i) const;
    // Stores c at i when i lies inside the text; returns c.
    char SetAt(std::size_t i, char c);
    // Ends the text at i; a position at or past the end changes nothing.
    void Truncate(std::size_t i);
    // Keeps the last n bytes; the whole text when n is not below its length.
    void Right(std::size_t n);
    void MakeUpper();
    void MakeLower();

    void Assign(const char* text);
    void Assign(const CServerString& other);
    void Append(const char* text);
    void Append(const CServerString& other);

    // True when the texts are equal, ignoring the case of single-byte letters unless
    // caseSensitive is set.
    bool Compare(const CServerString& other, bool caseSensitive) const;
    void RecountLength();

private:
    void AssignBytes(const char* text, std::size_t length);
    void AppendBytes(const char* text, std::size_t length);
    // A new zero-filled buffer of at least n bytes in place of the old one; returns the old one.
    std::unique_ptr<char[]> ReplaceBuffer(std::size_t n);

    std::unique_ptr<char[]> m_data;
    std::size_t m_length = 0;
    std::size_t m_capacity = 0;
};

bool operator==(const CServerString& left, const CServerString& right);
bool operator==(const CServerString& left, const char* right);
bool operator==(const char* left, const CServerString& right);
bool operator!=(const CServerString& left, const CServerString& right);
bool operator!=(const CServerString& left, const char* right);
bool operator!=(const char* left, const CServerString& right);

CServerString operator+(const CServerString& left, const CServerString& right);
CServerString operator+(const CServerString& left, const char* right);
CServerString operator+(const char* left, const CServerString& right);
CServerString operator+(const CServerString& left, std::int32_t right);
CServerString operator+(std::int32_t left, const CServerString& right);

// The text in the game's code page as UTF-16, whatever its length; nothing when the bytes are
// not valid in the code page.
std::optional<std::u16string> NarrowToWide(std::string_view text);
// UTF-16 back to the game's code page; nothing for a broken surrogate pair or a character
// the code page cannot hold.
std::optional<CServerString> WideToNarrow(std::u16string_view text);

}  // namespace serverlib
