// The account log page: the loaded account's entries of whole days with their descriptions,
// the detail line, and the quoted CSV file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/accounts/accounteditorfixture.h"

namespace {

using Log = CFormAccountEditorLog;

class AccountLogPage : public AccountEditorFixture {
protected:
    // Every test starts with user 1001 loaded and the log page on hand.
    void SetUp() override {
        AccountEditorFixture::SetUp();
        log = &form->Sheet().log;
        LoadUserNo(1001);
    }
    // `all` sets the "all dates" box. The start and end days are sent every time, even when they
    // are not used.
    void Search(int all, ui::DateTime start, ui::DateTime end) {
        log->Item(Log::IDC_ALL_DATES).SetCheck(all);
        log->DateTime(Log::IDC_START).SetTime(start);
        log->DateTime(Log::IDC_END).SetTime(end);
        log->Item(Log::IDC_SEARCH).Click();
    }
    std::vector<std::vector<std::string>> Rows() const {
        return ui::TestDriver::Rows(log->List(Log::IDC_LIST));
    }

    Log* log = nullptr;
};

TEST_F(AccountLogPage, TakesTheWholeEndDayAndNotTheNextMidnight) {
    // Start and end on the same day still return 12:00 of that day, so the end day counts whole.
    Search(0, {2010, 4, 1}, {2010, 4, 1});
    EXPECT_EQ(Rows(),
              (std::vector<std::vector<std::string>>{
                  {"1", "2010-04-01 00:00:00", "Login", "alice from web, \"beta\", 3, 127.0.0.1"},
                  {"2", "2010-04-01 12:00:00", "Logout", "Session 2, 127.0.0.1"}}));
    // `Msg(14)` reports the number of rows found.
    EXPECT_EQ(LastLine(), FormatRow(Msg(14), {2LL}));

    // The three-day range gives four rows. A type the page does not know is shown as its
    // three-digit number in brackets, with an unknown-type description.
    Search(0, {2010, 3, 31}, {2010, 4, 2});
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][2], "(007)");
    EXPECT_EQ(rows[0][3], "UNKNOWNED LOG TYPE=7");
    EXPECT_EQ(rows[3][3], "Cash 1, bonus 90, balance 0");

    // With the all-dates box checked, the 2030 days are not used.
    Search(1, {2030, 1, 1}, {2030, 1, 1});
    // Every date: the six entries above and the log viewer's 30 days of logins and logouts.
    EXPECT_EQ(Rows().size(), 6u + 60u) << "every date, the account's two older entries too";
}

TEST_F(AccountLogPage, ShowsTheDetailOfTheClickedRowAndSavesAQuotedFile) {
    Search(0, {2010, 4, 1}, {2010, 4, 1});
    ui::ReportList& list = log->List(Log::IDC_LIST);
    // Clicking column 0 clears the detail. Clicking any other column shows the row's time and
    // description.
    list.ClickCell(1, 0);
    EXPECT_EQ(log->GetItemText(Log::IDC_DETAIL), "") << "the first column shows nothing";
    list.ClickCell(0, 2);
    // The detail is the time, a comma and a tab, then the description.
    EXPECT_EQ(log->GetItemText(Log::IDC_DETAIL),
              "2010-04-01 00:00:00,\talice from web, \"beta\", 3, 127.0.0.1");

    log->Item(Log::IDC_SAVE).Click();
    const std::string prefix = "SUCCESS - Write to File, ";
    ASSERT_EQ(LastLine().rfind(prefix, 0), 0u) << LastLine();
    // The last line ends with the saved file's path, which lies in a directory named Log.
    const std::filesystem::path path = LastLine().substr(prefix.size());
    EXPECT_EQ(path.parent_path().filename(), "Log");
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Fields are joined by ", ". A description containing commas is quoted, with its inner quotes
    // doubled, and each line ends in CRLF.
    EXPECT_EQ(text.str(),
              "1, 2010-04-01 00:00:00, Login, \"alice from web, \"\"beta\"\", 3, 127.0.0.1\"\r\n"
              "2, 2010-04-01 12:00:00, Logout, \"Session 2, 127.0.0.1\"\r\n");
}

TEST_F(AccountLogPage, WithNoAccountLoadedSearchesTheFormsUserNumber) {
    // User 9999 does not exist, so nothing is loaded and searches use the form's user number.
    LoadUserNo(9999);
    ASSERT_FALSE(form->Account().IsLoaded());
    // The form's number is what its last reading of its edits left: a failed load, then the
    // count, which reads them without loading; an edit typed in afterwards is not read.
    const struct {
        const char* step;
        std::function<void()> act;
        std::size_t rows;
    } steps[] = {
        {"after the failed load", [] {}, 0},
        {"after the count",
         [this] {
             form->SetItemText(CFormAccountEditor::IDC_USER_NO, "1001");
             form->Item(CFormAccountEditor::IDC_USER_COUNT).Click();
         },
         2},
        {"with the edit emptied",
         [this] { form->SetItemText(CFormAccountEditor::IDC_USER_NO, ""); }, 2},
    };
    // The steps run in order, so each starts from the number the previous one left.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        // The box count is taken before each search so that a search opening a message box would
        // show up.
        const std::size_t boxes = driver.MessageBoxes().size();
        Search(0, {2010, 4, 1}, {2010, 4, 1});
        EXPECT_FALSE(form->Account().IsLoaded());
        EXPECT_EQ(Rows().size(), step.rows);
        EXPECT_EQ(driver.MessageBoxes().size(), boxes);
        // The last line reports the same count as the rows listed, zero included.
        EXPECT_EQ(LastLine(), FormatRow(Msg(14), {static_cast<long long>(step.rows)}));
    }
}

}  // namespace
