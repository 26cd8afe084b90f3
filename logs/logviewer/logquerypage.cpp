/*
 * Runs the search that the log pages share. A click or Enter in the condition box checks the typed
 * condition, has the page build its WHERE text and attach its database, then hands the text to the
 * page's SearchRows, which reports back through ShowFound, BeginListing and EndListing. Leaving a
 * field, operator or conjunction combo appends its pick to the condition box. Clicks and key moves
 * in the list show the chosen row's texts through the shared RowChoice, which each new listing
 * resets.
 */
#include "logs/logviewer/logquerypage.h"

#include <cstdio>

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/logwhere.h"
#include "logs/logviewer/viewercsv.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/editctrl.h"
#include "shell/kit/sortlist.h"

namespace {

using namespace LogFilterBar;

// The conjunction combo's items; each pick is appended as shown, trailing blank included.
constexpr const char* kConjunctions = "AND ;OR ";
// Day and Week cover one and seven calendar days, the end day among them; Month starts thirty
// days before the end day.
constexpr kit::DaySteps kSteps{0, 6, 30};

// Only ASCII digits, letters and '_' count, so a piece that starts with '(' or a blank is never
// pushed apart.
bool IsWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

// The page keeps a reference to texts, so the Texts must outlive the page; the list id goes to the
// date-range page with the date controls.
CLogQueryPage::CLogQueryPage(ConsoleContext& console, LogViewerHost& host, const Texts& texts,
                             Fragments controls)
    : kit::DateRangePage(texts.caption, console, m_filter,
                         {IDC_START, IDC_END, IDC_ALL, IDC_DAY, IDC_WEEK, IDC_MONTH, texts.list},
                         {}, kSteps),
      m_host(host),
      m_texts(texts),
      m_fields(controls) {}

void CLogQueryPage::DoDataExchange(ui::DataExchange& dx) {
    m_fields.Exchange(dx, m_filter);
    ExchangeDates(dx);
}

void CLogQueryPage::ConnectHandlers() {
    On(IDC_SEARCH, ui::Event::Clicked, &CLogQueryPage::OnBnClickedSearch);
    // Enter in the condition box runs the same search as the Search button.
    On(IDC_CONDITION, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        if (notify.key == ui::Key::Enter) OnBnClickedSearch();
    });
    On(IDC_SAVE, ui::Event::Clicked, &CLogQueryPage::OnBnClickedSave);
    ConnectDateRangeHandlers();
    On(IDC_FIELD, ui::Event::KillFocus, &CLogQueryPage::OnCbnKillfocusField);
    On(IDC_OPERATOR, ui::Event::KillFocus, &CLogQueryPage::OnCbnKillfocusOperator);
    On(IDC_CONJUNCTION, ui::Event::KillFocus, &CLogQueryPage::OnCbnKillfocusConjunction);
    On(m_texts.list, ui::Event::ItemClick, &CLogQueryPage::OnNMClickList);
    On(m_texts.list, ui::Event::KeyDown, &CLogQueryPage::OnLvnKeydownList);
}

void CLogQueryPage::OnInitDialog() {
    Console().sortList.SetColumns(List(m_texts.list), m_texts.columns);
    FillPicks(IDC_FIELD, m_texts.fields);
    FillPicks(IDC_OPERATOR, m_texts.operators);
    FillPicks(IDC_CONJUNCTION, kConjunctions);
}

void CLogQueryPage::FillPicks(int comboId, std::string_view items) {
    Console().sortList.FillComboBox(Combo(comboId), items);
}

// The condition is checked before the page builds any WHERE text, and the database is attached
// only once a text exists. m_where changes only when both succeed, so WhereText keeps the last
// search that was sent.
void CLogQueryPage::OnBnClickedSearch() {
    if (!UpdateData(true)) return;
    if (const std::string refusal = LogWhere::Refusal(m_filter.condition); !refusal.empty()) {
        ShowLine("FAIL - The condition is refused: " + refusal + ".", 1);
        return;
    }
    const std::optional<std::string> where = BuildWhere(m_filter);
    if (!where || !AttachDatabase()) return;
    m_where = *where;
    SearchRows(m_where);
}

std::optional<std::string> CLogQueryPage::WhereOf(const LogWhere::Shape& shape,
                                                  const LogFilter& filter) const {
    std::optional<std::string> where = LogWhere::Text(shape, filter);
    if (!where) ShowInvalidDate();
    return where;
}

// False leaves the list as it was: after a failed count or fetch the failure line is shown, and
// after a count of 0 the page's zeroCount line, when it has one.
bool CLogQueryPage::BeginListing(LogSearchOutcome outcome, std::int32_t count) {
    ui::ReportList& list = List(m_texts.list);
    switch (outcome) {
        case LogSearchOutcome::kCountFailed:
            ShowFailure(m_texts.countFailed);
            return false;
        case LogSearchOutcome::kFetchFailed:
            ShowFailure(m_texts.fetchFailed);
            return false;
        case LogSearchOutcome::kRead:
            break;
    }
    if (count == 0 && m_texts.zeroCount) {
        ShowLine(m_texts.zeroCount, 1);
        return false;
    }
    // Clearing the list and the last cell together lets a click on the same cell as before choose
    // it again among the new rows.
    list.DeleteAllItems();
    m_choice.Reset();
    return true;
}

void CLogQueryPage::EndListing(std::size_t rows) {
    ShowLine(FormatText(m_texts.success, static_cast<int>(rows)), m_texts.successWarn);
}

void CLogQueryPage::ShowFailure(const char* line) const {
    if (line)
        ShowLine(line, 1);
    else
        ShowQueryFailed();
}

void CLogQueryPage::OnBnClickedSave() {
    if (!m_texts.csvPrefix) return;
    SaveViewerList(Console(), List(m_texts.list), m_texts.csvPrefix);
}

// A field pick empties the listed rows and the row text before PickField refills the value combos
// and answers the text to append.
void CLogQueryPage::OnCbnKillfocusField() {
    const ui::ComboCtrl& fields = Combo(IDC_FIELD);
    const int index = fields.GetCurSel();
    if (index < 0) return;
    List(m_texts.list).DeleteAllItems();
    SetItemText(IDC_ROW_TEXT, "");
    AppendToCondition(PickField(index, fields.GetLBText(index)));
}

void CLogQueryPage::AppendPick(int comboId) {
    const ui::ComboCtrl& combo = Combo(comboId);
    const int index = combo.GetCurSel();
    if (index >= 0) AppendToCondition(combo.GetLBText(index));
}

// The position, not the text, is appended: with kLogTypes the pick "Login " appends 1.
void CLogQueryPage::AppendValuePosition() {
    const int index = Combo(IDC_VALUE).GetCurSel();
    if (index >= 0) AppendToCondition(std::to_string(index));
}

// Example: with "Level >= 10" in the box, the piece "AND " is appended as " AND ", since '0' and
// 'A' are both word characters; the piece "(" is appended with no blank.
void CLogQueryPage::AppendToCondition(std::string_view piece) {
    const std::string condition = GetItemText(IDC_CONDITION);
    // A number picked last and a conjunction picked now would run into one word ("1AND"),
    // which some servers read as a name.
    const bool apart = !condition.empty() && !piece.empty() && IsWordChar(condition.back()) &&
                       IsWordChar(piece.front());
    std::string text = apart ? " " : "";
    text += piece;
    Edit(IDC_CONDITION).AppendText(text);
}

void CLogQueryPage::OnNMClickList(const ui::Notify& notify) {
    ui::ReportList& list = List(m_texts.list);
    if (const int row = m_choice.Click(list, notify); row >= 0)
        Console().sortList.ShowRowText(list, Item(IDC_ROW_TEXT), row);
}

void CLogQueryPage::OnLvnKeydownList(const ui::Notify& notify) {
    ui::ReportList& list = List(m_texts.list);
    if (const int row = m_choice.Key(Console().sortList, list, notify.key); row >= 0)
        Console().sortList.ShowRowText(list, Item(IDC_ROW_TEXT), row);
}

// Returns before touching any control when the page has not been created.
void CLogQueryPage::ForgetOperatorWork() {
    if (!IsCreated()) return;
    List(m_texts.list).DeleteAllItems();
    m_choice.Reset();
    SetItemText(IDC_ROW_TEXT, "");
    SetItemText(IDC_CONDITION, "");
    m_filter.condition.clear();
    m_where.clear();
}

// The buffer is sized by the sample string: 35 characters plus the terminating NUL, 36 in all.
std::string CLogQueryPage::DateText(const Timestamp& date) {
    // A search formats one per row: one pass into a buffer of the longest date.
    char text[sizeof "65535-65535-65535 65535:65535:65535"];
    const int size = std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", date.year,
                                   date.month, date.day, date.hour, date.minute, date.second);
    return std::string(text, static_cast<std::size_t>(size));
}
