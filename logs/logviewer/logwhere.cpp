/*
 * Checks the operator's condition and builds the WHERE texts. Refusal scans the condition once,
 * skipping over quoted texts and names, counting parentheses and stopping at the first mark it
 * refuses. Text then joins the shape's head, its deleted-rows part, the condition in parentheses
 * and, unless "All" is set, the whole-day range from WholeDays.
 */
#include "logs/logviewer/logwhere.h"

#include <algorithm>
#include <chrono>

#include "foundation/formattext.h"
#include "shell/kit/days.h"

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

}  // namespace

// Example: "a = 'O''Brien'" passes, because the doubled quote stays inside the text. "a) OR (b" is
// refused at its first ')', where depth falls to -1, and "(a" is refused at the end with depth 1.
std::string Refusal(std::string_view condition) {
    int depth = 0;
    for (std::size_t i = 0; i < condition.size(); ++i) {
        const char c = condition[i];
        const char next = i + 1 < condition.size() ? condition[i + 1] : '\0';
        if (c == '\\') return "it holds a backslash";
        if (c == '\0') return "it holds a NUL character";
        // Inside a quoted text or name, ';', '#', '--' and parentheses are neither refused nor
        // counted; only a backslash, a NUL or a missing closing mark refuses it.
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
        // A ']' reached outside a quoted name has no '[' before it, since each '[' is skipped
        // together with its closing mark.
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

// The end bound is exclusive and falls on the day after the end day, so the end day is covered
// whole. A start of day S and an end of day E give column >= 'S 00:00:00' AND column < 'E+1
// 00:00:00'.
std::optional<std::string> WholeDays(std::string_view column, const ui::DateTime& start,
                                     const ui::DateTime& end) {
    const auto first = DayOf(start), last = DayOf(end);
    if (!first || !last) return std::nullopt;
    const std::string name(column);
    return FormatText("%s >= '%s 00:00:00' AND %s < '%s 00:00:00'", name.c_str(),
                      DayText(*first).c_str(), name.c_str(),
                      DayText(*last + std::chrono::days{1}).c_str());
}

std::optional<std::string> Text(const Shape& shape, const LogFilter& filter) {
    std::string text = shape.head;
    if (shape.notDeleted && !filter.includeDeleted) text += shape.notDeleted;
    // A condition of only blanks and tabs adds nothing, not even its lead or an empty "()".
    if (!Blank(filter.condition)) {
        text += shape.conditionLead;
        text += "(" + filter.condition + ")";
    }
    // With "All" the dates are never read, so an invalid date fails only a search that is limited
    // by dates.
    if (filter.allDates) return text;
    const std::optional<std::string> days = WholeDays(shape.dateColumn, filter.start, filter.end);
    if (!days) return std::nullopt;
    return text + " AND " + *days;
}

}  // namespace LogWhere
