/*
 * Holds the whole text in m_text with a trailing NUL and splits it in place by writing NULs over
 * separators, so every token is a pointer into that buffer and is good only until the next Load or
 * Close. The reading position lives in m_restart (begin at the text's start), m_pending (a start
 * chosen by NextQuoted or RestartAt), m_cursor (where Tokenize stopped) and m_tokenEnd with
 * m_endSeparator (the current token's end and the byte its NUL replaced). NextToken, SkipLine and
 * NextQuoted each read and update these, so they can be mixed. Rewind reloads the original bytes,
 * undoing the NULs, and RestartAt resumes by offset in the fresh copy.
 */
#include "foundation/script/tokenizer.h"

#include <cctype>
#include <cstring>

#include "foundation/fileaccess.h"

CTokenizer::CTokenizer() { ResetPosition(); }

bool CTokenizer::OpenFile(const std::string& path) {
    // Closing first drops the text, position and mark of any earlier text.
    Close();
    m_path = path;
    if (Load()) return true;
    // Clears the path again so a failed open leaves nothing behind.
    Close();
    return false;
}

bool CTokenizer::OpenText(std::string_view text) {
    Close();
    if (text.empty()) return false;
    m_fromString = true;
    // The copy lets Rewind restore the text after tokenising has overwritten its separators.
    m_source = text;
    return Load();
}

void CTokenizer::Close() {
    m_text.clear();
    m_path.clear();
    m_source.clear();
    m_fromString = false;
    m_mark = nullptr;
    ResetPosition();
}

bool CTokenizer::Load() {
    if (m_fromString) {
        m_text.assign(m_source.begin(), m_source.end());
    } else {
        std::vector<std::uint8_t> bytes;
        if (!FileAccess::ReadFile(m_path, bytes, &m_error)) return false;
        m_text.assign(bytes.begin(), bytes.end());
    }
    // The NUL lets Tokenize stop at *p == 0 and is where End() points; TextSize leaves it out.
    m_text.push_back('\0');
    // Every load, Rewind's included, reads again from the text's start.
    ResetPosition();
    return true;
}

void CTokenizer::ResetPosition() {
    m_restart = true;
    m_pending = nullptr;
    m_cursor = nullptr;
    m_token = nullptr;
    m_tokenEnd = nullptr;
    m_endSeparator = 0;
}

char* CTokenizer::Tokenize(char* start, const char* separators) {
    char* p = start ? start : m_cursor;
    if (!p) return nullptr;
    // A lead byte with a non-NUL byte after it starts a double-byte character and is never a
    // separator.
    auto isSeparator = [&](const char* at) {
        return !(IsLeadByte(static_cast<unsigned char>(at[0])) && at[1]) &&
               std::strchr(separators, at[0]) != nullptr;
    };
    while (*p && isSeparator(p)) ++p;
    char* token = p;
    while (*p && !isSeparator(p)) p += IsLeadByte(static_cast<unsigned char>(*p)) && p[1] ? 2 : 1;
    // Kept so SkipLine can tell whether this token already ended its line.
    m_endSeparator = *p;
    m_tokenEnd = p;
    // Example: "a " gives "a" with the cursor on the final NUL, then "" with the cursor null, then
    // nullptr.
    if (*p) {
        *p = '\0';
        m_cursor = p + 1;
    } else {
        m_cursor = nullptr;
    }
    return token;
}

const char* CTokenizer::NextToken() {
    if (m_text.empty()) return nullptr;
    char* start = nullptr;
    // A restart wins over a pending start; with neither, start stays null and Tokenize continues
    // at m_cursor.
    if (m_restart) {
        start = m_text.data();
    } else if (m_pending) {
        start = m_pending;
    } else if (!m_cursor) {
        m_token = nullptr;
        return nullptr;
    }
    // A pending start is used once only.
    m_restart = false;
    m_pending = nullptr;
    m_token = Tokenize(start, m_separators.c_str());
    return m_token;
}

const char* CTokenizer::NextKeyword(int& index) {
    index = -1;
    const char* token = NextToken();
    if (!token || !*token) return nullptr;
    index = FindKeyword(token, m_keywords);
    return token;
}

int CTokenizer::FindKeyword(std::string_view text, const std::vector<std::string>& keywords) {
    auto equalNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto x = static_cast<unsigned char>(a[i]);
            auto y = static_cast<unsigned char>(b[i]);
            // Double-byte pairs must match exactly, other bytes ignoring case: "Ab" equals "aB".
            if (IsLeadByte(x) && i + 1 < a.size()) {
                if (x != y || a[i + 1] != b[i + 1]) return false;
                ++i;
            } else if (std::tolower(x) != std::tolower(y)) {
                return false;
            }
        }
        return true;
    };
    // With duplicate keywords the first index wins.
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (equalNoCase(text, keywords[i])) return static_cast<int>(i);
    return -1;
}

bool CTokenizer::SkipLine() {
    if (m_text.empty() || !m_token) return false;
    m_pending = nullptr;
    // The line is already done when the token ended at '\n', and there is nothing further when the
    // cursor is null.
    if (m_endSeparator == '\n' || !m_cursor) return true;
    char* end = End();
    char* lineFeed = static_cast<char*>(std::memchr(m_cursor, '\n', end - m_cursor));
    // The rest of the line becomes the current token, so FindNextQuote also searches only after
    // it.
    m_token = m_cursor;
    if (lineFeed) {
        *lineFeed = '\0';
        m_cursor = lineFeed + 1;
        m_tokenEnd = lineFeed;
    } else {
        m_cursor = nullptr;
        m_tokenEnd = end;
    }
    m_endSeparator = '\n';
    return true;
}

char* CTokenizer::FindNextQuote() {
    if (m_text.empty()) return nullptr;
    // Searches from the current token's end, which is the byte its NUL overwrote, or from the
    // start before any token or after a restart.
    char* from = m_tokenEnd ? m_tokenEnd : m_text.data();
    if (m_restart) from = m_text.data();
    return static_cast<char*>(std::memchr(from, '"', End() - from));
}

const char* CTokenizer::NextQuoted(std::size_t& length) {
    length = 0;
    char* open = FindNextQuote();
    if (!open) return nullptr;
    char* text = open + 1;
    char* end = End();
    char* close = static_cast<char*>(std::memchr(text, '"', end - text));
    // An unclosed quote runs to the text's end, and length counts up to the terminating NUL.
    if (!close) close = end;
    length = static_cast<std::size_t>(close - text);
    m_restart = false;
    m_token = text;
    m_tokenEnd = close;
    m_endSeparator = *close;
    *close = '\0';
    // The next NextToken continues just after the closing quote; at the text's end it returns
    // nullptr.
    m_pending = close < end ? close + 1 : nullptr;
    m_cursor = m_pending;
    return text;
}

bool CTokenizer::Rewind() {
    if (m_text.empty()) return false;
    if (Load()) return true;
    Close();
    return false;
}

bool CTokenizer::RestartAt(char* position) {
    char* at = position ? position : m_mark;
    if (!at) return false;
    // The offset is taken before the reload, because the buffer Load fills may no longer be the
    // one at position.
    const std::ptrdiff_t offset = at - m_text.data();
    if (offset < 0 || offset >= static_cast<std::ptrdiff_t>(m_text.size())) return false;
    if (!Rewind()) return false;
    // The next NextToken then begins exactly at the offset instead of at the text's start.
    m_restart = false;
    m_pending = m_text.data() + offset;
    return true;
}
