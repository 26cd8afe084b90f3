// A property page that searches a log within a range of days: it exchanges the dates and the
// "All" check box, moves the start by the Day, Week and Month buttons, sorts the result list by
// a clicked column, and may show the chosen result row in one line. It has the steps its pages
// share: listing a search's rows and saving the list to a CSV file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/kit/consolecontext.h"
#include "shell/kit/days.h"
#include "shell/kit/operatorpage.h"

class CTextTable;

namespace kit {

// A date-range page's control ids; rowText 0 when the page shows no chosen row.
struct DateRangeIds {
    int start, end, allDates, day, week, month, results, rowText = 0;
};

// How many days before the end day the Day, Week and Month buttons put the start day.
struct DaySteps {
    int day = 0, week = 7, month = 30;
};

// The two columns of the chosen row that the row text joins, and what stands between them.
struct RowTextColumns {
    int first = 0, second = 0;
    const char* separator = "";
};

class DateRangePage : public OperatorPage {
protected:
    // The dates are the page's own search's: the base only keeps them, for the page builds them
    // after it.
    DateRangePage(std::string caption, ConsoleContext& console, DateRange& dates, DateRangeIds ids,
                  RowTextColumns rowText = {}, DaySteps steps = {});

    // The texts of a result row after its number.
    using Cells = std::vector<std::string>;

    void ExchangeDates(ui::DataExchange& dx);
    // "FAIL - Invalid date." with a beep.
    void ShowInvalidDate() const;
    // Msg row 15 (the query failed) with a beep.
    void ShowQueryFailed() const;
    // A search of the condition, with "FAIL - Invalid date." when there is none. Otherwise the
    // result list is emptied and query(condition) asked for the rows; when it answers none,
    // Msg row 15. Otherwise each row that cells(row) gives texts for is listed, numbered from 1
    // before them (cells answers nothing for a row the page does not show), and Msg row 14
    // says how many are listed.
    template <class Query, class RowCells>
    void ListFound(const std::optional<std::string>& condition, Query query, RowCells cells) {
        if (!condition) {
            ShowInvalidDate();
            return;
        }
        EmptyResults();
        const auto rows = query(*condition);
        if (!rows) {
            ShowQueryFailed();
            return;
        }
        long long listed = 0;
        for (const auto& row : *rows) {
            std::optional<Cells> texts = cells(row);
            if (!texts) continue;
            texts->insert(texts->begin(), std::to_string(++listed));
            AddResult(*texts);
        }
        ShowFound(listed);
    }
    // Writes the result list to the file at path, a CSV line of every column for each row, and
    // says in the message list whether it could.
    void SaveResults(const std::string& path) const;
    // The log text table's name of an entry type; "(%03d)" of the type when it has none.
    static std::string TypeName(const CTextTable& log, int type);
    // The Day, Week and Month buttons, and the result list's sort (and its click and key when
    // the page shows the chosen row).
    void ConnectDateRangeHandlers();

private:
    // Msg row 14 of how many rows the search found.
    void ShowFound(long long count) const;
    void EmptyResults() const;
    void AddResult(const Cells& texts) const;
    void MoveStart(int days);
    void OnResultClick(const ui::Notify& notify);
    void OnResultKey(const ui::Notify& notify);
    void ShowRowText(int row);

    DateRange& m_dates;
    DateRangeIds m_ids;
    RowTextColumns m_rowText;
    DaySteps m_steps;
    int m_cellRow = 0, m_cellColumn = -1;
};

}  // namespace kit
