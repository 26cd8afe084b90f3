/*
 * Runs the "Operation Tool Log" page on top of CLogQueryPage, which the overrides here supply with
 * the operator database. BuildWhere keeps only the records whose server is the chosen world, and
 * SearchRows reads them, closes the connection and fills the list. Picking nType in the field list
 * fills the menu and work combos. Leaving either combo records its position as pending in
 * m_pendingMenu or m_pendingWork. Once both are pending, PairPick appends the pair's type code to
 * the condition, and a successful search clears both pending positions.
 */
#include "logs/logviewer/formlogviewerop.h"

#include <strings.h>

#include "foundation/db/operatordatabase.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/db/sqlliteral.h"
#include "foundation/formattext.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/logwhere.h"
#include "platform/ui/comboctrl.h"

namespace {

using namespace LogFilterBar;
using Page = CFormLogViewerOP;

// The column list has eleven titles, in the same order as the eleven texts RowTexts gives each
// record. The field list's entries keep their trailing blank, which PickField's comparison with
// kTypeField relies on.
constexpr CLogQueryPage::Texts kTexts = {
    "Operation Tool Log",
    "No, 30, 1;LogNo, 40, 1;Date, 100, 1;OpNo, 40, 1;IP, 100, 0;TYPE MENU, 60, 0;"
    "TYPE WORK, 60, 0;UesrNo, 40, 1;Server Name, 60, 0;CharNo, 40, 1;Description, 100, 0",
    "nOperNo ;sIP ;nType ;nUserNo ;nCharNo",
    "= ;!= ;<= ;>= ;< ;> ",
    nullptr,
    "SUCCESS - Get %d Data(s)",
    "GameLog",
};

// The menu and the work of a type code take the place of the value list.
constexpr Field kMenuAndWork[] = {
    {Page::IDC_MENU, ui::Kind::DropList},
    {Page::IDC_WORK, ui::Kind::DropList},
};

// Has the trailing blank of the "nType " entry in the field list, because PickField compares the
// whole text.
constexpr const char* kTypeField = "nType ";
// There are 24 entries, one for each category in kMenuCategories. A menu's position is its index
// there, so Item Base at position 18 maps to 110, the same category as Account Base at position 2.
constexpr const char* kMenus =
    "Main ;Server Status ;Account Base ;Account Pay ;Account Auth ;Account Log ;"
    "Character Base ;Character Item ;Character Skill ;Character Quest ;Character State ;"
    "Character Arena ;Character Emblem ;Character Friend ;Character House ;Character M&P ;"
    "Character Title ;Character Create ;Item Base ;KQ Set ;KQ Schedule ;Event Set ;"
    "Event Schedule ;Operator Manage ";
// A work's position is the action number its records carry.
constexpr const char* kWorks =
    "Log In ;Log Out ;Log Fail ;Check All Server ;Start All Server ;Stop All Server ;"
    "Check Server ;Start Server ;Stop Server ;Create ;Modify ;Add ;Delete ;Repair ;";

// Puts the number after its text from the table, so number 10 shows as its text followed by
// "(10)".
std::string KindText(const CTextTable& korvixLog, unsigned number) {
    return FormatText("%s(%u)", korvixLog.GetText(number).c_str(), number);
}

// The position counts from 0, so the first record is numbered 1.
std::vector<std::string> RowTexts(std::size_t position, const OpLogRow& row,
                                  const CTextTable& korvixLog) {
    // The type code holds the category in its upper bits and the action in its low byte: 28170
    // splits into 28170 >> 8 = 110 for the menu column and 28170 & 0xFF = 10 for the work column.
    return {std::to_string(position + 1),
            std::to_string(row.logNo),
            CLogQueryPage::DateText(row.date),
            std::to_string(row.operatorNo),
            row.ip,
            KindText(korvixLog, row.typeCode >> 8),
            KindText(korvixLog, row.typeCode & 0xFF),
            std::to_string(row.userNo),
            row.server,
            std::to_string(row.charNo),
            row.description};
}

}  // namespace

// The menu and work combos sit in the group between field-and-operator and
// conjunction-and-condition.
CFormLogViewerOP::CFormLogViewerOP(ConsoleContext& console, LogViewerHost& host)
    : CLogQueryPage(console, host, kTexts,
                    {kDates, kFieldAndOperator, kMenuAndWork, kConjunctionAndCondition, kResults}) {
}

// The base handlers go in first, then leaving either combo runs PairPick with that combo's pending
// position.
void CFormLogViewerOP::ConnectHandlers() {
    CLogQueryPage::ConnectHandlers();
    On(IDC_MENU, ui::Event::KillFocus, &CFormLogViewerOP::OnCbnKillfocusMenu);
    On(IDC_WORK, ui::Event::KillFocus, &CFormLogViewerOP::OnCbnKillfocusWork);
}

// SearchRows disconnects after each read, so every search connects again here.
bool CFormLogViewerOP::AttachOpDB() {
    if (Console().operatorDB.ConnectOpDB()) return true;
    ShowRow(msgrow::kConnectFailed, 1);
    return false;
}

std::optional<std::string> CFormLogViewerOP::BuildWhere(const LogFilter& filter) {
    // Cut as the action writers cut the target text, so that a long name still finds its records.
    const std::string world = OpLogFitting(m_host.WorldName(), OpLogRecord::kTargetTextLimit);
    // A world name that cannot be written as a SQL literal stops the search here, with a failure
    // line and nullopt for the base.
    const std::optional<std::string> literal = SqlLiteral(world);
    if (!literal) {
        ShowLine("FAIL - The world name cannot be searched for: " + world, 1);
        return std::nullopt;
    }
    // The world's server clause opens the WHERE, and the filter's own terms follow it through
    // WhereOf.
    return WhereOf({" WHERE sServer = " + *literal, nullptr, " AND ", "dDate"}, filter);
}

void CFormLogViewerOP::SearchRows(const std::string& where) {
    const LogRows<OpLogRow> found = SearchOpLog(Console().operatorDB.Db(), where);
    // The connection is closed right after the read, before the rows are turned into texts.
    Console().operatorDB.DisconnectOpDB();
    const CTextTable& korvixLog = Console().texts.KorvixLog;
    ShowFound(found, [&](std::size_t position, const OpLogRow& row) {
        return RowTexts(position, row, korvixLog);
    });
    // Only a successful read drops half-built menu and work picks, so they don't pair across
    // searches.
    if (found.outcome == LogSearchOutcome::kRead) m_pendingMenu = m_pendingWork = -1;
}

// Any field other than nType empties both combos, so no type code can be paired for it. The field
// text itself is returned unchanged.
std::string CFormLogViewerOP::PickField(int, const std::string& text) {
    const bool type = strcasecmp(text.c_str(), kTypeField) == 0;
    FillPicks(IDC_MENU, type ? kMenus : "");
    FillPicks(IDC_WORK, type ? kWorks : "");
    return text;
}

// The combo's current position becomes pending for that combo. If the other combo is also pending,
// the pair's type code is appended to the condition. The combo just left stays pending, so a later
// pick in the other combo pairs with it again.
void CFormLogViewerOP::PairPick(int comboId, int& pending, int& other) {
    const int index = Combo(comboId).GetCurSel();
    // A combo left without a pick changes nothing.
    if (index < 0) return;
    pending = index;
    if (other == -1) return;
    const auto menu = static_cast<std::size_t>(m_pendingMenu);
    // Menu position 3 (Account Pay) maps to category 111. With work position 10 (Modify), the
    // appended code is 111 * 256 + 10 = 28426, which RowTexts splits back into 111 and 10.
    AppendToCondition(FormatText(" %d", OpLogType(kMenuCategories.at(menu), m_pendingWork)));
    other = -1;
}
