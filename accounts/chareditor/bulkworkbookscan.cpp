// Reads the bulk creation workbook's sheets into its rows.
#include "accounts/chareditor/bulkworkbookscan.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>

#include "foundation/codepage.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"

namespace {

// Inclusive bounds for Number; the range check runs on the parsed long long before the cast, so a
// value can never wrap into the target type.
constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr long long kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr long long kInt64Min = std::numeric_limits<std::int64_t>::min();
// The highest class the class-to-race rule knows.
constexpr long long kHighestClass = 28;

// Strips spaces and tabs at both ends; a cell of blanks only becomes empty, and ParseWhole then
// reads it as 0.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// kNumber also covers the cells read as 0 because they hold no digit after the optional sign.
enum class Parsed { kNumber, kNotWhole, kTooLarge };

// A whole decimal number with an optional sign; a cell with no digits after the sign (an empty
// one too) reads as 0.
Parsed ParseWhole(std::string_view text, long long& value) {
    text = Trimmed(text);
    value = 0;
    const std::string_view unsigned_ =
        text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
    // Only the character right after an optional sign is tested, so "-" and "" read as 0, as does
    // a cell that starts with a non-digit, such as "x1"; "12x" starts with a digit and goes on to
    // from_chars.
    if (unsigned_.empty() || !std::isdigit(static_cast<unsigned char>(unsigned_.front())))
        return Parsed::kNumber;
    // from_chars takes a leading minus but not a plus, so only the plus is dropped; "+7" reads as
    // 7 and "-7" as -7.
    if (text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond the long long range gets the same range line in Number as an in-range number
    // outside the field's bounds.
    if (error == std::errc::result_out_of_range) return Parsed::kTooLarge;
    // from_chars stops at the first non-digit, so "12.5" or "12 3" leaves characters over and is
    // refused as not whole.
    if (error != std::errc() || end != text.data() + text.size()) return Parsed::kNotWhole;
    return Parsed::kNumber;
}

}  // namespace

// The cells right of one keyword, read in order; every refused cell gets its line and leaves
// the row out.
class BulkWorkbookScan::RowReader {
public:
    // column is the keyword's own column; Raw pre-increments it, so the first cell read is the one
    // right of the keyword.
    RowReader(const CellText& cell, MsgList& messages, int row, int column)
        : m_cell(cell), m_messages(messages), m_row(row), m_column(column) {}

    int Row() const { return m_row; }
    void SetKeyword(const std::string& keyword) { m_keyword = keyword; }
    bool Refused() const { return m_refused; }

    // The next cell as it stands.
    std::string Raw() { return m_cell(m_row, ++m_column); }

    // Checks the width in the game's code page, but returns the cell's own text, not the converted
    // text; a refused text is still returned, and the caller drops the row through Refused.
    std::string Text(const char* label, std::size_t limit) {
        std::string text = Raw();
        const std::optional<std::string> game = CodePage::ToGame(text);
        if (!game)
            Refuse(label, text, "has a character the game cannot store");
        else if (game->size() > limit)
            Refuse(label, text, FormatText("is longer than %zu bytes", limit));
        return text;
    }

    // Every call uses up one column, even when it refuses, so later cells stay in their columns
    // and each bad cell gets its own line. A refused cell gives T{}. Example: "300" for an 8-bit
    // field bounded 0 to 255 is refused, not stored as 44.
    template <class T>
    T Number(const char* label, long long min, long long max) {
        const std::string text = Raw();
        long long value = 0;
        const Parsed parsed = ParseWhole(text, value);
        if (parsed == Parsed::kNotWhole) {
            Refuse(label, text, "is not a whole number");
            return T{};
        }
        if (parsed == Parsed::kTooLarge || value < min || value > max) {
            Refuse(label, text, FormatText("is outside %lld to %lld", min, max));
            return T{};
        }
        return static_cast<T>(value);
    }

private:
    // Sets the row's refusal, which then stays set, so a row with several bad cells gets one line
    // per cell. Level 1 is the level this file gives every FAIL and ERROR line, against 0 for
    // SUCCESS.
    void Refuse(const char* label, const std::string& text, const std::string& why) {
        m_refused = true;
        m_messages.AddMessage(
            FormatText("FAIL - Row %d Column %d (%s): '%s' %s; the %s row is "
                       "left out.",
                       m_row, m_column, label, text.c_str(), why.c_str(), m_keyword.c_str()),
            1);
    }

    // Held by reference: a reader is built on the stack for one row and must not outlive the cell
    // function it was given.
    const CellText& m_cell;
    MsgList& m_messages;
    int m_row;
    // Moves right by one on each read; m_row stays fixed for the reader's life.
    int m_column;
    std::string m_keyword;
    bool m_refused = false;
};

// Each level gets its own reader starting at column 1, so it reads column 2. For example, level 1
// reads row 1 column 2 into levelExp[0]. A refused cell leaves 0 in its entry and has no effect on
// the other levels.
void BulkWorkbookScan::ReadLevelExp(const CellText& cell) {
    for (int level = 1; level <= BulkWorkbook::kLevels; ++level) {
        RowReader reader(cell, m_messages, level, 1);
        reader.SetKeyword("experience");
        m_book.levelExp[static_cast<std::size_t>(level - 1)] =
            reader.Number<std::int64_t>("Exp", 0, kInt64Max);
    }
}

// Scans each row left to right for the first cell that holds a keyword. A ";" skips the rest of
// that row. A scan that reaches lastRow without "eof" adds no SUCCESS line.
void BulkWorkbookScan::ReadKeywordRows(const CellText& cell, int lastRow, int lastColumn) {
    int row = 1, column = 1;
    while (row <= lastRow) {
        const std::string text = cell(row, column);
        if (text == ";") {
            ++row;
            continue;
        }
        if (text.empty() || text == "-") {
            // The row ends when the next column would be the last used one.
            if (++column >= lastColumn) {
                ++row;
                column = 1;
            }
            continue;
        }
        // The reader starts at the keyword's column, so each of its reads takes the next cell to
        // the right.
        RowReader reader(cell, m_messages, row, column);
        reader.SetKeyword(text);
        if (ReadRow(text, reader) == Next::kStop) return;
        // A row is read once, whether it was kept or refused, and the scan goes on at column 1 of
        // the next row; any cells left in the row are not scanned.
        ++row;
        column = 1;
    }
}

BulkWorkbookScan::Next BulkWorkbookScan::ReadRow(const std::string& keyword, RowReader& reader) {
    if (keyword == "server" || keyword == "accauto" || keyword == "charauto")
        return Next::kNextRow;  // the run works on the editor's world and makes no names
    if (keyword == "total") {
        ReadTotal(reader);
        return Next::kNextRow;
    }
    if (keyword == "acc") return ReadAccount(reader);
    if (keyword == "char") return ReadCharacter(reader);
    if (keyword == "item") return ReadItem(reader);
    if (keyword == "modify") return ReadModify(reader);
    if (keyword == "eof") {
        m_messages.AddMessage(FormatText("SUCCESS - %s Data Read", m_path.c_str()), 0);
        return Next::kStop;
    }
    // Any other text, a misspelled keyword included, ends the whole scan; rows already read stay
    // in the book.
    m_messages.AddMessage(FormatText("FAIL - %s Data Read Error", m_path.c_str()), 1);
    return Next::kStop;
}

// Only the first total row is used, and only when all four counts are accepted. Otherwise the
// capacities stay 0, so the next data row of any kind fails HasRoom and stops the scan.
void BulkWorkbookScan::ReadTotal(RowReader& reader) {
    if (m_book.capacitiesSet) {
        m_messages.AddMessage(FormatText("FAIL - Row %d: a second 'total' row is ignored; the "
                                         "counts of the first one stay.",
                                         reader.Row()),
                              1);
        return;
    }
    BulkWorkbook::Counts counts;
    counts.accounts = reader.Number<std::int32_t>("Accounts", 0, kInt32Max);
    counts.characters = reader.Number<std::int32_t>("Characters", 0, kInt32Max);
    counts.items = reader.Number<std::int32_t>("Items", 0, kInt32Max);
    counts.modifies = reader.Number<std::int32_t>("Modifys", 0, kInt32Max);
    if (reader.Refused()) return;
    m_book.capacities = counts;
    m_book.capacitiesSet = true;
}

// Capacities are read as 0 to the int32 maximum, so the cast never sees a negative value. Example:
// with capacity 2, the third row of a kind finds count 2, gives its ERROR line and stops the scan.
bool BulkWorkbookScan::HasRoom(std::size_t count, std::int32_t capacity, const char* line) {
    if (count < static_cast<std::size_t>(capacity)) return true;
    m_messages.AddMessage(line, 1);
    return false;
}

// Any experience of 0 or below is replaced by the table's value for the level; level 10 with Exp 0
// takes levelExp[9]. Callers reach this only for rows whose level was accepted as 1 to 150, so the
// index stays in the table.
std::int64_t BulkWorkbookScan::ExpOf(std::uint16_t level, std::int64_t experience) const {
    // The level is checked to lie in the table before.
    return experience > 0 ? experience : m_book.levelExp[static_cast<std::size_t>(level - 1)];
}

// Room is checked before any cell is read, so when a kind is full the scan stops even if this row
// would have been refused.
BulkWorkbookScan::Next BulkWorkbookScan::ReadAccount(RowReader& reader) {
    if (!HasRoom(m_book.accounts.size(), m_book.capacities.accounts,
                 "ERROR - Too Many Account Data."))
        return Next::kStop;
    BulkAccountRow account;
    account.id = reader.Text("AccID", kAccountIdLimit);
    account.password = reader.Text("AccPW", kPasswordLimit);
    account.name = reader.Text("Name", kAccountNameLimit);
    account.authority = reader.Number<std::uint8_t>("AuthID", 0, 255);
    // The row is kept only when every one of its cells was accepted.
    if (!reader.Refused()) m_book.accounts.push_back(std::move(account));
    return Next::kNextRow;
}

BulkWorkbookScan::Next BulkWorkbookScan::ReadCharacter(RowReader& reader) {
    if (!HasRoom(m_book.characters.size(), m_book.capacities.characters,
                 "ERROR - Too Many Character Data."))
        return Next::kStop;
    BulkCharacterRow character;
    character.accountId = reader.Text("AccID", kAccountIdLimit);
    // 0 is allowed here; it is the value that makes the run look the account up by its ID.
    character.userNo = reader.Number<std::uint32_t>("UserNo", 0, kInt32Max);
    character.slot = reader.Number<std::uint8_t>("Slot", 0, 255);
    character.name = reader.Text("ChrID", kCharacterNameLimit);
    // The 1 to 150 range keeps ExpOf's table index in bounds.
    character.level = reader.Number<std::uint16_t>("Level", 1, BulkWorkbook::kLevels);
    character.characterClass = reader.Number<std::uint8_t>("class", 0, kHighestClass);
    character.gender = reader.Number<std::uint8_t>("Gender", 0, 255);
    character.hairType = reader.Number<std::uint8_t>("HairType", 0, 255);
    character.hairColour = reader.Number<std::uint8_t>("HairColor", 0, 255);
    character.face = reader.Number<std::uint8_t>("Face", 0, 255);
    // Negative values are accepted so that any value of 0 or below can select the level's table
    // experience in ExpOf.
    character.experience = reader.Number<std::int64_t>("Exp", kInt64Min, kInt64Max);
    character.money = reader.Number<std::int64_t>("Money", 0, kInt64Max);
    character.adminLevel = reader.Number<std::uint8_t>("Admin", 0, 255);
    character.map = reader.Text("Map", kMapLimit);
    // An empty map takes the default map and position, and the X and Y cells are not read; a
    // non-empty map reads two more cells. A refused map still returns text, so it takes the else
    // branch.
    if (character.map.empty()) {
        character.map = kDefaultMap;
        character.x = kDefaultX;
        character.y = kDefaultY;
    } else {
        character.x = reader.Number<std::uint32_t>("X", 0, kInt32Max);
        character.y = reader.Number<std::uint32_t>("Y", 0, kInt32Max);
    }
    // A refused row returns before ExpOf, so ExpOf never sees a level that was refused and read as
    // 0.
    if (reader.Refused()) return Next::kNextRow;
    character.experience = ExpOf(character.level, character.experience);
    m_book.characters.push_back(std::move(character));
    return Next::kNextRow;
}

BulkWorkbookScan::Next BulkWorkbookScan::ReadItem(RowReader& reader) {
    if (!HasRoom(m_book.items.size(), m_book.capacities.items, "ERROR - Too Many Item Data."))
        return Next::kStop;
    BulkItemRow item;
    // -kInt32Max - 1 is the int32 minimum written without overflowing a literal; both values take
    // the full signed 32-bit range.
    item.first = reader.Number<std::int32_t>("Item", -kInt32Max - 1, kInt32Max);
    item.second = reader.Number<std::int32_t>("Item", -kInt32Max - 1, kInt32Max);
    if (!reader.Refused()) m_book.items.push_back(item);
    return Next::kNextRow;
}

BulkWorkbookScan::Next BulkWorkbookScan::ReadModify(RowReader& reader) {
    if (!HasRoom(m_book.modifies.size(), m_book.capacities.modifies,
                 "ERROR - Too Many Character Modify Data."))
        return Next::kStop;
    BulkModifyRow modify;
    // The old ID may be up to 40 bytes, being a lookup of an existing whole ID, while the new ID
    // has the 20-byte limit of a new name.
    modify.oldId = reader.Text("OldID", kLookupIdLimit);
    modify.newId = reader.Text("NewID", kCharacterNameLimit);
    modify.level = reader.Number<std::uint16_t>("Level", 1, BulkWorkbook::kLevels);
    modify.experience = reader.Number<std::int64_t>("Exp", kInt64Min, kInt64Max);
    modify.money = reader.Number<std::int64_t>("Money", 0, kInt64Max);
    modify.adminLevel = reader.Number<std::uint8_t>("Admin", 0, 255);
    if (reader.Refused()) return Next::kNextRow;
    modify.experience = ExpOf(modify.level, modify.experience);
    m_book.modifies.push_back(std::move(modify));
    return Next::kNextRow;
}
