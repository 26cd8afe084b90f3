/*
 * Wraps a text as a single-quoted SQL literal: O'Brien becomes 'O''Brien'.
 */
#include "foundation/db/sqlliteral.h"

std::optional<std::string> SqlLiteral(std::string_view text) {
    // The two-char view makes the NUL a searched character.
    if (text.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return std::nullopt;
    std::string literal = "'";
    for (char c : text) {
        if (c == '\'') literal += '\'';
        literal += c;
    }
    literal += '\'';
    return literal;
}
