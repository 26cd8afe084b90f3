// The character editor's bulk creation page in the console: the sandbox's sample workbook in
// its lists, a workbook with every kind of bad cell, and a run from its Create button.
#include "accounts/chareditor/formchareditorcreate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/db/dbobject.h"
#include "tests/accounts/bulkbook.h"
#include "tests/accounts/chareditorfixture.h"
#include "tests/foundation/dbtest.h"

namespace {

using Create = CFormCharEditorCreate;

// Fixture for the bulk creation page. Each test starts from the base fixture's editor, with the
// operator level raised to developer, and gets helpers that read the page's lists as text.
class CharCreatePage : public CharEditorFixture {
protected:
    // The base SetUp has to run first because it creates the form whose level is set here. The
    // Create test asserts that its button is enabled at this level.
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Create& Page() { return form->Sheet().create; }
    // Returns each row of the list with the given control ID as its cell texts, in display order,
    // so that tests can compare whole rows at once.
    std::vector<std::vector<std::string>> Rows(int id) {
        return ui::TestDriver::Rows(Page().List(id));
    }
    // Reads the header names in column order. The Modify test uses it to check that the characters
    // list switched to its seven-column layout.
    std::vector<std::string> Columns(int id) {
        std::vector<std::string> names;
        ui::ReportList& list = Page().List(id);
        for (int c = 0; c < list.GetColumnCount(); ++c) names.push_back(list.GetColumnName(c));
        return names;
    }
    // Turns rows of cells into the workbook description that MakeWorkbook writes to disk.
    static std::string Book(const BulkCells& rows) { return BulkBookDescription(rows); }
};

// Open reads the fixed path data/createchar.xls under the installation, puts that path in the path
// box and reports the counts of each kind of row. In the accounts list, row 1 is bulk02 with its
// password, name and a final 0.
TEST_F(CharCreatePage, TheSampleWorkbookFillsTheListsAndAnAccountShowsItsCharacters) {
    Page().OnBnClickedOpen();
    const std::string path = Page().WorkbookPath();
    EXPECT_EQ(path, installation.Dir() + "/data/createchar.xls");
    EXPECT_EQ(Page().GetItemText(Create::IDC_PATH), path);
    EXPECT_TRUE(Shows("SUCCESS - " + path + " Data Read"));
    EXPECT_TRUE(Shows("Read 3 Accounts 6 Characters 1 Items 1 Modifys"));
    const auto accounts = Rows(Create::IDC_ACCOUNTS);
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_EQ(accounts[1], (std::vector<std::string>{"2", "bulk02", "bulkpw02", "Bulk Two", "0"}));

    // Cell (1, 1) is the ID column of account row 1, bulk02. The click fills the characters list
    // with that account's two characters, BulkArcher in row 0 and BulkMage in row 1.
    Page().List(Create::IDC_ACCOUNTS).ClickCell(1, 1);
    const auto characters = Rows(Create::IDC_CHARACTERS);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[1],
              (std::vector<std::string>{"1", "bulk02", "BulkMage", "8", "9999", "800", "0", "1",
                                        "4", "0", "Urg", "900", "1200", "8(5)"}));
    // A click on the "No" column shows nothing new.
    Page().List(Create::IDC_ACCOUNTS).ClickCell(0, 0);
    // The list still shows bulk02's characters after the click on column 0.
    EXPECT_EQ(Rows(Create::IDC_CHARACTERS)[0][2], "BulkArcher");

    // The Modify switch renames the Create button and changes what a later Open reads. The
    // reopened workbook's modify row fills a seven-column characters list, and the accounts list
    // stays empty.
    Page().Item(Create::IDC_MODIFY).Click();
    EXPECT_EQ(Page().GetItemText(Create::IDC_CREATE), "Modify");
    Page().OnBnClickedOpen();
    EXPECT_EQ(Columns(Create::IDC_CHARACTERS),
              (std::vector<std::string>{"No", "OldID", "NewID", "Level", "Exp", "Money", "Admin"}));
    EXPECT_TRUE(Rows(Create::IDC_ACCOUNTS).empty());
    EXPECT_EQ(Rows(Create::IDC_CHARACTERS),
              (std::vector<std::vector<std::string>>{
                  {"0", "BulkKnight", "BulkPaladin", "20", "80000", "20000", "0"}}));
}

// Row and column numbers in the messages count from 1. For example, Row 4 is the c1 char row, and
// its sixth cell (index 5, "0") is Level. Each failing row is reported for each bad cell and then
// left out, so only ok01 and c5 are read.
TEST_F(CharCreatePage, AWorkbookWithEveryKindOfBadCellNamesEachOne) {
    // 19 bytes is one more than the 18-byte AccID limit that the message names.
    const std::string longId(19, 'a');
    const auto path = MakeWorkbook(
        "bad.xls",
        Book({{"total", "2", "9", "1", "1"},
              {"acc", longId, "pw", "n", "0"},
              {"acc", "ok01", "pw", "n", "0"},
              {"char", "ok01", "0", "0", "c1", "0", "1", "1", "0", "0", "0", "0", "0", "0"},
              {"char", "ok01", "0", "0", "c2", "1.5", "1", "1", "0", "0", "0", "0", "-5", "0"},
              {"char", "ok01", "0", "0", "c3", "3", "29", "1", "0", "0", "0", "0", "0", "0",
               std::string(16, 'm'), "1", "2"},
              {"char", "ok01", "0", "0", "c4", "151", "1"},
              {"char", "ok01", "0", "0", "c5", "3", "1", "1", "0", "0", "0", "0", "70000", "0"},
              {"total", "1", "1", "1", "1"},
              {"modify", "old", std::string(21, 'n'), "2", "0", "0", "0"},
              {"", "", "eof"}}));
    // Bad rows do not fail the read: it still returns 1 and reports SUCCESS after the FAIL lines.
    ASSERT_EQ(Page().ReadWorkbook(path.string()), 1);
    for (const std::string& line :
         {"FAIL - Row 2 Column 2 (AccID): '" + longId +
              "' is longer than 18 bytes; the acc row is left out.",
          std::string("FAIL - Row 4 Column 6 (Level): '0' is outside 1 to 150; the char row is "
                      "left out."),
          std::string("FAIL - Row 5 Column 6 (Level): '1.5' is not a whole number; the char "
                      "row is left out."),
          std::string("FAIL - Row 5 Column 13 (Money): '-5' is outside 0 to "
                      "9223372036854775807; the char row is left out."),
          std::string("FAIL - Row 6 Column 7 (class): '29' is outside 0 to 28; the char row is "
                      "left out."),
          "FAIL - Row 6 Column 15 (Map): '" + std::string(16, 'm') +
              "' is longer than 15 bytes; the char row is left out.",
          std::string("FAIL - Row 7 Column 6 (Level): '151' is outside 1 to 150; the char row "
                      "is left out."),
          std::string("FAIL - Row 9: a second 'total' row is ignored; the counts of the first "
                      "one stay."),
          "FAIL - Row 10 Column 3 (NewID): '" + std::string(21, 'n') +
              "' is longer than 20 bytes; the modify row is left out.",
          "SUCCESS - " + path.string() + " Data Read", std::string("Read 1 Accounts 1 Characters")})
        EXPECT_TRUE(Shows(line)) << line;
    const BulkWorkbook& book = Page().Workbook();
    ASSERT_EQ(book.characters.size(), 1u);
    EXPECT_EQ(book.characters[0].name, "c5");
    EXPECT_EQ(book.characters[0].experience, 300);  // level 3 of the table
    EXPECT_EQ(book.characters[0].money, 70000);
}

// A missing file returns 0 with an Open error. A workbook without a second sheet still returns 1,
// reports the missing sheet and sets every Exp to 0.
TEST_F(CharCreatePage, WorkbooksThatCannotBeReadSayWhy) {
    EXPECT_EQ(Page().ReadWorkbook(installation.Dir() + "/missing.xls"), 0);
    EXPECT_TRUE(Shows("ERROR - " + installation.Dir() + "/missing.xls Open error"));

    const auto path = MakeWorkbook("onesheet.xls", "sheet Rows\n1 1 text eof\n");
    EXPECT_EQ(Page().ReadWorkbook(path.string()), 1);
    EXPECT_TRUE(Shows("ERROR - " + path.string() +
                      " Set sheet number to #2 error!!! Now Set All Exp is 0."));
    EXPECT_TRUE(Shows("SUCCESS - " + path.string() + " Data Read"));
}

// Create writes to the world chosen in the server combo, not to the world of the loaded character.
// It also writes the createaccerror.csv report and a tOPLog row in the operator database.
TEST_F(CharCreatePage, CreateMakesTheRowsInTheChosenWorldAndRecordsTheRunThere) {
    // Unique names keep these rows apart from those of other tests and runs.
    const std::string account = DbTest::UniqueName("pa"), name = DbTest::UniqueName("pc");
    // Class 5 has no defaults in the sandbox's file: the character gets none and still counts.
    MakeWorkbook("data/createchar.xls", Book({{"total", "1", "1", "0", "0"},
                                              {"acc", account, "pw", "Page Test", "0"},
                                              {"char", account, "0", "0", name, "4", "5", "1", "0",
                                               "0", "0", "0", "2400000000", "0"},
                                              {"eof"}}));
    // Open reads the fixed path data/createchar.xls, so the workbook above is written there, over
    // the sandbox's sample.
    Page().OnBnClickedOpen();
    // A character of the first world is shown; the second world is chosen after it.
    LoadCharNo(1001);
    // Index 1 picks the second world. WorldDB(2) below opens the same world to check the rows.
    form->Combo(CFormCharEditor::IDC_SERVER).Choose(1);
    ASSERT_TRUE(Page().Item(Create::IDC_CREATE).IsEnabled());
    Page().Item(Create::IDC_CREATE).Click();
    EXPECT_TRUE(Shows("SUCCESS - Create Accounts of 1 and Characters of 1."));
    GameDbTest::WorldDB second(2);
    const auto query = [&](const std::string& what) {
        return GameDbTest::QueryNumber(second, "SELECT " + what + " FROM tCharacter WHERE sID = '" +
                                                   name + "'");
    };
    // 2400000000 is above the 32-bit signed range, so this checks that money is stored whole.
    EXPECT_EQ(query("nMoney"), 2400000000);
    // Level 4 gives 400, in line with level 3 giving 300 in the bad-cell test.
    EXPECT_EQ(query("nExp"), 400);
    EXPECT_EQ(query("nCreateWorld"), 1) << "the world's position";
    // The fixture's Query runs on the first world, where the character must not appear.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM tCharacter WHERE sID = '" + name + "'"), 0);

    // The report is read as binary so that its CRLF line ends stay visible. It has to begin with
    // "<<<<< " and hold the SUCCESS line with the counts.
    std::ifstream file("createaccerror.csv", std::ios::binary);
    std::stringstream report;
    report << file.rdbuf();
    EXPECT_EQ(report.str().rfind("<<<<< ", 0), 0u);
    EXPECT_NE(report.str().find("SUCCESS - Get Accounts of 1 Characters of 1\r\n"),
              std::string::npos);

    // The newest tOPLog row of the create type with this text holds, in sTarget, the name of the
    // chosen world.
    COPDB db;
    ASSERT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
    std::string world;
    ASSERT_TRUE(
        db.Execute("SELECT sTarget FROM tOPLog WHERE nType = %u AND sText = "
                   "'Create(Modify) 1 Accounts, 1 Characters' ORDER BY nLogNo DESC",
                   unsigned{Create::kCreateType}));
    ASSERT_TRUE(db.Fetch());
    db.GetString(world);
    db.CloseCursor();
    EXPECT_EQ(world, "Brisa");
}

}  // namespace
