// The list helper: columns, combo filling, sorting, key tracking and CSV export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/debuglog.h"
#include "platform/ui/form.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/sortlist.h"
#include "tests/support/sandbox.h"

namespace {

// IDs of the four controls in ListForm's table.
constexpr int IDC_LIST = 1174, IDC_OTHER = 1175, IDC_KIND = 1176, IDC_ROW = 1177;

// Form with a drop list, an edit box and two report lists. The two lists let a test check the sort
// state of each list separately.
class ListForm : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_KIND, ui::Kind::DropList, "Kind"},
            {IDC_ROW, ui::Kind::Edit, "Row"},
            {IDC_LIST, ui::Kind::ReportList},
            {IDC_OTHER, ui::Kind::ReportList},
        };
        return kControls;
    }
};

class SortListTest : public ::testing::Test {
protected:
    // Builds the form window before every test, so the controls exist when a test fetches them.
    void SetUp() override { form.Create(nullptr, 1); }
    void Fill(ui::ReportList& list, std::string_view spec, const std::vector<std::vector<std::string>>& rows) {
        // SetColumns clears the list's old rows and columns first, so Fill always starts from an
        // empty list.
        sorter.SetColumns(list, spec);
        for (const auto& row : rows) list.AddRow(row);
    }
    std::vector<std::string> Column(ui::ReportList& list, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column));
        return texts;
    }
    ui::TestDriver driver;
    ListForm form;
    CSortList sorter;
};

TEST_F(SortListTest, SetColumnsReplacesRowsAndColumns) {
    ui::ReportList& list = form.List(IDC_LIST);
    Fill(list, "A;B", {{"1", "2"}});
    // Columns are split by ';' and each one is "name,width[,align]". A trailing ';' adds no
    // column, so three columns come out, and align 2 shows as Right.
    EXPECT_NE(sorter.SetColumns(list, "No.,40,1;ID,120;Level,80,2;"), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumnAlign(2), ui::Align::Right);
    // A spec holding only separators makes no columns and returns 0.
    EXPECT_EQ(sorter.SetColumns(list, ";;"), 0);
}

TEST_F(SortListTest, FillComboBoxAndSplitDropEmptyItems) {
    ui::ComboCtrl& combo = form.Combo(IDC_KIND);
    combo.AddString("stale");
    // The stale item is dropped and empty pieces are skipped, so "All;;Item;Skill;" fills three
    // items: All, Item and Skill.
    sorter.FillComboBox(combo, "All;;Item;Skill;");
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetLBText(2), "Skill");
    std::vector<std::string> pieces{"stale"};
    // Split also replaces the vector's contents and drops the empty pieces between commas.
    CSortList::Split(",a,,b,", &pieces, ',');
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SortListTest, SortOrdersTellNumbersDatesAndTextsApart) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> ascending;
    };
    const Case cases[] = {
        {"numbers", {"10", "9", "-3"}, {"-3", "9", "10"}},
        {"a text makes all text", {"10", "9", "abc"}, {"10", "9", "abc"}},
        {"empty and lone minus are 0", {"5", "", "-", "-1"}, {"-1", "", "-", "5"}},
        {"dates chronologically", {"2009-03-03 14:05:00", "2008-12-31 23:59:59", "2009-03-03 09:00:00"},
         {"2008-12-31 23:59:59", "2009-03-03 09:00:00", "2009-03-03 14:05:00"}},
        {"text ignores case", {"beta", "Alpha", "gamma"}, {"Alpha", "beta", "gamma"}},
        {"equal keys keep their order", {"b", "B", "a"}, {"a", "b", "B"}},
        {"equal dates compare equal", {"2009-01-02", "2009-01-01", "2009-01-02"},
         {"2009-01-01", "2009-01-02", "2009-01-02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = CSortList::SortOrder(c.texts, true);
        std::vector<std::string> sorted;
        for (int i : order) sorted.push_back(c.texts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(sorted, c.ascending);
        std::vector<std::string> reversed;
        // Only the first element is checked. Ties keep their input order in both directions, so a
        // fully reversed descending order can differ from the ascending one. For example, b, B, a
        // sorts descending as b, B, a, and reversed that is a, B, b, not a, b, B.
        for (int i : CSortList::SortOrder(c.texts, false)) reversed.insert(reversed.begin(), c.texts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(reversed.front(), c.ascending.front());
    }
}

TEST_F(SortListTest, ClicksToggleTheDirectionPerListAndRestartOnAnotherColumn) {
    ui::ReportList& list = form.List(IDC_LIST);
    ui::ReportList& other = form.List(IDC_OTHER);
    Fill(list, "No;Name", {{"2", "b"}, {"10", "a"}, {"1", "c"}});
    Fill(other, "No", {{"3"}, {"1"}, {"2"}});
    // The first click on a list's column sorts it ascending. Each further click on the same column
    // flips the direction.
    sorter.SortColumn(list, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "10"}));
    sorter.SortColumn(other, 0);  // another list has its own state: it starts ascending
    EXPECT_EQ(Column(other, 0), (std::vector<std::string>{"1", "2", "3"}));
    sorter.SortColumn(list, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"10", "2", "1"}));
    sorter.SortColumn(list, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "10"}));
    // A different column starts ascending again.
    sorter.SortColumn(list, 1);
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"a", "b", "c"}));
    // After sorting by name, the rows are (10,a), (2,b), (1,c), so column 0 reads 10, 2, 1.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"10", "2", "1"}));
}

TEST_F(SortListTest, KeysMoveToTheirRows) {
    struct Case {
        ui::Key key;
        // The arguments are n rows, page size p, mark m, top row t, and the current row for keys
        // that do not move.
        int n, p, m, t, row, expected;
    };
    const Case cases[] = {
        {ui::Key::PageUp, 100, 9, 20, 20, 7, 11}, {ui::Key::PageUp, 100, 9, 25, 20, 7, 20},
        {ui::Key::PageUp, 100, 9, 3, 3, 7, 0},     {ui::Key::PageDown, 100, 9, 20, 20, 7, 29},
        {ui::Key::PageDown, 100, 9, 40, 20, 7, 49}, {ui::Key::PageDown, 100, 9, 95, 95, 7, 99},
        {ui::Key::End, 100, 9, 5, 0, 7, 99},       {ui::Key::Home, 100, 9, 5, 0, 7, 0},
        {ui::Key::Up, 100, 9, 0, 0, 7, 0},         {ui::Key::Up, 100, 9, 5, 0, 7, 4},
        {ui::Key::Down, 100, 9, 99, 90, 7, 99},    {ui::Key::Down, 100, 9, 5, 0, 7, 6},
        {ui::Key::Left, 100, 9, 5, 0, 7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSortList::KeyTargetRow(c.key, c.n, c.p, c.m, c.t, c.row), c.expected)
            << static_cast<int>(c.key) << " mark " << c.m << " top " << c.t;
}

TEST_F(SortListTest, ShowRowTextJoinsTheRowsColumns) {
    ui::ReportList& list = form.List(IDC_LIST);
    Fill(list, "No;Name;Level", {{"1", "Alice", "30"}});
    sorter.ShowRowText(list, form.Item(IDC_ROW), 0);
    // Cells are joined by ", " in column order.
    EXPECT_EQ(form.GetItemText(IDC_ROW), "1, Alice, 30");
}

std::time_t March3rd2009At1405() {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 2009-03-03 14:05 local time. tm_isdst
    // of -1 lets mktime work out daylight saving.
    tm.tm_year = 109, tm.tm_mon = 2, tm.tm_mday = 3, tm.tm_hour = 14, tm.tm_min = 5, tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string ReadFile(const std::string& path) {
    // Read in binary mode so the CSV's \r\n line ends are compared as written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(SortListTest, SaveCsvWritesTheGoldenFileAndReplacesAnEarlierExport) {
    // A fixed clock makes the file name predictable. The time goes into the name as 0903031405.
    LogClock::Set(&March3rd2009At1405);
    ui::ReportList& list = form.List(IDC_LIST);
    Fill(list, "No.;Name;Note", {{"1", "Smith, John", "said \"hi\""}, {"2", "Lee", "two\r\nlines"}, {"3", "", ""}});
    std::string name = "GameLog";
    ASSERT_EQ(sorter.SaveCSV(list, &name), 1);
    // SaveCSV rewrites name to the full path under Log in the current folder.
    EXPECT_EQ(name, (std::filesystem::current_path() / "Log" / "GameLog(0903031405).csv").string());
    EXPECT_EQ(ReadFile(name), ReadFile(Sandbox::SourcePath("tests/shell/golden/gamelog.csv")));

    Fill(list, "No.", {{"9"}});
    std::string again = "GameLog";
    ASSERT_EQ(sorter.SaveCSV(list, &again), 1);
    EXPECT_EQ(again, name);
    // Exporting again in the same minute gives the same path. The file now holds only the new
    // list, so the old content was replaced, not appended to.
    EXPECT_EQ(ReadFile(again), "No.,\r\n9\r\n");
    LogClock::Set(nullptr);
}

// A list of many rows, one of them longer than a mebibyte, goes out whole.
TEST_F(SortListTest, SaveCsvWritesALargeListWhole) {
    ui::ReportList& list = form.List(IDC_LIST);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < 60000; ++row)
        rows.push_back({std::to_string(row), "Name, the " + std::to_string(row), "a \"quote\""});
    // A 1.5 MiB field that ends in a double quote, so it must be quoted and escaped.
    const std::string longText = std::string(1536 * 1024, 'x') + "\"";
    rows[20000][2] = longText;
    Fill(list, "No.;Name;Note", rows);
    std::string name = "Many";
    ASSERT_EQ(sorter.SaveCSV(list, &name), 1);
    const std::string text = CSortList::CsvText(list);
    EXPECT_GT(text.size(), 2u * 1024 * 1024 + longText.size());
    // The field is wrapped in quotes and its own quote is doubled, so it ends with three quotes,
    // followed by \r\n and then row 20001.
    EXPECT_NE(text.find(",\"" + longText + "\"\"\r\n20001,"), std::string::npos);
    EXPECT_EQ(ReadFile(name), text);
}

TEST_F(SortListTest, SaveCsvAnswers0WhenAWriteFails) {
    // The old link is removed first because create_symlink fails if the path already exists.
    std::filesystem::create_directories("Log");
    std::filesystem::remove("Log/Full(0903031405).csv");
    // Opening /dev/full succeeds, but every write to it fails, so only the write step can fail
    // here.
    std::filesystem::create_symlink("/dev/full", "Log/Full(0903031405).csv");
    LogClock::Set(&March3rd2009At1405);
    ui::ReportList& list = form.List(IDC_LIST);
    Fill(list, "No.", {{"1"}});
    std::string name = "Full";
    EXPECT_EQ(sorter.SaveCSV(list, &name), 0);
    LogClock::Set(nullptr);
    std::filesystem::remove("Log/Full(0903031405).csv");
}

TEST_F(SortListTest, SaveCsvAnswers0WhenTheFileCannotBeOpened) {
    // A folder with the export's file name means the file cannot be opened for writing.
    std::filesystem::create_directories("Log/Blocked(0903031405).csv");
    LogClock::Set(&March3rd2009At1405);
    std::string name = "Blocked";
    EXPECT_EQ(sorter.SaveCSV(form.List(IDC_LIST), &name), 0);
    LogClock::Set(nullptr);
}

}  // namespace
