// The item editor's holder count, item log and charged item renewal pages on the sandbox: the
// seeded holders of the Amulet of Life and its history in the first world's game log, and
// renewals run on tables of the test's own that shadow the second world's for the form's
// connection, so that no other test's rows change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "foundation/data/gamedatatables.h"
#include "foundation/db/dbobject.h"
#include "foundation/operatorlevel.h"
#include "items/formitemeditor.h"
#include "items/item/formitemeditorsheet.h"
#include "items/item/packeddatetime.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

using Count = CFormItemEditorCount;
using Log = CFormItemEditorLog;
using Renew = CFormItemEditorRenew;
using namespace std::chrono;

constexpr int kWorld1 = 0, kWorld2 = 1;
// The seed's Amulet of Life (item class 9) and its holders 500001 to 500104.
constexpr std::uint32_t kAmulet = 14, kFirstHolder = 500001, kHolders = 104;

// Packs an expiry the way the tests expect the item options to hold it: the year less 2000 in the
// low byte, the month from bit 8, the day from bit 13, the hour from bit 19 and the minute from
// bit 25. For example, 2010-06-01 12:00 gives 10 + 6·256 + 1·8192 + 12·524288 = 6301194. No field
// is range-checked, so the cases can build a February 30 or an hour of 24.
PackedDateTime Packed(int year, int month, int day, int hour, int minute) {
    return static_cast<PackedDateTime>(year - 2000) | static_cast<PackedDateTime>(month) << 8 |
           static_cast<PackedDateTime>(day) << 13 | static_cast<PackedDateTime>(hour) << 19 |
           static_cast<PackedDateTime>(minute) << 25;
}

// Builds the moment that renewals are measured from as local minutes with no time zone applied:
// the day's start plus the hours and minutes given.
LocalMinutes At(int year, unsigned month, unsigned day, int hour, int minute) {
    return local_days{std::chrono::year{year} / month / day} + hours{hour} +
           std::chrono::minutes{minute};
}

// Each case checks one rule. An expiry at or after the moment moves by the minutes, and one before
// it stays as it is (nullopt). The unlimited low byte 0xFF, the empty low byte 0, an impossible
// day or hour, and a result past the packing are all left alone.
TEST(RenewedExpiry, MovesOnlyLimitedValidExpiriesFromTheMoment) {
    const LocalMinutes from = At(2010, 6, 1, 12, 0);
    struct Case {
        const char* name;
        PackedDateTime value;
        int minutes;
        // Either the packed value after renewal or nullopt where the renewal must refuse. For
        // example, 23:50 on the year's last day plus 20 minutes carries into 0:10 of the next
        // year.
        std::optional<PackedDateTime> renewed;
    } cases[] = {
        {"at the moment", Packed(2010, 6, 1, 12, 0), 30, Packed(2010, 6, 1, 12, 30)},
        {"a minute before", Packed(2010, 6, 1, 11, 59), 30, std::nullopt},
        {"into the next year", Packed(2010, 12, 31, 23, 50), 20, Packed(2011, 1, 1, 0, 10)},
        {"no minutes: its own value", Packed(2011, 2, 28, 6, 5), 0, Packed(2011, 2, 28, 6, 5)},
        {"over a leap day", Packed(2012, 2, 28, 23, 0), 120, Packed(2012, 2, 29, 1, 0)},
        {"unlimited", Packed(2010, 7, 1, 0, 0) | 0xFF, 30, std::nullopt},
        {"empty", Packed(2010, 7, 1, 0, 0) & ~0xFFu, 30, std::nullopt},
        {"no such day", Packed(2010, 2, 30, 0, 0), 30, std::nullopt},
        {"no such hour", Packed(2010, 7, 1, 24, 0), 30, std::nullopt},
        {"past what the packing holds", Packed(2254, 12, 31, 23, 0), 60, std::nullopt},
    };
    // In the last case, 2254-12-31 23:00 plus 60 minutes falls in 2255, whose year offset of 255
    // would fill the low byte with 0xFF, the same byte the unlimited case carries.
    for (const Case& c : cases)
        EXPECT_EQ(RenewedExpiry(c.value, from, std::chrono::minutes{c.minutes}), c.renewed)
            << c.name;
}

// SearchCondition limits the log types to 60 through 99 and matches the key in either nItemKey or
// nBigint1. With allDates off, it bounds dDate from the start day up to, but not including, the
// day after the end.
TEST(ItemLogSearch, ConditionOfTheKeyAndTheWholeEndDay) {
    Log::Search search;
    search.start = {2010, 4, 11};
    search.end = {2010, 4, 12};
    const std::string types = "(nType>=60)AND(nType<100)";
    // 9223372036854775809 is 2^63 + 1; read as a signed 64-bit value it wraps to
    // -9223372036854775807, which is how the condition must spell it.
    EXPECT_EQ(Log::SearchCondition(9223372036854775809ull, search),
              types + "AND((nItemKey=-9223372036854775807)OR(nBigint1=-9223372036854775807))")
        << "All is set: no dates, and the key as the log's signed column holds it";
    // Zero turns the date bounds on; a fresh Search has allDates set, since the first condition
    // carried no dates.
    search.allDates = 0;
    EXPECT_EQ(Log::SearchCondition(5, search),
              types +
                  "AND((nItemKey=5)OR(nBigint1=5)) AND (dDate>='2010-04-11') AND "
                  "(dDate<'2010-04-13')");
    // February 30 does not exist, so the whole condition is refused instead of being built with a
    // bad day.
    search.end = {2010, 2, 30};
    EXPECT_EQ(Log::SearchCondition(5, search), std::nullopt) << "refused, not -1 in the text";
}

// Each pair is an item class and the quantity kind expected for it; classes 9 (the amulet's class)
// and 26 give 0.
TEST(ItemCount, QuantityKindByItemClass) {
    for (const auto& [itemClass, kind] : {std::pair{0u, 1},
                                          {12u, 1},
                                          {25u, 1},
                                          {1u, 2},
                                          {21u, 2},
                                          {2u, 3},
                                          {3u, 300},
                                          {24u, 4},
                                          {9u, 0},
                                          {26u, 0}})
        EXPECT_EQ(Count::QuantityKind(itemClass), kind) << itemClass;
}

// Members are built in declaration order, so the installation exists and is the current directory
// before the console, and the form that takes the console's context, are created.
class ItemEditorPages : public ::testing::Test {
protected:
    // The steps run in this order: the sandbox loads before the form reads its data, the item base
    // menu gets required level 2, and Create precedes InitialUpdate. The developer level is
    // applied last.
    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        console.authority[MenuAuthorityTable::kItemBase].requiredLevel = 2;
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }

    Count& CountPage() { return form.Sheet().count; }
    Log& LogPage() { return form.Sheet().log; }
    Renew& RenewPage() { return form.Sheet().renew; }
    // The count page's holder list, which fills one page at a time as it is scrolled.
    ui::ReportList& Holders() { return CountPage().List(Count::IDC_HOLDERS); }
    // Every line the console has shown so far; the tests compare its size before and after an
    // action to see whether the action added a line.
    std::vector<std::string> Lines() const { return console.messages.Lines(); }
    const std::string& Msg(std::uint32_t row) const { return console.texts.Msg.GetText(row); }
    // Runs a statement on the form's own connection to the chosen world.
    void OnFormConnection(const std::string& statement) {
        // This is the form's connection for the world chosen in its combo. A temporary table made
        // here shadows the world's table for the form's reads only.
        CGameDB* db = form.CharDB(form.ChosenWorld());
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(db->Execute("%s", statement.c_str())) << statement;
        // Closes the cursor so the connection can run the form's next query.
        db->CloseCursor();
    }
    // Types the ID and clicks Get, which counts the item and loads the first holder page.
    void Get(std::uint32_t itemId) {
        CountPage().SetItemText(Count::IDC_ITEM_ID, std::to_string(itemId));
        CountPage().Item(Count::IDC_GET).Click();
    }
    // Collects column 0 of each shown row, from top to bottom.
    std::vector<std::string> HolderRows() {
        std::vector<std::string> rows;
        for (int n = 0; n < Holders().GetItemCount(); ++n)
            rows.push_back(Holders().GetItemText(n, 0));
        return rows;
    }
    // The holders of pages in the order the list shows them: the later page above.
    static std::vector<std::string> PagesShown(std::initializer_list<int> pages) {
        // Each page holds 30 holders, and page 3 ends at kHolders, so it has only 14 (90 to 103).
        // Each page is put in front of the earlier ones: {0, 1} gives 500031 to 500060 and then
        // 500001 to 500030.
        std::vector<std::string> rows;
        for (int page : pages) {
            std::vector<std::string> one;
            for (std::uint32_t n = page * 30u; n < std::min(kHolders, page * 30u + 30); ++n)
                one.push_back(std::to_string(kFirstHolder + n));
            rows.insert(rows.begin(), one.begin(), one.end());
        }
        return rows;
    }

    // Declared first, so it is constructed before, and destroyed after, every window below.
    ui::TestDriver driver;
    GameInstallation installation;
    // Makes the installation directory current before the console and the form are built.
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CFormItemEditor form{console.context};
};

// Scrolling reads all 104 holders in four pages (30 + 30 + 30 + 14). A fifth scroll finds nothing
// and adds no line.
TEST_F(ItemEditorPages, CountsAnItemAndPagesItsHoldersAsTheListEndIsReached) {
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    Get(kAmulet);
    // The count reads 114, which is ten more than the 104 holders the list ever shows.
    EXPECT_EQ(CountPage().GetItemText(Count::IDC_COUNT), std::to_string(kHolders + 10));
    EXPECT_EQ(HolderRows(), PagesShown({0}));
    Holders().ScrollToEnd();
    EXPECT_EQ(HolderRows(), PagesShown({0, 1})) << "the second page above the first";
    Holders().ScrollToEnd();
    Holders().ScrollToEnd();
    EXPECT_EQ(HolderRows(), PagesShown({0, 1, 2, 3}));
    const std::size_t lines = Lines().size();
    Holders().ScrollToEnd();
    // Exactly 104 rows also proves that no page was read twice.
    EXPECT_EQ(Holders().GetItemCount(), static_cast<int>(kHolders)) << "the last page was read";
    EXPECT_EQ(Lines().size(), lines);

    // A new count starts again from the first page.
    Get(kAmulet);
    // Get resets the list to page 0 instead of adding to it.
    EXPECT_EQ(HolderRows(), PagesShown({0}));
}

// The temporary tItem hides the real one only on the form's connection, so page reads fail until
// it is dropped. The next page to read must stay the one that failed.
TEST_F(ItemEditorPages, AFailedHolderPageIsAskedForAgainNotSkipped) {
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    Get(kAmulet);
    // A table of this connection's own hides the items: the page read fails.
    OnFormConnection("CREATE TEMPORARY TABLE tItem (nNothing INT)");
    const std::size_t lines = Lines().size();
    Holders().ScrollToEnd();
    EXPECT_EQ(Lines().size(), lines) << "a failed page adds no line";
    EXPECT_EQ(HolderRows(), PagesShown({0}));
    Holders().ScrollToEnd();
    EXPECT_EQ(HolderRows(), PagesShown({0})) << "no loop: one try per scroll";
    // Dropping the table uncovers the world's tItem, so the same page can now be read.
    OnFormConnection("DROP TEMPORARY TABLE tItem");
    Holders().ScrollToEnd();
    EXPECT_EQ(HolderRows(), PagesShown({0, 1})) << "the failed page, not the one after it";
}

// IDs past the table (65536 + 14 = 65550, and 999) end Get without a line and leave the last
// count's list and total in place. A count whose query fails shows -1 and clears the list.
TEST_F(ItemEditorPages, StopsSilentlyForIdsOutsideTheTableAndShowsAFailedCount) {
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    Get(kAmulet);
    const std::vector<std::string> shown = HolderRows();
    for (const std::uint32_t id : {65536u + kAmulet, 999u}) {
        const std::size_t lines = Lines().size();
        Get(id);
        EXPECT_EQ(Lines().size(), lines) << id << " is no item of the table";
        EXPECT_EQ(HolderRows(), shown) << "the list of the last count stays";
        EXPECT_EQ(CountPage().GetItemText(Count::IDC_COUNT), std::to_string(kHolders + 10));
    }

    OnFormConnection("CREATE TEMPORARY TABLE tItem (nNothing INT)");
    const std::size_t lines = Lines().size();
    Get(kAmulet);
    // The -1 in the count field is the only sign that the query failed.
    EXPECT_EQ(CountPage().GetItemText(Count::IDC_COUNT), "-1");
    EXPECT_EQ(Holders().GetItemCount(), 0);
    EXPECT_EQ(Lines().size(), lines) << "the count shows the failure, no line";
    Holders().ScrollToEnd();
    // Without a valid count, scrolling asks for no page.
    EXPECT_EQ(Holders().GetItemCount(), 0) << "no count, no pages";
}

TEST_F(ItemEditorPages, ItemLogFindsTheKeyAsTypedOverWholeDays) {
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    // The key of the first holder's amulet, typed but never loaded.
    const ItemKey key =
        1ull << 57 | 10ull << 52 | 4ull << 48 | 1ull << 43 | 8ull << 38 | 1ull << 18 | 1ull << 9;
    // The key goes in as decimal text, and the log matches it in nItemKey or nBigint1.
    form.SetItemText(CFormItemEditor::IDC_ITEM_KEY, std::to_string(key));
    Log& log = LogPage();
    log.Item(Log::IDC_SEARCH).Click();
    const auto rows = ui::TestDriver::Rows(log.List(Log::IDC_RESULTS));
    // Two of the seeded entries have types outside 60 through 99 and are excluded.
    ASSERT_EQ(rows.size(), 5u) << "types 59 and 100 do not count";
    EXPECT_EQ(rows[0][1], "2010-04-10 10:00:00");
    EXPECT_EQ(rows[0][2], "500001");
    EXPECT_EQ(rows[0][3], "Item created");
    EXPECT_EQ(rows[1][3], "(067)") << "a type without a text";
    EXPECT_EQ(rows[2][3], "Item combined") << "named in nBigint1 only";
    // The last line is message 14, formatted with the number of rows found.
    EXPECT_EQ(Lines().back(), FormatRow(Msg(14), {5LL}));

    // With all dates off, a start of 04-11 and an end of 04-12 cover both whole days; the 23:59:30
    // entry shows that the end bound is the next day's midnight.
    log.Item(Log::IDC_ALL_DATES).SetCheck(0);
    log.DateTime(Log::IDC_START).SetTime({2010, 4, 11});
    log.DateTime(Log::IDC_END).SetTime({2010, 4, 12});
    log.Item(Log::IDC_SEARCH).Click();
    std::vector<std::string> dates;
    for (const auto& row : ui::TestDriver::Rows(log.List(Log::IDC_RESULTS)))
        dates.push_back(row[1]);
    EXPECT_EQ(dates, (std::vector<std::string>{"2010-04-11 12:00:00", "2010-04-12 08:00:00",
                                               "2010-04-12 23:59:30"}))
        << "the end day's late entry, nothing of the next day";

    // Clicking row 2 copies its date and type text into the row text field.
    log.List(Log::IDC_RESULTS).ClickCell(2, 3);
    EXPECT_EQ(log.GetItemText(Log::IDC_ROW_TEXT), "2010-04-12 23:59:30, Item moved");
    log.DateTime(Log::IDC_END).SetTime({2010, 3, 5});
    // The week button sets the start seven days before the end: 2010-03-05 less 7 days is
    // 2010-02-26.
    log.Item(Log::IDC_WEEK).Click();
    EXPECT_EQ(log.DateTime(Log::IDC_START).GetTime().day, 26);
}

// The renewal on the page's own connection to the second world, with tables of its own.
class ChargedRenewal : public ItemEditorPages {
protected:
    // The base setup runs first. Then the second world is chosen, and the filter moment is set to
    // 12:00 on 2010-06-01 with 20 minutes to add; every renewal below uses these.
    void SetUp() override {
        ItemEditorPages::SetUp();
        form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld2);
        RenewPage().DateTime(Renew::IDC_FILTER_DATE).SetTime({2010, 6, 1, 0, 0, 0});
        RenewPage().DateTime(Renew::IDC_FILTER_TIME).SetTime({2010, 6, 1, 12, 0, 0});
        RenewPage().SetItemText(Renew::IDC_MINUTES, "20");
        // Any record of this test's runs would carry an address of its own.
        console.loggedOn.address = "renew-" + std::to_string(::getpid());
    }
    // Runs a statement on the page's connection to the second world.
    void OnPageConnection(const std::string& statement) {
        // The renew page holds its own connection per world; temporary tables made on it shadow
        // the world's tables for the renewal alone.
        CGameDB* db = RenewPage().Database(kit::World{kWorld2});
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(db->Execute("%s", statement.c_str())) << statement;
        db->CloseCursor();
    }
    // Items: at the filter moment, before it, at the end of a year, unlimited and empty. Buffs
    // as the world's table holds them, or in a table the renewal cannot update.
    void ShadowTables(const std::string& optionChecks = "", bool buffsRenewable = true) {
        // optionChecks is appended inside the column list, so it can add a CHECK that makes one
        // value unwritable.
        OnPageConnection(
            "CREATE TEMPORARY TABLE tItemOptions (nItemKey BIGINT UNSIGNED, "
            "nOptionType SMALLINT UNSIGNED, nOptionData BIGINT UNSIGNED" +
            optionChecks + ")");
        // Keys 1 to 5 carry expiry option types valued at the moment, a minute before, the year's
        // last ten minutes, unlimited and empty. Key 6 has option type 2, which the renewal does
        // not count.
        OnPageConnection(
            FormatText("INSERT INTO tItemOptions VALUES (1, 417, %u), (2, 521, %u), (3, 1601, %u), "
                       "(4, 620, %u), (5, 906, %u), (6, 2, %u)",
                       Packed(2010, 6, 1, 12, 0), Packed(2010, 6, 1, 11, 59),
                       Packed(2010, 12, 31, 23, 50), Packed(2011, 1, 1, 0, 0) | 0xFF,
                       Packed(2011, 1, 1, 0, 0) & ~0xFFu, Packed(2011, 1, 1, 0, 0)));
        // Without dEndDate the buff update fails, so the renewal reports the buffs as an error.
        if (!buffsRenewable) {
            OnPageConnection("CREATE TEMPORARY TABLE tCharacterChargedBuffer (nCharNo INT)");
            return;
        }
        // With the world's hidden column that names the unit of the server's date arithmetic.
        OnPageConnection(
            "CREATE TEMPORARY TABLE tCharacterChargedBuffer (nCharNo INT, dEndDate DATETIME NOT "
            "NULL, mi CHAR(2) AS ('mi') VIRTUAL INVISIBLE)");
        // Buff 1 ends at the filter moment and moves; buff 2 ends long after it and stays.
        OnPageConnection(
            "INSERT INTO tCharacterChargedBuffer VALUES (1, '2010-06-01 12:00:00'), "
            "(2, '2300-01-01 00:00:00')");
    }
    // All options as key=value pairs in key order.
    std::string Options() {
        return Text(
            "SELECT GROUP_CONCAT(nItemKey, '=', nOptionData ORDER BY nItemKey) FROM "
            "tItemOptions");
    }
    std::string Buffs() {
        return Text("SELECT GROUP_CONCAT(dEndDate ORDER BY nCharNo) FROM tCharacterChargedBuffer");
    }
    // Returns the first column of the first row, or an empty string when the query fails or
    // returns no row.
    std::string Text(const char* query) {
        CGameDB& db = *RenewPage().Database(kit::World{kWorld2});
        std::string text;
        if (db.Execute("%s", query) && db.Fetch()) db.GetString(text);
        db.CloseCursor();
        return text;
    }
    // Records how many lines were shown before the click, so RunLines returns just this run's
    // lines.
    void RunRenewal(int checkOnly) {
        RenewPage().Item(Renew::IDC_CHECK_ONLY).SetCheck(checkOnly);
        from = Lines().size();
        RenewPage().Item(Renew::IDC_RENEW).Click();
    }
    std::vector<std::string> RunLines() const {
        const auto lines = Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
    // The action records of this test's runs: the renewal writes none.
    std::int64_t Records() {
        // Connects to the sandbox's operator database, apart from the form's connections.
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        // Counts only the rows whose sOPIP is this process's address, so rows left by other runs
        // are not counted.
        return GameDbTest::QueryNumber(
            db, "SELECT COUNT(*) FROM tOPLog WHERE sOPIP = '" + console.loggedOn.address + "'");
    }

    // The index of the first line of the latest run.
    std::size_t from = 0;
};

// At the Observer level no line is written. Check-only finds 5 items and counts 2 renewable
// without writing anything. A real run moves those two, and the buff at the moment, by 20 minutes.
TEST_F(ChargedRenewal, ChecksOnlyThenRenewsItemsAndBuffsForEveryLevelButTheObserver) {
    ShadowTables();
    const std::string before = Options();
    form.ApplyOperatorLevel(OperatorLevel::kObserver);
    RunRenewal(0);
    EXPECT_EQ(RunLines(), std::vector<std::string>{}) << "the Observer writes nothing";
    form.ApplyOperatorLevel(OperatorLevel::kOperator);
    RunRenewal(1);
    EXPECT_EQ(RunLines(),
              (std::vector<std::string>{
                  "Renew work start ---------------------------.", "5 charged items found.",
                  "0 renew applyed.  0 failed.  2 checked only.", "Renew work done."}))
        << "found: every expiry type with a value; renewable: at the moment and the year's end";
    EXPECT_EQ(Options(), before);
    EXPECT_EQ(Buffs(), "2010-06-01 12:00:00,2300-01-01 00:00:00");

    RunRenewal(0);
    EXPECT_EQ(RunLines(),
              (std::vector<std::string>{"Renew work start ---------------------------.",
                                        "5 charged items found.",
                                        "2 renew applyed.  0 failed.  0 checked only.",
                                        "Charged buffer renew - OK.", "Renew work done."}));
    // 12:00 + 20 is 12:20, and 2010-12-31 23:50 + 20 carries to 2011-01-01 0:10; keys 2, 4, 5 and
    // 6 keep their values.
    EXPECT_EQ(Options(), FormatText("1=%u,2=%u,3=%u,4=%u,5=%u,6=%u", Packed(2010, 6, 1, 12, 20),
                                    Packed(2010, 6, 1, 11, 59), Packed(2011, 1, 1, 0, 10),
                                    Packed(2011, 1, 1, 0, 0) | 0xFF,
                                    Packed(2011, 1, 1, 0, 0) & ~0xFFu, Packed(2011, 1, 1, 0, 0)));
    EXPECT_EQ(Buffs(), "2010-06-01 12:20:00,2300-01-01 00:00:00");
    // Neither run wrote an action record.
    EXPECT_EQ(Records(), 0);

    // No buff ends before 2200: nothing to move is no failure.
    OnPageConnection("DELETE FROM tCharacterChargedBuffer WHERE dEndDate < '2200-1-1'");
    RunRenewal(0);
    // Index 3 is the buff line, after the start, found and summary lines.
    EXPECT_EQ(RunLines().at(3), "Charged buffer renew - OK.");
}

// Each stage of the renewal is made to fail in turn on the test's own tables.
TEST_F(ChargedRenewal, ReportsWhatFailsAndGoesOnPastAFailedRow) {
    // Options that cannot be counted are a failure, not "nothing found".
    OnPageConnection("CREATE TEMPORARY TABLE tItemOptions (nNothing INT)");
    RunRenewal(0);
    EXPECT_EQ(RunLines()[1], "ERROR - Get number of renew items");
    // The run stops after the error, leaving only the start line and the error.
    EXPECT_EQ(RunLines().size(), 2u);
    OnPageConnection("DROP TEMPORARY TABLE tItemOptions");

    // Counted but not read.
    OnPageConnection("CREATE TEMPORARY TABLE tItemOptions (nOptionType INT, nOptionData INT)");
    OnPageConnection("INSERT INTO tItemOptions VALUES (417, 5)");
    RunRenewal(0);
    EXPECT_EQ(RunLines().back(), "ERROR - Get renew items in GameDB.");
    OnPageConnection("DROP TEMPORARY TABLE tItemOptions");

    // None to renew.
    OnPageConnection(
        "CREATE TEMPORARY TABLE tItemOptions (nItemKey BIGINT UNSIGNED, "
        "nOptionType SMALLINT UNSIGNED, nOptionData BIGINT UNSIGNED)");
    // An empty table with the right columns counts zero.
    RunRenewal(0);
    EXPECT_EQ(RunLines().back(), "DONE - Not found renew items in GameDB.");
    OnPageConnection("DROP TEMPORARY TABLE tItemOptions");

    // The year's-end row cannot be written, the buffs cannot be renewed: the rest goes on.
    ShadowTables(FormatText(", CHECK (nOptionData <> %u)", Packed(2011, 1, 1, 0, 10)), false);
    RunRenewal(0);
    const auto lines = RunLines();
    // Item 1 is still renewed although item 3 fails.
    EXPECT_EQ(lines[2], "1 renew applyed.  1 failed.  0 checked only.");
    EXPECT_EQ(lines[3], "Charged buffer renew - ERROR.");
    // Key 1 was written despite the later failure on key 3.
    EXPECT_EQ(Options().substr(0, Options().find(',')),
              FormatText("1=%u", Packed(2010, 6, 1, 12, 20)));
    EXPECT_EQ(Records(), 0);
}

}  // namespace
