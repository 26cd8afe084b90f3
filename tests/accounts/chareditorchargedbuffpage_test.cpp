// The character editor's charged buff page in the console: changed end times, new buffs with
// an id of their own, and nothing written from a list another load replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/chareditor/formchareditorchargedbuff.h"
#include "accounts/chareditor/formcommonselecttime.h"
#include "foundation/formattext.h"
#include "platform/ui/comboctrl.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Buff = CFormCharEditorChargedBuff;
using Picker = CFormCommonSelectTime;

class CharChargedBuffPage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        // Developer level keeps every write button of the page enabled.
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Buff& BuffPage() { return form->Sheet().chargedBuff; }
    ui::ReportList& BuffList() { return BuffPage().List(Buff::IDC_LIST); }
    void Click(int id) { BuffPage().Item(id).Click(); }
    // Answers the next time question with the date and time, or cancels it.
    void Pick(ui::DateTime when, bool ok = true) {
        // Each Pick answers one picker dialog, in the order queued, so Create needs two Picks: one
        // for the start and one for the end.
        driver.AnswerDialog<Picker>([when, ok](Picker& picker) {
            picker.DateTime(Picker::IDC_DATE).SetTime(when);
            picker.DateTime(Picker::IDC_TIME).SetTime(when);
            // Item 1 confirms and returns 1; a cancel returns 2 without clicking anything.
            if (ok) picker.Item(1).Click();
            return ok ? 1 : 2;
        });
    }
    // A character of the test's own with buffs 0 (effect 1) and 5 (effect 2).
    std::uint32_t NewCharacterWithBuffs() {
        const std::uint32_t no = GameDbTest::NewCharacter(world, "cb");
        // Both rows share the character number, so it is passed twice for the two %u.
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tCharacterChargedBuffer (nCharNo, nBuffID, nKind, dStartDate, dEndDate) "
            "VALUES (%u, 0, 1, '2010-03-01 10:00:00', '2010-03-02 10:00:00'), "
            "(%u, 5, 2, '2010-03-01 11:00:00', '2010-03-08 11:00:00')",
            no, no));
        return no;
    }
    std::string End(std::uint32_t no, int buffId) {
        std::string text;
        // %% escapes the percent signs because Execute formats the query printf-style. An empty
        // string means the row is missing or the query failed; the cursor is closed either way.
        if (world.Execute("SELECT DATE_FORMAT(dEndDate, '%%Y-%%m-%%d %%H:%%i') FROM "
                          "tCharacterChargedBuffer WHERE nCharNo = %u AND nBuffID = %d",
                          no, buffId) &&
            world.Fetch())
            world.GetString(text);
        world.CloseCursor();
        return text;
    }
    std::int64_t BuffsOf(std::uint32_t no) {
        return Query("SELECT COUNT(*) FROM tCharacterChargedBuffer WHERE nCharNo = " +
                     std::to_string(no));
    }
    void ChooseEffect(int effectId) {
        ui::ComboCtrl& effects = BuffPage().Combo(Buff::IDC_EFFECT);
        for (int i = 0; i < effects.GetCount(); ++i)
            if (static_cast<int>(effects.GetItemData(i)) == effectId) effects.Choose(i);
    }
};

TEST_F(CharChargedBuffPage, ChangesEndTimesAndCreatesBuffsWithAnIdOfTheirOwn) {
    const std::uint32_t no = NewCharacterWithBuffs();
    LoadCharNo(no);
    ASSERT_EQ(ui::TestDriver::Rows(BuffList()).size(), 2u);
    // The list drops leading zeros: 2010-03-02 10:00 shows as "2010-3-2 10:0".
    EXPECT_EQ(BuffList().GetItemText(0, 3), "2010-3-2 10:0");
    // Effect 9 names no item view.
    EXPECT_EQ(BuffPage().Combo(Buff::IDC_EFFECT).GetCount(), 3);

    // The same buff changed twice: the second question starts from the first change's end,
    // and both writes carry the last end.
    BuffList().SetItemSelected(0, true);
    // The answer is queued before the click that opens the dialog.
    Pick({2011, 1, 2, 3, 4, 0});
    Click(Buff::IDC_CHANGE_END);
    ui::DateTime presetDate, presetTime;
    // The second dialog records what it was preset to, then answers with its own time.
    driver.AnswerDialog<Picker>([&](Picker& picker) {
        presetDate = picker.DateTime(Picker::IDC_DATE).GetTime();
        presetTime = picker.DateTime(Picker::IDC_TIME).GetTime();
        picker.DateTime(Picker::IDC_DATE).SetTime({2012, 5, 6, 7, 8, 0});
        picker.DateTime(Picker::IDC_TIME).SetTime({2012, 5, 6, 7, 8, 0});
        picker.Item(1).Click();
        return 1;
    });
    Click(Buff::IDC_CHANGE_END);
    EXPECT_EQ(presetDate.year, 2011);
    EXPECT_EQ(presetDate.day, 2);
    EXPECT_EQ(presetTime.hour, 3);
    EXPECT_EQ(presetTime.minute, 4);
    EXPECT_EQ(BuffList().GetItemText(0, 3), "2012-5-6 7:8");
    // A change lives only in the list until Apply writes it.
    EXPECT_EQ(End(no, 0), "2010-03-02 10:00") << "not yet applied";
    // Only the lines added after this count are compared.
    const std::size_t before = Lines().size();
    Click(Buff::IDC_APPLY);
    EXPECT_EQ(End(no, 0), "2012-05-06 07:08");
    const std::vector<std::string> lines = Lines();
    // Two changes to one buff give two writes, both carrying the last end time, followed by one
    // reload.
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + before, lines.end()),
        (std::vector<std::string>{"SUCCESS - Set Charged buff.", "SUCCESS - Set Charged buff.",
                                  "SUCCESS - Reload Character Charged Buff."}));

    ChooseEffect(3);
    Pick({2013, 1, 1, 0, 0, 0});
    // The end question is cancelled, so Create writes no buff at all.
    Pick({2013, 2, 1, 0, 0, 0}, false);
    Click(Buff::IDC_CREATE);
    EXPECT_EQ(BuffsOf(no), 2) << "cancelled";
    Pick({2013, 1, 1, 0, 0, 0});
    Pick({2013, 2, 1, 12, 30, 0});
    Click(Buff::IDC_CREATE);
    EXPECT_EQ(BuffsOf(no), 3);
    // The new buff gets id 6, one past the highest listed id (5), not the free id 1.
    EXPECT_EQ(End(no, 6), "2013-02-01 12:30") << "past the highest listed id";
    EXPECT_EQ(End(no, 5), "2010-03-08 11:00");
}

TEST_F(CharChargedBuffPage, ALoadDropsPendingChangesAndAFailedLoadLeavesNothingToWrite) {
    const std::uint32_t no = NewCharacterWithBuffs();
    LoadCharNo(no);
    BuffList().SetItemSelected(0, true);
    Pick({2011, 1, 2, 3, 4, 0});
    Click(Buff::IDC_CHANGE_END);
    // Reloading the same character drops the pending change, so Apply finds nothing to write.
    LoadCharNo(no);
    Click(Buff::IDC_APPLY);
    EXPECT_EQ(End(no, 0), "2010-03-02 10:00");

    // The assumption is that no character with this number exists, so the load fails.
    LoadCharNo(no + 100000);
    ChooseEffect(1);
    Click(Buff::IDC_CREATE);
    EXPECT_EQ(BuffsOf(no), 2);
    EXPECT_EQ(BuffsOf(no + 100000), 0);

    // Operator level keeps all three buttons enabled; only Observer disables them.
    for (std::uint8_t level : {OperatorLevel::kOperator, OperatorLevel::kObserver})
        for (int id : {Buff::IDC_CHANGE_END, Buff::IDC_APPLY, Buff::IDC_CREATE}) {
            form->ApplyOperatorLevel(level);
            EXPECT_EQ(BuffPage().Item(id).IsEnabled(), level != OperatorLevel::kObserver) << id;
        }
}

}  // namespace
