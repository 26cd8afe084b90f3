/*
 * Serves the report lists of all forms: columns and combos built from separated text, rows sorted
 * by a column, navigation keys mapped to rows, and CSV export. SortColumn collects a column's
 * texts as views into the list. SortOrder classifies each text as a number, date or plain text and
 * returns a stable index order, which the list applies to its rows. Each list's Sorting memo holds
 * the last column and direction, so repeated clicks on one column toggle the direction.
 */
#include "shell/kit/sortlist.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "foundation/debuglog.h"
#include "platform/locale/userdate.h"

namespace {

bool IsNumber(std::string_view text) {
    // An empty text or a lone '-' counts as a number here, and LeadingValue then gives it 0.
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a number text (an optional minus, then digits); 0 when there are no digits,
// the nearest limit when it is out of range.
long long LeadingValue(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // from_chars leaves value untouched on overflow, so the limit is chosen by the sign:
    // '99999999999999999999' becomes LLONG_MAX.
    if (error == std::errc::result_out_of_range) value = text[0] == '-' ? LLONG_MIN : LLONG_MAX;
    return value;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes are compared unsigned and only ASCII letters are folded, so 'B' equals 'b' while
        // bytes of 128 and up sort after '~'.
        int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: 'ab' comes before 'abc'.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

struct SortKey {
    std::string_view text;
    bool number;
    long long value;
    std::optional<std::time_t> date;
};

// Equal dates compare equal, so that the order stays a consistent one.
int CompareMixed(const SortKey& a, const SortKey& b) {
    if (a.number) return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
    // Outside text-only mode every non-number key holds a date, because SortOrder switches to
    // text-only at the first text that is neither a number nor a date.
    if (a.date && b.date) return *a.date < *b.date ? -1 : *a.date > *b.date ? 1 : 0;
    return CompareNoCase(a.text, b.text);
}

void AppendCsvHeader(std::string& out, const ui::ReportList& list) {
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        ui::PackedTexts::AppendCsvField(out, list.GetColumnName(column));
        out += ',';
    }
    out += "\r\n";
}

// Writes the whole text; false when the file took less.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text; the loop sends the rest until all of it is written
        // or write returns 0 or an error.
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The list keeps its rows' CSV lines one after the other: they go out as they lie, after the
// header. False when a write failed.
bool WriteCsv(int fd, ui::ReportList& list, std::string_view header) {
    std::string titles;
    if (header.empty()) AppendCsvHeader(titles, list);
    return WriteAll(fd, header.empty() ? titles : header) && WriteAll(fd, list.CsvLines());
}

}  // namespace

int CSortList::SetColumns(ui::ReportList& list, std::string_view spec) {
    list.DeleteAllItems();
    list.DeleteAllColumns();
    int added = 0;
    for (const auto& column : ui::ParseColumnSpec(spec))
        added |= list.InsertColumn(list.GetColumnCount(), column.name, column.align, column.width) >= 0;
    return added;
}

int CSortList::FillComboBox(ui::ComboCtrl& combo, std::string_view items) {
    combo.ResetContent();
    int result = 0;
    for (const auto& item : ui::SplitNonEmpty(items, ';')) result |= combo.AddString(item);
    return result;
}

void CSortList::Split(std::string_view text, std::vector<std::string>* pieces, char separator) {
    *pieces = ui::SplitNonEmpty(text, separator);
}

std::vector<int> CSortList::SortOrder(const std::vector<std::string>& texts, bool ascending) {
    return SortOrder(std::vector<std::string_view>(texts.begin(), texts.end()), ascending);
}

std::vector<int> CSortList::SortOrder(const std::vector<std::string_view>& texts, bool ascending) {
    std::vector<SortKey> keys;
    keys.reserve(texts.size());
    // Set at the first text that is neither a number nor a date. From then on no further dates are
    // parsed, and the whole sort is by text.
    bool textOnly = false;
    for (std::string_view text : texts) {
        SortKey key{text, IsNumber(text), 0, std::nullopt};
        if (key.number) {
            key.value = LeadingValue(text);
        } else if (!textOnly) {
            key.date = platform::ParseUserDateTime(text);
            textOnly = !key.date;
        }
        keys.push_back(key);
    }
    // A sort by text reads the texts over and over, and the list keeps each row apart:
    // a packed copy keeps them together in memory for the comparisons.
    std::string packed;
    if (textOnly) {
        std::size_t total = 0;
        for (const SortKey& key : keys) total += key.text.size();
        // Reserving the total length keeps packed from reallocating while it grows, so the views
        // taken into it stay valid.
        packed.reserve(total);
        for (SortKey& key : keys) {
            const std::size_t at = packed.size();
            packed += key.text;
            key.text = std::string_view(packed).substr(at, key.text.size());
        }
    }
    std::vector<int> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    const int sign = ascending ? 1 : -1;
    // stable_sort keeps equal rows in their old order, so sorting by another column keeps the
    // earlier order among ties.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const SortKey& a = keys[static_cast<std::size_t>(x)];
        const SortKey& b = keys[static_cast<std::size_t>(y)];
        int compared = textOnly ? CompareNoCase(a.text, b.text) : CompareMixed(a, b);
        return compared * sign < 0;
    });
    return order;
}

void CSortList::SortColumn(ui::ReportList& list, int column) {
    if (column < 0 || column >= list.GetColumnCount()) return;
    auto& memo = list.Sorting();
    // A new column starts ascending; clicking the same column again toggles between ascending and
    // descending.
    bool ascending = column != memo.lastColumn || !memo.lastAscending;
    memo.lastColumn = column;
    memo.lastAscending = ascending;
    // The texts are read where the list keeps them: no copy of a column of any length.
    std::vector<std::string_view> texts;
    texts.reserve(static_cast<std::size_t>(list.GetItemCount()));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // The views point into the list's storage, so nothing may change the list until Reorder
        // has received the order.
        texts.push_back(list.RowTexts(row)[static_cast<std::size_t>(column)]);
    }
    list.Reorder(SortOrder(texts, ascending));
}

int CSortList::KeyTargetRow(ui::Key key, int n, int p, int m, int t, int row) {
    switch (key) {
        // p is one less than the rows per page. PageUp goes to the top row unless the mark is
        // already there, and then goes one page up. For example, with p=9 and t=20, m=25 gives 20
        // and m=20 gives 11.
        case ui::Key::PageUp: return std::max(0, m - t <= 0 ? m - p : t);
        // PageDown goes to the last visible row t+p, or one page further when the mark is already
        // at or past it. For example, with t=20 and p=9, m=25 gives 29 and m=29 gives 38, both
        // capped at n-1.
        case ui::Key::PageDown: return std::min(n - 1, t + p - m <= 0 ? m + p : t + p);
        case ui::Key::End: return n - 1;
        case ui::Key::Home: return 0;
        case ui::Key::Up: return std::max(0, m - 1);
        case ui::Key::Down: return std::min(n - 1, m + 1);
        default: return row;
    }
}

void CSortList::GetKeyTargetRow(ui::ReportList& list, ui::Key key, int* row) {
    *row = KeyTargetRow(key, list.GetItemCount(), list.GetCountPerPage() - 1, list.GetSelectionMark(),
                        list.GetTopIndex(), *row);
}

void CSortList::ShowRowText(ui::ReportList& list, ui::Control& target, int row) {
    std::string text;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        if (column > 0) text += ", ";
        text += list.GetItemText(row, column);
    }
    target.SetText(text);
}

std::string CSortList::CsvField(std::string_view text) {
    std::string field;
    ui::PackedTexts::AppendCsvField(field, text);
    return field;
}

std::string CSortList::CsvText(const ui::ReportList& list) {
    std::string text;
    AppendCsvHeader(text, list);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        text.append(list.RowTexts(row).CsvLine());
        text += "\r\n";
    }
    return text;
}

int CSortList::SaveCSV(ui::ReportList& list, std::string* name, std::string_view header) {
    std::time_t now = LogClock::Now();
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    // The stamp holds the two-digit year, month, day, hour and minute, so two saves of one name in
    // the same minute write the same file.
    std::strftime(stamp, sizeof stamp, "%y%m%d%H%M", &tm);
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error) / "Log";
    std::filesystem::create_directories(folder, error);
    *name = (folder / (*name + "(" + stamp + ").csv")).string();

    int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        DebugLog(1, "Msg", "CSV export: cannot open %s: %s", name->c_str(), GetErrorText(0, 0).c_str());
        return 0;
    }
    bool written = WriteCsv(fd, list, header);
    // close is checked as well, since a write error may surface only when the file is closed; the
    // descriptor is closed in either case.
    bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        DebugLog(1, "Msg", "CSV export: %s was not written whole", name->c_str());
        return 0;
    }
    return 1;
}
