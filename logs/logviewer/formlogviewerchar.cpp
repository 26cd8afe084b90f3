/*
 * Builds the Game Data Log page on CLogQueryPage, like the account page but on the game-log
 * database. Row texts name each log type from the GameLog table. The value combo lists the named
 * types with their numbers, and the character ID field is renamed to the joined column's name.
 * When the value combo loses focus, the number of the chosen type is appended to the condition.
 * SearchRows dereferences m_attached, so it needs a successful AttachDatabase first.
 */
#include "logs/logviewer/formlogviewerchar.h"

#include <strings.h>

#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/logwhere.h"
#include "platform/ui/comboctrl.h"
#include "shell/kit/worldconnector.h"

namespace {

using namespace LogFilterBar;

// Fifteen columns, one for each text RowTexts gives, in the same order.
constexpr CLogQueryPage::Texts kTexts = {
    "Game Data Log",
    "No, 30, 1;LogNo, 40, 1;Date, 100, 1;CharID(No), 100, 0;TYPE, 60, 0;MapName, 60, 1;"
    "X, 40, 1;Y, 40, 1;TargetCharNo, 50, 1;TargetID, 50, 1;ItemName(ItemKey), 100, 1;"
    "Int1, 30, 1;Int2, 30, 1;Int3, 30, 1;BigInt1, 30, 1",
    "sCharID ;nType ;nTargetID ;nItemID ;nItemKey",
    "= ;!= ;<= ;>= ;< ;> ;LIKE",
    "SUCCESS - Get 0 Game Log.",
    "SUCCESS - Get %d Game Log(s)",
    "GameLog",
};

constexpr Field kIncludeDeleted[] = {
    kit::Check<&LogFilter::includeDeleted>(
        {IDC_INCLUDE_DELETED, ui::Kind::Check, "Include Deleted Character"}),
};

// The field whose values the value combo offers: the log types that have a text.
constexpr int kTypeField = 1;
// Types 10 to 999 are tried, and only those that have a text are listed.
constexpr std::uint32_t kFirstListedType = 10, kLastListedType = 999;
// The character ID lives in the joined character rows, under another name.
constexpr const char* kCharIdField = "sCharID ";
// Example: choosing the field "sCharID " puts "b.sID " into the condition.
constexpr const char* kCharIdColumn = "b.sID ";

std::string TypeText(std::int32_t type, const CTextTable& gameLog) {
    const std::string& text = gameLog.GetText(static_cast<std::uint32_t>(type));
    // A type without a text shows its number padded to three digits, so type 7 shows as (007).
    return text.empty() ? FormatText("(%03d)", type) : text;
}

std::vector<std::string> RowTexts(std::size_t position, const GameLogRow& row,
                                  const CTextTable& gameLog) {
    // position counts from zero, so the first row shows as 1.
    return {std::to_string(position + 1),
            std::to_string(row.logNo),
            CLogQueryPage::DateText(row.date),
            FormatText("%s (%d)", row.charId.c_str(), row.charNo),
            TypeText(row.type, gameLog),
            row.mapName,
            std::to_string(row.x),
            std::to_string(row.y),
            std::to_string(row.targetCharNo),
            std::to_string(row.targetId),
            std::to_string(row.itemKey),
            std::to_string(row.int1),
            std::to_string(row.int2),
            std::to_string(row.int3),
            std::to_string(row.bigInt1)};
}

}  // namespace

CFormLogViewerChar::CFormLogViewerChar(ConsoleContext& console, LogViewerHost& host)
    : CLogQueryPage(console, host, kTexts,
                    {kDates, kFieldAndOperator, kValue, kConjunctionAndCondition, kIncludeDeleted,
                     kResults}),
      m_db(console, &WorldConnector::ConnectGameLogDB) {}

void CFormLogViewerChar::ConnectHandlers() {
    CLogQueryPage::ConnectHandlers();
    On(IDC_VALUE, ui::Event::KillFocus, &CFormLogViewerChar::OnCbnKillfocusValue);
}

bool CFormLogViewerChar::AttachDatabase() {
    m_attached = m_db.For(m_host.ChosenWorld());
    return m_attached != nullptr;
}

std::optional<std::string> CFormLogViewerChar::BuildWhere(const LogFilter& filter) {
    // Here the date column is the unprefixed dDate, and the deletion test uses b.bDeleted.
    return WhereOf({"", " AND b.bDeleted = 0 ", " WHERE ", "dDate"}, filter);
}

void CFormLogViewerChar::SearchRows(const std::string& where) {
    const CTextTable& gameLog = Console().texts.GameLog;
    // The game-log table read here names the types in the TYPE column.
    ShowFound(SearchGameLog(*m_attached, where), [&](std::size_t position, const GameLogRow& row) {
        return RowTexts(position, row, gameLog);
    });
}

std::string CFormLogViewerChar::PickField(int index, const std::string& text) {
    ui::ComboCtrl& values = Combo(IDC_VALUE);
    // Emptied for every field, so only the type field leaves choices in the combo.
    values.ResetContent();
    if (index == kTypeField) {
        const CTextTable& gameLog = Console().texts.GameLog;
        for (std::uint32_t type = kFirstListedType; type <= kLastListedType; ++type) {
            const std::string& name = gameLog.GetText(type);
            if (name.empty()) continue;
            // Each entry shows the type padded to three digits before its name, such as "012 "
            // then the text. It keeps the number as item data for OnCbnKillfocusValue.
            values.SetItemData(values.AddString(FormatText("%03u %s", type, name.c_str())), type);
        }
    }
    // The comparison ignores case and includes the trailing blank, which the field list entries
    // keep.
    return strcasecmp(text.c_str(), kCharIdField) == 0 ? kCharIdColumn : text;
}

// A type goes into the condition as its number.
void CFormLogViewerChar::OnCbnKillfocusValue() {
    const ui::ComboCtrl& values = Combo(IDC_VALUE);
    const int index = values.GetCurSel();
    // With no selection the index is -1 and nothing is appended. A chosen type is appended as the
    // number kept in its item data, not as the shown text, followed by a blank.
    if (index >= 0)
        AppendToCondition(FormatText("%u ", static_cast<unsigned>(values.GetItemData(index))));
}
