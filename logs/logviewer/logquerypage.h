// What the log search pages share: the date range and its buttons, the filter combos whose picks
// build the condition, the search that counts, reads and lists rows, the chosen row's texts,
// sorting by a column and the CSV export. A page adds its database, its WHERE text, its rows and
// the value lists of its fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/db/logrows.h"
#include "logs/logviewer/logfilter.h"
#include "logs/logviewer/logviewerhost.h"
#include "logs/logviewer/logwhere.h"
#include "logs/logviewer/rowchoice.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/daterangepage.h"

class CLogQueryPage : public kit::DateRangePage {
public:
    // What a page names and says.
    struct Texts {
        const char* caption;
        const char* columns;    // the list's column specification
        const char* fields;     // the field combo's items
        const char* operators;  // the operator combo's items
        // The line of a count of 0, which ends the search with the list as it is; null: a count
        // of 0 empties the list like any other.
        const char* zeroCount;
        const char* success;  // with the number of rows listed
        const char* csvPrefix;  // null: Save does nothing
        // The lines of a failed count and of a failed fetch; null: Msg text 15.
        const char* countFailed = nullptr;
        const char* fetchFailed = nullptr;
        int successWarn = 0;  // nonzero: the success line beeps
        int list = LogFilterBar::IDC_LIST;
    };

    void OnBnClickedSearch();
    void OnBnClickedSave();
    void OnCbnKillfocusField();
    void OnCbnKillfocusOperator() { AppendPick(LogFilterBar::IDC_OPERATOR); }
    void OnCbnKillfocusConjunction() { AppendPick(LogFilterBar::IDC_CONJUNCTION); }
    void OnNMClickList(const ui::Notify& notify);
    void OnLvnKeydownList(const ui::Notify& notify);

    // A date as the lists show it: "%d-%02d-%02d %02d:%02d:%02d".
    static std::string DateText(const Timestamp& date);

    // The text the last search sent to both procedures.
    const std::string& WhereText() const { return m_where; }

    // Empties the rows found, the chosen row's texts and the condition.
    void ForgetOperatorWork() override;

protected:
    using Fragments = std::initializer_list<kit::FieldTable<LogFilter>::Rows>;

    CLogQueryPage(ConsoleContext& console, LogViewerHost& host, const Texts& texts,
                  Fragments controls);

    std::span<const ui::ControlSpec> ControlTable() const override { return m_fields.Controls(); }
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

    // Makes the page's database usable; false after a line in the message list.
    virtual bool AttachDatabase() = 0;
    // The WHERE text of the filter, whose condition has passed the check; nothing after a line.
    virtual std::optional<std::string> BuildWhere(const LogFilter& filter) = 0;
    // Counts and reads the rows of the WHERE text, then lists them with ShowFound.
    virtual void SearchRows(const std::string& where) = 0;
    // Refills the page's value combos for the picked field; answers the text the pick appends.
    virtual std::string PickField(int index, const std::string& text) = 0;

    // Lists the rows found, one list row of rowTexts(position, row) each with the row's
    // position as its item data, so that a sorted list still names its rows; or says why
    // nothing is listed.
    template <class Row, class RowTexts>
    void ShowFound(const LogRows<Row>& found, RowTexts rowTexts) {
        if (!BeginListing(found.outcome, found.count)) return;
        ui::ReportList& list = List(m_texts.list);
        for (std::size_t i = 0; i < found.rows.size(); ++i)
            list.SetItemData(list.AddRow(rowTexts(i, found.rows[i])), i);
        EndListing(found.rows.size());
    }
    // The WHERE text of the page's shape for the filter; nothing after "FAIL - Invalid date."
    // when a date that limits the search is no day of the calendar.
    std::optional<std::string> WhereOf(const LogWhere::Shape& shape, const LogFilter& filter) const;
    // The list row of the last click or key move; -1 when none since the rows were listed.
    int LastRow() const { return m_choice.Row(); }

    // Fills the combo with the ";"-separated items and leaves none of them chosen, so that
    // leaving the combo before a pick appends nothing.
    void FillPicks(int comboId, std::string_view items);
    // Adds the piece at the end of the condition box, with a blank where two words would
    // otherwise run together.
    void AppendToCondition(std::string_view piece);
    // Adds the value combo's pick as its position, the value code of the log types' list.
    void AppendValuePosition();

    LogViewerHost& m_host;

private:
    void AppendPick(int comboId);
    bool BeginListing(LogSearchOutcome outcome, std::int32_t count);
    void EndListing(std::size_t rows);
    // The line, or Msg text 15 for none, with a beep.
    void ShowFailure(const char* line) const;

    const Texts& m_texts;
    kit::FieldTable<LogFilter> m_fields;
    LogFilter m_filter = LogFilter::Now();
    std::string m_where;
    // The cell of the last click or key move.
    RowChoice m_choice;
};
