// A property page that searches a log within a range of days.
#include "shell/kit/daterangepage.h"

#include <cstdio>

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

namespace kit {

// The dates are held by reference, so the page's own DateRange must outlive the page; the ids,
// row-text columns and steps are copied.
DateRangePage::DateRangePage(std::string caption, ConsoleContext& console, DateRange& dates,
                             DateRangeIds ids, RowTextColumns rowText, DaySteps steps)
    : OperatorPage(std::move(caption), console),
      m_dates(dates),
      m_ids(ids),
      m_rowText(rowText),
      m_steps(steps) {}

void DateRangePage::ExchangeDates(ui::DataExchange& dx) {
    dx.DateTime(m_ids.start, m_dates.start);
    dx.DateTime(m_ids.end, m_dates.end);
    dx.Check(m_ids.allDates, m_dates.allDates);
}

void DateRangePage::ShowInvalidDate() const { ShowLine("FAIL - Invalid date.", 1); }

void DateRangePage::ShowQueryFailed() const { ShowRow(msgrow::kQueryFailed, 1); }

void DateRangePage::ShowFound(long long count) const {
    ShowLine(FormatRow(Console().texts.Msg.GetText(msgrow::kFound), {count}));
}

void DateRangePage::EmptyResults() const { List(m_ids.results).DeleteAllItems(); }

void DateRangePage::AddResult(const Cells& texts) const { List(m_ids.results).AddRow(texts); }

// Builds the whole CSV text in memory first, passing each field through CsvField, joining fields
// with ", " and ending each row with CRLF.
void DateRangePage::SaveResults(const std::string& path) const {
    const ui::ReportList& list = List(m_ids.results);
    std::string text;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            if (column > 0) text += ", ";
            text += CSortList::CsvField(list.GetItemText(row, column));
        }
        text += "\r\n";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        ShowLine(FormatText("FAIL - File Crate or Open, %s", path.c_str()), 1);
        return;
    }
    // A short write or a failing close both count as failure, and the close runs either way.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        ShowLine(FormatText("FAIL - Write to File, %s", path.c_str()), 1);
        return;
    }
    ShowLine(FormatText("SUCCESS - Write to File, %s", path.c_str()), 0);
}

// An empty table text counts as no name, so type 7 with no entry gives "(007)".
std::string DateRangePage::TypeName(const CTextTable& log, int type) {
    std::string name = log.GetText(static_cast<std::uint32_t>(type));
    return name.empty() ? FormatText("(%03d)", type) : name;
}

void DateRangePage::ConnectDateRangeHandlers() {
    On(m_ids.day, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(m_steps.day); });
    On(m_ids.week, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(m_steps.week); });
    On(m_ids.month, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(m_steps.month); });
    On(m_ids.results, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(m_ids.results), notify.column);
    });
    // With rowText 0 the page has no row-text control, so result clicks and keys are not hooked.
    if (m_ids.rowText == 0) return;
    On(m_ids.results, ui::Event::ItemClick, &DateRangePage::OnResultClick);
    On(m_ids.results, ui::Event::KeyDown, &DateRangePage::OnResultKey);
}

// Reads the pickers into m_dates first, so the step is taken from the end date the operator just
// set, then writes the new start back. With the week step of 7, an end on the 10th gives a start
// on the 3rd.
void DateRangePage::MoveStart(int days) {
    UpdateData(true);
    m_dates.start = DaysBefore(m_dates.end, days, m_dates.start);
    UpdateData(false);
}

void DateRangePage::OnResultClick(const ui::Notify& notify) {
    // Clicks outside a row or on column 0, the number column that ListFound adds, are ignored. A
    // click on the cell already chosen does not redraw the row text.
    if (notify.row < 0 || notify.column <= 0) return;
    if (notify.row == m_cellRow && notify.column == m_cellColumn) return;
    m_cellRow = notify.row;
    m_cellColumn = notify.column;
    ShowRowText(m_cellRow);
}

void DateRangePage::OnResultKey(const ui::Notify& notify) {
    // m_cellRow is handed to the sort list to be moved for the key, then that row's text is shown.
    Console().sortList.GetKeyTargetRow(List(m_ids.results), notify.key, &m_cellRow);
    ShowRowText(m_cellRow);
}

void DateRangePage::ShowRowText(int row) {
    const ui::ReportList& list = List(m_ids.results);
    // An out-of-range row, such as the initial 0 on an empty list, shows nothing.
    if (row < 0 || row >= list.GetItemCount()) return;
    SetItemText(m_ids.rowText, list.GetItemText(row, m_rowText.first) + m_rowText.separator +
                                   list.GetItemText(row, m_rowText.second));
}

}  // namespace kit
