// The storage viewer on the sandbox's worlds: what a load shows, the charged items page by page,
// the money and delete writes with their records, which world and account the writes reach,
// what a failed load leaves, and who may write.
#include "accounts/formstorage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "accounts/storage/formstoragesheet.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/db/dbobject.h"
#include "foundation/operatorlevel.h"
#include "items/formitemeditor.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/formitemdelete.h"
#include "shell/kit/toolkeys.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

using Page = CFormStorageStorage;
using Rows = std::vector<std::vector<std::string>>;

// An action record as the operator database keeps it.
struct Record {
    // The four fields match the columns that Records selects from tOPLog, in the same order.
    int type;
    std::int32_t target;
    std::string world;
    std::string text;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of records.
    friend bool operator==(const Record&, const Record&) = default;
};

// Gives googletest a readable line for a record when a comparison fails.
void PrintTo(const Record& r, std::ostream* out) {
    *out << r.type << " " << r.target << " '" << r.world << "' '" << r.text << "'";
}

class StorageViewer : public ::testing::Test {
protected:
    StorageViewer() = default;
    // Used by the long-named-world fixture to pass arguments to the installation before anything
    // else is built.
    explicit StorageViewer(const std::string& installationArguments)
        : installation{installationArguments} {}

    void SetUp() override {
        // The sandbox is loaded and the authority entry is changed before the form is created; the
        // writability test depends on the level limit of 2 set here.
        ASSERT_TRUE(console.LoadSandbox());
        // The sandbox's menu-authority table: the item row takes levels up to 2.
        console.authority[MenuAuthorityTable::kItemBase].requiredLevel = 2;
        form.Create(nullptr, 0);
        form.InitialUpdate();
        // Developer level, so every test starts with writes enabled unless it lowers the level.
        form.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }

    Page& StoragePage() { return form.Sheet().storage; }
    ui::ReportList& StorageList() { return StoragePage().List(Page::IDC_LIST); }
    ui::ReportList& ChargedList() {
        return form.Sheet().chargedItem.List(CFormStorageChargedItem::IDC_LIST);
    }
    std::string Money() { return StoragePage().GetItemText(Page::IDC_MONEY); }
    // Delete, apply money and edit must be enabled together; a mismatch fails the test rather than
    // being hidden behind the delete button's state.
    bool Writable() {
        const auto enabled = [&](int id) { return StoragePage().Item(id).IsEnabled(); };
        const bool delete_ = enabled(Page::IDC_DELETE);
        EXPECT_EQ(enabled(Page::IDC_APPLY_MONEY), delete_);
        EXPECT_EQ(enabled(Page::IDC_EDIT), delete_);
        return delete_;
    }

    void LoadUserNo(std::uint32_t account) {
        form.SetItemText(CFormStorage::IDC_USER_NO, std::to_string(account));
        form.Item(CFormStorage::IDC_LOAD_USER_NO).Click();
    }
    void ChooseWorld(int index) { form.Combo(CFormStorage::IDC_SERVER).Choose(index); }
    // Selects the list rows and runs Delete, confirming it.
    void DeleteRows(std::initializer_list<int> rows) {
        StorageList().ClearSelection();
        for (int row : rows) StorageList().SetItemSelected(row, true);
        // The expected question is built from the row count, e.g. rows {1, 3} give "2 selected,
        // delete now ?".
        const std::string question = std::to_string(rows.size()) + " selected, delete now ?";
        driver.AnswerDialog<CFormItemDelete>([question](CFormItemDelete& dialog) {
            EXPECT_EQ(dialog.GetItemText(CFormItemDelete::IDC_QUESTION), question);
            // Answer 1 confirms the delete, while 2 cancels it, as the delete test shows.
            return 1;
        });
        StoragePage().Item(Page::IDC_DELETE).Click();
    }

    std::vector<std::string> Lines() const { return console.messages.Lines(); }
    // Counts exact matches only, so a line with extra text is not counted.
    std::size_t Count(const std::string& line) const {
        const auto lines = Lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Looks up message text by number from the console's message table, so tests compare against
    // the table rather than against literal text.
    const std::string& Msg(std::uint32_t row) const { return console.texts.Msg.GetText(row); }

    // An account of the test's own with count stored items of item 31 (which no other test
    // counts) in places 0 to count-1, the storage money, and chargedItems charged items of goods
    // 1001 to 1003 by turns.
    std::uint32_t NewAccount(int count, std::uint64_t money, int chargedItems = 0,
                             GameDbTest::WorldDB* in = nullptr) {
        GameDbTest::WorldDB& db = in ? *in : world;
        const std::uint32_t account = GameDbTest::UniqueNumber32();
        // Shifting left by 12 leaves 4096 keys per unique number, so the item keys firstKey to
        // firstKey + count - 1 stay clear of other accounts while count is below 4096.
        const unsigned long long firstKey = GameDbTest::UniqueNumber() << 12;
        if (count > 0) {
            // The recursion yields i from 0 to count - 1, e.g. count 5 gives places 0 to 4, each
            // at storage type 6 with item 31.
            EXPECT_TRUE(db.Execute(
                "INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, "
                "dDate) WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i "
                "< %d) SELECT %llu + i, 6, %u, i, 31, 0, '2010-03-01 10:00:00' FROM n",
                count - 1, firstKey, account));
        }
        // Money is set even when it is 0, so every new account has a storage money row for
        // StoredMoney to read.
        EXPECT_TRUE(db.character.p_User_MoneySet(db, account, money));
        // Numbers as pairs of 0-99, as a recursive query stops after 1000 rounds.
        if (chargedItems > 0) {
            // m combines two 0-99 counters into 0 to 9999; codes cycle through 1001, 1002 and
            // 1003, amount is 1 + i, and the date is i minutes after midnight, e.g. i = 1199 gives
            // amount 1200 at 19:59. The doubled percent sign passes a single modulo to SQL.
            EXPECT_TRUE(db.Execute(
                "INSERT INTO tChargeItem (nUserNo, nItemCode, nAmount, dDate) WITH RECURSIVE n "
                "(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99), m (i) AS (SELECT "
                "a.i * 100 + b.i FROM n a, n b) SELECT %u, 1001 + i %% 3, 1 + i, '2010-03-01 "
                "00:00:00' + INTERVAL i MINUTE FROM m WHERE i < %d ORDER BY i",
                account, chargedItems));
        }
        return account;
    }
    std::int64_t Query(const std::string& query, GameDbTest::WorldDB* in = nullptr) {
        return GameDbTest::QueryNumber(in ? *in : world, query);
    }
    std::int64_t StoredMoney(std::uint32_t account, GameDbTest::WorldDB* in = nullptr) {
        return Query("SELECT nMoney FROM tUserStorage WHERE nUserNo = " + std::to_string(account),
                     in);
    }
    std::int64_t StoredItems(std::uint32_t account) {
        return Query("SELECT COUNT(*) FROM tItem WHERE nStorageType = 6 AND nOwner = " +
                     std::to_string(account));
    }
    // Opens its own connection to the operator database and reads only money and delete records,
    // ordered by log number so they come in the order they were written; a failed query gives an
    // empty list.
    std::vector<Record> Records(std::uint32_t account) {
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<Record> records;
        if (db.Execute("SELECT nType, nTargetNo, sTarget, sText FROM tOPLog WHERE nTargetNo = %u "
                       "AND nType IN (%d, %d) ORDER BY nLogNo",
                       account, Page::kMoneyType, Page::kDeleteType)) {
            while (db.Fetch()) {
                Record& record = records.emplace_back();
                // The getters read the selected columns left to right, so the call order must
                // follow the SELECT list.
                db.GetLong(record.type).GetLong(record.target).GetString(record.world);
                db.GetString(record.text);
            }
        }
        db.CloseCursor();
        return records;
    }
    // Runs a statement on the form's own connection to the first world, where a temporary
    // table hides the table of the same name from the stored procedures of that connection only.
    void OnFormConnection(const std::string& statement) {
        // This is the form's own connection, so a temporary table made on it is unseen by the
        // test's world connection.
        CGameDB* db = form.CharDB(kit::World{0});
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(db->Execute("%s", statement.c_str())) << statement;
    }

    // Members are built in declaration order: installation before the directory change that uses
    // it, and console before the form that takes its context.
    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    GameDbTest::WorldDB world;
    CFormStorage form{console.context};
};

TEST_F(StorageViewer, ShowsTheStoredItemsMoneyAndChargedItemsOfAnAccount) {
    form.SetItemText(CFormStorage::IDC_USER_ID, "alice");
    form.Item(CFormStorage::IDC_LOAD_USER_ID).Click();
    // A load by ID fills in the account number.
    EXPECT_EQ(form.GetItemText(CFormStorage::IDC_USER_NO), "1001");
    const Rows items = ui::TestDriver::Rows(StorageList());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0],
              (std::vector<std::string>{"  0", "Scroll of Return(10)", "9", "000",
                                        std::to_string(form.Storage().rows[0].item.itemKey)}));
    EXPECT_EQ(items[1][1], "Bag of Gold Coins(15)");
    EXPECT_EQ(items[1][2], "250000");
    EXPECT_EQ(items[2][3], "002");
    EXPECT_EQ(Money(), "1234567");
    const Rows charged = ui::TestDriver::Rows(ChargedList());
    // 600 charged rows come in two reads of at most 511, hence the two success lines below.
    ASSERT_EQ(charged.size(), 600u);
    // Order 1 was bought at 2009-01-01 01:00 as goods ELT(1 + 1 % 4) = 1002, amount 1 + 1 % 3.
    EXPECT_EQ(charged[0], (std::vector<std::string>{"1", "1002", "2", "2009-1-1(1:0)",
                                                    GetGoodsName(1002).value()}));
    EXPECT_EQ(Count("SUCCESS - Get Storage Item !"), 1u);
    EXPECT_EQ(Count("SUCCESS - Get Charged Item !"), 2u);
    EXPECT_TRUE(Writable());

    LoadUserNo(1002);
    // A load by number clears the ID field rather than keeping the previous account's ID.
    EXPECT_EQ(form.GetItemText(CFormStorage::IDC_USER_ID), "") << "a load by number";
    EXPECT_EQ(Money(), "500");
    ASSERT_EQ(StorageList().GetItemCount(), 150);
    EXPECT_EQ(ui::TestDriver::Rows(StorageList())[149],
              (std::vector<std::string>{"149", "Red Potion(8)", "150", "149",
                                        std::to_string(form.Storage().rows[149].item.itemKey)}));
    // Three rows rather than 603, so the first page of this load replaced the previous account's
    // rows.
    EXPECT_EQ(ChargedList().GetItemCount(), 3) << "the first page of a load empties the list";

    form.SetItemText(CFormStorage::IDC_USER_ID, "nobody here");
    form.Item(CFormStorage::IDC_LOAD_USER_ID).Click();
    EXPECT_EQ(Lines().back(), Msg(200));
    // A failed load empties the list and disables writes rather than leaving the last account
    // shown.
    EXPECT_EQ(StorageList().GetItemCount(), 0) << "bob's storage is not shown as nobody's";
    EXPECT_FALSE(Writable());
}

TEST_F(StorageViewer, ReadsEveryStoredItemAndTheChargedItemsInPagesOf511) {
    // More stored items than the console's old read buffer held, and charged items that fill
    // two pages and part of a third.
    const std::uint32_t account = NewAccount(150, 7, 1200);
    LoadUserNo(account);
    EXPECT_EQ(StorageList().GetItemCount(), 150);
    EXPECT_EQ(StorageList().GetItemText(149, 0), "149");
    EXPECT_EQ(Count("SUCCESS - Get Charged Item !"), 3u);
    const Rows charged = ui::TestDriver::Rows(ChargedList());
    ASSERT_EQ(charged.size(), 1200u);
    EXPECT_TRUE(std::is_sorted(charged.begin(), charged.end(), [](const auto& a, const auto& b) {
        return std::stoul(a[0]) < std::stoul(b[0]);
    })) << "the rows keep the order they were read in";
    EXPECT_EQ(charged[1199][2], "1200");
    EXPECT_EQ(charged[1199][3], "2010-3-1(19:59)");
    // Item data equals the row index at each page boundary and at the last row, so the numbering
    // runs on across pages.
    for (int row : {0, 511, 1022, 1199})
        EXPECT_EQ(ChargedList().GetItemData(row), static_cast<std::uintptr_t>(row));

    const std::uint32_t none = NewAccount(0, 0);
    LoadUserNo(none);
    EXPECT_EQ(ChargedList().GetItemCount(), 0);
    // An account with no charged items still makes one read and logs one success line.
    EXPECT_EQ(Count("SUCCESS - Get Charged Item !"), 4u) << "an account without charged items";
}

TEST_F(StorageViewer, ApplyMoneyWritesTheMoneyOfTheLoadedAccountInItsWorld) {
    // World 2 holds a different amount for the same account, so a write that reached the wrong
    // world would show here.
    GameDbTest::WorldDB world2(2);
    const std::uint32_t account = NewAccount(0, 500);
    ASSERT_TRUE(world2.character.p_User_MoneySet(world2, account, 42));
    LoadUserNo(account);
    // Another world chosen after the load: the storage shown is still world 1's.
    ChooseWorld(1);
    // Above any 32-bit number, below the amounts other tests look for.
    StoragePage().SetItemText(Page::IDC_MONEY, "2000000000");
    StoragePage().Item(Page::IDC_APPLY_MONEY).Click();
    EXPECT_EQ(StoredMoney(account), 2000000000);
    EXPECT_EQ(StoredMoney(account, &world2), 42);
    EXPECT_EQ(Lines().back(), "SUCCESS - Apply Storage Money !");
    // The record names the first world, the world of the load, not the one chosen afterwards.
    EXPECT_EQ(Records(account),
              (std::vector<Record>{{Page::kMoneyType, static_cast<std::int32_t>(account),
                                    form.Combo(CFormStorage::IDC_SERVER).GetLBText(0),
                                    "Storage Money, Before 500, After 2000000000"}}));

    const std::size_t lines = Lines().size();
    // The same amount again: no line and no second record.
    StoragePage().Item(Page::IDC_APPLY_MONEY).Click();
    EXPECT_EQ(Lines().size(), lines) << "an unchanged amount writes nothing";
    EXPECT_EQ(Records(account).size(), 1u);
}

TEST_F(StorageViewer, AMoneyWriteThatFailsKeepsTheStoredMoney) {
    const std::uint32_t account = NewAccount(0, 500);
    LoadUserNo(account);
    // The temporary table hides tUserStorage from the form's connection so the money write fails;
    // it is dropped before the checks so they read the real table.
    OnFormConnection("CREATE TEMPORARY TABLE tUserStorage (nUserNo INT)");
    StoragePage().SetItemText(Page::IDC_MONEY, "900");
    StoragePage().Item(Page::IDC_APPLY_MONEY).Click();
    OnFormConnection("DROP TEMPORARY TABLE tUserStorage");
    EXPECT_EQ(Lines().back(), Msg(368));
    EXPECT_EQ(Money(), "500");
    // Both the field and the form's loaded money keep 500 after the failure.
    EXPECT_EQ(form.Storage().money, 500u);
    EXPECT_EQ(StoredMoney(account), 500);
    EXPECT_TRUE(Records(account).empty());

    StoragePage().SetItemText(Page::IDC_MONEY, "900");
    StoragePage().Item(Page::IDC_APPLY_MONEY).Click();
    // The failed write did not take 900 as the current amount, so the same amount is not treated
    // as unchanged and is written this time.
    EXPECT_EQ(StoredMoney(account), 900) << "the same amount is written once it can be";
}

class StorageViewerInALongNamedWorld : public StorageViewer {
protected:
    // The long world name is passed to the installation, so the records' target text must hold a
    // world name longer than usual.
    StorageViewerInALongNamedWorld()
        : StorageViewer("--world-names " + std::string(kLongWorldName)) {}
};

TEST_F(StorageViewerInALongNamedWorld, RecordsNameTheWorldAsFarAsTheirTargetTextTakes) {
    const std::uint32_t account = NewAccount(2, 500);
    LoadUserNo(account);
    StoragePage().SetItemText(Page::IDC_MONEY, "600");
    StoragePage().Item(Page::IDC_APPLY_MONEY).Click();
    DeleteRows({0});
    const std::vector<Record> records = Records(account);
    ASSERT_EQ(records.size(), 2u);
    for (const Record& record : records) EXPECT_EQ(record.world, kLongWorldNameAsTarget);
    // Both writes logged their records without a failure line.
    EXPECT_EQ(Count("FAIL - Write Op Log."), 0u);
}

TEST_F(StorageViewer, DeleteRemovesTheChosenItemsTopToBottomWithARecordEach) {
    const std::uint32_t account = NewAccount(5, 0);
    LoadUserNo(account);
    const auto keyOf = [&](int row) { return form.Storage().rows[row].item.itemKey; };

    // Answer 2 cancels, so the selected row 0 must stay stored.
    driver.AnswerDialog<CFormItemDelete>([](CFormItemDelete&) { return 2; });
    StorageList().SetItemSelected(0, true);
    StoragePage().Item(Page::IDC_DELETE).Click();
    EXPECT_EQ(StoredItems(account), 5) << "cancelled";

    DeleteRows({1, 3});
    EXPECT_EQ(StoredItems(account), 3);
    EXPECT_EQ(ui::TestDriver::Rows(StorageList()).size(), 3u);
    // Rows 0, 2 and 4 remain, so the second row now shows place 2.
    EXPECT_EQ(StorageList().GetItemText(1, 0), "  2");
    EXPECT_EQ(Lines().back(), "2 item(s) deleted ok.");
    const std::string world1 = form.Combo(CFormStorage::IDC_SERVER).GetLBText(0);
    const auto deleteRecord = [&](int row) {
        return Record{Page::kDeleteType, static_cast<std::int32_t>(account), world1,
                      "Delete Item Name 'Drop Card(31)', Key '" + std::to_string(keyOf(row)) + "'"};
    };
    EXPECT_EQ(Records(account), (std::vector<Record>{deleteRecord(1), deleteRecord(3)}));

    // The second of three is gone behind the page's back: the first is deleted, the delete
    // stops there and leaves the second and third selected.
    LoadUserNo(account);
    ASSERT_TRUE(world.Execute("DELETE FROM tItem WHERE nItemKey = %llu",
                              static_cast<unsigned long long>(keyOf(1))));
    const std::size_t records = Records(account).size();
    DeleteRows({0, 1, 2});
    EXPECT_EQ(Count("Item key " + std::to_string(keyOf(1)) + " delete error, stopped"), 1u);
    EXPECT_EQ(Lines().back(), "1 item(s) deleted ok.");
    // After row 0 is deleted, the failed item and the one after it move up to rows 0 and 1 and
    // stay selected.
    EXPECT_EQ(StorageList().GetSelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Records(account).size(), records + 1);
}

TEST_F(StorageViewer, ALoadThatFailsHalfWayLeavesNothingToWrite) {
    // Each case hides the one table read by a single load step, so the load fails at that step and
    // nowhere earlier.
    struct Case {
        const char* step;
        const char* hidden;  // the table the step reads, hidden from the form's connection
        std::string line;
    };
    const Case cases[] = {
        {"storage list", "tItem", Msg(222)},
        {"item options", "tItemOptions", Msg(223)},
        {"storage money", "tUserStorage", "FAIL - Get Storage Money!"},
    };
    const std::uint32_t shown = NewAccount(2, 300, 2);
    const std::uint32_t next = NewAccount(2, 600, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        LoadUserNo(shown);
        ASSERT_TRUE(Writable());
        // The table is hidden only while loading the second account, so the first load succeeds
        // and the second fails part way.
        OnFormConnection(std::string("CREATE TEMPORARY TABLE ") + c.hidden + " (nUserNo INT)");
        LoadUserNo(next);
        OnFormConnection(std::string("DROP TEMPORARY TABLE ") + c.hidden);
        EXPECT_EQ(Lines().back(), c.line);
        // Neither account's data remains: the load that failed part way is not kept, and the
        // earlier account is not shown.
        EXPECT_FALSE(form.Storage().Loaded());
        EXPECT_EQ(StorageList().GetItemCount(), 0);
        EXPECT_EQ(ChargedList().GetItemCount(), 0);
        EXPECT_EQ(Money(), "0");
        EXPECT_FALSE(Writable());
        // Even a write asked for directly finds nothing to act on.
        StoragePage().SetItemText(Page::IDC_MONEY, "1");
        // Calling the handler directly skips the disabled button; neither account's money changes
        // and no record is written.
        StoragePage().OnApplyMoney();
        EXPECT_EQ(StoredMoney(shown), 300);
        EXPECT_EQ(StoredMoney(next), 600);
    }
    EXPECT_TRUE(Records(shown).empty());
    EXPECT_TRUE(Records(next).empty());
}

TEST_F(StorageViewer, WritesFollowTheOperatorsLevelAndEditOpensTheItemInItsWorld) {
    // The item editor exists before Edit is used, so the tests can read which item it was given to
    // open.
    CFormItemEditor items{console.context};
    items.Create(nullptr, 0);
    items.InitialUpdate();
    LoadUserNo(NewAccount(2, 0));
    // Levels 0 to 2 may write on the item row of the sandbox's table, 3 to 5 may not.
    for (std::uint8_t level = 0; level <= OperatorLevel::kEngineer; ++level) {
        form.ApplyOperatorLevel(level);
        EXPECT_EQ(Writable(), level <= 2) << int(level);
        EXPECT_FALSE(
            form.Sheet().chargedItem.Item(CFormStorageChargedItem::IDC_DELETE).IsEnabled());
    }
    // The items are the first world's only, whatever world is chosen since.
    ChooseWorld(1);
    form.ApplyOperatorLevel(OperatorLevel::kObserver);
    StorageList().SetItemSelected(1, true);
    StorageList().DoubleClickCell(1, 0);
    // Even at Observer level and with world 1 chosen, the double click opens the item from the
    // loaded rows.
    EXPECT_EQ(items.Key(), form.Storage().rows[1].item.itemKey) << "a double click is not gated";
    EXPECT_EQ(items.State(), ItemEditorHost::kLoaded);

    form.ApplyOperatorLevel(OperatorLevel::kChiefOperator);
    StorageList().ClearSelection();
    StorageList().SetItemSelected(0, true);
    StoragePage().Item(Page::IDC_EDIT).Click();
    EXPECT_EQ(items.Key(), form.Storage().rows[0].item.itemKey);
    EXPECT_EQ(items.State(), ItemEditorHost::kLoaded);
    // Each open, by double click or by Edit, asks the shell for the item editor once.
    EXPECT_EQ(console.shell.openedTools,
              (std::vector<int>{ToolKey::kItemEditor, ToolKey::kItemEditor}));
}

}  // namespace
