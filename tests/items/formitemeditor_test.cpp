// The item editor on the sandbox: loading by key (also from another form), the option rows of
// each class, writing them back, creating, deleting, and who may write. The seeded items of the
// first world are read only; writes go to copies in the second world, whose items no other test
// counts.
#include "items/formitemeditor.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>

#include "accounts/formchareditor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/db/dbobject.h"
#include "foundation/itemkey.h"
#include "foundation/operatorlevel.h"
#include "items/item/formitemeditorsheet.h"
#include "platform/ui/colors.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/formitemdelete.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

using Page = CFormItemEditorBase;
// The character number that Seeded looks up by default; the first-world tests expect it as Char
// No. on the page and as "Aldric" in the character editor.
constexpr std::uint32_t kAldric = 1001;
// Indices into the IDC_SERVER combo; kit::World is built from the same numbers when the tests
// compare against form.ChosenWorld() or pass a world to OpenItem and CreateItemFor.
constexpr int kWorld1 = 0, kWorld2 = 1;

// One tOPLog row as Records reads it: nType, nTargetNo, nValue, sText and sTarget, in that column
// order; world holds sTarget, which tests compare with the world name shown when the item was
// loaded.
struct Record {
    int type;
    std::int32_t target;
    std::int32_t value;
    std::string text;
    std::string world;
};

// Each test gets a fresh sandbox, a created form set to the second world and its own key maker, so
// keys and writes made here stay in rows of its own.
class ItemEditor : public ::testing::Test {
protected:
    // The order matters: the sandbox must load before its authority row is set, and the form must
    // be created and updated before the operator level and the world choice apply to its controls;
    // the key maker is replaced before any test clicks Create key.
    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        console.authority[MenuAuthorityTable::kItemBase].requiredLevel = 2;
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(OperatorLevel::kDeveloper);
        form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld2);
        Base().KeyMaker() = GameDbTest::OwnKeyMaker();
    }

    // The sheet's base page holds the property list and the Apply, Delete and Create key buttons;
    // the form itself holds the key field, Load, the world combo and the key state text.
    Page& Base() { return form.Sheet().base; }
    ui::ReportList& Rows() { return Base().List(Page::IDC_PROPERTIES); }
    // Searches column 0 for the first row whose label matches and returns its column 1 text; a
    // missing label records a non-fatal failure and returns an empty string, so the test goes on.
    std::string Value(const std::string& label) {
        for (int n = 0; n < Rows().GetItemCount(); ++n)
            if (Rows().GetItemText(n, 0) == label) return Rows().GetItemText(n, 1);
        ADD_FAILURE() << "no row " << label;
        return {};
    }
    // Returns -1 after a non-fatal failure when no row has the label, so a following click gets
    // row -1.
    int RowOf(const std::string& label) {
        for (int n = 0; n < Rows().GetItemCount(); ++n)
            if (Rows().GetItemText(n, 0) == label) return n;
        ADD_FAILURE() << "no row " << label;
        return -1;
    }
    // Types the text into the row's value cell as the operator would: a click on the cell, the
    // text, and the key that ends the edit.
    void Edit(const std::string& label, const std::string& text, ui::Key end = ui::Key::Enter) {
        // Column 1 is the value column; a click on column 0 starts no edit.
        Rows().ClickCell(RowOf(label), 1);
        EXPECT_TRUE(Rows().TypeInCell(text, end)) << label;
    }
    // Goes through the key field and the Load button, as the operator does, so the load's result
    // becomes the newest console line.
    void Load(ItemKey key) {
        form.SetItemText(CFormItemEditor::IDC_ITEM_KEY, std::to_string(key));
        form.Item(CFormItemEditor::IDC_LOAD).Click();
    }
    void Apply() { Base().Item(Page::IDC_APPLY).Click(); }
    // The answer is registered before the click because the confirmation dialog opens during it; 1
    // confirms, and DeletesTheLoadedItemWithItsRecord uses 2 to cancel. Each time, the question
    // must read exactly "1 selected, delete now ?".
    void Delete(int answer = 1) {
        driver.AnswerDialog<CFormItemDelete>([answer](CFormItemDelete& dialog) {
            EXPECT_EQ(dialog.GetItemText(CFormItemDelete::IDC_QUESTION),
                      "1 selected, delete now ?");
            return answer;
        });
        Base().Item(Page::IDC_DELETE).Click();
    }
    // Matches on the entry's item data, not its index; if several entries carry the id, the last
    // one stays chosen, and if none does, the selection is left as it was.
    void ChooseItem(std::uint32_t itemId) {
        ui::ComboCtrl& items = Base().Combo(Page::IDC_ITEM_ID);
        for (int n = 0; n < items.GetCount(); ++n)
            if (items.GetItemData(n) == itemId) items.Choose(n);
    }
    // Reads the seeded first world through the second world's connection by naming kvx_character1
    // explicitly; the owner, storage type and slot are expected to pick out one item.
    ItemKey Seeded(int storageType, int slot, std::uint32_t owner = kAldric) {
        return static_cast<ItemKey>(Query(FormatText(
            "SELECT nItemKey FROM kvx_character1.tItem WHERE nOwner = %u AND nStorageType = %d AND "
            "nStorage = %d",
            owner, storageType, slot)));
    }
    // A copy of a seeded item with its options, monsters and title in the second world, in an
    // account storage of its own, so that writes reach no other test's rows.
    ItemKey Copy(ItemKey seed) {
        // A fresh key and a fresh account number per copy, so two copies of the same seed never
        // share rows or a storage.
        const ItemKey key = GameDbTest::UniqueNumber();
        const std::uint32_t account = GameDbTest::UniqueNumber32();
        // The first statement copies the item row into storage type 6, slot 0, under the new
        // account; the other three copy its option, monster and title rows under the new key.
        for (const char* statement :
             {"INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, "
              "dDate) "
              "SELECT %llu, 6, %u, 0, nItemID, nFlags, dDate FROM kvx_character1.tItem WHERE "
              "nItemKey = "
              "%llu",
              "INSERT INTO tItemOptions SELECT %llu, nOptionType, nOptionData FROM "
              "kvx_character1.tItemOptions WHERE nItemKey = %llu",
              "INSERT INTO tItemMobList (nItemKey, nMobID, nLevel, nCount) SELECT %llu, nMobID, "
              "nLevel, nCount FROM kvx_character1.tItemMobList WHERE nItemKey = %llu",
              "INSERT INTO tItemTitle SELECT %llu, nValue1, nValue2, sTitle FROM "
              "kvx_character1.tItemTitle WHERE nItemKey = %llu"}) {
            // Only the tItem statement contains %u, so its presence chooses the argument list:
            // key, account, seed for the first statement and key, seed for the rest.
            const bool first = std::strstr(statement, "%u") != nullptr;
            // A failed statement adds a non-fatal failure with the database debug log, and the
            // remaining statements still run.
            EXPECT_TRUE(first ? world.Execute(statement, static_cast<unsigned long long>(key),
                                              account, static_cast<unsigned long long>(seed))
                              : world.Execute(statement, static_cast<unsigned long long>(key),
                                              static_cast<unsigned long long>(seed)))
                << DbTest::DebugLogText();
        }
        return key;
    }
    // Renders the item's option, monster and title rows as one string so a test can compare a
    // before and after snapshot; a part is empty when the item has no such rows, so an item with
    // two options, no monsters and a title gives "t1=d1,t2=d2||title".
    std::string Options(ItemKey key) {
        world.Execute(
            "SELECT CONCAT(COALESCE((SELECT GROUP_CONCAT(nOptionType, '=', nOptionData ORDER BY "
            "nOptionType) FROM tItemOptions WHERE nItemKey = %llu), ''), '|', COALESCE((SELECT "
            "GROUP_CONCAT(nMobID, '/', nCount ORDER BY nMobID) FROM tItemMobList WHERE nItemKey = "
            "%llu), ''), '|', COALESCE((SELECT sTitle FROM tItemTitle WHERE nItemKey = %llu), ''))",
            static_cast<unsigned long long>(key), static_cast<unsigned long long>(key),
            static_cast<unsigned long long>(key));
        std::string text;
        // No fetched row leaves the text empty.
        if (world.Fetch()) world.GetString(text);
        world.CloseCursor();
        return text;
    }
    // Returns the stored data of one option type of the item, as read from the second world.
    std::int64_t Option(ItemKey key, int id) {
        return Query(
            FormatText("SELECT nOptionData FROM tItemOptions WHERE nItemKey = %llu AND "
                       "nOptionType = %d",
                       static_cast<unsigned long long>(key), id));
    }
    // Every query here runs on the second world's connection, so unqualified table names resolve
    // there; only a name qualified with kvx_character1 reaches the seeded first world.
    std::int64_t Query(const std::string& query) { return GameDbTest::QueryNumber(world, query); }
    // Opens a separate connection to kvx_operator, because the operator log lives there, and
    // returns the matching log rows in log-number order, so a change split over several records
    // comes back in writing order.
    std::vector<Record> Records(int type, const std::string& keyText) {
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<Record> records;
        // The doubled %% becomes a literal %, so the LIKE pattern is the key text with a wildcard
        // on each side, matching any record whose text contains the key anywhere.
        if (db.Execute("SELECT nType, nTargetNo, nValue, sText, sTarget FROM tOPLog WHERE nType = "
                       "%d AND sText LIKE '%%%s%%' ORDER BY nLogNo",
                       type, keyText.c_str())) {
            while (db.Fetch()) {
                Record& record = records.emplace_back();
                // The chained getters take the columns in the order of the SELECT list.
                db.GetLong(record.type).GetLong(record.target).GetLong(record.value);
                db.GetString(record.text).GetString(record.world);
            }
        }
        db.CloseCursor();
        return records;
    }
    // Most checks look only at back(), the newest line written to the console.
    std::vector<std::string> Lines() const { return console.messages.Lines(); }
    bool Shows(const std::string& line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    const std::string& Msg(std::uint32_t row) const { return console.texts.Msg.GetText(row); }
    // Fills the one placeholder of a message-table row with the key, giving the exact line the
    // form is expected to write.
    std::string Formatted(std::uint32_t row, ItemKey key) {
        return FormatRow(Msg(row), {static_cast<long long>(key)});
    }
    // The sandbox's row of a new key takes the key's low and then its high half.
    static std::string NewKeyLine(ItemKey key) {
        // A key of 0x0000000200000005 gives "OK - New item key 5, 2.".
        return FormatText("OK - New item key %u, %u.", static_cast<unsigned>(key & 0xFFFFFFFFu),
                          static_cast<unsigned>(key >> 32));
    }

    ui::TestDriver driver;
    GameInstallation installation;
    // Members are built in declaration order, so the working directory moves into the installation
    // before the console, the world connection and the form are made, and it stays there for the
    // test's lifetime.
    CurrentDir in{installation.Dir()};
    TestConsole console;
    GameDbTest::WorldDB world{2};
    // Declared last, so it is built from an already constructed console's context.
    CFormItemEditor form{console.context};
};

TEST_F(ItemEditor, LoadsAnItemByKeyAndShowsItsKeyOwnerAndRows) {
    // The world is chosen before the load because the key is looked up in the world shown in the
    // combo.
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    const ItemKey weapon = Seeded(8, 12);
    Load(weapon);
    // Message row 170 is the success line of a load.
    EXPECT_EQ(Lines().back(), Formatted(170, weapon));
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_KEY_STATE), " Item key is loaded");
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_WORLD), "1");
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_MAKE_DATE), "2009-05-01 10:20:30");
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_SERIAL), "1");
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_MAKE_METHOD), "3 = Mob drop");
    EXPECT_EQ(Base().Mode(), Page::kEdit);
    EXPECT_EQ(Base().GetItemText(Page::IDC_CHAR_NO), "1001");
    EXPECT_EQ(Base().GetItemText(Page::IDC_SLOT_NAME), "EQUIP_RIGHTHAND   ");
    // 32 rows is this weapon class's count, the same as in the class table of
    // ShowsTheRowsOfEachClassAndWritesThemBackUnchanged.
    EXPECT_EQ(Rows().GetItemCount(), 32);
    EXPECT_EQ(Value("Weapon upgrade"), "7");
    EXPECT_EQ(Value("Title"), "Dragonbane");
    EXPECT_EQ(Value("Mob #2 id"), "None");
    EXPECT_EQ(Value("Option Count"), "3");
    EXPECT_EQ(Value("Option type  0"), "STR");
    EXPECT_EQ(Value("Option value 2"), "300");
    EXPECT_EQ(Value("Option type  3"), "None");
    EXPECT_EQ(Value("Delete time"), "2011-6-30 23:59(DW=1992017419)");

    Load(weapon + 0x40000000000ULL);  // another key of no item
    EXPECT_EQ(Lines().back(), Formatted(341, weapon + 0x40000000000ULL));
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_KEY_STATE), " Item key is Invalid");
    // A failed load leaves nothing loaded, so editing the owner answers with message 343 and Apply
    // writes nothing.
    EXPECT_EQ(Base().Mode(), Page::kNothing);
    form.Item(CFormItemEditor::IDC_EDIT_OWNER).Click();
    EXPECT_EQ(Lines().back(), Msg(343));
    Apply();
    EXPECT_EQ(Lines().back(), "ERROR - 적용 대상이 없습니다.");

    // Another form hands the editor an item of the account storage.
    const ItemKey stored = Seeded(6, 2, 1001);
    // OpenItem is the entry point that other forms call; it brings the editor tool forward and
    // loads the item, here one in account storage, so the page takes the storage mode and shows
    // the account number.
    static_cast<ItemOpener&>(form).OpenItem(kit::World{kWorld1}, stored);
    EXPECT_EQ(console.shell.openedTools.back(), ToolKey::kItemEditor);
    EXPECT_EQ(Base().Mode(), Page::kEditStorage);
    EXPECT_EQ(Base().GetItemText(Page::IDC_USER_NO), "1001");
    form.Item(CFormItemEditor::IDC_EDIT_OWNER).Click();
    // Owner editing is refused while the loaded item sits in an account storage.
    EXPECT_EQ(Lines().back(), "FAIL - Item is in account storage! NOT in character!");
}

TEST_F(ItemEditor, ValuesAreEditedInTheirOwnCells) {
    const ItemKey weapon = Copy(Seeded(8, 12));
    Load(weapon);
    // Unchanged values are drawn green; a committed change turns only its value cell red.
    const std::uint32_t green = ui::Rgb(0, 128, 0), red = ui::Rgb(240, 0, 0);
    const int upgrade = RowOf("Weapon upgrade");
    EXPECT_EQ(Rows().GetItemTextColor(upgrade, 1), green);
    Rows().ClickCell(upgrade, 0);
    EXPECT_EQ(Rows().EditedRow(), -1) << "the type column is not edited";
    Rows().ClickCell(upgrade, 1);
    EXPECT_EQ(Rows().EditedRow(), upgrade);
    // Escape cancels the edit: the old text, the unmarked state and the green colour all come
    // back.
    ASSERT_TRUE(Rows().TypeInCell("9", ui::Key::Escape));
    EXPECT_EQ(Rows().EditedRow(), -1);
    EXPECT_EQ(Value("Weapon upgrade"), "7") << "Escape restores the old text";
    EXPECT_FALSE(Rows().IsItemMarked(upgrade));
    EXPECT_EQ(Rows().GetItemTextColor(upgrade, 1), green);

    // Enter commits: the row is marked as changed and its value drawn red.
    Edit("Weapon upgrade", "9");
    EXPECT_EQ(Value("Weapon upgrade"), "9");
    EXPECT_TRUE(Rows().IsItemMarked(upgrade));
    EXPECT_EQ(Rows().GetItemTextColor(upgrade, 1), red);
    EXPECT_EQ(Rows().GetItemTextColor(upgrade, 0), Rows().GetItemTextColor(0, 0))
        << "only the value is drawn red";
    ASSERT_NE(Value("Mob #0 id"), "None");
    Edit("Mob #0 id", "", ui::Key::Other);
    EXPECT_EQ(Value("Mob #0 id"), "") << "leaving the cell takes its text, an empty one too";
    // Retyping the current text commits nothing new, so the row stays unmarked.
    Edit("Weapon strengthen", Value("Weapon strengthen"));
    EXPECT_FALSE(Rows().IsItemMarked(RowOf("Weapon strengthen"))) << "the same text: unchanged";

    Apply();
    EXPECT_TRUE(Shows(Formatted(173, weapon)));
    // The weapon upgrade row is stored as option type 500, so the committed 9 appears there after
    // Apply.
    EXPECT_EQ(Option(weapon, 500), 9);
    // One Apply writes one change record whose text lists each changed value as "name(old -> new),
    // ".
    const auto records = Records(Page::kChangeType, std::to_string(weapon));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].text.find("upgrade(7 -> 9), "), std::string::npos) << records[0].text;
    EXPECT_EQ(records[0].text.find("MonsterID"), std::string::npos)
        << "an emptied monster name leaves no line: " << records[0].text;
    // Apply reloads the item, so the marks are cleared afterwards.
    EXPECT_FALSE(Rows().IsItemMarked(upgrade)) << "reloaded: nothing changed since";
}

TEST_F(ItemEditor, EditItemOwnerShowsTheOwnerOfTheWorldItWasLoadedFrom) {
    // The character editor must exist before the owner button is clicked, so the shell has a form
    // to hand the owner to.
    CFormCharEditor characters{console.context};
    characters.Create(nullptr, 0);
    characters.InitialUpdate();
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    Load(Seeded(8, 12));
    // The combo moves to the second world after the load, yet the owner is shown from the first
    // world, the one the item was read from.
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld2);
    form.Item(CFormItemEditor::IDC_EDIT_OWNER).Click();
    EXPECT_EQ(console.shell.openedTools.back(), ToolKey::kCharEditor);
    EXPECT_EQ(characters.Combo(CFormCharEditor::IDC_SERVER).GetCurSel(), kWorld1);
    EXPECT_EQ(characters.GetItemText(CFormCharEditor::IDC_CHAR_NO), std::to_string(kAldric));
    EXPECT_EQ(characters.GetItemText(CFormCharEditor::IDC_CHAR_ID), "Aldric");
}

TEST_F(ItemEditor, ConnectsOncePerWorldAndWritesToTheWorldItLoadedFrom) {
    const ItemKey key = Copy(Seeded(9, 1));
    Load(key);
    // The world name shown at load time; the write and its log record must carry this name, not
    // the one chosen later.
    const std::string loadedWorld = form.GetItemText(CFormItemEditor::IDC_SERVER);
    // The first world is chosen before Apply, yet the write still goes to the second world, where
    // the item was read.
    form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1);
    Edit("Word lot", "7");
    Apply();
    EXPECT_TRUE(Shows(Formatted(173, key)));
    // The value shown after Apply comes from the reload, so it proves the second world holds the
    // 7.
    EXPECT_EQ(Value("Word lot"), "7") << "reloaded from the world written";
    const auto records = Records(Page::kChangeType, std::to_string(key));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].world, loadedWorld);

    // A key typed since the load names an item that was not read: nothing is written.
    form.SetItemText(CFormItemEditor::IDC_ITEM_KEY, std::to_string(key + 1));
    const std::string refused =
        "FAIL - Load the item again first: the key differs from the loaded one.";
    Apply();
    EXPECT_EQ(Lines().back(), refused);
    Delete();
    EXPECT_EQ(Lines().back(), refused);
    EXPECT_EQ(Records(Page::kChangeType, std::to_string(key)).size(), 1u);
    form.SetItemText(CFormItemEditor::IDC_ITEM_KEY, std::to_string(key));

    // Counts the console lines equal to message row 10, the line written when a world connection
    // is opened.
    const auto connects = [&] {
        const auto lines = Lines();
        return std::count(lines.begin(), lines.end(), Msg(10));
    };
    const auto before = connects();
    // The combo still shows the first world, where this copied key does not exist, so the load
    // fails with message 341.
    Load(key);
    EXPECT_EQ(Lines().back(), Formatted(341, key)) << "the key is not in the first world";
    Load(key);
    // Of the two loads from the first world, only the first one opens a connection.
    EXPECT_EQ(connects(), before + 1);
}

TEST_F(ItemEditor, ShowsTheRowsOfEachClassAndWritesThemBackUnchanged) {
    struct Case {
        int storageType, slot;
        int rows;
        const char* first;
    };
    // Each case names a seeded item by storage type and slot, with the row count and first row
    // label expected for its class.
    for (const Case& c : {Case{8, 6, 27, "Amulet upgrade"}, Case{8, 12, 32, "Weapon upgrade"},
                          Case{8, 7, 22, "Armor upgrade"}, Case{8, 21, 22, "Boot upgrade"},
                          Case{3, 0, 7, "Furniture LocX"}, Case{9, 7, 31, "Num of Portal"},
                          Case{9, 9, 10, "Num of chest item"}, Case{9, 17, 3, "Hungry point"},
                          Case{9, 1, 1, "Word lot"}, Case{9, 10, 1, "SkillScroll"}}) {
        SCOPED_TRACE(c.first);
        const ItemKey key = Copy(Seeded(c.storageType, c.slot));
        Load(key);
        // Saved before the unedited Apply; the reloaded block must match it, so writing back
        // unchanged rows alters nothing.
        const ItemOptionBlock before = form.Loaded().record.options;
        ASSERT_EQ(Rows().GetItemCount(), c.rows);
        EXPECT_EQ(Rows().GetItemText(0, 0), c.first);
        Apply();
        EXPECT_TRUE(Shows(Formatted(173, key)));
        EXPECT_EQ(form.Loaded().record.options, before) << "reloaded after the write";
        const auto records = Records(Page::kChangeType, std::to_string(key));
        ASSERT_EQ(records.size(), 1u);
        // The record text must end with ", <key>, ", so it holds only the head and no change
        // entries; for key 123, the match must start 7 characters before the end.
        EXPECT_EQ(records[0].text.find(", " + std::to_string(key) + ", "),
                  records[0].text.size() - std::to_string(key).size() - 4)
            << "only the head: " << records[0].text;
    }
    // After the loop, the last loaded item is the SkillScroll copy from the final case.
    EXPECT_EQ(Value("SkillScroll"), "None Attr");
}

TEST_F(ItemEditor, WritesOnlyTheChangedRowsEachAsItsOwnType) {
    const ItemKey furniture = Copy(Seeded(3, 0));
    Load(furniture);
    // Coordinates are whole words, the direction a byte; anything else is refused unwritten.
    for (const auto& [label, text] :
         {std::pair{"Furniture LocX", "-0.5"}, std::pair{"Furniture LocY", "1e30"},
          std::pair{"Furniture LocZ", "70000"}, std::pair{"Furniture Direct", "256"},
          std::pair{"Furniture LocX", "12.5"}}) {
        // Reloading before each attempt clears the refused edit of the previous one, so exactly
        // one bad value is applied each time.
        Load(furniture);
        Edit(label, text);
        Apply();
        // rfind at position 0 tests that the newest line starts with "FAIL - " followed by the
        // row's label.
        EXPECT_EQ(Lines().back().rfind(std::string("FAIL - ") + label, 0), 0u) << Lines().back();
    }
    EXPECT_TRUE(Records(Page::kChangeType, std::to_string(furniture)).empty());
    Load(furniture);
    Edit("Furniture LocX", "65535");
    Edit("Furniture Direct", "255");
    Edit("Furniture furnicherID", "1234");
    Apply();
    EXPECT_TRUE(Shows(Formatted(173, furniture)));
    // Returns the float's bit pattern, which the stored option data is compared with for the
    // coordinate and direction rows.
    const auto bitsOf = [](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    EXPECT_EQ(Option(furniture, 900), bitsOf(65535.0f));
    EXPECT_EQ(Option(furniture, 901), 1106247680) << "LocY keeps its bytes";
    EXPECT_EQ(Option(furniture, 902), bitsOf(255.0f)) << "the direction";
    EXPECT_EQ(Option(furniture, 905), 1234);
    // Coordinates are shown with six decimals.
    EXPECT_EQ(Value("Furniture LocX"), "65535.000000");
    const auto records = Records(Page::kChangeType, std::to_string(furniture));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].text.find("LocX(12.500000 -> 65535.000000), "), std::string::npos)
        << records[0].text;
    // Only the changed rows appear in the record; LocY, which was left alone, gets no entry.
    EXPECT_NE(records[0].text.find("furnicherID(12 -> 1234), "), std::string::npos)
        << records[0].text;

    // A change too long for one record goes into several, each with the head.
    const ItemKey amulet = Copy(Seeded(8, 6));
    Load(amulet);
    const std::string count = Value("Option Count");
    for (const char* stat : {"IOS_STR", "IOS_CON", "IOS_DEX", "IOS_INT", "IOS_MEN"})
        Edit(stat, "1000");
    for (int n = 0; n < 8; ++n) {
        Edit("Option type  " + std::to_string(n), "dex");
        Edit("Option value " + std::to_string(n), "777");
    }
    Apply();
    // Editing the option rows does not change the shown option count.
    EXPECT_EQ(Value("Option Count"), count) << "the count stays as it was";
    EXPECT_EQ(Value("IOS_MEN"), "1000");
    const auto amuletRecords = Records(Page::kChangeType, std::to_string(amulet));
    ASSERT_GE(amuletRecords.size(), 2u);
    std::string joined;
    for (const Record& record : amuletRecords) {
        // Each split record stays within OpLogRecord::kTextLimit, and the test joins them in log
        // order to search the whole change text.
        EXPECT_LE(record.text.size(), OpLogRecord::kTextLimit);
        joined += record.text;
    }
    EXPECT_NE(joined.find("upgradeopton[]("), std::string::npos) << joined;
    EXPECT_NE(joined.find(",0 -> DEX,777), "), std::string::npos) << joined;

    // Values the block cannot hold are refused, and nothing is written.
    const ItemKey weapon = Copy(Seeded(8, 12));
    // The snapshot taken before the refused attempts; it must be unchanged after them.
    const std::string before = Options(weapon);
    for (const auto& [label, text] :
         {std::pair{"Option Count", "9"}, std::pair{"Weapon upgrade", "256"},
          std::pair{"Title", "Seventeen letters"}, std::pair{"Delete time", "next week"},
          std::pair{"Mob #0 id", "No such monster"}}) {
        Load(weapon);
        Edit(label, text);
        Apply();
        EXPECT_EQ(Lines().back().rfind(std::string("FAIL - ") + label, 0), 0u) << Lines().back();
    }
    const ItemKey portal = Copy(Seeded(9, 7));
    Load(portal);
    // The portal case runs on a separate copy, but the check afterwards is on the weapon's
    // snapshot.
    Edit("Num of Portal", "11");
    Apply();
    EXPECT_EQ(Lines().back().rfind("FAIL - Num of Portal", 0), 0u);
    EXPECT_EQ(Options(weapon), before);

    // The list shows another item's rows over the loaded bytes: nothing is written.
    Load(weapon);
    // Chooses the portal's item id on the weapon's page, so the list shows the portal class's rows
    // over the weapon's loaded bytes.
    ChooseItem(static_cast<std::uint32_t>(
        Query(FormatText("SELECT nItemID FROM tItem WHERE nItemKey = %llu",
                         static_cast<unsigned long long>(portal)))));
    Apply();
    EXPECT_EQ(Lines().back(), "FAIL - Item ID shows another item than the loaded one.");
    EXPECT_EQ(Options(weapon), before);
}

TEST_F(ItemEditor, AnOptionsWriteThatFailsPartWayLeavesTheItemAsItWas) {
    const ItemKey weapon = Copy(Seeded(8, 12));
    const std::string before = Options(weapon);
    Load(weapon);
    Edit("Weapon upgrade", "9");
    Edit("Title", "Wolfbane");
    // The title table is hidden from the form's connection: the options go in, the title fails.
    CGameDB& connection = *form.CharDB(kit::World{kWorld2});
    ASSERT_TRUE(connection.Execute("CREATE TEMPORARY TABLE tItemTitle (nItemKey INT)"));
    Apply();
    // Message row 351 reports the failed write; the unchanged snapshot and the empty log show that
    // the options written before the title failed did not stay.
    EXPECT_EQ(Lines().back(), Msg(351));
    EXPECT_EQ(Options(weapon), before);
    EXPECT_TRUE(Records(Page::kChangeType, std::to_string(weapon)).empty());
    // Once the temporary table is dropped, a second Apply succeeds with the same edits, so the
    // page keeps them after a failed write.
    ASSERT_TRUE(connection.Execute("DROP TEMPORARY TABLE tItemTitle"));
    Apply();
    EXPECT_EQ(Option(weapon, 500), 9);
    EXPECT_NE(Options(weapon).find("|Wolfbane"), std::string::npos);
}

TEST_F(ItemEditor, CreatesIntoAFreeSlotAndRefusesATakenOne) {
    const std::uint32_t guild = GameDbTest::UniqueNumber32();
    // The guild's slots 0 and 1 of storage type 4 are taken with item id 10 before any key is
    // created.
    for (int slot : {0, 1})
        ASSERT_TRUE(world.Execute(
            "INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, "
            "nItemID, nFlags, dDate) VALUES (%llu, 4, %u, %d, %u, 0, NOW())",
            static_cast<unsigned long long>(GameDbTest::UniqueNumber()), guild, slot, 10u));
    Base().Item(Page::IDC_CREATE_KEY).Click();
    const ItemKey first = form.Key();
    EXPECT_EQ(Lines().back(), NewKeyLine(first));
    EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_KEY_STATE), " Item key is created");
    EXPECT_EQ(Base().Mode(), Page::kCreate);
    Base().Item(Page::IDC_CREATE_KEY).Click();
    // The second key may fall into the next second: its serial counts up all the same.
    EXPECT_EQ(DecodeItemKey(form.Key()).serial, (DecodeItemKey(first).serial + 1) % 256)
        << "the serial counts up";

    // Another form readies an item of the guild: its number as "Char No.", looked up, a new key;
    // with the guild's storage chosen the guild owns the new item.
    static_cast<ItemOpener&>(form).CreateItemFor(kit::World{kWorld2}, guild);
    const ItemKey key = form.Key();
    EXPECT_EQ(console.shell.openedTools.back(), ToolKey::kItemEditor);
    EXPECT_EQ(Base().Mode(), Page::kCreate);
    EXPECT_EQ(Base().GetItemText(Page::IDC_CHAR_NO), std::to_string(guild));
    EXPECT_EQ(Lines().back(), NewKeyLine(key));
    // The line before the new-key line is message 345 with an empty name, because no character
    // carries the guild's number.
    EXPECT_EQ(Lines().at(Lines().size() - 2),
              FormatRow(Msg(345), {"", static_cast<long long>(guild)}))
        << "no character has the guild's number";
    // The storage combo starts at index 9; choosing 4 makes the guild the owner, and the item
    // takes slot 2, the first one free after the two taken above.
    EXPECT_EQ(Base().Combo(Page::IDC_STORAGE_TYPE).GetCurSel(), 9);
    Base().Combo(Page::IDC_STORAGE_TYPE).Choose(4);
    ChooseItem(10);
    Apply();
    EXPECT_EQ(Query(FormatText("SELECT nStorage FROM tItem WHERE nItemKey = %llu",
                               static_cast<unsigned long long>(key))),
              2);
    EXPECT_EQ(Base().Mode(), Page::kEdit) << "the new item is loaded";
    const auto records = Records(Page::kCreateType, std::to_string(key));
    ASSERT_EQ(records.size(), 1u);
    // The create record keeps the owner's number as its value.
    EXPECT_EQ(records[0].value, static_cast<std::int32_t>(guild));

    // An account storage takes the typed slot, and only when it is free.
    const std::uint32_t account = GameDbTest::UniqueNumber32();
    // Both rounds ask for slot 3 of the same account storage: the first takes it, and the second
    // is refused, so only one item ends up there.
    for (int round = 0; round < 2; ++round) {
        Base().Item(Page::IDC_CREATE_KEY).Click();
        Base().Combo(Page::IDC_STORAGE_TYPE).Choose(6);
        EXPECT_TRUE(Base().Item(Page::IDC_USER_NO).IsEnabled());
        Base().SetItemText(Page::IDC_USER_NO, std::to_string(account));
        Base().SetItemText(Page::IDC_SLOT, "3");
        ChooseItem(10);
        Apply();
    }
    EXPECT_EQ(Lines().back(), "FAIL - Slot 3 of that storage is taken or out of range.");
    EXPECT_EQ(Query(FormatText("SELECT COUNT(*) FROM tItem WHERE nOwner = %u AND nStorageType = 6",
                               account)),
              1);

    // A key already in the database is not created again.
    Base().Item(Page::IDC_CREATE_KEY).Click();
    // The new key is put into the database between its creation and Apply, so the create is
    // refused with a message that starts with "FAIL - Item key".
    ASSERT_TRUE(
        world.Execute("INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, "
                      "nItemID, nFlags, dDate) VALUES (%llu, 6, %u, 9, 10, 0, NOW())",
                      static_cast<unsigned long long>(form.Key()), account));
    Base().Combo(Page::IDC_STORAGE_TYPE).Choose(6);
    Base().SetItemText(Page::IDC_USER_NO, std::to_string(account));
    Base().SetItemText(Page::IDC_SLOT, "4");
    ChooseItem(10);
    Apply();
    EXPECT_EQ(Lines().back().rfind("FAIL - Item key", 0), 0u) << Lines().back();
}

TEST_F(ItemEditor, ANewItemIsWrittenToTheWorldItsOwnerWasLookedUpIn) {
    // The key is made in the second world. A character of the first world whose number a
    // character of the second has too (made here unless another test made one): looked up in
    // the first, the item would go to that other character.
    GameDbTest::WorldDB first{1};
    // A first-world character whose number the second world is then given too, so looking the
    // number up in the wrong world would find a different owner.
    const std::uint32_t elsewhere = GameDbTest::NewCharacter(first);
    // INSERT IGNORE leaves an existing second-world row with that number in place.
    ASSERT_TRUE(
        world.Execute("INSERT IGNORE INTO tCharacter (nCharNo, nUserNo, sID) VALUES (%u, %u, '%s')",
                      elsewhere, GameDbTest::UniqueNumber32(), DbTest::UniqueName("twin").c_str()));
    const std::uint32_t owner = GameDbTest::NewCharacter(world);
    struct Case {
        const char* name;
        std::function<void()> after;
        int lookUpWorld;
        std::uint32_t lookUp;
        bool created;
    };
    // Moving to the first world after the key was made in the second drops the key, so nothing is
    // created; choosing the second world again or calling OnWorldSelection keeps the key and
    // creates the item.
    const Case cases[] = {
        {"another world", [&] { form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld1); }, kWorld1,
         elsewhere, false},
        {"the same world again", [&] { form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld2); },
         kWorld2, owner, true},
        {"the tool tree showing the form", [&] { form.OnWorldSelection(); }, kWorld2, owner, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in the second world with a key of its own.
        form.Combo(CFormItemEditor::IDC_SERVER).Choose(kWorld2);
        Base().Item(Page::IDC_CREATE_KEY).Click();
        const ItemKey key = form.Key();
        c.after();
        EXPECT_EQ(form.ChosenWorld(), kit::World{c.lookUpWorld});
        // The Char No. apply button is enabled only while the new key still stands.
        EXPECT_EQ(Base().Item(Page::IDC_APPLY_CHAR_NO).IsEnabled(), c.created);
        Base().SetItemText(Page::IDC_CHAR_NO, std::to_string(c.lookUp));
        Base().Item(Page::IDC_APPLY_CHAR_NO).Click();
        EXPECT_EQ(Base().GetItemText(Page::IDC_CHAR_ID).empty(), !c.created) << "looked up";
        ChooseItem(10);
        Apply();
        const auto rows = [&](const char* database) {
            return Query(FormatText("SELECT COUNT(*) FROM %s.tItem WHERE nItemKey = %llu", database,
                                    static_cast<unsigned long long>(key)));
        };
        // In no case does the key appear in the first world's item table.
        EXPECT_EQ(rows("kvx_character1"), 0);
        if (c.created) {
            EXPECT_EQ(Query(FormatText("SELECT nOwner FROM tItem WHERE nItemKey = %llu",
                                       static_cast<unsigned long long>(key))),
                      owner);
            EXPECT_EQ(Base().Mode(), Page::kEdit);
        } else {
            EXPECT_EQ(rows("kvx_character2"), 0);
            EXPECT_EQ(Lines().back(), "ERROR - 적용 대상이 없습니다.");
            EXPECT_EQ(form.GetItemText(CFormItemEditor::IDC_KEY_STATE), " Item key is Invalid");
            EXPECT_EQ(Base().Mode(), Page::kNothing);
        }
    }
}

TEST_F(ItemEditor, DeletesTheLoadedItemWithItsRecord) {
    const ItemKey key = Copy(Seeded(9, 1));
    Load(key);
    // Answer 2 cancels, so the row is still there.
    Delete(2);
    EXPECT_EQ(Query(FormatText("SELECT COUNT(*) FROM tItem WHERE nItemKey = %llu",
                               static_cast<unsigned long long>(key))),
              1)
        << "cancelled";
    // Confirming writes message row 174, removes the row, leaves one delete record and clears the
    // loaded state.
    Delete();
    EXPECT_EQ(Lines().back(), Formatted(174, key));
    EXPECT_EQ(Query(FormatText("SELECT COUNT(*) FROM tItem WHERE nItemKey = %llu",
                               static_cast<unsigned long long>(key))),
              0);
    ASSERT_EQ(Records(Page::kDeleteType, std::to_string(key)).size(), 1u);
    EXPECT_EQ(Base().Mode(), Page::kNothing);

    // Nothing is loaded now: a second delete, or one after a failed load, deletes nothing.
    const ItemKey other = Copy(Seeded(9, 1));
    // The other copy's key is typed but never loaded, so Delete has nothing loaded and removes
    // nothing.
    form.SetItemText(CFormItemEditor::IDC_ITEM_KEY, std::to_string(other));
    Delete();
    EXPECT_EQ(Query(FormatText("SELECT COUNT(*) FROM tItem WHERE nItemKey = %llu",
                               static_cast<unsigned long long>(other))),
              1);
}

TEST_F(ItemEditor, WritingButtonsFollowTheAuthorityRow) {
    // Apply, Delete and Create key must share one enabled state, which is returned.
    const auto writable = [&] {
        const bool apply = Base().Item(Page::IDC_APPLY).IsEnabled();
        EXPECT_EQ(Base().Item(Page::IDC_DELETE).IsEnabled(), apply);
        EXPECT_EQ(Base().Item(Page::IDC_CREATE_KEY).IsEnabled(), apply);
        return apply;
    };
    // Each tuple holds an operator level, the required level set on the authority row and whether
    // the writing buttons are expected to be enabled; both levels are passed as bytes.
    for (const auto& [level, required, expected] :
         {std::tuple{0, 0, true}, std::tuple{2, 2, true}, std::tuple{3, 2, false},
          std::tuple{4, 4, false}, std::tuple{4, 5, false}}) {
        console.authority[MenuAuthorityTable::kItemBase].requiredLevel =
            static_cast<std::uint8_t>(required);
        form.ApplyOperatorLevel(static_cast<std::uint8_t>(level));
        EXPECT_EQ(writable(), expected) << level << " " << required;
    }
}

}  // namespace
