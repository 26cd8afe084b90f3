/*
 * Formats printf-style text into strings and fills text-table rows only after checking them.
 * SplitRow cuts a row into literals and conversions, Fits matches each conversion to its value's
 * kind, and FormatOne prints one conversion with a length modifier of its own. FormatRow falls
 * back to showing the row beside its values when anything disagrees. FormatRow64 chooses between
 * two 32-bit halves and one whole value.
 */
#include "foundation/formattext.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <vector>

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    // This first pass, on a copy of the arguments, only measures the text; a negative answer (an
    // encoding error) gives an empty text.
    int size = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // The size passed is one more than the text's length, leaving room for the terminator that
    // vsnprintf always writes.
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

namespace {

// One piece of a row: literal text, or a conversion with its printf spec.
struct RowPiece {
    std::string text;
    bool conversion = false;
    char kind = 0;
    // A 64-bit length modifier ("I64", "ll"): the conversion takes a 64-bit value.
    bool wide = false;
};

// Splits the row into literal text and conversions; false when a conversion is malformed.
bool SplitRow(std::string_view row, std::vector<RowPiece>& pieces) {
    std::string literal;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] != '%') {
            literal += row[i];
            continue;
        }
        if (i + 1 < row.size() && row[i + 1] == '%') {
            literal += '%';
            ++i;
            continue;
        }
        std::string spec = "%";
        std::size_t j = i + 1;
        // The spec is read as flags, then width digits, then a precision: "%-5.2I64d" gives spec
        // "%-5.2", length "I64", kind 'd' and wide. A '*' width is not read, so '*' becomes the
        // kind and Fits rejects it.
        while (j < row.size() && std::string_view("-+ #0").find(row[j]) != std::string_view::npos)
            spec += row[j++];
        while (j < row.size() && std::isdigit(static_cast<unsigned char>(row[j]))) spec += row[j++];
        if (j < row.size() && row[j] == '.') {
            spec += row[j++];
            while (j < row.size() && std::isdigit(static_cast<unsigned char>(row[j])))
                spec += row[j++];
        }
        // Length modifiers are dropped: each value is passed at its own full width.
        const std::size_t modifier = j;
        if (row.substr(j, 3) == "I64") j += 3;
        while (j < row.size() && std::string_view("hlLqjzt").find(row[j]) != std::string_view::npos)
            ++j;
        // A '%' with no conversion character before the row ends makes the whole row malformed.
        if (j >= row.size()) return false;
        const std::string_view length = row.substr(modifier, j - modifier);
        // Literal pieces are pushed even when they are empty.
        pieces.push_back({literal});
        literal.clear();
        pieces.push_back({spec, true, row[j], length == "I64" || length == "ll"});
        i = j;
    }
    pieces.push_back({literal});
    return true;
}

std::string FormatOne(const RowPiece& piece, const RowValue& value) {
    static constexpr std::string_view kNumberKinds = "diuxXoc";
    if (piece.kind == 's') {
        // %s takes only a text. FormatRow calls this only after Fits has passed every piece, so
        // these empty answers are not reached from it.
        const auto* text = std::get_if<std::string>(&value);
        if (!text) return {};
        std::string format = piece.text + "s";
        int size = std::snprintf(nullptr, 0, format.c_str(), text->c_str());
        std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
        std::snprintf(out.data(), out.size() + 1, format.c_str(), text->c_str());
        return out;
    }
    const auto* number = std::get_if<long long>(&value);
    if (!number || kNumberKinds.find(piece.kind) == std::string_view::npos) return {};
    // Every number kind gets "ll" so that the long long passed matches the format; %c takes the
    // value cut to int instead.
    std::string format =
        piece.text + (piece.kind == 'c' ? std::string("c") : "ll" + std::string(1, piece.kind));
    int size = piece.kind == 'c'
                   ? std::snprintf(nullptr, 0, format.c_str(), static_cast<int>(*number))
                   : std::snprintf(nullptr, 0, format.c_str(), *number);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (piece.kind == 'c')
        std::snprintf(out.data(), out.size() + 1, format.c_str(), static_cast<int>(*number));
    else
        std::snprintf(out.data(), out.size() + 1, format.c_str(), *number);
    return out;
}

bool Fits(const RowPiece& piece, const RowValue& value) {
    if (piece.kind == 's') return std::holds_alternative<std::string>(value);
    return std::holds_alternative<long long>(value) &&
           std::string_view("diuxXoc").find(piece.kind) != std::string_view::npos;
}

}  // namespace

std::string FormatRow(std::string_view row, std::initializer_list<RowValue> values) {
    return FormatRow(row, std::span<const RowValue>(values.begin(), values.size()));
}

std::string FormatRow(std::string_view row, std::span<const RowValue> values) {
    std::vector<RowPiece> pieces;
    bool fits = SplitRow(row, pieces);
    std::size_t conversions = 0;
    // The count is checked before the index, and counting stops once fits is false, so a row with
    // more conversions than values fails.
    for (const RowPiece& piece : pieces)
        if (piece.conversion)
            fits =
                fits && conversions < values.size() && Fits(piece, values[conversions++]);
    // For example, the row "Gold %d" with the text "ten" gives "Gold %d ten"; numbers are appended
    // in decimal.
    if (!fits || conversions != values.size()) {
        std::string text(row);
        for (const RowValue& value : values)
            text += " " + (std::holds_alternative<std::string>(value)
                               ? std::get<std::string>(value)
                               : std::to_string(std::get<long long>(value)));
        return text;
    }
    std::string text;
    std::size_t next = 0;
    for (const RowPiece& piece : pieces)
        text += piece.conversion ? FormatOne(piece, values[next++]) : piece.text;
    return text;
}

std::string FormatRow64(std::string_view row, std::uint64_t value) {
    std::vector<RowPiece> pieces;
    std::size_t halves = 0, others = 0;
    if (SplitRow(row, pieces))
        for (const RowPiece& piece : pieces)
            if (piece.conversion) ++(!piece.wide && Fits(piece, 0LL) ? halves : others);
    // For example, "%u, %u" with 0x0000000500000003 gives "3, 5". A row that does not split falls
    // through to one value, which FormatRow then appends after the row as written.
    if (halves == 2 && others == 0)
        return FormatRow(row, {static_cast<long long>(value & 0xFFFFFFFFu),
                               static_cast<long long>(value >> 32)});
    return FormatRow(row, {static_cast<long long>(value)});
}
