// The filter every log search page shows: a date range or "All", combos whose picks build a
// condition, and the condition box, with the list the search fills. Declared once as field-table
// fragments, which each page composes with its own.
#pragma once

#include <string>

#include "platform/ui/datetimectrl.h"
#include "shell/kit/days.h"
#include "shell/kit/fieldtable.h"

// The dates, and "All" for no date limit, with what the combos and the condition box add.
struct LogFilter : DateRange {
    int includeDeleted = 0;  // rows of deleted accounts or characters too
    std::string condition;   // as the operator typed and picked it

    // A filter whose dates are both the local moment now, limiting the search.
    static LogFilter Now();
};

namespace LogFilterBar {

constexpr int IDC_START = 1167, IDC_END = 1168, IDC_DAY = 1169, IDC_WEEK = 1170, IDC_MONTH = 1171,
              IDC_ALL = 1175;
constexpr int IDC_FIELD = 1279, IDC_OPERATOR = 1084, IDC_VALUE = 1280, IDC_CONJUNCTION = 1086,
              IDC_CONDITION = 1271, IDC_INCLUDE_DELETED = 1278;
constexpr int IDC_SEARCH = 1173, IDC_SAVE = 1269, IDC_LIST = 1283, IDC_ROW_TEXT = 1281;

using Field = kit::Field<LogFilter>;

// The date range, exchanged by the date-range page; the buttons set the start date before the
// end date.
inline constexpr Field kDates[] = {
    {IDC_START, ui::Kind::DatePicker, "Start Day"},
    {IDC_END, ui::Kind::DatePicker, "End Day"},
    {IDC_ALL, ui::Kind::Check, "All"},
    {IDC_DAY, ui::Kind::Button, "Day"},
    {IDC_WEEK, ui::Kind::Button, "Week"},
    {IDC_MONTH, ui::Kind::Button, "Month"},
};

// The field and the comparison a condition starts with.
inline constexpr Field kFieldAndOperator[] = {
    {IDC_FIELD, ui::Kind::DropList, "Filter", ui::Flag::NewRow},
    {IDC_OPERATOR, ui::Kind::DropList},
};

// The value list of a log's type field: a pick goes into the condition as its position.
inline constexpr const char* kLogTypes = "Logfail ;Login ;Logout ";

// The values of the picked field, where the page offers some.
inline constexpr Field kValue[] = {
    {IDC_VALUE, ui::Kind::DropList, "", ui::Flag::Sort},
};

// The conjunction that joins conditions, and the condition box the picks append to.
inline constexpr Field kConjunctionAndCondition[] = {
    {IDC_CONJUNCTION, ui::Kind::DropList},
    kit::Text<&LogFilter::condition>({IDC_CONDITION, ui::Kind::Edit, "Condition", ui::Flag::Wide}),
};

// The search, the export, the rows found and the texts of the chosen row.
inline constexpr Field kResults[] = {
    {IDC_SEARCH, ui::Kind::Button, "Serch", ui::Flag::Default},
    {IDC_SAVE, ui::Kind::Button, "Save"},
    {IDC_LIST, ui::Kind::ReportList},
    {IDC_ROW_TEXT, ui::Kind::Edit, "", ui::Flag::ReadOnly | ui::Flag::Wide},
};

}  // namespace LogFilterBar
