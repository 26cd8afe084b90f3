/*
 * Builds the Account Log page on CLogQueryPage from its texts, its include-deleted check and the
 * hooks it overrides. AttachDatabase keeps the account-log database of the host's chosen world in
 * m_attached. BuildWhere turns the filter into a condition with WhereOf. SearchRows runs the
 * search on m_attached and turns each found row into list texts. SearchRows dereferences
 * m_attached, so it needs a successful AttachDatabase first.
 */
#include "logs/logviewer/formlogvieweraccount.h"

#include "foundation/script/texttable.h"
#include "logs/logviewer/logwhere.h"
#include "platform/ui/comboctrl.h"
#include "shell/kit/worldconnector.h"

namespace {

using namespace LogFilterBar;

// The column list has ten entries, one for each text RowTexts gives, in the same order.
constexpr CLogQueryPage::Texts kTexts = {
    "Account Log",
    "No, 30, 1;LogNo, 40, 1;Date, 100, 1;UserID, 60, 1;UserNo, 40, 1;TYPE, 60, 1;IP, 100, 1;"
    "ErrorCode, 60, 1;PlayTime, 60, 1;World, 30, 1",
    "b.sUserID ;nType ;sIP ;nWorldNo ",
    "= ;!= ;<= ;>= ;< ;> ;LIKE",
    "SUCCESS - Get 0 Account Log.",
    "SUCCESS - Get %d Account Log(s)",
    "AccLog",
};

constexpr Field kIncludeDeleted[] = {
    kit::Check<&LogFilter::includeDeleted>(
        {IDC_INCLUDE_DELETED, ui::Kind::Check, "Include Deleted Account"}),
};

// The field whose values the value combo offers: the types of the log.
constexpr int kTypeField = 1;
// The Resource text of a type is the row of this number plus the type.
constexpr ResourceRow kTypeTextRow = 70;

// position counts from zero, so the first row shows as 1.
std::vector<std::string> RowTexts(std::size_t position, const AccountLogEntry& row,
                                  const CTextTable& resource) {
    // The type's text is the Resource row kTypeTextRow plus the type; for example, type 3 reads
    // row 73.
    return {std::to_string(position + 1),
            std::to_string(row.logNo),
            CLogQueryPage::DateText(row.date),
            row.userId,
            std::to_string(row.userNo),
            resource.GetText(kTypeTextRow + row.type),
            row.ip,
            std::to_string(row.errorCode),
            std::to_string(row.playTime),
            std::to_string(row.world)};
}

}  // namespace

CFormLogViewerAccount::CFormLogViewerAccount(ConsoleContext& console, LogViewerHost& host)
    : CLogQueryPage(console, host, kTexts,
                    {kDates, kFieldAndOperator, kValue, kConjunctionAndCondition, kIncludeDeleted,
                     kResults}),
      m_db(console, &WorldConnector::ConnectAccountLogDB) {}

void CFormLogViewerAccount::ConnectHandlers() {
    CLogQueryPage::ConnectHandlers();
    // The base page's handlers are connected first; this one is added on top of them.
    On(IDC_VALUE, ui::Event::KillFocus, [this](const ui::Notify&) { AppendValuePosition(); });
}

bool CFormLogViewerAccount::AttachDatabase() {
    // Null when the chosen world's database cannot be had, and the page then reports failure.
    m_attached = m_db.For(m_host.ChosenWorld());
    return m_attached != nullptr;
}

std::optional<std::string> CFormLogViewerAccount::BuildWhere(const LogFilter& filter) {
    // The date column is named a.dDate, and the deletion test uses b.bIsDelete.
    return WhereOf({"", " AND b.bIsDelete = 0 ", " WHERE ", "a.dDate"}, filter);
}

void CFormLogViewerAccount::SearchRows(const std::string& where) {
    const CTextTable& resource = Console().texts.Resource;
    ShowFound(SearchAccountLog(*m_attached, where), [&](std::size_t position, const AccountLogEntry& row) {
        return RowTexts(position, row, resource);
    });
}

std::string CFormLogViewerAccount::PickField(int index, const std::string& text) {
    // Only the type field gets kLogTypes; any other field passes an empty list.
    FillPicks(IDC_VALUE, index == kTypeField ? kLogTypes : "");
    // The field text goes on unchanged.
    return text;
}

