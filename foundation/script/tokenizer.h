// Splits a text file or string, read whole into memory, into tokens in place; the text
// tables, the script reader and the notice schedule read their files with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CTokenizer {
public:
    static constexpr const char* kDefaultSeparators = " \t\r\n";

    CTokenizer();
    CTokenizer(const CTokenizer&) = delete;
    CTokenizer& operator=(const CTokenizer&) = delete;
    ~CTokenizer() = default;

    // Reads the whole file (found case-insensitively); false, and closed, on any failure.
    bool OpenFile(const std::string& path);
    // Copies the text; false for an empty text.
    bool OpenText(std::string_view text);
    void Close();
    bool IsOpen() const { return !m_text.empty(); }
    // The system error of the last failed OpenFile.
    int LastError() const { return m_error; }

    void SetSeparators(std::string_view separators) { m_separators = separators; }
    const std::string& Separators() const { return m_separators; }
    void SetKeywords(std::vector<std::string> keywords) { m_keywords = std::move(keywords); }

    // One splitting step from start (nullptr: where the last step ended): skips leading
    // separators, ends the token with a NUL at the next one. Double-byte characters of the
    // game's code page are never taken for separators. A text that ends with separators gives
    // one empty token before nullptr.
    char* Tokenize(char* start, const char* separators);
    // The next token with the current separators; nullptr at the end.
    const char* NextToken();
    // NextToken, with index set to the token's position among the keywords (-1: none); an
    // empty token gives nullptr.
    const char* NextKeyword(int& index);
    // The first keyword equal to text ignoring case (double-byte characters compared as they
    // are); -1 when none.
    static int FindKeyword(std::string_view text, const std::vector<std::string>& keywords);
    // Unless the current token ended the line, makes the rest of its line the current token,
    // so that the next token starts on the next line. False without text or token.
    bool SkipLine();
    // The text between the next double quote after the current token and the quote after it
    // (to the end of the text when none closes it); nullptr when no quote follows.
    const char* NextQuoted(std::size_t& length);
    // The next double quote after the current token's end; nullptr when none.
    char* FindNextQuote();
    // Remembers the current token for RestartAt.
    void Mark() { m_mark = m_token; }
    // Restores the text as first read; false (and closed) when the file cannot be read again.
    bool Rewind();
    // Rewinds and continues at position (nullptr: the mark); false without either.
    bool RestartAt(char* position);

    // The text as read, for callers that transform it in place before tokenising.
    char* Text() { return m_text.data(); }
    std::size_t TextSize() const { return m_text.empty() ? 0 : m_text.size() - 1; }
    const char* CurrentToken() const { return m_token; }

    // True when byte is the first byte of a double-byte character of the game's code page.
    static bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

private:
    bool Load();
    char* End() { return m_text.data() + m_text.size() - 1; }
    void ResetPosition();

    std::string m_path;
    bool m_fromString = false;
    std::string m_source;
    int m_error = 0;
    std::vector<char> m_text;  // the text and its terminating NUL
    std::string m_separators = kDefaultSeparators;
    std::vector<std::string> m_keywords;
    bool m_restart = true;
    char* m_pending = nullptr;
    char* m_cursor = nullptr;
    char* m_token = nullptr;
    char* m_tokenEnd = nullptr;
    char m_endSeparator = 0;
    char* m_mark = nullptr;
};
