// The skill page on characters of the test's own: adding learnable skills (also with their
// lower levels), deleting (also with the higher levels), resetting powers, setting the
// experience through the options dialog, the full write time, and the Observer's gates.
#include "accounts/chareditor/formchareditorskilloptions.h"
#include "foundation/formattext.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formitemdelete.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Skill = CFormCharEditorSkill;
// Record types that Records(no) is filtered on; the tests expect power resets and option writes to
// log under kAdd as well as adds.
constexpr int kAdd = 31243, kDelete = 31244;

// Each test gets a character of its own from NewCharacter, so the skill rows it inserts and the
// records it reads belong to no other test.
class CharEditorSkill : public CharEditorFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first because skill is taken from form, which the next line
        // dereferences.
        CharEditorFixture::SetUp();
        skill = &form->Sheet().skill;
        no = GameDbTest::NewCharacter(world, "sk");  // class 2
    }
    // Each given skill sits at level 2 with exp 50 and cool time 7, and power goes into both
    // nPowerDamage and nPowerSP; the tests read exp and cool time back to show that a write leaves
    // the other columns as they were.
    void Give(int skillId, std::uint64_t writeTime = 1267800000, int power = 0) {
        ASSERT_TRUE(world.Execute(
            "INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nExp, nWriteTime, nCoolTime, "
            "nPowerDamage, nPowerSP, nPowerKeep, nPowerCool) VALUES (%u, %d, 2, 50, %llu, 7, %d, "
            "%d, 0, 0)",
            no, skillId, static_cast<unsigned long long>(writeTime), power, power));
        world.CloseCursor();
    }
    // True only for exactly one row, so a duplicated skill row also reads as false.
    bool Has(int skillId) {
        return Query(FormatText("SELECT COUNT(*) FROM tSkill WHERE nCharNo = %u AND nSkillID = %d",
                                no, skillId)) == 1;
    }
    // The column name is pasted into the SQL as it stands, so only fixed column names are passed
    // here.
    std::int64_t Column(const char* column, int skillId) {
        return Query(FormatText("SELECT %s FROM tSkill WHERE nCharNo = %u AND nSkillID = %d",
                                column, no, skillId));
    }
    // Selects the rows of the list whose item data (learnable) or ID text (skills) is given.
    void Select(int listId, std::initializer_list<int> ids) {
        // The selection is cleared first so rows picked by an earlier call don't stay selected; an
        // ID that matches no row selects nothing.
        ui::ReportList& list = skill->List(listId);
        list.ClearSelection();
        for (int row = 0; row < list.GetItemCount(); ++row)
            for (int id : ids)
                if (listId == Skill::IDC_LEARNABLE
                        ? list.GetItemData(row) == static_cast<std::uintptr_t>(id)
                        : list.GetItemText(row, 1) == std::to_string(id))
                    list.SetItemSelected(row, true);
    }
    // Index 0 lists the active skills and index 1 the passive ones, as the add test uses them.
    void ShowKind(int kind) { skill->Combo(Skill::IDC_KIND).Choose(kind); }
    // Queues the answer for the next delete dialog; it must be queued before the click that opens
    // the dialog. Button 1 confirms and button 2 cancels, as the delete test shows.
    void Confirm(int button) {
        driver.AnswerDialog<CFormItemDelete>([button](CFormItemDelete& d) {
            d.Item(button).Click();
            return 0;
        });
    }
    // Joins the first two cells of each row, e.g. "Pas" and "5" give "Pas5" for skill 30005.
    std::vector<std::string> Column1() const {
        std::vector<std::string> ids;
        for (const auto& row : ui::TestDriver::Rows(skill->List(Skill::IDC_SKILLS)))
            ids.push_back(row[0] + row[1]);
        return ids;
    }

    Skill* skill = nullptr;
    std::uint32_t no = 0;
};

TEST_F(CharEditorSkill, AddsLearnableSkillsWithTheirRecords) {
    LoadCharNo(no);
    // Learnable skill 10 is not offered on the active list, so Select finds no row for it.
    ShowKind(0);
    Select(Skill::IDC_LEARNABLE, {10});
    EXPECT_EQ(skill->List(Skill::IDC_LEARNABLE).GetSelectedCount(), 0) << "Heal is not for class 2";
    Select(Skill::IDC_LEARNABLE, {20});
    skill->Item(Skill::IDC_ADD).Click();
    // A newly added skill starts at level 1, whatever level is chosen.
    EXPECT_EQ(Column("nLevel", 20), 1);
    ShowKind(1);
    Select(Skill::IDC_LEARNABLE, {30005});
    skill->Item(Skill::IDC_ADD).Click();
    EXPECT_TRUE(Has(30005)) << "passive skills carry the offset";
    EXPECT_TRUE(std::ranges::any_of(Lines(), [](const std::string& line) {
        return line.rfind("NOTICE - ", 0) == 0;
    })) << "a passive add asks for the prerequisite to be checked";
    // The passive skill 30005 is listed without its offset, as "Pas5".
    EXPECT_EQ(Column1(), (std::vector<std::string>{"Act20", "Pas5"})) << "the skills reload";

    ShowKind(0);
    Select(Skill::IDC_LEARNABLE, {3});
    // The advanced add of level 3 also writes levels 2 and 1, and the records below show them
    // logged from the top level down.
    skill->Item(Skill::IDC_ADV_ADD).Click();
    EXPECT_TRUE(Has(1) && Has(2) && Has(3)) << "with its lower levels";
    EXPECT_EQ(Records(no),
              (std::vector<std::pair<int, std::string>>{{kAdd, "Add Skill 'Slash Lv1(20)'"},
                                                        {kAdd, "Add Skill 'Toughness Lv1(30005)'"},
                                                        {kAdd, "Add Skill 'Fire Bolt Lv3(3)'"},
                                                        {kAdd, "Add Skill 'Fire Bolt Lv2(2)'"},
                                                        {kAdd, "Add Skill 'Fire Bolt Lv1(1)'"}}));
}

TEST_F(CharEditorSkill, DeletesOnlyAfterConfirmingAlsoWithTheHigherLevels) {
    for (int id : {1, 2, 3, 20}) Give(id);
    LoadCharNo(no);
    Select(Skill::IDC_SKILLS, {20});
    // The cancel answer is queued first, so this delete must leave skill 20 in place.
    Confirm(2);
    skill->Item(Skill::IDC_DELETE).Click();
    EXPECT_TRUE(Has(20));
    Confirm(1);
    skill->Item(Skill::IDC_DELETE).Click();
    EXPECT_FALSE(Has(20));
    EXPECT_EQ(Lines().back(), "1 skill(s) deleted ok.");

    Select(Skill::IDC_SKILLS, {2});
    // The advanced delete of level 2 also takes level 3 above it but keeps level 1, and logs 2
    // before 3.
    skill->Item(Skill::IDC_ADV_DELETE).Click();  // deletes without asking
    EXPECT_TRUE(Has(1));
    EXPECT_FALSE(Has(2) || Has(3));
    EXPECT_EQ(Records(no), (std::vector<std::pair<int, std::string>>{
                               {kDelete, "Delete Skill 'Slash Lv1(20)'"},
                               {kDelete, "Delete Skill 'Fire Bolt Lv2(2)'"},
                               {kDelete, "Delete Skill 'Fire Bolt Lv3(3)'"}}));
    // Both queued confirmations were used, and the advanced delete opened no dialog of its own.
    EXPECT_TRUE(driver.Unanswered().empty());
}

TEST_F(CharEditorSkill, ResetsPowersAndSetsTheExperience) {
    // Only skill 1 carries power (4); skill 2 has none and 30005 is passive.
    Give(1, 1267800000, 4);
    Give(2);
    Give(30005);
    LoadCharNo(no);
    // ID 5 selects the passive row of skill 30005, which the reset must skip with a message.
    Select(Skill::IDC_SKILLS, {1, 2, 5});
    skill->Item(Skill::IDC_RESET_POWER).Click();
    EXPECT_EQ(Column("nPowerDamage", 1), 0);
    EXPECT_EQ(Column("nExp", 1), 50) << "the rest is written back as read";
    EXPECT_TRUE(Shows("Skip passive skill 'Toughness Lv1' is not use power."));
    // Only one reset is counted and only one record is written: skill 2 has no power to reset, and
    // the passive skill is skipped.
    EXPECT_TRUE(Shows("1 Skill(s) reset power."));

    Select(Skill::IDC_SKILLS, {2});
    // The answer is queued before the double click: it checks the shown name, sets exp to 777 and
    // clicks button 1 to write.
    driver.AnswerDialog<FormCharEditorSkillOptions>([](FormCharEditorSkillOptions& d) {
        EXPECT_EQ(d.GetItemText(FormCharEditorSkillOptions::IDC_NAME), "Fire Bolt Lv2");
        d.SetItemText(FormCharEditorSkillOptions::IDC_EXP, "777");
        d.Item(1).Click();
        return 0;
    });
    skill->List(Skill::IDC_SKILLS)
        .DoubleClickCell(skill->List(Skill::IDC_SKILLS).GetSelectedRows()[0], 2);
    EXPECT_EQ(Column("nExp", 2), 777);
    // Cool time 7 from Give survives the options write, as do the other columns.
    EXPECT_EQ(Column("nCoolTime", 2), 7);
    EXPECT_EQ(Records(no), (std::vector<std::pair<int, std::string>>{
                               {kAdd, "Reset Skill Power 'Fire Bolt Lv1(1)'"},
                               {kAdd, "Set Skill 'Fire Bolt Lv2(2)'"}}));
}

TEST_F(CharEditorSkill, ShowsTheWholeWriteTimeAndGatesTheObserver) {
    Give(1, 5000000000ULL, 4);  // past 32 bits: in 2128
    LoadCharNo(no);
    // Column 5 shows the write time; the year 2128 only appears if all 64 bits are kept.
    EXPECT_NE(skill->List(Skill::IDC_SKILLS).GetItemText(0, 5).find("2128"), std::string::npos);

    form->ApplyOperatorLevel(OperatorLevel::kObserver);
    for (int id : {Skill::IDC_ADD, Skill::IDC_ADV_ADD, Skill::IDC_DELETE, Skill::IDC_ADV_DELETE,
                   Skill::IDC_RESET_POWER, Skill::IDC_APPLY})
        EXPECT_FALSE(skill->Item(id).IsEnabled()) << id;
    Select(Skill::IDC_SKILLS, {1});
    // The handler is called and the cell double-clicked while the buttons are disabled; power
    // stays 4 and no record appears, so the gate also holds on these paths.
    skill->OnResetPower();
    skill->List(Skill::IDC_SKILLS).DoubleClickCell(0, 2);
    EXPECT_EQ(Column("nPowerDamage", 1), 4);
    EXPECT_TRUE(Records(no).empty());
    form->ApplyOperatorLevel(OperatorLevel::kOperator);
    // Raising the level again enables the reset button, so Observer is the only level this test
    // disables.
    EXPECT_TRUE(skill->Item(Skill::IDC_RESET_POWER).IsEnabled());
}

}  // namespace
