// The account and game-data viewers of the log viewer on the sandbox: the six account searches
// with the chosen row's texts and the export, character and item queries with titles beside a
// character and items opened in the item editor, the conditions refused before they reach the
// database, the connection's failure, and that every level queries.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/data/gamedatatables.h"
#include "foundation/debuglog.h"
#include "foundation/operatorlevel.h"
#include "items/formitemeditor.h"
#include "platform/ui/comboctrl.h"
#include "shell/kit/formhelpers.h"
#include "tests/logs/logviewerfixture.h"

namespace {

using Account = CFormViewerAccount;
using GameData = CFormViewerChar;
using Table = std::vector<std::vector<std::string>>;

// Index 0 of the server combo. The item editor is expected to load from this world, even after
// another world is chosen.
constexpr int kWorld1 = 0;

// A fixed moment, so that an export's file name is known before it is written.
std::time_t Moment() { return 1289469600; }

// Reads in binary so the export's "\r\n" line ends reach the header comparison unchanged.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the game data tables so item names such as "Event Token" and character title names resolve
// in the lists.
class Viewers : public LogViewerFixture {
protected:
    void SetUp() override {
        LogViewerFixture::SetUp();
        LoadGameData(console.messages);
    }
    // Clears any clock a test fixed with Moment, so one test's file names do not carry into the
    // next.
    void TearDown() override { LogClock::Set(nullptr); }

    Account& Accounts() { return Sheet().accountView; }
    GameData& Data() { return Sheet().gameDataView; }

    // The kind is chosen and the text typed before the click, because the Query click is what
    // reads both.
    void SearchAccounts(int kind, const std::string& text) {
        Accounts().Combo(Account::IDC_KIND).Choose(kind);
        Accounts().SetItemText(Account::IDC_TEXT, text);
        Accounts().Item(Account::IDC_QUERY).Click();
    }
    void ChooseTarget(int target) { Data().Combo(GameData::IDC_TARGET).Choose(target); }
    // The check box is set on every call, 0 by default, so a query never inherits the state of an
    // earlier click.
    void Query(const std::string& condition, int includeDeleted = 0) {
        Data().SetItemText(GameData::IDC_CONDITION, condition);
        Data().Item(GameData::IDC_INCLUDE_DELETED).SetCheck(includeDeleted);
        Data().Item(GameData::IDC_QUERY).Click();
    }
    // Each row of the list, as the texts of its cells in column order.
    Table Listed(const ui::Window& page, int listId) const {
        return ui::TestDriver::Rows(page.List(listId));
    }
    // The path an export's line names.
    std::filesystem::path Saved() const {
        // The export reports its path after this prefix in the last log line.
        const std::string prefix = "SUCCESS - Data Save to File - ";
        const std::string line = LastLine();
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        // std::min keeps substr in range when the line is shorter than the prefix. A failed export
        // then yields a path that does not match, not an out_of_range exception.
        return line.substr(std::min(prefix.size(), line.size()));
    }

    // An account of the test's own; answers its number.
    static std::string NewAccount(const std::string& id, const std::string& name,
                                  const std::string& rnn, int authority, int gender, int blocked) {
        // Every account gets password 'pw', e-mail <id>@x.org and play time 77. The expected rows
        // below rely on these values. The returned number is compared with the list's UserNo
        // column.
        return std::to_string(Run(
            "kvx_account",
            FormatText("INSERT INTO tUser (sUserID, sUserPW, sUserName, sJuminNo, sEmail, nAuthID, "
                       "nGender, bIsBlock, nPlayTime) VALUES ('%s', 'pw', '%s', '%s', '%s@x.org', "
                       "%d, %d, %d, 77)",
                       id.c_str(), name.c_str(), rnn.c_str(), id.c_str(), authority, gender,
                       blocked)));
    }
};

TEST_F(Viewers, EachAccountSearchFindsItsKindAndListsTheAccountsColumns) {
    const std::string unique = DbTest::UniqueName("av");
    // The unique name keeps kind 0 to these two accounts. A's name holds a comma, and the two
    // accounts differ in authority (7/6), gender (1/0) and block flag (1/0).
    const std::string a = NewAccount(unique + "a", "Kim, " + unique, unique + "-1", 7, 1, 1),
                      b = NewAccount(unique + "b", "Lee " + unique, unique + "-2", 6, 0, 0);
    // The first cell is the list's own row number. Gender 1 shows as "Male" and 0 as "Female"; a
    // blocked account shows "O" and an unblocked one "X".
    const std::vector<std::string> rowA = {
        "1",    a,   unique + "a", "Kim, " + unique, unique + "-1", unique + "a@x.org", "7",
        "Male", "O", "77"};
    const std::vector<std::string> rowB = {
        "2",      b,   unique + "b", "Lee " + unique, unique + "-2", unique + "b@x.org", "6",
        "Female", "X", "77"};
    // Kind 0 is the one chosen when the page opens.
    EXPECT_EQ(Accounts().Combo(Account::IDC_KIND).GetCurSel(), 0);
    SearchAccounts(0, unique);
    EXPECT_EQ(Listed(Accounts(), Account::IDC_LIST), (Table{rowA, rowB}));
    EXPECT_EQ(LastLine(), "SUCCESS - Get 2 Data(s)");

    // Kinds 1 and 2 find a part of the text; 3 to 5 a number equal to it.
    const struct {
        // Following NewAccount's argument order, "7" is A's authority, "0" is B's gender and "1"
        // is A's block flag. Each number therefore finds exactly one of the two accounts.
        int kind;
        std::string text;
        bool findsA, findsB;
    } cases[] = {{1, "Kim, " + unique, true, false},
                 {2, unique + "-2", false, true},
                 {3, "7", true, false},
                 {4, "0", false, true},
                 {5, "1", true, false}};
    // Other accounts in the database may hold the same numbers, so each case checks only whether A
    // and B are among the rows. The count line is checked against the list's own count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SearchAccounts(c.kind, c.text);
        bool foundA = false, foundB = false;
        for (const auto& row : Listed(Accounts(), Account::IDC_LIST)) {
            // Column 1 is the UserNo, compared with the numbers NewAccount returned.
            foundA = foundA || row.at(1) == a;
            foundB = foundB || row.at(1) == b;
        }
        EXPECT_EQ(foundA, c.findsA);
        EXPECT_EQ(foundB, c.findsB);
        EXPECT_EQ(LastLine(), FormatText("SUCCESS - Get %d Data(s)",
                                         Accounts().List(Account::IDC_LIST).GetItemCount()));
    }

    // A text that no account holds empties the list and still reports success, with 0 rows.
    SearchAccounts(0, unique + "-none");
    EXPECT_EQ(Accounts().List(Account::IDC_LIST).GetItemCount(), 0);
    EXPECT_EQ(LastLine(), "SUCCESS - Get 0 Data(s)");
}

TEST_F(Viewers, AnAccountRowIsCopiedOnceAndTheExportReplacesAFileOfItsNameWithQuotedFields) {
    const std::string unique = DbTest::UniqueName("ac");
    // A comma in one name and a double quote in the other are the two cases the CSV export must
    // quote.
    const std::string a = NewAccount(unique + "a", "Kim, Ara", "rnn-a", 0, 1, 0);
    NewAccount(unique + "b", "Bo \"Q\" Lee", "rnn-b", 0, 0, 0);
    SearchAccounts(0, unique);
    ui::ReportList& list = Accounts().List(Account::IDC_LIST);
    // The copied text is UserNo, ID, Name, RNN and e-mail joined by tabs. The row number and the
    // columns after the e-mail are left out.
    const std::string copied = a + "\t" + unique + "a\tKim, Ara\trnn-a\t" + unique + "a@x.org";

    // Column 0, the row number, copies nothing when clicked.
    list.ClickCell(0, 0);
    EXPECT_EQ(Accounts().GetItemText(Account::IDC_ROW_TEXT), "") << "the number column";
    list.ClickCell(0, 3);
    EXPECT_EQ(Accounts().GetItemText(Account::IDC_ROW_TEXT), copied);
    // The box is cleared so the next click shows whether a copy happens again. Clicking the cell
    // already chosen copies nothing, but column 1 of the same row does.
    Accounts().SetItemText(Account::IDC_ROW_TEXT, "");
    list.ClickCell(0, 3);
    EXPECT_EQ(Accounts().GetItemText(Account::IDC_ROW_TEXT), "") << "the same cell again";
    list.ClickCell(0, 1);
    EXPECT_EQ(Accounts().GetItemText(Account::IDC_ROW_TEXT), copied);
    // End moves the choice to the last row, B, whose text then fills the box.
    list.PressKey(ui::Key::End);
    EXPECT_NE(Accounts().GetItemText(Account::IDC_ROW_TEXT).find(unique + "b\tBo"),
              std::string::npos);

    // With the clock fixed, the export's file name is known in advance. A 5000-byte file of that
    // name is planted so the check can tell a replaced file from one written over only at its
    // start.
    LogClock::Set(&Moment);
    std::filesystem::create_directories("Log");
    const std::filesystem::path file =
        std::filesystem::current_path() / "Log" / "AccView(1011111000).csv";
    std::ofstream(file) << std::string(5000, 'x');
    Accounts().Item(Account::IDC_SAVE).Click();
    ASSERT_EQ(Saved(), file);
    const std::string text = FileText(file);
    // The account export separates header names with ", " and ends lines with "\r\n".
    EXPECT_EQ(text.rfind("No, UserNo, ID, Name, RNN, e-Mail, AuthID, Gender, Block, PlayTime\r\n", 0),
              0u);
    // The comma in "Kim, Ara" makes the field quoted. In B's name the inner quotes are doubled
    // inside the quoted field.
    EXPECT_NE(text.find(",\"Kim, Ara\",rnn-a,"), std::string::npos) << text;
    EXPECT_NE(text.find(",\"Bo \"\"Q\"\" Lee\",rnn-b,"), std::string::npos) << text;
    // 'x' + std::string(40, 'x') is a run of 41 x's. None survives, so the planted content was cut
    // away, not partly overwritten.
    EXPECT_EQ(text.find('x' + std::string(40, 'x')), std::string::npos) << "truncated";
}

// A deleted account's ID grows '@' prefixes: the search takes the text as typed, however long.
TEST_F(Viewers, AnAccountIdLongerThanEighteenCharactersIsSearchedAsTyped) {
    const std::string id = "@@@" + DbTest::UniqueName("longaccountid_");
    // The premise is checked first: the "@@@" prefix plus the unique name must run past 18
    // characters.
    ASSERT_GT(id.size(), 18u);
    const std::string number = NewAccount(id, "Long", "rnn-l", 0, 0, 0);
    SearchAccounts(0, id);
    const Table rows = Listed(Accounts(), Account::IDC_LIST);
    ASSERT_EQ(rows.size(), 1u);
    // Exactly one row comes back, holding the new account's number and the full ID as stored.
    EXPECT_EQ(rows[0][1], number);
    EXPECT_EQ(rows[0][2], id);
}

TEST_F(Viewers, CharactersAreQueriedInsideTheirParenthesesAndShowTheirTitles) {
    ChooseTarget(GameData::kCharacters);
    ui::ReportList& list = Data().List(GameData::IDC_LIST);
    // The characters target lists 32 columns, the last being IsDel.
    EXPECT_EQ(list.GetColumnCount(), 32);
    EXPECT_EQ(list.GetColumnName(31), "IsDel");
    // Unbracketed, the deleted Elwin would pass as the first half of the OR.
    Query("CharID = 'Elwin~1005' OR CharID = 'Aldric'");
    const Table aldric = Listed(Data(), GameData::IDC_LIST);
    ASSERT_EQ(aldric.size(), 1u);
    const std::vector<std::string>& row = aldric[0];
    // Columns 1 to 4 follow the export header's order after No: CharNo, ID, UserNo, Class. Column
    // 31 shows the deleted flag as "Alive".
    EXPECT_EQ(
        (std::vector<std::string>{row[1], row[2], row[3], row[4], row[6], row[7], row[31]}),
        (std::vector<std::string>{"1001", "Aldric", "1001", "Mage", "Male", "65", "Alive"}));
    EXPECT_EQ(LastLine(), "SUCCESS - Get 1 Data(s)");

    // The box lists the deleted rows a query returned; this one returned none.
    Data().Item(GameData::IDC_INCLUDE_DELETED).Click();
    EXPECT_EQ(list.GetItemCount(), 1);
    // Queried with the box ticked, the deleted Elwin comes second, marked "Deleted" in the IsDel
    // column.
    Query("CharID = 'Elwin~1005' OR CharID = 'Aldric'", 1);
    const Table both = Listed(Data(), GameData::IDC_LIST);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1][2], "Elwin~1005");
    EXPECT_EQ(both[1][31], "Deleted");
    Data().Item(GameData::IDC_INCLUDE_DELETED).Click();
    EXPECT_EQ(list.GetItemCount(), 1) << "the rows read, listed again without Elwin";

    // Clicking a row fills the row text with its values separated by ", ", starting with the row
    // number. It also fills the details list with the character's titles.
    list.ClickCell(0, 2);
    EXPECT_EQ(Data().GetItemText(GameData::IDC_ROW_TEXT).rfind("1, 1001, Aldric, 1001, ", 0), 0u);
    // A title cell shows the title's name followed by its grade in parentheses. The value cell
    // shows the title table's value for that type and grade.
    const auto title = [](int type, int grade) {
        return FormatText("%s (%d)", GetCharacterTitleName(type, grade).c_str(), grade);
    };
    const auto value = [](int type, int grade) {
        return std::to_string(g_CharacterTitleTable.GetTitleValue(type, grade));
    };
    // There is one row per title type. Grade g takes columns 2g+1 (name) and 2g+2 (value), so type
    // 3's grade 2 sits in columns 5 and 6. Grades the character lacks stay blank.
    EXPECT_EQ(Listed(Data(), GameData::IDC_DETAILS),
              (Table{{"1", title(1, 0), value(1, 0), title(1, 1), value(1, 1), "", "", "", ""},
                     {"2", title(2, 0), value(2, 0), "", "", "", "", "", ""},
                     {"3", "", "", "", "", title(3, 2), value(3, 2), "", ""}}));

    // The character export's file name starts "CharView(" and its header uses "," with no space,
    // unlike the account export. Saved() is called twice and reads the same last line both times.
    Data().Item(GameData::IDC_SAVE).Click();
    const std::string text = FileText(Saved());
    EXPECT_EQ(Saved().filename().string().rfind("CharView(", 0), 0u);
    EXPECT_EQ(text.rfind("No,CharNo,ID,UserNo,Class,", 0), 0u) << text;
}

// More title codes than a character once had room for, types past the table's 60, and a grade
// past the details' columns, which has no place there.
TEST_F(Viewers, TitlesOfAnyNumberAndTypeShowOneRowPerType) {
    const std::uint32_t x = NewCharacter();
    // The insert gives types 1 to 75 each with grades 0 to 3, 300 codes in all, plus one code of
    // type 76 with grade 9.
    Run("kvx_character1",
        FormatText("INSERT INTO tCharTitle (nCharNo, nType, nElementNo, nElementValue) WITH "
                   "RECURSIVE t (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM t WHERE n < 75), "
                   "g (e) AS (SELECT 0 UNION ALL SELECT e + 1 FROM g WHERE e < 3) "
                   "SELECT %u, n, e, 2 FROM t, g UNION ALL SELECT %u, 76, 9, 2",
                   x, x));
    ChooseTarget(GameData::kCharacters);
    Query("CharNo = " + std::to_string(x));
    Data().List(GameData::IDC_LIST).ClickCell(0, 1);
    const Table details = Listed(Data(), GameData::IDC_DETAILS);
    ASSERT_EQ(details.size(), 75u) << "300 codes, type 76 only with a grade of no column";
    // The last row is type 75. Grade g's name cell, column 2g+1, ends in "(g)"; for grade 3 that
    // is column 7.
    EXPECT_EQ(details.back().at(0), "75");
    for (int grade = 0; grade < 4; ++grade)
        EXPECT_TRUE(details.back().at(2 * grade + 1).ends_with(FormatText("(%d)", grade))) << grade;
}

TEST_F(Viewers, ItemsShowTheirOwnersAndOpenInTheItemEditor) {
    // The editor must exist and be initialised before a click on an item row can open it and load
    // that row's key.
    CFormItemEditor editor{console.context};
    editor.Create(nullptr, 0);
    editor.InitialUpdate();
    // An account storage of the test's own, and an item whose owner is no character.
    const std::uint32_t account = GameDbTest::UniqueNumber32();
    // The value lies between 2000000000 and 2099999999. That stays inside a signed 32-bit int, so
    // the int32 casts in the expected texts leave it unchanged.
    const std::uint32_t noOwner = 2000000000u + GameDbTest::UniqueNumber32() % 100000000u;
    std::string values;
    // Three items with ID 45 go into storage type 6 of the test's account, at places 0 to 2. The
    // extra item goes into storage type 9, owned by a number that is no character.
    for (int place = 0; place < 3; ++place)
        values +=
            FormatText("(%llu, 6, %u, %d, 45), ",
                       static_cast<unsigned long long>(GameDbTest::UniqueNumber()), account, place);
    const std::int64_t orphanKey = static_cast<std::int64_t>(GameDbTest::UniqueNumber());
    Run("kvx_character1",
        FormatText("INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID) "
                   "VALUES %s(%lld, 9, %u, 0, 45)",
                   values.c_str(), static_cast<long long>(orphanKey), noOwner));
    const std::string accountText = std::to_string(account);

    ChooseTarget(GameData::kItems);
    Query("nStorageType = 6 AND nOwner = " + accountText);
    const Table stored = Listed(Data(), GameData::IDC_LIST);
    ASSERT_EQ(stored.size(), 3u);
    // The third row shows row number 3, the item's name, the owner as "Account(n)", the storage
    // type's name and its place, 2.
    EXPECT_EQ((std::vector<std::string>{stored[2][0], stored[2][3], stored[2][4], stored[2][5],
                                        stored[2][6]}),
              (std::vector<std::string>{"3", "Event Token", "Account(" + accountText + ")",
                                        GetStorageTypeName(6), "2"}));

    ui::ReportList& list = Data().List(GameData::IDC_LIST);
    // Clicking row 1 opens the item editor on that row's key, taken from column 1, loaded from
    // world 0.
    list.ClickCell(1, 3);
    EXPECT_EQ(console.shell.openedTools.back(), ToolKey::kItemEditor);
    EXPECT_EQ(std::to_string(static_cast<std::int64_t>(editor.Key())), stored[1][1]);
    EXPECT_EQ(editor.Loaded().world, kit::World{kWorld1});
    // Down moves to row 2, and the editor follows with that row's key.
    list.PressKey(ui::Key::Down);
    EXPECT_EQ(std::to_string(static_cast<std::int64_t>(editor.Key())), stored[2][1]);
    // After the server combo switches to world 1, a click still opens the item on world 0, where
    // the listed rows were read. The combo is set back afterwards.
    form.Combo(CFormLogViewer::IDC_SERVER).Choose(1);
    list.ClickCell(0, 3);
    EXPECT_EQ(std::to_string(static_cast<std::int64_t>(editor.Key())), stored[0][1]);
    EXPECT_EQ(editor.ChosenWorld(), kit::World{kWorld1}) << "the world the rows came from";
    EXPECT_EQ(editor.Loaded().world, kit::World{kWorld1});
    form.Combo(CFormLogViewer::IDC_SERVER).Choose(kWorld1);

    // Items of a deleted character come only when asked for.
    Query("nOwner = 1005");
    // Without the box ticked, the deleted character's item is left out.
    EXPECT_EQ(LastLine(), "SUCCESS - Get 0 Data(s)");
    Query("nOwner = 1005", 1);
    const Table elwin = Listed(Data(), GameData::IDC_LIST);
    ASSERT_EQ(elwin.size(), 1u);
    EXPECT_EQ(elwin[0][3], "Event Token");
    // A deleted owner shows as its character ID followed by its number in parentheses.
    EXPECT_EQ(elwin[0][4], "Elwin~1005(1005)");

    // The item with no owning character is still listed, with only "(number)" as its owner. The
    // line before the last log line names the invalid character number.
    Query("nItemKey = " + std::to_string(orphanKey));
    EXPECT_EQ(Lines().at(Lines().size() - 2),
              "Invalid Character No - " + std::to_string(static_cast<std::int32_t>(noOwner)));
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 4),
              "(" + std::to_string(static_cast<std::int32_t>(noOwner)) + ")");
}

// Each target keeps the rows of its own last query, and only the rows that came are listed.
TEST_F(Viewers, EachTargetListsOnlyTheRowsItsOwnQueryRead) {
    ChooseTarget(GameData::kCharacters);
    Query("CharNo BETWEEN 1001 AND 1008", 1);
    // All eight characters 1001 to 1008 are listed, deleted ones included, because the box is
    // ticked.
    EXPECT_EQ(Data().List(GameData::IDC_LIST).GetItemCount(), 8);
    ChooseTarget(GameData::kItems);
    // Switching to items shows the item columns, nine of them.
    EXPECT_EQ(Data().List(GameData::IDC_LIST).GetColumnCount(), 9);
    // Ticking the box lists again from the items target's own rows, of which there are none yet.
    Data().Item(GameData::IDC_INCLUDE_DELETED).Click();
    EXPECT_EQ(Data().List(GameData::IDC_LIST).GetItemCount(), 0) << "no item was read yet";

    // The count sees two rows; by the time the rows are read the condition holds for none.
    ChooseTarget(GameData::kCharacters);
    Query("CharNo IN (1001, 1002) AND (@viewer_seen := IFNULL(@viewer_seen, 0) + 1) <= 2", 1);
    EXPECT_EQ(Data().List(GameData::IDC_LIST).GetItemCount(), 0);
    // The success line counts the rows read, 0, not the two the count saw.
    EXPECT_EQ(LastLine(), "SUCCESS - Get 0 Data(s)");
}

// Every refusal is the log pages' own (their unit table lists them): here, that nothing is sent
// and the list is kept. An empty condition goes to the database, which refuses it.
TEST_F(Viewers, ARefusedConditionSendsNothingAndAnEmptyOneIsTheDatabasesToRefuse) {
    ChooseTarget(GameData::kCharacters);
    Query("CharID = 'Aldric'");
    ASSERT_EQ(Data().List(GameData::IDC_LIST).GetItemCount(), 1);
    const struct {
        const char* condition;
        const char* reason;
    } cases[] = {
        {"CharID = 'Aldric", "a quote or bracket is not closed"},
        {"Lvl > 1) OR (1 = 1", "its parentheses do not pair"},
        {"Lvl > 1; DELETE FROM tCharacter", "it holds ';'"},
    };
    // Each refused condition adds exactly one log line and leaves the earlier Aldric row in the
    // list.
    for (const auto& c : cases) {
        const std::size_t before = Lines().size();
        Query(c.condition);
        EXPECT_EQ(LastLine(), std::string("FAIL - The condition is refused: ") + c.reason + ".")
            << c.condition;
        EXPECT_EQ(Lines().size(), before + 1) << c.condition;
        EXPECT_EQ(Data().List(GameData::IDC_LIST).GetItemCount(), 1) << c.condition;
    }
    // An empty condition and an unknown column both reach the database, with the box either way.
    // Each ends with the text table's message 13.
    for (const char* condition : {"", "NoSuchColumn = 1"}) {
        for (const int includeDeleted : {0, 1}) {
            Query(condition, includeDeleted);
            EXPECT_EQ(LastLine(), console.texts.Msg.GetText(13)) << condition << includeDeleted;
        }
    }
}

// The item fields as the combo offers them, each picked and run on the item table; its date
// column is dDate, so "dCreateDate " names none and the database refuses it.
TEST_F(Viewers, EachItemFieldIsPickedAndRunOnTheItemTable) {
    ChooseTarget(GameData::kItems);
    const struct {
        const char* field;
        const char* value;
        bool runs;
    } cases[] = {{"nItemID ", "45", true},
                 {"nOwner ", "1005", true},
                 {"nStorageType ", "9", true},
                 {"nStorage ", "0", true},
                 {"dCreateDate ", "'2010-03-01'", false}};
    ui::ComboCtrl& fields = Data().Combo(GameData::IDC_FIELD);
    // The combo offers exactly these five fields, in this order.
    ASSERT_EQ(fields.GetCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < fields.GetCount(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.field);
        // The condition is cleared so each pick starts from an empty box.
        Data().SetItemText(GameData::IDC_CONDITION, "");
        // Picking a field and then operator 0, leaving each combo, writes "<field>= " into the
        // condition. Each field name already ends with a space.
        for (const auto& [combo, index] : {std::pair{GameData::IDC_FIELD, i}, {GameData::IDC_OPERATOR, 0}}) {
            Data().Combo(combo).Choose(index);
            Data().Combo(combo).LeaveFocus();
        }
        const std::string condition = Data().GetItemText(GameData::IDC_CONDITION);
        EXPECT_EQ(condition, std::string(c.field) + "= ");
        // Run with the box ticked, so nOwner = 1005, the deleted Elwin's number, still finds rows.
        Query(condition + c.value, 1);
        if (c.runs) {
            EXPECT_EQ(LastLine().rfind("SUCCESS - Get ", 0), 0u) << LastLine();
            EXPECT_GT(Data().List(GameData::IDC_LIST).GetItemCount(), 0);
        } else {
            EXPECT_EQ(LastLine(), console.texts.Msg.GetText(13));
        }
    }
}

// The page only reads: every level that opens the log viewer queries, the Observer too.
TEST_F(Viewers, PicksBuildTheConditionAndEveryLevelQueries) {
    ChooseTarget(GameData::kCharacters);
    const ui::ComboCtrl& fields = Data().Combo(GameData::IDC_FIELD);
    // The characters target offers 16 fields, with "Lvl " at index 5.
    ASSERT_EQ(fields.GetCount(), 16);
    EXPECT_EQ(fields.GetLBText(5), "Lvl ");
    // Field 5 followed by operator 3 writes "Lvl >= ".
    for (const auto& [combo, index] :
         {std::pair{GameData::IDC_FIELD, 5}, std::pair{GameData::IDC_OPERATOR, 3}}) {
        Data().Combo(combo).Choose(index);
        Data().Combo(combo).LeaveFocus();
    }
    EXPECT_EQ(Data().GetItemText(GameData::IDC_CONDITION), "Lvl >= ");
    // The cursor is left at position 7, the end of "Lvl >= ".
    EXPECT_EQ(Cursor(Data(), GameData::IDC_CONDITION), 7) << "the operator types on after it";

    // At the Observer level the Query button stays enabled.
    form.ApplyOperatorLevel(OperatorLevel::kObserver);
    EXPECT_TRUE(Data().Item(GameData::IDC_QUERY).IsEnabled());
    Data().SetItemText(GameData::IDC_CONDITION, "CharID = 'Aldric'");
    // Enter in the condition box runs the query just as the button does.
    Data().Item(GameData::IDC_CONDITION).Fire(ui::Event::KeyDown, {.key = ui::Key::Enter});
    EXPECT_EQ(LastLine(), "SUCCESS - Get 1 Data(s)");
}

// With no world to connect to, the connection's line comes twice: once as it fails, once as the
// query stops.
TEST_F(Viewers, WithoutWorldsAFailedConnectionShowsItsLineTwice) {
    // This console has its texts loaded but no world to connect to.
    TestConsole bare;
    ASSERT_TRUE(bare.texts.Load());
    CFormLogViewer empty{bare.context};
    empty.Create(nullptr, 145);
    empty.InitialUpdate();
    // The expected line is the text table's message 11.
    const std::string failed = bare.texts.Msg.GetText(11);
    empty.Sheet().accountView.Item(Account::IDC_QUERY).Click();
    // The account query alone adds two lines.
    EXPECT_EQ(bare.messages.Lines(), (std::vector<std::string>{failed, failed}));
    GameData& data = empty.Sheet().gameDataView;
    data.Combo(GameData::IDC_TARGET).Choose(GameData::kCharacters);
    data.SetItemText(GameData::IDC_CONDITION, "Lvl > 1");
    data.Item(GameData::IDC_QUERY).Click();
    // The character query adds two more, four in all.
    EXPECT_EQ(bare.messages.Lines(), (std::vector<std::string>(4, failed)));
}

}  // namespace
