// The date-range pages' shared search and save steps, on a page of the test's own: which line
// each outcome shows and whether it beeps, when the list empties, and the files a save cannot
// write.
#include "shell/kit/daterangepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/formattext.h"
#include "foundation/script/msgrows.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"

namespace {

// One entry a test query answers: shown decides whether the row function keeps it, and text
// becomes its only cell, while the page adds the row number itself.
struct Entry {
    bool shown;
    std::string text;
};

// A minimal date-range page with its own control ids and control table, so the shared search and
// save steps of kit::DateRangePage run without any real console page.
class ResultsPage : public kit::DateRangePage {
public:
    // These ids go to the base in the order start, end, all dates, day, week, month, results, and
    // each one also has a row in kControls.
    static constexpr int IDC_START = 10, IDC_END = 11, IDC_ALL_DATES = 12, IDC_DAY = 13,
                         IDC_WEEK = 14, IDC_MONTH = 15, IDC_RESULTS = 16;

    // The page is titled "Log" and the base is handed the shared console context and this page's
    // own date range member.
    explicit ResultsPage(ConsoleContext& console)
        : kit::DateRangePage(
              "Log", console, m_dates,
              {IDC_START, IDC_END, IDC_ALL_DATES, IDC_DAY, IDC_WEEK, IDC_MONTH, IDC_RESULTS}) {}

    // A search whose query notes the condition it is asked and answers the entries.
    void Search(const std::optional<std::string>& condition,
                const std::optional<std::vector<Entry>>& entries) {
        // ListFound is given the condition, a query and a row function. The tests show three
        // outcomes. With no condition, the query is never asked and the list stays as it was. If
        // the query answers nothing, the list is emptied. Otherwise the kept entries are listed
        // and numbered.
        ListFound(
            condition,
            [&](const std::string& asked) {
                // Every condition that reaches the query is recorded, so a test can see that a
                // missing condition never got this far.
                askedFor.push_back(asked);
                return entries;
            },
            [](const Entry& entry) -> std::optional<Cells> {
                // A dropped entry takes no number. With one, hidden, two, the rows are numbered 1
                // and 2 and the found count is 2.
                if (!entry.shown) return std::nullopt;
                return Cells{entry.text};
            });
    }
    using kit::DateRangePage::SaveResults;

    // Conditions in the order the query received them.
    std::vector<std::string> askedFor;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override { return kControls; }

private:
    // The results list takes a new row and two columns, number and text, which match the number
    // the page adds plus the single cell each kept entry gives.
    static constexpr ui::ControlSpec kControls[] = {
        {IDC_START, ui::Kind::DatePicker, "Start Day"},
        {IDC_END, ui::Kind::DatePicker, "End Day"},
        {IDC_DAY, ui::Kind::Button, "Day"},
        {IDC_WEEK, ui::Kind::Button, "Week"},
        {IDC_MONTH, ui::Kind::Button, "Month"},
        {IDC_ALL_DATES, ui::Kind::Check, "All"},
        {IDC_RESULTS, ui::Kind::ReportList, "", ui::Flag::NewRow, "No.,36;Text,120"},
    };
    DateRange m_dates;
};

using Rows = std::vector<std::vector<std::string>>;

// Members are built in the order they are declared. The driver and the installation's current
// directory come before the console, the message store comes before the context that refers to it,
// and the page comes before the harness that shows it.
class DateRangeResults : public ::testing::Test {
protected:
    // The message texts must load, since the expected found and query-failed lines are read from
    // them.
    void SetUp() override { ASSERT_TRUE(console.texts.Load()); }
    Rows Shown() const { return ui::TestDriver::Rows(page.List(ResultsPage::IDC_RESULTS)); }
    // Each call follows a search or save that has just added a line, so the store is never empty
    // here.
    std::string LastLine() const { return messages.Lines().back(); }

    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    int beeps = 0;
    // Every line reported as an error rings this callback, so beeps counts the failures.
    MsgLineStore messages{[this] { ++beeps; }};
    ConsoleContext context{console.loggedOn, console.serverInfo, console.texts,
                           messages,         console.operatorDB, console.actions,
                           console.worlds,   console.authority,  console.sortList,
                           console.shell};
    ResultsPage page{context};
    PageHarness window{page};
};

TEST_F(DateRangeResults, ListsTheShownRowsOrSaysWhyItListsNone) {
    page.Search("(a)", std::vector<Entry>{{true, "one"}, {false, "hidden"}, {true, "two"}});
    EXPECT_EQ(Shown(), (Rows{{"1", "one"}, {"2", "two"}})) << "numbered among the rows shown";
    EXPECT_EQ(LastLine(), FormatRow(console.texts.Msg.GetText(msgrow::kFound), {2LL}));
    EXPECT_EQ(beeps, 0);

    // An absent condition stands for a date that is no day. It reports the fixed invalid-date line
    // and beeps, and it leaves the two rows of the earlier search in place.
    page.Search(std::nullopt, std::vector<Entry>{});
    EXPECT_EQ(LastLine(), "FAIL - Invalid date.");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Shown().size(), 2u) << "a date that is no day leaves the list as it was";

    // A failed query beeps and clears the list, unlike the invalid date above.
    page.Search("(b)", std::nullopt);
    EXPECT_EQ(LastLine(), console.texts.Msg.GetText(msgrow::kQueryFailed));
    EXPECT_FALSE(LastLine().empty());
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(Shown().empty()) << "a failed query leaves no rows of the search before";
    EXPECT_EQ(page.askedFor, (std::vector<std::string>{"(a)", "(b)"}));
}

TEST_F(DateRangeResults, SaysWhichFileItCouldNotOpenOrWrite) {
    page.Search("(a)", std::vector<Entry>{{true, "one"}});
    struct Case {
        std::string path, line;
    } cases[] = {
        {installation.Path("no folder/rows.csv"),
         "FAIL - File Crate or Open, " + installation.Path("no folder/rows.csv")},
        // Opens, and has no room for a byte.
        {"/dev/full", "FAIL - Write to File, /dev/full"},
    };
    // Both paths fail at different steps. The first fails when the file is opened in a folder that
    // does not exist, and the second fails when writing; each line names the path.
    for (const Case& c : cases) {
        page.SaveResults(c.path);
        EXPECT_EQ(LastLine(), c.line);
    }
    // One beep for each failed save, and the successful search before them beeps none.
    EXPECT_EQ(beeps, 2);
}

}  // namespace
