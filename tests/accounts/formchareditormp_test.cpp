// The master and pupils page on characters of the test's own: look-ups, Apply with its action
// records, a failed link leaving the old links whole, and the gates.
#include "foundation/formattext.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using MP = CFormCharEditorMP;
// Action record types that Records pairs with the change and delete texts.
constexpr int kChange = 33034, kDelete = 33036;

// Fixture with four new characters. SetUp reads each one's name through GetCharID.
class CharEditorMP : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        mp = &form->Sheet().masterPupils;
        for (auto& [no, name] : chars) {
            no = GameDbTest::NewCharacter(world, "mp");
            world.GetCharID(no, name);
        }
    }
    // True only when exactly one row links this master to this pupil.
    bool Linked(std::uint32_t master, std::uint32_t pupil) {
        return Query(FormatText("SELECT COUNT(*) FROM tMasterPupil WHERE nMasterNo = %u AND "
                                "nPupilNo = %u",
                                master, pupil)) == 1;
    }
    // Counts the rows where the character is on either side.
    std::int64_t Links(std::uint32_t charNo) {
        return Query(
            FormatText("SELECT COUNT(*) FROM tMasterPupil WHERE nMasterNo = %u OR "
                       "nPupilNo = %u",
                       charNo, charNo));
    }
    // Sets the text only. Lookups happen only through Press on a find button.
    void Type(int id, const std::string& text) { mp->SetItemText(id, text); }
    void Press(int id) { mp->Item(id).Click(); }

    MP* mp = nullptr;
    // The character, its master-to-be and two pupils-to-be.
    std::array<std::pair<std::uint32_t, std::string>, 4> chars;
};

// Slot 0 is the master and the later slots are pupils. A number lookup fills the ID, and an ID
// lookup fills the number. Apply writes a record for each changed slot, and slot 1 is named
// Pupil1.
TEST_F(CharEditorMP, LinksRoundTripWithTheirRecords) {
    const auto& [me, myName] = chars[0];
    const auto& [master, masterName] = chars[1];
    const auto& [pupil, pupilName] = chars[2];
    LoadCharNo(me);
    Type(MP::IDC_NUMBER[0], std::to_string(master));
    Press(MP::IDC_FIND_NUMBER[0]);
    EXPECT_EQ(mp->GetItemText(MP::IDC_ID[0]), masterName);
    Type(MP::IDC_ID[1], pupilName);
    Press(MP::IDC_FIND_ID[1]);
    EXPECT_EQ(mp->GetItemText(MP::IDC_NUMBER[1]), std::to_string(pupil));
    Press(MP::IDC_APPLY);
    EXPECT_TRUE(Linked(master, me));
    EXPECT_TRUE(Linked(me, pupil));
    EXPECT_EQ(
        Records(me),
        (std::vector<std::pair<int, std::string>>{
            {kChange, FormatText("Change Master From (0) To %s(%u)", masterName.c_str(), master)},
            {kChange, FormatText("Change Pupil1 From (0) To %s(%u)", pupilName.c_str(), pupil)}}));
    EXPECT_TRUE(Shows(FormatRow(Msg(126), {static_cast<long long>(pupil)})));

    // Deleting the master slot removes only that link, so the count becomes 2 + 1 records.
    LoadCharNo(me);
    EXPECT_EQ(mp->GetItemText(MP::IDC_ID[0]), masterName) << "the links load back";
    Press(MP::IDC_DELETE[0]);
    Press(MP::IDC_APPLY);
    EXPECT_FALSE(Linked(master, me));
    EXPECT_TRUE(Linked(me, pupil));
    EXPECT_EQ(Records(me).back(), std::make_pair(kDelete, FormatText("Delete %s(%u) From Master",
                                                                     masterName.c_str(), master)));
    EXPECT_EQ(Records(me).size(), 3u) << "the unchanged pupil writes no record";
}

// Slot 2 holds a number with no character, so Apply fails after clearing the master. The only new
// line names that number, and both the master link and the record count stay as they were.
TEST_F(CharEditorMP, AFailedLinkLeavesTheOldLinksWhole) {
    const auto& [me, myName] = chars[0];
    const auto& [master, masterName] = chars[1];
    LoadCharNo(me);
    Type(MP::IDC_NUMBER[0], std::to_string(master));
    Press(MP::IDC_APPLY);
    ASSERT_TRUE(Linked(master, me));
    const auto records = Records(me).size();

    Type(MP::IDC_NUMBER[0], "0");
    Type(MP::IDC_NUMBER[2], "4000000000");  // no such character
    // Only the lines after this count are compared, so earlier output does not matter.
    const std::size_t before = Lines().size();
    Press(MP::IDC_APPLY);
    // The rollback undid the clearing: no line reports it.
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before),
                                       lines.end()),
              std::vector<std::string>{FormatRow(Msg(267), {4000000000LL})});
    EXPECT_TRUE(Linked(master, me)) << "the old master stays";
    EXPECT_EQ(Links(me), 1);
    EXPECT_EQ(Records(me).size(), records);
}

// An unknown ID reports the ID and keeps the typed number. An empty ID sets the number to 0.
TEST_F(CharEditorMP, LookUpsThatFindNothingClearTheRow) {
    LoadCharNo(chars[0].first);
    Type(MP::IDC_ID[1], "nobody-like-this");
    Type(MP::IDC_NUMBER[1], "77");
    Press(MP::IDC_FIND_ID[1]);
    EXPECT_EQ(Lines().back(), FormatRow(Msg(263), {std::string("nobody-like-this")}));
    EXPECT_EQ(mp->GetItemText(MP::IDC_NUMBER[1]), "77") << "a typed ID keeps the number";
    Type(MP::IDC_ID[1], "");
    Press(MP::IDC_FIND_ID[1]);
    EXPECT_EQ(mp->GetItemText(MP::IDC_NUMBER[1]), "0");
}

// After a failed load, Apply is refused and no link is written on either side. The observer level
// disables Apply but leaves the lookups enabled, and the operator level enables it again.
TEST_F(CharEditorMP, ApplyNeedsALoadedCharacterAndAWriter) {
    const auto& [me, myName] = chars[0];
    LoadCharNo(me);
    LoadCharNo(999999999);  // fails at its first step
    Type(MP::IDC_NUMBER[0], std::to_string(chars[1].first));
    Press(MP::IDC_APPLY);
    EXPECT_EQ(Lines().back(), "FAIL - Load a character first.");
    EXPECT_EQ(Links(me), 0);
    EXPECT_EQ(Links(chars[3].first), 0);

    form->ApplyOperatorLevel(OperatorLevel::kObserver);
    EXPECT_FALSE(mp->Item(MP::IDC_APPLY).IsEnabled());
    EXPECT_TRUE(mp->Item(MP::IDC_FIND_ID[0]).IsEnabled());
    form->ApplyOperatorLevel(OperatorLevel::kOperator);
    EXPECT_TRUE(mp->Item(MP::IDC_APPLY).IsEnabled());
}

}  // namespace
