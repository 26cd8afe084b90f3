// The log viewer's misc-log page on the sandbox: choosing a log, its parameter page and columns,
// the friend events of an account, the accounts that hold much money, their export, and the
// queries it refuses.
#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "foundation/db/dbobject.h"
#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "logs/misclog/formlogviewermisclog.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/desktop.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/formhelpers.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privatedatabase.h"
#include "tests/support/sandbox.h"

namespace {

using Page = CFormLogViewerMiscLog;
using Rows = std::vector<std::vector<std::string>>;

// Positions of the two logs in the kind combo; the first test checks their texts, and the helpers
// below choose a log by these numbers.
constexpr int kEventFriend = 0, kMoneyViewer = 1;
// Control numbers of the edits on the parameter pages, filled through the active page of the
// parameter sheet.
constexpr int IDC_FRIEND_USER_ID = 1452, IDC_MONEY = 1064, IDC_ADMIN_LEVEL = 1065;

// The world the log viewer form has chosen, set by the test.
class TestWorldChoice : public LogViewerHost {
public:
    // Tests set position directly between searches: 0 and 1 are the first and second world, -1
    // ends in the not-connected lines, and 7 makes the account connection fail.
    kit::World ChosenWorld() const override { return {position}; }
    // The name stays empty, yet the export test's file name holds "Aurelia", so the page does not
    // take that name from here.
    std::string WorldName() const override { return {}; }
    int position = 0;  // Aurelia, world 1
};

// Members are built in declaration order, and each one needs the ones above it: `in` needs the
// installation's directory, the page needs the console's context and the world host, and the
// harness needs the page.
class MiscLog : public ::testing::Test {
protected:
    // The arguments go to the generated installation; the own-database fixture below passes the
    // environment file of its private server.
    explicit MiscLog(const std::string& installationArguments = "")
        : installation(installationArguments) {}

    // Only the ODBC configuration and the server info are loaded; the page's message texts are
    // not, unlike the other log fixtures.
    void SetUp() override {
        ASSERT_TRUE(Sandbox::UseOdbcConfiguration());
        ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
    }

    // Choosing a kind replaces the sheet's one parameter page and the list's columns, so each
    // helper chooses before it fills a field.
    void Choose(int kind) { page.Combo(Page::IDC_KIND).Choose(kind); }
    // The sheet holds a single page, so the active page is the chosen log's parameters, or the
    // empty page before any choice.
    ui::Page& Parameters() { return *page.ParameterSheet().GetActivePage(); }
    void GetData() { page.Item(Page::IDC_GET_DATA).Click(); }
    // The kind is chosen again on every call, and choosing restores the page's defaults, so only
    // the user ID carries over from the caller.
    void FindFriendEvents(const std::string& userId) {
        Choose(kEventFriend);
        Parameters().SetItemText(IDC_FRIEND_USER_ID, userId);
        GetData();
    }
    // Minimums below 1000000 are refused with a warning box, as the money-list test shows.
    void FindMoney(const std::string& minimum, const std::string& adminLevel = "0") {
        Choose(kMoneyViewer);
        Parameters().SetItemText(IDC_MONEY, minimum);
        Parameters().SetItemText(IDC_ADMIN_LEVEL, adminLevel);
        GetData();
    }
    // One vector of cell texts per row, in column order.
    Rows Listed() const { return ui::TestDriver::Rows(page.List(Page::IDC_LIST)); }
    // Names are returned as the list holds them, leading spaces included, such as " User".
    std::vector<std::string> Columns() const {
        std::vector<std::string> names;
        const ui::ReportList& list = page.List(Page::IDC_LIST);
        for (int column = 0; column < list.GetColumnCount(); ++column)
            names.push_back(list.GetColumnName(column));
        return names;
    }
    // The rows of these account IDs, in list order.
    Rows RowsOf(std::initializer_list<std::string> userIds) const {
        // The sandbox holds other rich accounts, so tests compare only the rows of the accounts
        // they name, matched by the ID in column 1.
        Rows rows;
        for (const auto& row : Listed())
            if (std::find(userIds.begin(), userIds.end(), row.at(1)) != userIds.end())
                rows.push_back(row);
        return rows;
    }
    std::vector<std::string> Lines() const { return console.messages.Lines(); }

    // The driver records each message box the page opens; the money test reads the warning from
    // it.
    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    TestWorldChoice world;
    Page page{console.context, world};
    PageHarness window{page};
};

// A list row: the total, the account, its storage, then the filled slots and empty ones.
std::vector<std::string> Row(const std::string& total, const std::string& user,
                             const std::string& storage, const std::vector<std::string>& filled) {
    // Pads with empty-slot triples up to 15 cells: three for the account, then three for each of
    // four slots. kSibling2 has none filled, so 3 + 4×3 = 15; kAlice fills two slots, giving 9
    // cells plus two triples.
    std::vector<std::string> row{total, user, storage};
    row.insert(row.end(), filled.begin(), filled.end());
    while (row.size() < 15) row.insert(row.end(), {"Empty Slot", "", ""});
    return row;
}

// The total is the storage plus the characters' money: 1234567 + 987654321 + 25000000 =
// 1013888888.
const std::vector<std::string> kAlice = Row(
    "1013888888", "alice", "1234567", {"Aldric", "65", "987654321", "Brenna", "48", "25000000"});
// Elwin of slot 2 is deleted; the storage shows only money above the minimum.
const std::vector<std::string> kBob =
    Row("4350000", "bob", "0", {"Corvin", "52", "4200000", "Dagny", "30", "150000"});
// Only the storage counts toward this total, and all four slots are empty.
const std::vector<std::string> kSibling2 = Row("7500000", "sibling2", "7500000", {});
// Hilde has admin level 1.
const std::vector<std::string> kSibling1 =
    Row("3000000000", "sibling1", "0", {"Hilde", "70", "3000000000"});

// Nothing is chosen at the start, and Get Data and Save then add no line. Switching logs always
// brings back the chosen log's defaults.
TEST_F(MiscLog, ChoosingALogShowsItsParametersAndColumnsAndAlwaysItsDefaults) {
    EXPECT_EQ(page.Combo(Page::IDC_KIND).GetLBText(kEventFriend), "Event Friend");
    EXPECT_EQ(page.Combo(Page::IDC_KIND).GetLBText(kMoneyViewer), "Money Viewer");
    EXPECT_EQ(page.Combo(Page::IDC_KIND).GetCurSel(), -1);
    EXPECT_EQ(page.ParameterSheet().GetPageCount(), 1);
    EXPECT_EQ(Parameters().Caption(), "") << "the empty page until a log is chosen";
    EXPECT_TRUE(Columns().empty());
    GetData();
    page.Item(Page::IDC_SAVE).Click();
    EXPECT_TRUE(Lines().empty()) << "nothing to run or save without a log";

    Choose(kMoneyViewer);
    EXPECT_EQ(Parameters().Caption(), "Money Viewer");
    // Total, User and Storage, then Char, Lv and Money for slots 0 to 3: the same 15 cells Row
    // pads to.
    std::vector<std::string> moneyColumns{"Total", " User", " Storage"};
    for (const char* slot : {"0", "1", "2", "3"})
        for (const char* column : {"Char", " Lv", " Money"})
            moneyColumns.push_back(column + std::string(slot));
    EXPECT_EQ(Columns(), moneyColumns);
    EXPECT_EQ(Parameters().GetItemText(IDC_MONEY), "1000000");
    EXPECT_EQ(Parameters().GetItemText(IDC_ADMIN_LEVEL), "0");
    Parameters().SetItemText(IDC_MONEY, "5000000");
    Choose(kEventFriend);
    EXPECT_EQ(page.ParameterSheet().GetPageCount(), 1);
    EXPECT_EQ(Parameters().Caption(), "Event Friend");
    EXPECT_EQ(Columns(), (std::vector<std::string>{"EventUser", "EventChar", " FriendChar",
                                                   " WorldNo", " Complete", "Date"}));
    Choose(kMoneyViewer);
    EXPECT_EQ(page.ParameterSheet().GetPageCount(), 1);
    EXPECT_EQ(Parameters().GetItemText(IDC_MONEY), "1000000");
}

// The page sets the face of its own font at 8 points for the parameter pages before it builds
// their sheet.
TEST_F(MiscLog, BuildsTheParameterPagesInThePagesFaceAtEightPoints) {
    // The face and size are read from process-wide functions before any log is chosen, so the page
    // sets them when it is built.
    EXPECT_EQ(ui::PageFontFace(), page.FontFace());
    EXPECT_EQ(ui::PageFontPoints(), 8);
    Choose(kMoneyViewer);
    const QFont font = Parameters().Widget()->font();
    EXPECT_EQ(font.family().toStdString(), page.FontFace());
    EXPECT_EQ(font.pointSize(), 8);
    // Clears the process-wide page font the page set, so later tests do not start with it.
    SetPropPageFont("", 0);
}

// The rows give each account and character as name(number), then the world, the completion flag
// and the date.
TEST_F(MiscLog, FriendEventsOfAnAccountNameItsAccountsAndCharacters) {
    FindFriendEvents("bob");
    EXPECT_EQ(Lines(), std::vector<std::string>{"SUCCESS - Get Event User."});
    EXPECT_EQ(Listed(),
              (Rows{{"bob(1002)", "Corvin(1003)", "Aldric(1001)", "1", "1", "2010-03-10 09:15:00"},
                    {"bob(1002)", "Dagny(1004)", "?[999999)", "1", "0", "2010-03-11 21:40:05"}}));

    // Save adds no line for friend events and creates no Log folder.
    page.Item(Page::IDC_SAVE).Click();
    EXPECT_EQ(Lines().size(), 1u) << "the friend events have no export";
    EXPECT_FALSE(std::filesystem::exists("Log"));

    // Three Hangul syllables fit within the 18-byte limit; an account with no events still reports
    // success and lists nothing.
    FindFriendEvents("홍길동");
    EXPECT_EQ(Lines().back(), "SUCCESS - Get Event User.") << "an account without events";
    EXPECT_TRUE(Listed().empty());
}

// Each case first lists bob's events, so an empty list afterwards shows the failed lookup cleared
// it. Only the lines added after that listing are compared.
TEST_F(MiscLog, FriendEventsAreRefusedWithALineWhenTheyCannotBeLookedUp) {
    // The limit is 18 bytes, not characters. The 18-byte ID passes the length check and fails at
    // the lookup; 19 bytes, or ten Hangul syllables, are refused before any lookup.
    const std::string longest(18, 'q'), tooLong(19, 'q'), hangul = "가나다라마바사아자차";
    const struct {
        std::string userId;
        int world;
        std::string line;  // empty: none
    } cases[] = {
        {"", 0, ""},
        {"bob", -1, "FAILE - Get Event User No."},
        {"bob", 7, "FAIL - Connect AccountDB."},
        {longest, 0, "FAILE - Get Event User No."},
        {tooLong, 0, "FAIL - The user ID '" + tooLong + "' is longer than 18 bytes."},
        {hangul, 0, "FAIL - The user ID '" + hangul + "' is longer than 18 bytes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId + " on world " + std::to_string(c.world));
        FindFriendEvents("bob");
        ASSERT_FALSE(Listed().empty());
        const std::size_t before = Lines().size();
        // The host's world is changed only for the failing lookup.
        world.position = c.world;
        FindFriendEvents(c.userId);
        EXPECT_TRUE(Listed().empty());
        const auto lines = Lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
                  c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        // Reset so the next case's first listing of bob runs on the first world.
        world.position = 0;
    }
}

// At admin level 0, sibling1 is left out because its only character has admin level 1. The order
// check parses totals with stoll because 3000000000 does not fit a 32-bit int.
TEST_F(MiscLog, TheMoneyListShowsTheRichAccountsLargestTotalFirst) {
    FindMoney("1000000");
    EXPECT_EQ(RowsOf({"alice", "bob", "sibling1", "sibling2"}), (Rows{kAlice, kSibling2, kBob}));
    const Rows all = Listed();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return std::stoll(a[0]) > std::stoll(b[0]);
    }));

    // With admin level 1, sibling1 is listed first, since its total of 3000000000 is the largest.
    FindMoney("1000000", "1");
    EXPECT_EQ(RowsOf({"alice", "bob", "sibling1", "sibling2"}),
              (Rows{kSibling1, kAlice, kSibling2, kBob}));

    // One below the minimum opens the warning box and lists nothing.
    FindMoney("999999");
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "Too Small Value! Min Value(1000000)");
    EXPECT_EQ(driver.MessageBoxes()[0].caption, "Warning");
    EXPECT_TRUE(Listed().empty());
}

// The kind and parameters stay from FindMoney, so the later bare GetData calls run the same query
// on whichever world the host returns at that moment.
TEST_F(MiscLog, TheMoneyViewerRunsOnTheWorldChosenLastAndNeedsOne) {
    world.position = -1;
    FindMoney("1000000");
    EXPECT_EQ(Lines(), std::vector<std::string>{"FAILE - Get Character Money Greater Then."})
        << "nothing is connected";
    EXPECT_TRUE(Listed().empty());
    world.position = 0;
    GetData();
    EXPECT_EQ(RowsOf({"alice"}), Rows{kAlice});
    world.position = 1;
    GetData();
    // On the second world alice has only Halvard, and her storage there shows 0.
    EXPECT_EQ(RowsOf({"alice"}), Rows{Row("77000000", "alice", "0", {"Halvard", "55", "77000000"})})
        << "world 2's characters";
}

// A slot the record does not have leaves the character out with a line, the rest of its
// account listed.
TEST_F(MiscLog, ACharacterInASlotPastTheFourthIsLeftOutWithALine) {
    GameDbTest::WorldDB characters;
    const std::string userId = DbTest::UniqueName("mv");
    CDBObject accounts;
    DbTest::Open(accounts, "kvx_account");
    ASSERT_TRUE(accounts.Execute("INSERT INTO tUser (sUserID, sUserPW) VALUES ('%s', 'pw')",
                                 userId.c_str()));
    accounts.CloseCursor();
    // LAST_INSERT_ID is kept per MySQL connection, so it is read on the same connection that ran
    // the insert.
    const auto userNo = GameDbTest::QueryNumber(accounts, "SELECT LAST_INSERT_ID()");
    const std::uint32_t inSlot0 = GameDbTest::NewCharacter(characters, "mv");
    const std::uint32_t inSlot7 = GameDbTest::NewCharacter(characters, "mv");
    for (auto [charNo, slot, money] : {std::tuple{inSlot0, 0, 2000000}, {inSlot7, 7, 3000000}}) {
        ASSERT_TRUE(characters.Execute(
            "UPDATE tCharacter SET nUserNo = %lld, nSlot = %d, nMoney = %d, nLevel = 9 "
            "WHERE nCharNo = %u",
            static_cast<long long>(userNo), slot, money, charNo));
        characters.CloseCursor();
    }
    std::string name0;
    ASSERT_TRUE(characters.GetCharID(inSlot0, name0));

    FindMoney("1000000");
    EXPECT_EQ(RowsOf({userId}), Rows{Row("2000000", userId, "0", {name0, "9", "2000000"})});
    const auto lines = Lines();
    // Each warning names the character number, the account and slot 7; exactly two such lines are
    // expected.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.starts_with("WARNING - Character ") &&
                                       line.find(FormatText(
                                           "(%u) of account %lld is in slot 7", inSlot7,
                                           static_cast<long long>(userNo))) != std::string::npos;
                            }),
              2)
        << "once among the rich characters, once among the account's";
}

// The clock is fixed so the file name's stamp can be known ahead. The existing 100000-byte file
// shows that the export replaces its contents rather than appending to them.
TEST_F(MiscLog, TheMoneyListExportsToAFreshQuotedFile) {
    FindMoney("1000000");
    const Rows listed = Listed();
    ASSERT_FALSE(listed.empty());
    // A name with a comma and a quote, as a character may be renamed to.
    page.List(Page::IDC_LIST).SetItemText(0, 1, "a,\"b\"");
    static constexpr std::time_t kAt = 1289467800;
    // The clock is reset right after the click, so later tests see the real time.
    LogClock::Set([] { return kAt; });
    std::tm local{};
    localtime_r(&kAt, &local);
    char stamp[16];
    // yymmddHHMM in local time takes ten characters, which fits the 16-byte buffer with its
    // terminator.
    std::strftime(stamp, sizeof stamp, "%y%m%d%H%M", &local);
    const std::string path =
        std::filesystem::current_path().string() + "/Log/MoneyLog(Aurelia_" + stamp + ").csv";
    std::filesystem::create_directories("Log");
    std::ofstream(path) << std::string(100000, 'x');

    page.Item(Page::IDC_SAVE).Click();
    LogClock::Set(nullptr);
    EXPECT_EQ(Lines().back(), "SUCCESS - Data Save to File - " + path);
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    std::string expected =
        "Total, User, Storage, Char0, Lv0, Money0, Char1, Lv1, Money1, Char2, Lv2, Money2, Char3, "
        "Lv3, Money3\r\n";
    // Data rows join the listed cells with bare commas and end each row with CRLF; only the edited
    // first row's account cell is quoted.
    for (std::size_t row = 0; row < listed.size(); ++row) {
        std::vector<std::string> fields = listed[row];
        if (row == 0) fields[1] = "\"a,\"\"b\"\"\"";
        for (std::size_t i = 0; i < fields.size(); ++i) expected += (i ? "," : "") + fields[i];
        expected += "\r\n";
    }
    EXPECT_EQ(text.str(), expected) << "the old file's bytes are gone";
}

TEST_F(MiscLog, AMoneyExportThatCannotBeWrittenSaysWhere) {
    FindMoney("1000000");
    ASSERT_FALSE(Listed().empty());
    // A plain file named Log stands where the export folder goes, so the folder cannot be made and
    // the file cannot be opened.
    std::ofstream("Log") << "a file where the folder should be";
    page.Item(Page::IDC_SAVE).Click();
    EXPECT_EQ(Lines().back().rfind("FAIL - File Crate or Open, ", 0), 0u) << Lines().back();
    EXPECT_NE(Lines().back().find("/Log/MoneyLog(Aurelia_"), std::string::npos);
}

// The database server must exist before the installation that names it.
struct OwnDatabase {
    PrivateDatabase database;
};

// OwnDatabase is listed before MiscLog because bases are constructed in declaration order; its
// server must exist before MiscLog's constructor reads EnvFile.
class MiscLogOnItsOwnDatabase : public OwnDatabase, public MiscLog {
protected:
    MiscLogOnItsOwnDatabase() : MiscLog("--db-env " + database.EnvFile()) {}
};

TEST_F(MiscLogOnItsOwnDatabase, AFailedStorageQueryIsReportedAndListsNothing) {
    CDBObject characters;
    ASSERT_EQ(characters.Connect(database.ConnectionString("kvx_character1").c_str(), ""),
              CDBObject::kConnected);
    // The procedure is dropped on the test's private server, so the storage step of the money
    // query fails there.
    ASSERT_TRUE(characters.Execute("DROP PROCEDURE p_User_MoneyGetGreaterThen"));
    FindMoney("1000000");
    EXPECT_EQ(Lines().back(), "FAILE - Get User Money Greater Then.");
    EXPECT_TRUE(Listed().empty());
}

}  // namespace
