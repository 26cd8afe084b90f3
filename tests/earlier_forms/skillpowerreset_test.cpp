// The earlier skill page's reset of every empowered skill, on characters of the test's own in
// the earlier program's character editor: nothing to reset, a cancelled confirmation, a failed
// connection, a reset in the character's own world with its action record, and a procedure
// that answers 0.
#include <array>

#include "earlier/forms/earlierskillpage.h"
#include "earlier/forms/earliertools.h"
#include "foundation/formattext.h"
#include "foundation/script/serverinfoedition.h"
#include "shell/kit/formitemdelete.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

constexpr const char* kEmpowered =
    "SELECT COUNT(*) FROM tSkill WHERE nCharNo = %u AND (nPowerDamage <> 0 OR nPowerSP <> 0 OR "
    "nPowerKeep <> 0 OR nPowerCool <> 0)";

class EarlierSkillReset : public CharEditorFixture {
protected:
    EarlierSkillReset() {
        ServerInfoEdition::Set(ServerInfoEdition::kEarlier);
        tools = EarlierTools();
    }
    ~EarlierSkillReset() override { ServerInfoEdition::Set(ServerInfoEdition::kCurrent); }

    void SetUp() override {
        CharEditorFixture::SetUp();
        skill = dynamic_cast<EarlierSkillPage*>(&form->Sheet().skill);
        ASSERT_NE(skill, nullptr);
        no = GameDbTest::NewCharacter(world, "rp");
    }
    // A skill with its four powers: damage, SP, keep time, cool time.
    void Give(int skillId, std::array<int, 4> powers) {
        ASSERT_TRUE(world.Execute(
            "INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nExp, nWriteTime, nCoolTime, "
            "nPowerDamage, nPowerSP, nPowerKeep, nPowerCool) VALUES (%u, %d, 1, 0, 1267800000, 0, "
            "%d, %d, %d, %d)",
            no, skillId, powers[0], powers[1], powers[2], powers[3]));
        world.CloseCursor();
    }
    // Three empowered skills, each by another power, and one without power.
    void GiveThreeEmpowered() {
        Give(1, {3, 0, 0, 0});
        Give(2, {0, 0, 2, 0});
        Give(10, {0, 0, 0, 9});
        Give(20, {0, 0, 0, 0});
    }
    std::int64_t Empowered() { return Query(FormatText(kEmpowered, no)); }
    // Answers the confirmation with the button, noting its caption and question.
    void Confirm(int button) {
        driver.AnswerDialog<CFormItemDelete>([this, button](CFormItemDelete& d) {
            asked = d.m_strCaption + ": " + d.m_strQuestion;
            d.Item(button).Click();
            return 0;
        });
    }
    // The lines added since the count of lines before.
    std::vector<std::string> LinesSince(std::size_t before) const {
        const std::vector<std::string> lines = Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
    }

    EarlierSkillPage* skill = nullptr;
    std::uint32_t no = 0;
    std::string asked;
};

TEST_F(EarlierSkillReset, NothingToResetAsksNothing) {
    int beeps = driver.Beeps();
    skill->OnBnClickedResetSkillPower();
    EXPECT_EQ(Lines().back(), "No Skill Info.");
    EXPECT_EQ(driver.Beeps(), beeps + 1);

    Give(1, {0, 0, 0, 0});
    Give(30005, {0, 0, 0, 0});
    LoadCharNo(no);
    beeps = driver.Beeps();
    skill->OnBnClickedResetSkillPower();
    EXPECT_EQ(Lines().back(), "No empower skill.");
    EXPECT_EQ(driver.Beeps(), beeps);
    EXPECT_TRUE(asked.empty()) << "no confirmation";
    EXPECT_TRUE(Records(no).empty());
}

TEST_F(EarlierSkillReset, ACancelChangesNothing) {
    GiveThreeEmpowered();
    LoadCharNo(no);
    const std::size_t before = Lines().size();
    Confirm(2);
    skill->OnBnClickedResetSkillPower();
    EXPECT_EQ(asked, "Reset: 3 skill(s) empower, reset it ?");
    EXPECT_EQ(Empowered(), 3);
    EXPECT_TRUE(LinesSince(before).empty());
    EXPECT_TRUE(Records(no).empty());
}

TEST_F(EarlierSkillReset, ResetsEveryEmpoweredSkillWithOneRecordAndReloads) {
    GiveThreeEmpowered();
    LoadCharNo(no);
    const int beeps = driver.Beeps();
    Confirm(1);
    skill->OnBnClickedResetSkillPower();
    EXPECT_EQ(Empowered(), 0);
    EXPECT_EQ(Query(FormatText("SELECT COUNT(*) FROM tSkill WHERE nCharNo = %u", no)), 4);
    EXPECT_EQ(Records(no),
              (std::vector<std::pair<int, std::string>>{
                  {EarlierSkillPage::kResetPowerType, "All 3 empower skill(s) reset."}}));
    EXPECT_TRUE(Shows("All 3 empower skill(s) reset done."));
    EXPECT_EQ(driver.Beeps(), beeps);
    ASSERT_NE(skill->ShownRecord(), nullptr) << "the character is loaded again";
    for (const CharacterSkillRow& row : skill->ShownRecord()->rows)
        EXPECT_EQ(row.bytes, (std::array<std::uint8_t, 4>{})) << row.skillId;
}

TEST_F(EarlierSkillReset, ResetsInTheWorldTheCharacterWasLoadedFrom) {
    GiveThreeEmpowered();
    LoadCharNo(no);
    // The operator has chosen the other world since, where this number is nobody's.
    ChooseWorldAndListAccount(1);
    Confirm(1);
    skill->OnBnClickedResetSkillPower();
    EXPECT_EQ(Empowered(), 0);
    EXPECT_TRUE(Shows("All 3 empower skill(s) reset done."));
    EXPECT_EQ(Records(no).size(), 1u);
}

TEST_F(EarlierSkillReset, AFailedConnectionStopsBeforeTheCall) {
    GiveThreeEmpowered();
    LoadCharNo(no);
    const CharacterSkillList* shown = skill->ShownRecord();
    ChooseWorldAndListAccount(1);
    // The character's world can no longer be found, so its database cannot be reached.
    theApp.m_ServerInfo.Reset();
    const int beeps = driver.Beeps();
    const std::size_t before = Lines().size();
    Confirm(1);
    skill->OnBnClickedResetSkillPower();
    EXPECT_EQ(LinesSince(before), std::vector<std::string>{Msg(11)});
    EXPECT_EQ(driver.Beeps(), beeps + 1);
    EXPECT_EQ(Empowered(), 3);
    EXPECT_TRUE(Records(no).empty());
    EXPECT_EQ(skill->ShownRecord(), shown);
    EXPECT_EQ(shown->rows.size(), 4u) << "no reload";
}

TEST_F(EarlierSkillReset, AnAnswerOf0IsAFailureAndStillReloads) {
    GiveThreeEmpowered();
    LoadCharNo(no);
    // The stand-in answers 0 for a character it does not know.
    ASSERT_TRUE(world.Execute("DELETE FROM tCharacter WHERE nCharNo = %u", no));
    world.CloseCursor();
    const int beeps = driver.Beeps();
    Confirm(1);
    skill->OnBnClickedResetSkillPower();
    EXPECT_TRUE(Shows("ERROR - All 3 empower skill(s) reset failed."));
    EXPECT_GE(driver.Beeps(), beeps + 1);
    EXPECT_EQ(Empowered(), 3);
    EXPECT_TRUE(Records(no).empty());
    EXPECT_EQ(skill->ShownRecord(), nullptr) << "the reload found no character";
}

}  // namespace
