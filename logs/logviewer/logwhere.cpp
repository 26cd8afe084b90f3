#include "logs/logviewer/logwhere.h"

#include <algorithm>
#include <chrono>

#include "foundation/formattext.h"

namespace LogWhere {
namespace {

// The mark that closes a quoted text or name opened by c; 0 when c opens none.
char CloserOf(char c) {
    switch (c) {
        case '\'':
        case '"':
        case '`':
            return c;
        case '[':
            return ']';
        default:
            return 0;
    }
}

bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string DayStart(const std::chrono::year_month_day& day) {
    return FormatText("%04d-%02u-%02u 00:00:00", static_cast<int>(day.year()),
                      static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

std::chrono::year_month_day DayOf(const ui::DateTime& date) {
    using namespace std::chrono;
    return year{date.year} / month{static_cast<unsigned>(date.month)} /
           day{static_cast<unsigned>(date.day)};
}

}  // namespace

std::string Refusal(std::string_view condition) {
    int depth = 0;
    for (std::size_t i = 0; i < condition.size(); ++i) {
        const char c = condition[i];
        const char next = i + 1 < condition.size() ? condition[i + 1] : '\0';
        if (c == '\\') return "it holds a backslash";
        if (c == '\0') return "it holds a NUL character";
        if (const char closer = CloserOf(c)) {
            // Up to the closing mark; a doubled mark is one inside the text.
            std::size_t j = i + 1;
            for (;; ++j) {
                if (j >= condition.size()) return "a quote or bracket is not closed";
                if (condition[j] == '\\') return "it holds a backslash";
                if (condition[j] == '\0') return "it holds a NUL character";
                if (condition[j] != closer) continue;
                if (j + 1 < condition.size() && condition[j + 1] == closer) {
                    ++j;
                    continue;
                }
                break;
            }
            i = j;
            continue;
        }
        if (c == ']') return "a bracket is not opened";
        if (c == ';') return "it holds ';'";
        if (c == '#') return "it holds '#'";
        if (c == '-' && next == '-') return "it holds '--'";
        if (c == '/' && next == '*') return "it holds '/*'";
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return "its parentheses do not pair";
    }
    return depth == 0 ? std::string() : "its parentheses do not pair";
}

std::string WholeDays(std::string_view column, const ui::DateTime& start, const ui::DateTime& end) {
    const std::chrono::year_month_day dayAfterEnd{std::chrono::sys_days{DayOf(end)} +
                                                  std::chrono::days{1}};
    const std::string name(column);
    return FormatText("%s >= '%s' AND %s < '%s'", name.c_str(), DayStart(DayOf(start)).c_str(),
                      name.c_str(), DayStart(dayAfterEnd).c_str());
}

std::string Text(const Shape& shape, const LogFilter& filter) {
    std::string text = shape.head;
    if (shape.notDeleted && !filter.includeDeleted) text += shape.notDeleted;
    if (!Blank(filter.condition)) {
        text += shape.conditionLead;
        text += "(" + filter.condition + ")";
    }
    if (!filter.all) text += " AND " + WholeDays(shape.dateColumn, filter.start, filter.end);
    return text;
}

}  // namespace LogWhere
