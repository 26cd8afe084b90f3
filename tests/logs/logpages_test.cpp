// The log pages on the sandbox: the rows as each log's columns show them, what a search says
// and keeps when it finds nothing or fails, the connections it makes, the picks that build a
// condition, the chosen row's texts, keys and sorting, and the export of ten thousand rows.
#include <filesystem>
#include <fstream>

#include "console/consoletools.h"
#include "foundation/operatorlevel.h"
#include "platform/ui/comboctrl.h"
#include "tests/logs/logviewerfixture.h"

namespace {

using namespace LogFilterBar;

using LogPages = LogViewerFixture;

// Gathers the combo's item texts in list order.
std::vector<std::string> Items(const ui::ComboCtrl& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) items.push_back(combo.GetLBText(i));
    return items;
}

// Counts lines read by getline; a file that cannot be opened gives 0.
std::size_t LineCount(const std::string& path) {
    std::ifstream in(path);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

TEST_F(LogPages, RowsShowAsTheirLogsColumns) {
    const std::uint32_t account = NewAccount(), x = NewCharacter();
    const std::int32_t op = NewOperatorNo();
    const char* longIp = "2001:db8::1234:5678";
    // Type 1 shows as Login and type 9 as an empty type cell. Game type 7 shows as "(007)", and 26
    // as Move with its large values printed in full. The op code 100 * 256 + 0 = 25600 splits into
    // "Logon(100)" and "Login(0)".
    const std::int64_t login = AddAccountLog(account, "2011-11-11 10:20:30", 1),
                       untold = AddAccountLog(account, "2011-11-11 10:20:31", 9),
                       move = AddGameLog(x, "2011-11-11 10:20:30", 26, 186066592390710784LL,
                                         -5000000000LL),
                       seven = AddGameLog(x, "2011-11-11 10:20:31", 7),
                       logon =
                           AddOpLog(op, "2011-11-11 10:20:30", "Aurelia", 100 * 256 + 0, longIp);
    // The character column reads "name (number)", so the name is taken from the world.
    std::string name;
    ASSERT_TRUE(world.GetCharID(x, name));
    const std::string no = std::to_string(account),
                      charText = name + " (" + std::to_string(x) + ")";

    // ShowDay precedes every search so the day's rows fall inside the start and end times.
    ShowDay(Sheet().accountLog, kDay);
    Search(Sheet().accountLog, "a.nUserNo = " + no);
    // The first cell numbers rows from 1, and the second is the log's own id.
    EXPECT_EQ(Rows(Sheet().accountLog), (std::vector<std::vector<std::string>>{
                                            {"1", std::to_string(login), "2011-11-11 10:20:30",
                                             "lvuser", no, "Login", "10.9.8.7", "3", "15", "1"},
                                            {"2", std::to_string(untold), "2011-11-11 10:20:31",
                                             "lvuser", no, "", "10.9.8.7", "3", "15", "1"}}));
    EXPECT_EQ(LastLine(), "SUCCESS - Get 2 Account Log(s)");

    ShowDay(Sheet().gameLog, kDay);
    Search(Sheet().gameLog, "a.nCharNo = " + std::to_string(x));
    EXPECT_EQ(Rows(Sheet().gameLog),
              (std::vector<std::vector<std::string>>{
                  {"1", std::to_string(move), "2011-11-11 10:20:30", charText, "Move", "Rou", "10",
                   "20", "0", "0", "186066592390710784", "0", "0", "0", "-5000000000"},
                  {"2", std::to_string(seven), "2011-11-11 10:20:31", charText, "(007)", "Rou",
                   "10", "20", "0", "0", "0", "0", "0", "0", "0"}}));
    EXPECT_EQ(LastLine(), "SUCCESS - Get 2 Game Log(s)");

    ShowDay(Sheet().opLog, kDay);
    Search(Sheet().opLog, "nOperNo = " + std::to_string(op));
    EXPECT_EQ(Rows(Sheet().opLog),
              (std::vector<std::vector<std::string>>{
                  {"1", std::to_string(logon), "2011-11-11 10:20:30", std::to_string(op), longIp,
                   "Logon(100)", "Login(0)", "1001", "Aurelia", "1001", "test action"}}));
    EXPECT_EQ(LastLine(), "SUCCESS - Get 1 Data(s)");
}

TEST_F(LogPages, WhatASearchSaysAndKeepsWhenItFindsNothingOrFails) {
    const std::uint32_t account = NewAccount(), x = NewCharacter();
    const std::int64_t login = AddAccountLog(account, "2011-11-11 10:00:00"),
                       move = AddGameLog(x, "2011-11-11 10:00:00", 26),
                       kill = AddGameLog(x, "2011-11-11 10:00:01", 42);
    const std::string queryFailed = "FAIL - The log query failed.";

    CLogQueryPage& accounts = Sheet().accountLog;
    ShowDay(accounts, kDay);
    Search(accounts, "a.nUserNo = " + std::to_string(account));
    // Finding nothing leaves the earlier row listed and reports it as a zero count.
    Search(accounts, "a.nUserNo = 0");
    EXPECT_EQ(LastLine(), "SUCCESS - Get 0 Account Log.");
    EXPECT_EQ(Listed(accounts, {login}), std::vector<std::int64_t>{login}) << "a count of 0 stops";

    CLogQueryPage& games = Sheet().gameLog;
    ShowDay(games, kDay);
    const std::string own = "a.nCharNo = " + std::to_string(x);
    Search(games, own);
    // An unknown column makes the query fail.
    Search(games, "nNoSuchColumn = 1");
    EXPECT_EQ(LastLine(), queryFailed);
    EXPECT_EQ(Listed(games, {move, kill}), (std::vector<std::int64_t>{move, kill}))
        << "a failed count keeps the list";
    // The stand-in's count keeps its answer in a session variable; the subquery gives two rows,
    // a failure, only once a count of 1 has been kept: in the fetch that follows this count.
    Search(games, own + " AND nType = 26 AND (SELECT 1 FROM DUAL WHERE @kvx_gamelog_count = 1 " +
                      "UNION ALL SELECT 1) = 1");
    EXPECT_EQ(LastLine(), queryFailed);
    EXPECT_EQ(Listed(games, {move, kill}), (std::vector<std::int64_t>{move, kill}))
        << "a failed fetch keeps the list";

    // The operator log goes on past a count of 0: it lists nothing, or fails in its fetch.
    CLogQueryPage& actions = Sheet().opLog;
    // A fresh operator number, so no record matches.
    const std::string nobody = "nOperNo = " + std::to_string(NewOperatorNo());
    Search(actions, nobody);
    EXPECT_EQ(LastLine(), "SUCCESS - Get 0 Data(s)");
    EXPECT_TRUE(Rows(actions).empty());
    // The subquery gives two rows, and so fails, only when the kept row count is 0. The search
    // therefore fails only if the fetch runs after a count of 0.
    Search(actions, "(SELECT 1 FROM DUAL WHERE @oplog_rows = 0 UNION ALL SELECT 1) = 1 AND " +
                        nobody);
    EXPECT_EQ(LastLine(), queryFailed);
}

TEST_F(LogPages, APageConnectsOncePerWorld) {
    // The text of message 10 is written once for each connection made.
    const std::string connected = console.texts.Msg.GetText(10);
    auto connections = [&] {
        const auto lines = Lines();
        return std::count(lines.begin(), lines.end(), connected);
    };
    CLogQueryPage& games = Sheet().gameLog;
    Search(games, "a.nCharNo = 0");
    // A second search in the same world reuses the connection.
    Search(games, "a.nCharNo = 0");
    EXPECT_EQ(connections(), 1);
    // Choosing the second world makes the game page connect again.
    form.Combo(CFormLogViewer::IDC_SERVER).Choose(1);
    Search(games, "a.nCharNo = 2001", 1);
    EXPECT_EQ(connections(), 2);
    EXPECT_FALSE(Rows(games).empty()) << "world 2's own game log";
    Search(Sheet().accountLog, "a.nUserNo = 0");
    EXPECT_EQ(connections(), 3) << "each page has its own connection";
}

// A console with no worlds: the server combo is empty and no world is chosen. Each world page's
// search then writes message 11 instead of connecting.
TEST_F(LogPages, WithoutWorldsTheWorldPagesCannotConnect) {
    TestConsole bare;
    ASSERT_TRUE(bare.texts.Load());
    CFormLogViewer empty{bare.context};
    empty.Create(nullptr, 145);
    empty.InitialUpdate();
    EXPECT_EQ(empty.Combo(CFormLogViewer::IDC_SERVER).GetCount(), 0);
    EXPECT_EQ(empty.ChosenWorld(), kit::World::None());
    for (CLogQueryPage* page :
         std::initializer_list<CLogQueryPage*>{&empty.Sheet().accountLog, &empty.Sheet().gameLog}) {
        Search(*page, "");
        EXPECT_EQ(bare.messages.Lines().back(), bare.texts.Msg.GetText(11));
    }
}

TEST_F(LogPages, PicksBuildTheCondition) {
    CLogQueryPage& accounts = Sheet().accountLog;
    // Leaving a combo with nothing chosen adds nothing.
    for (int id : {IDC_FIELD, IDC_OPERATOR, IDC_CONJUNCTION}) accounts.Combo(id).LeaveFocus();
    EXPECT_EQ(accounts.GetItemText(IDC_CONDITION), "") << "nothing picked yet";
    // Account field 1 is nType, the only field with values; each value ends in a blank.
    Pick(accounts, IDC_FIELD, 1);
    EXPECT_EQ(Items(accounts.Combo(IDC_VALUE)),
              (std::vector<std::string>{"Logfail ", "Login ", "Logout "}));
    // Leaving the value combo with none chosen writes only the field and a blank.
    accounts.Combo(IDC_VALUE).LeaveFocus();
    EXPECT_EQ(accounts.GetItemText(IDC_CONDITION), "nType ");
    Pick(accounts, IDC_OPERATOR, 0);
    Pick(accounts, IDC_VALUE, 1);
    EXPECT_EQ(accounts.GetItemText(IDC_CONDITION), "nType = 1");
    Pick(accounts, IDC_CONJUNCTION, 0);
    EXPECT_EQ(accounts.GetItemText(IDC_CONDITION), "nType = 1 AND ")
        << "a blank keeps the number and the conjunction apart";
    // The cursor is put at the end of the text: "nType = 1 AND " is 14 characters, so it sits at
    // 14.
    EXPECT_EQ(Cursor(accounts, IDC_CONDITION), 14) << "the operator types on after the pick";
    accounts.Combo(IDC_CONJUNCTION).LeaveFocus();
    EXPECT_EQ(accounts.GetItemText(IDC_CONDITION), "nType = 1 AND AND ")
        << "leaving the combo again with its item chosen appends it again";
    Pick(accounts, IDC_FIELD, 0);
    EXPECT_EQ(accounts.Combo(IDC_VALUE).GetCount(), 0) << "only the type has values";

    CLogQueryPage& games = Sheet().gameLog;
    // Two field picks in a row write both names, a blank between them.
    Pick(games, IDC_FIELD, 0);
    Pick(games, IDC_FIELD, 4);
    EXPECT_EQ(games.GetItemText(IDC_CONDITION), "b.sID nItemKey");
    games.SetItemText(IDC_CONDITION, "");
    // On the game page, field 1 fills the value combo with the log types.
    Pick(games, IDC_FIELD, 1);
    // Every type the GameLog text table names, as "%03d name".
    const std::vector<std::string> types = Items(games.Combo(IDC_VALUE));
    for (const char* type : {"010 Enter zone", "026 Move", "042 Monster killed", "056 Level up"})
        EXPECT_NE(std::ranges::find(types, type), types.end()) << type;
    // The first type, "010 Enter zone", is written as its number without leading zeros: "nType 10
    // ".
    Pick(games, IDC_VALUE, 0);
    EXPECT_EQ(games.GetItemText(IDC_CONDITION), "nType 10 ");
}

TEST_F(LogPages, OperatorPageFindsRecordsByMenuAndWork) {
    const std::int32_t op = NewOperatorNo();
    // The codes are 120 * 256 + 10 = 30730 and 100 * 256 + 0 = 25600.
    const std::int64_t change = AddOpLog(op, "2011-11-11 10:00:00", "Aurelia", 120 * 256 + 10),
                       logon = AddOpLog(op, "2011-11-11 10:00:01", "Aurelia", 100 * 256 + 0);
    CFormLogViewerOP& page = Sheet().opLog;
    ShowDay(page, kDay);
    Pick(page, IDC_FIELD, 1);
    EXPECT_EQ(page.Combo(CFormLogViewerOP::IDC_MENU).GetCount(), 0) << "sIP has no menus";
    EXPECT_EQ(page.Combo(CFormLogViewerOP::IDC_WORK).GetCount(), 0);
    page.SetItemText(IDC_CONDITION, "");
    // Field 2 is nType, whose pick fills 24 menus and 14 works.
    Pick(page, IDC_FIELD, 2);
    EXPECT_EQ(page.Combo(CFormLogViewerOP::IDC_MENU).GetCount(), 24);
    EXPECT_EQ(page.Combo(CFormLogViewerOP::IDC_WORK).GetCount(), 14);
    Pick(page, IDC_OPERATOR, 0);
    Pick(page, CFormLogViewerOP::IDC_WORK, 10);
    EXPECT_EQ(page.GetItemText(IDC_CONDITION), "nType = ") << "a work alone makes no code";
    // Menu 6 with work 10 makes 30730, change's code, so the search below lists change and not
    // logon.
    Pick(page, CFormLogViewerOP::IDC_MENU, 6);
    EXPECT_EQ(page.GetItemText(IDC_CONDITION), "nType =  30730") << "Character Base, Modify";
    Pick(page, IDC_CONJUNCTION, 0);
    page.SetItemText(IDC_CONDITION,
                     page.GetItemText(IDC_CONDITION) + "nOperNo = " + std::to_string(op));
    page.Item(IDC_SEARCH).Click();
    EXPECT_EQ(Listed(page, {change, logon}), std::vector<std::int64_t>{change});

    // After the search, a work pick alone again writes no code. Menu 0 with work 0 then gives
    // 25600.
    page.SetItemText(IDC_CONDITION, "nType = ");
    Pick(page, CFormLogViewerOP::IDC_WORK, 0);
    EXPECT_EQ(page.GetItemText(IDC_CONDITION), "nType = ") << "the search forgot the menu";
    Pick(page, CFormLogViewerOP::IDC_MENU, 0);
    EXPECT_EQ(page.GetItemText(IDC_CONDITION), "nType =  25600") << "Main, Log In";
}

class LogPagesInALongNamedWorld : public LogViewerFixture {
protected:
    // The fixture takes its world names from this option, so the chosen world carries the long
    // name.
    LogPagesInALongNamedWorld() : LogViewerFixture("--world-names " + std::string(kLongWorldName)) {}
};

// The action records of a world whose name is longer than their target text name it as far as
// that text takes: the search cuts the name the same way and finds them.
TEST_F(LogPagesInALongNamedWorld, OperatorPageFindsTheRecordsOfItsWorld) {
    ASSERT_EQ(form.WorldName(), kLongWorldName);
    const std::int32_t op = NewOperatorNo();
    // The target text holds the world name cut as the records store it; "Brisa" stands for another
    // world.
    const std::int64_t ours = AddOpLog(op, "2011-11-11 10:00:00",
                                       std::string(kLongWorldNameAsTarget).c_str()),
                       other = AddOpLog(op, "2011-11-11 10:00:01", "Brisa");
    ShowDay(Sheet().opLog, kDay);
    Search(Sheet().opLog, "nOperNo = " + std::to_string(op));
    EXPECT_EQ(Listed(Sheet().opLog, {ours, other}), std::vector<std::int64_t>{ours});
}

TEST_F(LogPages, TheChosenRowShowsItsTextsByClickAndKey) {
    const std::uint32_t x = NewCharacter();
    for (int type : {26, 42, 56}) AddGameLog(x, "2011-11-11 10:00:00", type);
    CLogQueryPage& page = Sheet().gameLog;
    ShowDay(page, kDay);
    Search(page, "a.nCharNo = " + std::to_string(x));
    ui::ReportList& list = page.List(IDC_LIST);
    ASSERT_EQ(list.GetItemCount(), 3);
    // A row's cells joined by ", ", the form the row text is checked against.
    auto rowText = [&](int row) {
        const auto rows = Rows(page);
        std::string text;
        for (const std::string& cell : rows[static_cast<std::size_t>(row)])
            text += (text.empty() ? "" : ", ") + cell;
        return text;
    };
    // A click on another cell fills the row text with that row.
    list.ClickCell(1, 2);
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), rowText(1));
    page.SetItemText(IDC_ROW_TEXT, "untouched");
    // A click on the cell already chosen, or on column 0, leaves the row text as it was.
    list.ClickCell(1, 2);
    list.ClickCell(2, 0);
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), "untouched") << "same cell, or the No column";
    list.ClickCell(1, 3);
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), rowText(1));
    // From row 1, Down moves to row 2; Home and End go to the first and last rows.
    list.PressKey(ui::Key::Down);
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), rowText(2));
    list.PressKey(ui::Key::Home);
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), rowText(0));
    list.PressKey(ui::Key::End);
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), rowText(2));

    // The first click on the type column sorts up and the second sorts down, so "Move" is listed
    // first.
    list.ClickColumn(4);
    list.ClickColumn(4);
    EXPECT_EQ(list.GetItemText(0, 4), "Move") << "the second click sorts down";
    // A field pick clears both the list and the row text.
    Pick(page, IDC_FIELD, 0);
    EXPECT_EQ(list.GetItemCount(), 0) << "a field pick empties the list";
    EXPECT_EQ(page.GetItemText(IDC_ROW_TEXT), "");
}

// Day and Week cover one and seven whole days, the end day among them; Month starts thirty days
// before the end day.
TEST_F(LogPages, TheDateButtonsSetTheStartBeforeTheEnd) {
    CLogQueryPage& page = Sheet().accountLog;
    // With the end at 2010-05-02 09:30, Day keeps the start on that day. Week moves it six days
    // back to 04-26, and Month thirty days back to 04-02.
    page.DateTime(IDC_END).SetTime({2010, 5, 2, 9, 30, 0});
    for (const auto& [button, start] : {std::pair{IDC_DAY, ui::DateTime{2010, 5, 2, 9, 30, 0}},
                                        {IDC_WEEK, ui::DateTime{2010, 4, 26, 9, 30, 0}},
                                        {IDC_MONTH, ui::DateTime{2010, 4, 2, 9, 30, 0}}}) {
        page.Item(button).Click();
        EXPECT_EQ(page.DateTime(IDC_START).GetTime(), start) << button;
    }
}

TEST_F(LogPages, TenThousandRowsAreListedAndExportedUnderEachPagesPrefix) {
    const std::uint32_t x = NewCharacter();
    // Moves only: other tests count the world's rows of some types.
    Run("kvx_gamelog1",
        FormatText("INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX) WITH d (v) AS "
                   "(SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                   "SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL "
                   "SELECT 8 UNION ALL SELECT 9) SELECT '2011-11-11 12:00:00', %u, 26, 'Eld', "
                   "a.v + 10 * b.v + 100 * c.v + 1000 * e.v FROM d a, d b, d c, d e",
                   x));
    CLogQueryPage& games = Sheet().gameLog;
    ShowDay(games, kDay);
    Search(games, "a.nCharNo = " + std::to_string(x));
    EXPECT_EQ(games.List(IDC_LIST).GetItemCount(), 10000);
    EXPECT_EQ(LastLine(), "SUCCESS - Get 10000 Game Log(s)");
    // The save reports the path it wrote after the success prefix.
    games.Item(IDC_SAVE).Click();
    const std::string saved = LastLine();
    const std::string prefix = "SUCCESS - Data Save to File - ";
    // rfind at position 0 returns 0 only when the text starts with the prefix.
    ASSERT_EQ(saved.rfind(prefix, 0), 0u) << saved;
    const std::filesystem::path file = saved.substr(prefix.size());
    EXPECT_EQ(file.parent_path(), std::filesystem::current_path() / "Log");
    EXPECT_EQ(file.filename().string().rfind("GameLog(", 0), 0u);
    // One header line plus the 10000 rows gives 10001.
    EXPECT_EQ(LineCount(file), 10001u) << "a header and every row";

    // The op page's file is also named under GameLog, and the account page's under AccLog.
    Sheet().opLog.Item(IDC_SAVE).Click();
    EXPECT_NE(LastLine().find("/Log/GameLog("), std::string::npos) << LastLine();
    Sheet().accountLog.Item(IDC_SAVE).Click();
    EXPECT_NE(LastLine().find("/Log/AccLog("), std::string::npos) << LastLine();
}

TEST_F(LogPages, AnExportThatCannotBeWrittenSaysWhere) {
    // A plain file named Log stands where the export folder would be made, so the save cannot open
    // its file.
    std::ofstream("Log") << "a file where the folder should be";
    Sheet().gameLog.Item(IDC_SAVE).Click();
    // The failure message names the path it tried.
    EXPECT_EQ(LastLine().rfind("FAIL - File Crate or Open, ", 0), 0u) << LastLine();
    EXPECT_NE(LastLine().find("/Log/GameLog("), std::string::npos);
}

}  // namespace
