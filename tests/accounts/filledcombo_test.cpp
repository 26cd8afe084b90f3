// The character editor's combos that the program fills choose nothing: what acts on their choice
// does nothing until the operator chooses an entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "accounts/chareditor/formchareditorchargedbuff.h"
#include "accounts/chareditor/formcommonselecttime.h"
#include "platform/ui/comboctrl.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Buff = CFormCharEditorChargedBuff;
using Picker = CFormCommonSelectTime;

class FilledCombo : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Buff& BuffPage() { return form->Sheet().chargedBuff; }
    std::int64_t BuffsOf(std::uint32_t no) {
        return Query("SELECT COUNT(*) FROM tCharacterChargedBuffer WHERE nCharNo = " +
                     std::to_string(no));
    }
    // Answers the start and end time questions of a new buff.
    void AnswerTimes() {
        for (int day : {1, 2})
            driver.AnswerDialog<Picker>([day](Picker& picker) {
                picker.DateTime(Picker::IDC_DATE).SetTime({2013, 1, day, 0, 0, 0});
                picker.DateTime(Picker::IDC_TIME).SetTime({2013, 1, day, 0, 0, 0});
                picker.Item(1).Click();
                return 1;
            });
    }
};

TEST_F(FilledCombo, WhatActsOnAFilledComboWaitsForTheOperatorsChoice) {
    const std::uint32_t buffed = GameDbTest::NewCharacter(world, "cb");
    ASSERT_TRUE(
        world.Execute("INSERT INTO tCharacterChargedBuffer (nCharNo, nBuffID, nKind, "
                      "dStartDate, dEndDate) VALUES (%u, 0, 1, '2010-03-01 10:00:00', "
                      "'2010-03-02 10:00:00')",
                      buffed));
    struct Case {
        const char* name;
        ui::Window* window;
        int comboId;
        // The program fills the combo, as the operator's step before makes it.
        std::function<void()> fill;
        // The operator's step that acts on the combo's choice, and the answers to the questions
        // it asks once an entry is chosen.
        std::function<void()> act, answer;
        std::function<bool()> acted;
    };
    const Case cases[] = {
        {"Load of a Char ID after an account is listed", form, CFormCharEditor::IDC_CHAR_ID,
         [this] {
             form->SetItemText(CFormCharEditor::IDC_USER_NO, "1002");
             form->Item(CFormCharEditor::IDC_LOAD_USER_NO).Click();
         },
         [this] { form->Item(CFormCharEditor::IDC_LOAD_CHAR_ID).Click(); }, [] {},
         [this] { return form->LoadedCharNo() != 0; }},
        {"Create of a charged buff", &BuffPage(), Buff::IDC_EFFECT,
         [this, buffed] { LoadCharNo(buffed); },
         [this] { BuffPage().Item(Buff::IDC_CREATE).Click(); }, [this] { AnswerTimes(); },
         [this, buffed] { return BuffsOf(buffed) > 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        ui::ComboCtrl& combo = c.window->Combo(c.comboId);
        ASSERT_GT(combo.GetCount(), 0);
        EXPECT_EQ(combo.GetCurSel(), -1);
        EXPECT_EQ(combo.Text(), "");
        c.act();
        EXPECT_FALSE(c.acted()) << "nothing is chosen";
        EXPECT_TRUE(driver.Unanswered().empty()) << "nothing is asked";
        // Filled again: a Load of no Char ID empties its list.
        c.fill();
        combo.Choose(0);
        c.answer();
        c.act();
        EXPECT_TRUE(c.acted()) << "the operator chose " << combo.GetLBText(0);
    }
}

}  // namespace
