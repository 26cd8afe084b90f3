/*
 * Loads numbered text rows into a sparse map. Load reads the file's bytes, Parse cuts them into
 * lines, and ParseLine checks each line and raises the row count past its number. Only then does
 * it store the text through SetText, which refuses rows at or past the count. CTextTables loads
 * five tables, and SetLogonFormTexts hands Resource rows to a callback for each control.
 */
#include "foundation/script/texttable.h"

#include <algorithm>
#include <charconv>

#include "foundation/codepage.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"

namespace {

// Returned by reference for rows without text, so the reference stays valid after the call.
const std::string kEmpty;

constexpr std::string_view kBlanks = " \t";

// The next blank-separated word of line from pos on; pos moves past it.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
    std::size_t start = line.find_first_not_of(kBlanks, pos);
    if (start == std::string_view::npos) {
        pos = line.size();
        return {};
    }
    std::size_t end = line.find_first_of(kBlanks, start);
    if (end == std::string_view::npos) end = line.size();
    pos = end;
    return line.substr(start, end - start);
}

}  // namespace

bool CTextTable::Load(const std::string& path) {
    FreeRows();
    std::vector<std::uint8_t> bytes;
    if (!FileAccess::ReadFile(path, bytes, nullptr)) return false;
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

bool CTextTable::Parse(std::string_view text, std::string_view source) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        std::size_t lineFeed = text.find('\n');
        std::string_view line = text.substr(0, lineFeed);
        // Each line ends at '\n' and loses one trailing '\r'. A last line without a line feed is
        // still parsed, and a final line feed adds no empty line.
        text = lineFeed == std::string_view::npos ? std::string_view() : text.substr(lineFeed + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ParseLine(line, source, ++lineNumber);
    }
    return true;
}

void CTextTable::ParseLine(std::string_view line, std::string_view source, std::size_t lineNumber) {
    std::size_t pos = 0;
    std::string_view number = NextWord(line, pos);
    // Blank lines and ';' comments are skipped without a log line.
    if (number.empty() || number.front() == ';') return;
    auto reject = [&](const char* why) {
        DebugMsg("%.*s line %zu: %s, the line is skipped", static_cast<int>(source.size()),
                 source.data(), lineNumber, why);
    };
    // The '=' must be its own word, so 5="x" is rejected.
    if (NextWord(line, pos) != "=") return reject("not a row line (number = \"text\")");
    if (number.front() == '-') return reject("the row number is negative");
    std::uint32_t row = 0;
    // from_chars accepts no leading '+', so the '+' is stepped over and "+7" reads as 7. The whole
    // word must be digits, so "12a" is rejected.
    auto [end, error] = std::from_chars(number.data() + (number.front() == '+'),
                                        number.data() + number.size(), row);
    if (error == std::errc::result_out_of_range)
        return reject("the row number is above 4294967295");
    if (error != std::errc() || end != number.data() + number.size())
        return reject("the row number is not a decimal number");
    // The count grows before the text is examined, so a row line with no quote still extends the
    // table. The 64-bit count keeps row 4294967295 + 1 from wrapping.
    m_rowCount = std::max<std::uint64_t>(m_rowCount, std::uint64_t{row} + 1);

    std::string_view rest = line.substr(pos);
    std::size_t open = rest.find('"');
    if (open == std::string_view::npos) return;
    std::size_t close = rest.rfind('"');
    // The text runs from the first quote to the last and keeps inner quotes, so 3 = "say "hi""
    // stores say "hi". With only one quote, the text runs to the end of the line.
    std::string_view quoted =
        close > open ? rest.substr(open + 1, close - open - 1) : rest.substr(open + 1);
    const std::string utf8 = CodePage::ToUtf8KeepingBytes(quoted);
    if (CodePage::HasKeptBytes(utf8))
        DebugMsg(
            "%.*s line %zu: bytes of the text are no characters of the game's code page; "
            "they show as unknown characters",
            static_cast<int>(source.size()), source.data(), lineNumber);
    SetText(row, utf8);
}

const std::string& CTextTable::GetText(std::uint32_t row) const {
    auto found = m_texts.find(row);
    return found == m_texts.end() ? kEmpty : found->second;
}

bool CTextTable::SetText(std::uint32_t row, std::string_view text) {
    if (row >= m_rowCount) return false;
    // Empty text erases the entry, so the map holds only rows with text.
    if (text.empty())
        m_texts.erase(row);
    else
        m_texts.insert_or_assign(row, std::string(text));
    return true;
}

void CTextTable::FreeRows() {
    m_texts.clear();
    m_rowCount = 0;
}

bool CTextTables::Load() {
    bool ok = Msg.Load("Data/Text_Msg_Eng.txt");
    // Each Load comes before && ok, so one failed table does not skip the tables after it.
    ok = Resource.Load("Data/Text_Resource_Eng.txt") && ok;
    ok = GameLog.Load("Data/Text_GameLog_Eng.txt") && ok;
    ok = AccountLog.Load("Data/Text_AccountLog_Eng.txt") && ok;
    ok = KorvixLog.Load("Data/Text_KorvixLog_Eng.txt") && ok;
    return ok;
}

void SetLogonFormTexts(const CTextTable& resource,
                       const std::function<void(int controlId, const std::string& text)>& setText) {
    for (const LogonFormText& label : kLogonFormTexts)
        setText(label.controlId, resource.GetText(label.row));
}
