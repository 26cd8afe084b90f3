// The condition texts the log pages send to their count and fetch procedures: the page's fixed
// parts, the operator's condition, and the date range. The condition goes in parentheses, so
// that what it says stays inside the page's limits, and only after it has passed the check
// below; the dates cover whole days.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "logs/logviewer/logfilter.h"

namespace LogWhere {

// What one page's text is made of around the operator's condition.
struct Shape {
    std::string head;           // the page's fixed start
    const char* notDeleted;     // added unless rows of deleted owners are asked for; null: none
    const char* conditionLead;  // what joins the condition to what comes before it
    const char* dateColumn;
};

// Why the typed condition may not be sent, for a line that ends with it; empty when it may. A
// condition is refused when it could reach past its parentheses or the end of the text: an
// unclosed quote or bracket, unpaired parentheses, a statement end, a comment, a backslash
// (an escape on some servers, a letter on others) or a NUL.
std::string Refusal(std::string_view condition);

// "<column> >= '<start day> 00:00:00' AND <column> < '<the day after the end day> 00:00:00'";
// nothing when either date is no day of the calendar.
std::optional<std::string> WholeDays(std::string_view column, const ui::DateTime& start,
                                     const ui::DateTime& end);

// The whole text for the filter, whose condition has passed Refusal; nothing when the filter
// limits the dates and one of them is no day of the calendar.
std::optional<std::string> Text(const Shape& shape, const LogFilter& filter);

}  // namespace LogWhere
