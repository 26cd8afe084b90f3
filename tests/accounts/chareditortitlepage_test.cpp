// The character editor's title page in the console: moving titles between the lists and
// writing them back, keeping the value each title held.
#include <gtest/gtest.h>

#include "accounts/chareditor/formchareditortitle.h"
#include "foundation/formattext.h"
#include "platform/ui/listboxctrl.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Title = CFormCharEditorTitle;

class CharTitlePage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Title& TitlePage() { return form->Sheet().title; }
    ui::ListBoxCtrl& Box(int id) { return TitlePage().ListBox(id); }
    // The list box items that begin with "TT - EE".
    int Find(int id, int type, int element) {
        // For example, type 5 element 2 gives "05 - 02 - ". Here rfind with position 0 tests
        // whether the text starts with the prefix, and the first matching index is returned, or -1
        // if none matches.
        const std::string prefix = FormatText("%02d - %02d - ", type, element);
        for (int i = 0; i < Box(id).GetCount(); ++i)
            if (Box(id).GetText(i).rfind(prefix, 0) == 0) return i;
        return -1;
    }
    void Select(int id, int type, int element) {
        const int at = Find(id, type, element);
        // A failed ASSERT here ends only this helper, not the calling test. The test then goes on
        // with no selection made.
        ASSERT_GE(at, 0) << type << "-" << element;
        Box(id).SetSel(at);
    }
    // A character of the test's own: type 1 grades 0 to 2 (value 2), type 2 grade 0 with value
    // 1, type 3 grade 1 with value 3, and a title of type 70 outside the grid.
    std::uint32_t NewCharacterWithTitles() {
        const std::uint32_t no = GameDbTest::NewCharacter(world, "ti");
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tCharTitle (nCharNo, nType, nElementNo, nElementValue) VALUES "
            "(%u, 0, 0, 1), (%u, 0, 1, 1), (%u, 1, 0, 2), (%u, 1, 1, 2), (%u, 1, 2, 2), "
            "(%u, 2, 0, 1), (%u, 3, 1, 3), (%u, 70, 0, 2)",
            no, no, no, no, no, no, no, no));
        return no;
    }
    std::int64_t Value(std::uint32_t no, int type, int element) {
        return Query(
            FormatText("SELECT IFNULL(MAX(nElementValue), -1) FROM tCharTitle WHERE "
                       "nCharNo = %u AND nType = %d AND nElementNo = %d",
                       no, type, element));
    }
};

TEST_F(CharTitlePage, ListsGainedAndRemainingTitlesWithTheCurrentOneRed) {
    const std::uint32_t no = NewCharacterWithTitles();
    LoadCharNo(no);
    EXPECT_EQ(Box(Title::IDC_GAINED).GetCount(), 5);
    EXPECT_EQ(Box(Title::IDC_REMAINING).GetCount(), 59 * 4 - 5);
    // Grade 1 of type 1 carries the current-title color in its item data, and grade 0 of the same
    // type carries 0.
    EXPECT_EQ(Box(Title::IDC_GAINED).GetItemData(Find(Title::IDC_GAINED, 1, 1)),
              Title::kCurrentColor);
    EXPECT_EQ(Box(Title::IDC_GAINED).GetItemData(Find(Title::IDC_GAINED, 1, 0)), 0u);

    // Gaining grade 2 of type 5 gains grades 0 and 1; removing grade 1 of type 1 removes 2.
    Select(Title::IDC_REMAINING, 5, 2);
    TitlePage().Item(Title::IDC_GAIN).Click();
    Select(Title::IDC_GAINED, 1, 1);
    TitlePage().Item(Title::IDC_REMOVE).Click();
    for (int element : {0, 1, 2}) EXPECT_GE(Find(Title::IDC_GAINED, 5, element), 0);
    EXPECT_GE(Find(Title::IDC_GAINED, 1, 0), 0);
    // Removing grade 1 of type 1 takes grade 2 along with it, while grade 0 stays gained.
    for (int element : {1, 2}) EXPECT_GE(Find(Title::IDC_REMAINING, 1, element), 0);

    // Remove all empties the gained list, and gain all then empties the remaining list, so the
    // gained list ends up with all 236 titles.
    TitlePage().Item(Title::IDC_REMOVE_ALL).Click();
    EXPECT_EQ(Box(Title::IDC_GAINED).GetCount(), 0);
    TitlePage().Item(Title::IDC_GAIN_ALL).Click();
    EXPECT_EQ(Box(Title::IDC_REMAINING).GetCount(), 0);
    // The installation's title table names every grade of every type.
    ASSERT_EQ(Box(Title::IDC_GAINED).GetCount(), 59 * 4);
    // A text that ends in " - " would be a title with no name in the installation's table.
    for (int i = 0; i < Box(Title::IDC_GAINED).GetCount(); ++i)
        EXPECT_FALSE(Box(Title::IDC_GAINED).GetText(i).ends_with(" - "))
            << Box(Title::IDC_GAINED).GetText(i);
}

TEST_F(CharTitlePage, ApplyWritesTheMovesAndKeepsTheValuesTitlesHeld) {
    const std::uint32_t no = NewCharacterWithTitles();
    LoadCharNo(no);
    // Removing grade 1 of type 1 also removes grade 2. Gaining grade 1 of type 4 also gains grade
    // 0. Both moves are written by the one apply.
    Select(Title::IDC_GAINED, 1, 1);
    TitlePage().Item(Title::IDC_REMOVE).Click();
    Select(Title::IDC_REMAINING, 4, 1);
    TitlePage().Item(Title::IDC_GAIN).Click();
    TitlePage().Item(Title::IDC_APPLY).Click();

    // Value returns -1 through IFNULL when no such row exists. For example, grades 1 and 2 of type
    // 1 give -1 after the apply.
    EXPECT_EQ(Value(no, 1, 0), 2);
    EXPECT_EQ(Value(no, 1, 1), -1);
    EXPECT_EQ(Value(no, 1, 2), -1);
    EXPECT_EQ(Value(no, 2, 0), 1) << "kept";
    EXPECT_EQ(Value(no, 3, 1), 3) << "kept";
    // Newly gained titles are written with value 2, while titles the character already held keep
    // their own values.
    EXPECT_EQ(Value(no, 4, 0), 2) << "new";
    EXPECT_EQ(Value(no, 4, 1), 2) << "new";
    // Type 70 lies outside the grid the lists show, so the apply must leave its row alone.
    EXPECT_EQ(Value(no, 70, 0), 2) << "outside the grid, untouched";
    EXPECT_GE(Find(Title::IDC_GAINED, 4, 1), 0) << "reloaded";
}

TEST_F(CharTitlePage, WritesNothingAfterAFailedLoadAndFollowsTheOperatorsLevel) {
    const std::uint32_t no = NewCharacterWithTitles();
    LoadCharNo(no);
    // Remove all is pressed first, then a failed load empties both lists. The apply must not carry
    // the emptied gained list over to the earlier character: type 1 grade 0 keeps its value 2.
    TitlePage().Item(Title::IDC_REMOVE_ALL).Click();
    LoadCharNo(no + 100000);
    EXPECT_EQ(Box(Title::IDC_GAINED).GetCount(), 0);
    EXPECT_EQ(Box(Title::IDC_REMAINING).GetCount(), 0);
    TitlePage().Item(Title::IDC_APPLY).Click();
    EXPECT_EQ(Value(no, 1, 0), 2);

    for (std::uint8_t level : {OperatorLevel::kOperator, OperatorLevel::kObserver}) {
        form->ApplyOperatorLevel(level);
        EXPECT_EQ(TitlePage().Item(Title::IDC_APPLY).IsEnabled(),
                  level != OperatorLevel::kObserver);
    }
}

}  // namespace
