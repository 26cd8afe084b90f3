// The row store against a plain table of texts: whatever the order of changes, every row reads
// back its texts and its CSV line, and the lines of all rows come out in list order.
#include "platform/ui/reportrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Table = std::vector<std::vector<std::string>>;

// Builds the expected line apart from PackedTexts::CsvLine: fields joined by commas, each appended
// through AppendCsvField.
std::string CsvLine(const std::vector<std::string>& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) line += ',';
        ui::PackedTexts::AppendCsvField(line, texts[i]);
    }
    return line;
}

// A fatal assertion here returns only from this helper, which is why every caller wraps it in
// ASSERT_NO_FATAL_FAILURE; each row's line is expected to end in "\r\n" within CsvLines.
void ExpectSame(ui::ReportRows& rows, const Table& table) {
    ASSERT_EQ(rows.size(), table.size());
    std::string lines;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const ui::PackedTexts texts = rows.Texts(row);
        ASSERT_EQ(texts.size(), table[row].size()) << "row " << row;
        for (std::size_t column = 0; column < texts.size(); ++column)
            ASSERT_EQ(texts[column], table[row][column]) << "row " << row << " column " << column;
        ASSERT_EQ(texts.CsvLine(), CsvLine(table[row])) << "row " << row;
        lines += CsvLine(table[row]) + "\r\n";
    }
    ASSERT_EQ(rows.CsvLines(), lines);
}

// The views point into texts, so texts must outlive the Insert that reads them.
std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// The same random changes go to the store and to a plain table, which are compared every 97 steps
// and at the end; seed 7 makes every run repeat the same steps, and kTexts holds empty, comma,
// quote, line-break and long texts.
TEST(ReportRows, KeepEveryRowThroughAnyChanges) {
    static const std::vector<std::string> kTexts = {
        "", "1", "Smith, John", "said \"hi\"", "two\r\nlines", std::string(300, 'x')};
    std::mt19937 random(7);
    auto pick = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    ui::ReportRows rows;
    Table table;
    std::size_t columns = 3;
    for (int step = 0; step < 3000; ++step) {
        // Actions 0 to 2 insert, only 0 at a random place, and an empty table always gets an
        // insert; 3 to 6 set a text, 7 erases a row, 8 reorders, 9 inserts or erases a column.
        const std::size_t action = pick(10);
        if (action < 3 || table.empty()) {
            std::vector<std::string> texts(columns);
            for (auto& text : texts) text = kTexts[pick(kTexts.size())];
            const std::size_t at = action == 0 ? pick(table.size() + 1) : table.size();
            rows.Insert(at, Views(texts));
            table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), texts);
        } else if (action < 7) {
            // Mostly the last row, as a list is filled; the text may be one the rows hold.
            const std::size_t row = action < 5 ? table.size() - 1 : pick(table.size());
            const std::size_t column = pick(columns);
            const std::size_t from = pick(table.size());
            const std::string text = pick(2) ? kTexts[pick(kTexts.size())] : table[from][column];
            // A text equal to one the store holds is passed as a view of the store's own bytes, so
            // SetText is exercised with a source inside the storage it writes to.
            if (text == table[from][column])
                rows.SetText(row, column, rows.Texts(from)[column]);
            else
                rows.SetText(row, column, text);
            table[row][column] = text;
        } else if (action == 7) {
            const std::size_t row = pick(2) ? table.size() - 1 : pick(table.size());
            rows.Erase(row);
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(row));
        } else if (action == 8) {
            std::vector<int> order(table.size());
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            // order[i] is the old index of the row that lands at position i, as the table copy
            // below rebuilds it.
            rows.Reorder(order);
            Table reordered;
            for (int old : order) reordered.push_back(table[static_cast<std::size_t>(old)]);
            table = std::move(reordered);
        } else if (columns < 6 && pick(2)) {
            // Positions run from 0 to columns, so appending a column is covered too; its new cells
            // are empty.
            const std::size_t column = pick(columns + 1);
            rows.InsertColumn(column);
            for (auto& texts : table)
                texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(column), "");
            ++columns;
        } else if (columns > 1) {
            const std::size_t column = pick(columns);
            rows.EraseColumn(column);
            for (auto& texts : table)
                texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(column));
            --columns;
        }
        if (step % 97 == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectSame(rows, table)) << "step " << step;
        }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(rows, table));
    // The rows stay but hold no texts, so each reads back zero fields and an empty line; Clear
    // then removes the rows.
    rows.ClearTexts();
    for (auto& texts : table) texts.clear();
    ASSERT_NO_FATAL_FAILURE(ExpectSame(rows, table));
    rows.Clear();
    ASSERT_NO_FATAL_FAILURE(ExpectSame(rows, {}));
}

// One row changed over and over in the middle of a list: the bytes it leaves behind are laid
// out away again and again, and no row loses its texts.
TEST(ReportRows, ManyChangesInTheMiddleKeepTheOtherRows) {
    ui::ReportRows rows;
    Table table;
    for (int row = 0; row < 50; ++row) {
        table.push_back({std::to_string(row), "row, " + std::to_string(row)});
        rows.Insert(table.size() - 1, Views(table.back()));
    }
    for (int change = 0; change < 5000; ++change) {
        // Lengths cycle through 1 to 200 characters: 0 to 199 'a's and a quote.
        table[10][1] = std::string(static_cast<std::size_t>(change % 200), 'a') + "\"";
        rows.SetText(10, 1, table[10][1]);
    }
    // Checked once at the end: after 5000 rewrites of row 10, every row still reads back its own
    // texts.
    ExpectSame(rows, table);
}

}  // namespace
