// The character editor's state page in the console: the state list, the chosen row's state in
// the edits also after a sort, and its rewrite or removal.
#include <gtest/gtest.h>

#include "accounts/chareditor/formchareditorstate.h"
#include "foundation/formattext.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using State = CFormCharEditorState;

class CharStatePage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    State& StatePage() { return form->Sheet().state; }
    ui::ReportList& StateList() { return StatePage().List(State::IDC_LIST); }
    std::vector<std::vector<std::string>> Rows() { return ui::TestDriver::Rows(StateList()); }
    std::string Text(int id) { return StatePage().GetItemText(id); }
    bool Enabled(int id) { return StatePage().Item(id).IsEnabled(); }
    // A character of the test's own with states 1 (level 1), 10 (level 3) and 20 (level 2).
    std::uint32_t NewCharacterWithStates() {
        // The levels are 1, 3 and 2, so sorting by level descending gives the row order 10, 20, 1.
        const std::uint32_t no = GameDbTest::NewCharacter(world, "st");
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tCharState (nCharNo, nStateNo, nLevel, nKeepTime, nCount, nPowerDamage, "
            "nPowerSP, nPowerKeep, nPowerCool, nRestTime) VALUES (%u, 1, 1, 60000, 1, 0, 0, 0, "
            "0, 1200), (%u, 10, 3, 600000, 2, 1, 2, 3, 4, 300), (%u, 20, 2, 86400000, 1, 0, 0, 5, "
            "0, 86000)",
            no, no, no));
        return no;
    }
    std::int64_t StateValue(std::uint32_t no, int stateNo, const char* column) {
        return Query(FormatText("SELECT %s FROM tCharState WHERE nCharNo = %u AND nStateNo = %d",
                                column, no, stateNo));
    }
};

TEST_F(CharStatePage, ApplyWritesTheChosenRowsStateAlsoAfterASort) {
    const std::uint32_t no = NewCharacterWithStates();
    LoadCharNo(no);
    ASSERT_EQ(Rows().size(), 3u);
    // Apply stays disabled until a row is chosen.
    EXPECT_FALSE(Enabled(State::IDC_APPLY)) << "no state chosen";

    // Descending by level: the first row is state 10.
    StateList().ClickColumn(3);
    StateList().ClickColumn(3);
    StateList().ClickCell(0, 1);
    EXPECT_TRUE(Enabled(State::IDC_APPLY));
    EXPECT_EQ(Text(State::IDC_LEVEL), "3");
    EXPECT_EQ(Text(State::IDC_KEEP_TIME), "600000");
    EXPECT_EQ(Text(State::IDC_POWER_COOL), "4");

    // Only the level and the damage edits change. The cooldown edit keeps the 4 it showed, and
    // that value must be written back unchanged.
    StatePage().SetItemText(State::IDC_LEVEL, "7");
    StatePage().SetItemText(State::IDC_DAMAGE, "9");
    StatePage().Item(State::IDC_APPLY).Click();
    EXPECT_TRUE(Shows("SUCCESS - Modify State Data !!! - State id 10"));
    EXPECT_EQ(StateValue(no, 10, "nLevel"), 7);
    EXPECT_EQ(StateValue(no, 10, "nPowerDamage"), 9);
    EXPECT_EQ(StateValue(no, 10, "nPowerCool"), 4);
    EXPECT_EQ(StateValue(no, 20, "nLevel"), 2) << "the row at the same load position";
    // Exactly one record is written for this character, and it is of the modify type.
    ASSERT_EQ(Records(no).size(), 1u);
    EXPECT_EQ(Records(no)[0].first, State::kModifyType);

    // The reload forgot the row and cleared the edits.
    EXPECT_FALSE(Enabled(State::IDC_APPLY));
    // After the write the page reloads, so the level edit is empty again.
    EXPECT_EQ(Text(State::IDC_LEVEL), "");
}

TEST_F(CharStatePage, DeleteRemovesTheChosenStateOnly) {
    const std::uint32_t no = NewCharacterWithStates();
    LoadCharNo(no);
    // With no row chosen, delete removes nothing and all three states stay.
    StatePage().Item(State::IDC_DELETE).Click();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM tCharState WHERE nCharNo = " + std::to_string(no)), 3);

    // In load order, row 2 is state 20.
    StateList().ClickCell(2, 1);
    StatePage().Item(State::IDC_DELETE).Click();
    EXPECT_TRUE(Shows("SUCCESS - Delete State Data !!! - State id 20"));
    EXPECT_EQ(StateValue(no, 20, "COUNT(*)"), 0);
    EXPECT_EQ(Rows().size(), 2u);
    ASSERT_EQ(Records(no).size(), 1u);
    EXPECT_EQ(Records(no)[0].first, State::kDeleteType);
}

TEST_F(CharStatePage, WritesNothingAfterAFailedLoadAndFollowsTheOperatorsLevel) {
    const std::uint32_t no = NewCharacterWithStates();
    LoadCharNo(no);
    StateList().ClickCell(0, 1);
    // The failed load empties the list and drops the earlier choice, so apply is disabled and
    // delete removes nothing.
    LoadCharNo(no + 100000);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Enabled(State::IDC_APPLY));
    StatePage().Item(State::IDC_DELETE).Click();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM tCharState WHERE nCharNo = " + std::to_string(no)), 3);

    LoadCharNo(no);
    StateList().ClickCell(0, 1);
    // The observer level disables both writes. The operator level enables apply again but leaves
    // create disabled.
    form->ApplyOperatorLevel(OperatorLevel::kObserver);
    EXPECT_FALSE(Enabled(State::IDC_APPLY));
    EXPECT_FALSE(Enabled(State::IDC_DELETE));
    form->ApplyOperatorLevel(OperatorLevel::kOperator);
    EXPECT_TRUE(Enabled(State::IDC_APPLY));
    EXPECT_FALSE(Enabled(State::IDC_CREATE));
}

}  // namespace
