// The character editor's item page in the console: its storage filters, and deletes that
// confirm, stop at the first failure, record each item and land in the character's own world.
#include <gtest/gtest.h>

#include "accounts/chareditor/formchareditoritem.h"
#include "items/formitemeditor.h"
#include "items/item/formitemeditorsheet.h"
#include "shell/kit/formitemdelete.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Item = CFormCharEditorItem;

class CharItemPage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Item& ItemPage() { return form->Sheet().item; }
    ui::ReportList& ItemList() { return ItemPage().List(Item::IDC_LIST); }
    std::vector<std::vector<std::string>> Rows() { return ui::TestDriver::Rows(ItemList()); }
    // Clicks only when the box differs from on, so calling it twice has no further effect.
    void Check(int id, bool on) {
        if ((ItemPage().Item(id).GetCheck() != 0) != on) ItemPage().Item(id).Click();
    }
    // A character of the test's own with count inventory items of item 31 in places 0 onwards.
    std::uint32_t NewCharacterWithItems(int count, GameDbTest::WorldDB& db) {
        const std::uint32_t no = GameDbTest::NewCharacter(db, "it");
        // Shifting by 12 bits leaves room for 4096 consecutive keys per character. For example,
        // UniqueNumber 3 gives keys 12288 to 12293 for six items.
        const unsigned long long firstKey = GameDbTest::UniqueNumber() << 12;
        // The recursive query counts i from 0 to count - 1, so count rows are inserted, each with
        // storage type 9, place i and item 31.
        EXPECT_TRUE(db.Execute(
            "INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID, nFlags, dDate) "
            "WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
            "SELECT %llu + i, 9, %u, i, 31, 0, '2010-03-01 10:00:00' FROM n",
            count - 1, firstKey, no));
        return no;
    }
    std::int64_t ItemsOf(std::uint32_t charNo, GameDbTest::WorldDB& db) {
        return GameDbTest::QueryNumber(
            db, "SELECT COUNT(*) FROM tItem WHERE nOwner = " + std::to_string(charNo));
    }
    // Selects the list rows and runs Delete, answering the confirmation.
    void DeleteRows(std::initializer_list<int> rows, int answer = 1) {
        ItemList().ClearSelection();
        for (int row : rows) ItemList().SetItemSelected(row, true);
        // The expected question comes from the number of rows, such as "3 selected, delete now ?"
        // for three rows. An answer of 1 confirms and 2 cancels.
        const std::string question = std::to_string(rows.size()) + " selected, delete now ?";
        driver.AnswerDialog<CFormItemDelete>([question, answer](CFormItemDelete& dialog) {
            EXPECT_EQ(dialog.GetItemText(CFormItemDelete::IDC_QUESTION), question);
            return answer;
        });
        ItemPage().Item(Item::IDC_DELETE).Click();
    }
    // Column 4 holds the item key.
    std::string KeyText(int row) { return ItemList().GetItemText(row, 4); }
};

TEST_F(CharItemPage, FiltersTheLoadedItemsByStorageType) {
    LoadCharNo(1001);
    const auto all = Rows();
    // Character 1001 loads 33 rows in all.
    ASSERT_EQ(all.size(), 33u);
    EXPECT_EQ(all[0][0], "  0");
    EXPECT_EQ(all[32][2], "10-ITEMCHEST") << "the chest shows only with View All";

    // With View All off and no type box checked, the filter shows nothing.
    Check(Item::IDC_VIEW_ALL, false);
    EXPECT_TRUE(Rows().empty()) << "no type box checked";
    // The load reads none of these types.
    for (int id : {Item::IDC_GUILD, Item::IDC_QUEST, Item::IDC_EMBLEM, Item::IDC_SEA_WAR}) {
        Check(id, true);
        EXPECT_TRUE(Rows().empty()) << id;
    }
    Check(Item::IDC_EQUIP, true);
    const auto equipped = Rows();
    ASSERT_FALSE(equipped.empty());
    for (const auto& row : equipped) {
        EXPECT_EQ(row[2], "08-EQUIPPED");
        // Every equipped row's position text is 22 characters long.
        EXPECT_EQ(row[3].size(), 22u) << row[3];
    }
    Check(Item::IDC_MH_TILE, true);
    EXPECT_EQ(Rows().size(), equipped.size() + 1);
    // The added row keeps its index 31 from the whole list instead of being renumbered.
    EXPECT_EQ(Rows().back()[0], " 31") << "rows keep their place in the whole list";
    Check(Item::IDC_VIEW_ALL, true);
    EXPECT_EQ(Rows().size(), 33u);
}

TEST_F(CharItemPage, NamesEquipmentPositionsUpToTheLastKnownOne) {
    // Position texts are a three-digit number, a dash and a name padded to 22 characters; 29 and
    // every position above it read "*OVER EQUIP*".
    EXPECT_EQ(Item::EquipPositionText(12), "012-EQUIP_RIGHTHAND   ");
    EXPECT_EQ(Item::EquipPositionText(29), "029-*OVER EQUIP*      ");
    EXPECT_EQ(Item::EquipPositionText(35), "035-*OVER EQUIP*      ");
}

TEST_F(CharItemPage, DeletesTheChosenItemsWithARecordEachAndStopsAtAFailure) {
    const std::uint32_t no = NewCharacterWithItems(6, world);
    LoadCharNo(no);
    ASSERT_EQ(Rows().size(), 6u);

    DeleteRows({0}, 2);
    EXPECT_EQ(ItemsOf(no, world), 6) << "cancelled";
    EXPECT_TRUE(Records(no).empty());

    // The keys are taken before the delete, because the reload lists the remaining items again.
    const std::vector<std::string> keys = {KeyText(0), KeyText(1), KeyText(2)};
    DeleteRows({0, 1, 2});
    EXPECT_EQ(ItemsOf(no, world), 3);
    EXPECT_EQ(Lines().back(), "3 item(s) deleted ok.");
    EXPECT_EQ(Rows().size(), 3u) << "reloaded";
    std::vector<std::pair<int, std::string>> expected;
    for (const std::string& key : keys)
        expected.emplace_back(Item::kDeleteType,
                              "Delete Item Name 'Drop Card(31)', Key '" + key + "'");
    EXPECT_EQ(Records(no), expected);

    // The middle item is gone behind the page's back: the first is deleted, then it stops.
    const std::string gone = KeyText(1);
    // The middle item is removed directly in the database, so the page still lists it.
    ASSERT_TRUE(world.Execute("DELETE FROM tItem WHERE nItemKey = %s", gone.c_str()));
    DeleteRows({0, 1, 2});
    // Row 0 is deleted, row 1 fails and the run stops, so row 2 stays: one item is left and one
    // more record is added (4 in all).
    EXPECT_TRUE(Shows("Item key " + gone + " delete error, stopped"));
    EXPECT_EQ(Lines().back(), "1 item(s) deleted ok.");
    EXPECT_EQ(ItemsOf(no, world), 1);
    EXPECT_EQ(Records(no).size(), 4u);
}

TEST_F(CharItemPage, WritesNothingAfterAFailedLoad) {
    const std::uint32_t no = NewCharacterWithItems(2, world);
    LoadCharNo(no);
    LoadCharNo(no + 100000);
    EXPECT_TRUE(Rows().empty());
    // After the failed load the form offers no database, so no page can write.
    EXPECT_EQ(form->LoadedCharDB(), nullptr);
}

TEST_F(CharItemPage, EditOpensTheChosenItemOfTheLoadedWorldInTheItemEditorForEveryLevel) {
    // The item editor is built here so that the character editor can hand items to it.
    CFormItemEditor items{theApp.m_Context};
    items.Create(nullptr, 0);
    items.InitialUpdate();
    items.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    LoadCharNo(1001);
    // The chosen world moves to position 1, yet Edit still uses the loaded character's world 0.
    ChooseWorldAndListAccount(1);
    const std::string key = KeyText(0);
    // An observer may not write, but opening an item writes nothing.
    form->ApplyOperatorLevel(OperatorLevel::kObserver);
    ItemList().SetItemSelected(0, true);
    // OnEdit is called directly, because the Edit button is disabled for an Observer.
    ItemPage().OnEdit();
    EXPECT_EQ(std::to_string(items.Key()), key);
    EXPECT_EQ(items.Loaded().world, kit::World{0}) << "the loaded character's world";
    EXPECT_EQ(items.State(), ItemEditorHost::kLoaded);
}

TEST_F(CharItemPage, CreateReadiesTheItemEditorForANewItemOfTheLoadedCharacter) {
    CFormItemEditor items{theApp.m_Context};
    items.Create(nullptr, 0);
    items.InitialUpdate();
    LoadCharNo(1001);
    ChooseWorldAndListAccount(1);
    ItemPage().Item(Item::IDC_CREATE).Click();
    EXPECT_EQ(items.State(), ItemEditorHost::kCreated);
    EXPECT_EQ(items.ChosenWorld(), kit::World{0}) << "the loaded character's world";
    // The new item is already filled in with the loaded character's number.
    EXPECT_EQ(items.Sheet().base.GetItemText(CFormItemEditorBase::IDC_CHAR_NO), "1001");
}

TEST_F(CharItemPage, WritesFollowTheOperatorsLevel) {
    // Edit, Create and Delete are all enabled for a Developer and all disabled for an Observer.
    for (std::uint8_t level : {OperatorLevel::kDeveloper, OperatorLevel::kObserver}) {
        form->ApplyOperatorLevel(level);
        for (int id : {Item::IDC_EDIT, Item::IDC_CREATE, Item::IDC_DELETE})
            EXPECT_EQ(ItemPage().Item(id).IsEnabled(), level != OperatorLevel::kObserver) << id;
    }
}

}  // namespace
