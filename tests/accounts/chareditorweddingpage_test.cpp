// The character editor's wedding page in the console: showing a marriage state, writing the
// operator's edits and keeping what the operator left alone, in the character's own world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/chareditor/formchareditorwedding.h"
#include "foundation/formattext.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/datetimectrl.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Wedding = CFormCharEditorWedding;

class CharWeddingPage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Wedding& WeddingPage() { return form->Sheet().wedding; }
    // A character of the test's own married to Corvin, with a main status of mainStatus.
    std::uint32_t NewMarriedCharacter(int mainStatus) {
        const std::uint32_t no = GameDbTest::NewCharacter(world, "wd");
        // Partner 1003 shows as Corvin. The sub status is 2, the married count is 1 and the
        // disagree count is 0, and the test's checks compare against these.
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tWedding (nCharNo, nPartnerNo, nMainStatus, nSubStatus, dMainDate, "
            "dSubDate, nMarriedCount, nDisagreeCount) VALUES (%u, 1003, %d, 2, "
            "'2010-02-14 18:30:00', '2010-03-01 09:00:00', 1, 0)",
            no, mainStatus));
        return no;
    }
    // The column is pasted into the SQL, so it may be an expression. A UNIX_TIMESTAMP difference
    // of 0 means the stored date equals the given one to the second.
    std::int64_t Column(std::uint32_t no, const char* column) {
        return Query(FormatText("SELECT %s FROM tWedding WHERE nCharNo = %u", column, no));
    }
    void Apply() { WeddingPage().Item(Wedding::IDC_APPLY).Click(); }
    // Collects the message box texts in the order they were shown, for exact comparison.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : driver.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(CharWeddingPage, WritesTheEditsAndKeepsAStatusOutsideTheList) {
    // Status 7 is not among the listed statuses, so the page shows "Unknown Status".
    const std::uint32_t no = NewMarriedCharacter(7);
    LoadCharNo(no);
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_PARTNER_ID), "Corvin");
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_MAIN_STATUS), "Unknown Status");
    // The control shows a fixed date of 1996-01-01 carrying the stored time of day, 18:30:00.
    EXPECT_EQ(WeddingPage().DateTime(Wedding::IDC_MAIN_TIME).GetTime(),
              (ui::DateTime{1996, 1, 1, 18, 30, 0}));

    // Only the main time and the married count change.
    WeddingPage().DateTime(Wedding::IDC_MAIN_TIME).SetTime({1996, 1, 1, 20, 15, 5});
    WeddingPage().SetItemText(Wedding::IDC_MARRIED, "2");
    Apply();
    // Only the unlisted main status raises a box. The rest of the write goes on, and message 127
    // is still shown.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid main status. Revert."});
    EXPECT_TRUE(Shows(Msg(127)));
    EXPECT_EQ(Column(no, "nMainStatus"), 7) << "kept";
    EXPECT_EQ(Column(no, "nSubStatus"), 2);
    EXPECT_EQ(Column(no, "nMarriedCount"), 2);
    // The stored date 2010-02-14 is kept, and only the time of day becomes 20:15:05 from the
    // control.
    EXPECT_EQ(Column(no, "UNIX_TIMESTAMP(dMainDate) - UNIX_TIMESTAMP('2010-02-14 20:15:05')"), 0);
    EXPECT_EQ(Column(no, "UNIX_TIMESTAMP(dSubDate) - UNIX_TIMESTAMP('2010-03-01 09:00:00')"), 0);

    // Choosing a listed status writes it.
    WeddingPage().Combo(Wedding::IDC_MAIN_STATUS).Choose(3);
    Apply();
    EXPECT_EQ(Column(no, "nMainStatus"), 3);
}

TEST_F(CharWeddingPage, ChoosingUnknownStatusRevertsToTheShownStatus) {
    const std::uint32_t no = NewMarriedCharacter(2);
    LoadCharNo(no);
    // Choosing entry 4 on the main status and entry 9 on the sub status each raises its own revert
    // box, in that order.
    WeddingPage().Combo(Wedding::IDC_MAIN_STATUS).Choose(4);
    WeddingPage().Combo(Wedding::IDC_SUB_STATUS).Choose(9);
    WeddingPage().SetItemText(Wedding::IDC_MARRIED, "3");
    Apply();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid main status. Revert.",
                                                    "Invalid sub status. Revert."}));
    // Both statuses stay at the shown 2, yet the married count edit in the same apply is still
    // written.
    EXPECT_EQ(Column(no, "nMainStatus"), 2);
    EXPECT_EQ(Column(no, "nSubStatus"), 2);
    EXPECT_EQ(Column(no, "nMarriedCount"), 3);
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_MAIN_STATUS), "2-Married");
}

TEST_F(CharWeddingPage, ACountOutOfItsRangeKeepsTheShownCountAndTheWriteGoesOn) {
    const std::uint32_t no = NewMarriedCharacter(2);
    LoadCharNo(no);
    // A married count of 4 is accepted and written. A disagree count of 5 is outside 0 to 3, so it
    // gets one box and is reverted to the shown 0.
    WeddingPage().DateTime(Wedding::IDC_SUB_TIME).SetTime({1996, 1, 1, 10, 0, 0});
    WeddingPage().SetItemText(Wedding::IDC_MARRIED, "4");
    WeddingPage().SetItemText(Wedding::IDC_DISAGREE, "5");
    Apply();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Enter a whole number from 0 to 3."});
    EXPECT_TRUE(Shows(Msg(127)));
    EXPECT_EQ(Column(no, "nDisagreeCount"), 0) << "the count shown before";
    EXPECT_EQ(Column(no, "nMarriedCount"), 4);
    // The sub date keeps 2010-03-01 and takes the new time of day, 10:00:00.
    EXPECT_EQ(Column(no, "UNIX_TIMESTAMP(dSubDate) - UNIX_TIMESTAMP('2010-03-01 10:00:00')"), 0);
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_DISAGREE), "0");
}

TEST_F(CharWeddingPage, WritesNothingAfterAFailedLoad) {
    const std::uint32_t no = NewMarriedCharacter(2);
    LoadCharNo(no);
    LoadCharNo(no + 100000);
    // After the failed load, the partner number shows -1 and both statuses show "Unknown Status".
    // Apply then leaves the earlier character's married count at 1.
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_PARTNER_NO), "-1");
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_MAIN_STATUS), "Unknown Status");
    EXPECT_EQ(WeddingPage().GetItemText(Wedding::IDC_SUB_STATUS), "Unknown Status");
    WeddingPage().SetItemText(Wedding::IDC_MARRIED, "9");
    Apply();
    EXPECT_EQ(Column(no, "nMarriedCount"), 1);
}

TEST_F(CharWeddingPage, ApplyFollowsTheOperatorsLevel) {
    // No character is loaded here. Only the operator level matters: apply is enabled at the
    // operator level and disabled at the observer level.
    for (std::uint8_t level : {OperatorLevel::kOperator, OperatorLevel::kObserver}) {
        form->ApplyOperatorLevel(level);
        EXPECT_EQ(WeddingPage().Item(Wedding::IDC_APPLY).IsEnabled(),
                  level != OperatorLevel::kObserver);
    }
}

}  // namespace
