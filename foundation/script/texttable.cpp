#include "foundation/script/texttable.h"

#include <charconv>

#include "foundation/codepage.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"

namespace {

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
        text = lineFeed == std::string_view::npos ? std::string_view() : text.substr(lineFeed + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ParseLine(line, source, ++lineNumber);
    }
    return true;
}

void CTextTable::ParseLine(std::string_view line, std::string_view source, std::size_t lineNumber) {
    std::size_t pos = 0;
    std::string_view number = NextWord(line, pos);
    if (number.empty() || number.front() == ';') return;
    auto reject = [&](const char* why) {
        DebugMsg("%.*s line %zu: %s, the line is skipped", static_cast<int>(source.size()),
                 source.data(), lineNumber, why);
    };
    if (NextWord(line, pos) != "=") return reject("not a row line (number = \"text\")");
    long long row = -1;
    auto [end, error] = std::from_chars(number.data() + (number.front() == '+'),
                                        number.data() + number.size(), row);
    if (error != std::errc() || end != number.data() + number.size())
        return reject("the row number is not a decimal number");
    if (row < 0) return reject("the row number is negative");
    if (row > kMaxRow) return reject("the row number is above 65535");
    if (static_cast<std::size_t>(row) >= m_rows.size()) m_rows.resize(row + 1);

    std::string_view rest = line.substr(pos);
    std::size_t open = rest.find('"');
    if (open == std::string_view::npos) return;
    std::size_t close = rest.rfind('"');
    std::string_view quoted =
        close > open ? rest.substr(open + 1, close - open - 1) : rest.substr(open + 1);
    std::optional<std::string> utf8 = CodePage::ToUtf8(quoted);
    if (!utf8) return reject("the text is not valid in the game's code page");
    m_rows[row] = std::move(*utf8);
}

const std::string& CTextTable::GetText(std::uint32_t row) const {
    return row < m_rows.size() ? m_rows[row] : kEmpty;
}

bool CTextTable::SetText(std::uint32_t row, std::string_view text) {
    if (row >= m_rows.size()) return false;
    m_rows[row] = text;
    return true;
}

bool CTextTables::Load() {
    bool ok = Msg.Load("Data/Text_Msg_Eng.txt");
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
