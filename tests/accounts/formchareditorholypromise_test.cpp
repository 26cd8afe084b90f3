// The holy promise page on characters of the test's own: the Up row and members, the date
// change with its record, deleting members and the character's own entry, and the gates.
#include "foundation/formattext.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formitemdelete.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Holy = CFormCharEditorHolyPromise;
// Action record types that Records pairs with the delete and date-change texts.
constexpr int kDelete = 53772, kDate = 54026;

// Fixture with four new characters linked in a chain. up has -1 as its up number, me sits under
// up, and first and second sit under me.
class CharEditorHoly : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        holy = &form->Sheet().holyPromise;
        for (auto& no : chars) no = GameDbTest::NewCharacter(world, "hp");
        Entry(up, -1, "2009-05-01 08:00:00");
        Entry(me, static_cast<std::int64_t>(up), "2009-05-05 10:10:00");
        Entry(first, static_cast<std::int64_t>(me), "2009-06-01 18:00:00");
        Entry(second, static_cast<std::int64_t>(me), "2009-06-03 09:30:00");
    }
    // Inserts an entry with flag 1 and all three dates set to the same value. The cursor is closed
    // so the next statement can run on the connection.
    void Entry(std::uint32_t charNo, std::int64_t upNo, const char* date) {
        ASSERT_TRUE(
            world.Execute("INSERT INTO tHolyPromise (nCharNo, nUpCharNo, nFlag, dRegDate, "
                          "dRejoinableDate, dMemberAcceptDate) VALUES (%u, %lld, 1, '%s', "
                          "'%s', '%s')",
                          charNo, static_cast<long long>(upNo), date, date, date));
        world.CloseCursor();
    }
    // True only when exactly one entry for the character exists.
    bool HasEntry(std::uint32_t charNo) {
        return Query(FormatText("SELECT COUNT(*) FROM tHolyPromise WHERE nCharNo = %u", charNo)) ==
               1;
    }
    // Reads one of me's date columns to the minute. It returns an empty string when there is no
    // row. The %% signs keep the format's % signs through the Execute formatting.
    std::string Date(const char* column) {
        std::string text;
        if (world.Execute("SELECT DATE_FORMAT(%s, '%%Y-%%m-%%d %%H:%%i') FROM tHolyPromise WHERE "
                          "nCharNo = %u",
                          column, me) &&
            world.Fetch())
            world.GetString(text);
        world.CloseCursor();
        return text;
    }
    // Queues an answer for the next CFormItemDelete dialog: it clicks the given button and returns
    // 0. Button 2 leaves the entries, and button 1 lets the delete run.
    void Confirm(int button) {
        driver.AnswerDialog<CFormItemDelete>([button](CFormItemDelete& d) {
            d.Item(button).Click();
            return 0;
        });
    }

    Holy* holy = nullptr;
    std::array<std::uint32_t, 4> chars{};
    // The references name the slots of chars, so the loop in SetUp fills every role.
    std::uint32_t &up = chars[0], &me = chars[1], &first = chars[2], &second = chars[3];
};

// The Up row comes first and shows me's own dates, not up's, and the member rows follow.
TEST_F(CharEditorHoly, ShowsTheUpRowAndMembersAndChangesTheDates) {
    LoadCharNo(me);
    const auto rows = ui::TestDriver::Rows(holy->List(Holy::IDC_LIST));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "Up");
    EXPECT_EQ(rows[0][6], "2009-5-5 10:10");
    EXPECT_EQ(rows[2][0], "1");

    // The date comes from the date control. The time of day comes from the time control, whose
    // 1899-12-30 date part is not used, so the two combine into 2030-01-02 13:45. Only the
    // rejoinable date changes.
    holy->DateTime(Holy::IDC_REJOIN_DATE).SetTime({2030, 1, 2});
    holy->DateTime(Holy::IDC_REJOIN_TIME).SetTime({1899, 12, 30, 13, 45});
    holy->Item(Holy::IDC_APPLY_DATE).Click();
    EXPECT_EQ(Date("dRejoinableDate"), "2030-01-02 13:45");
    EXPECT_EQ(Date("dMemberAcceptDate"), "2009-05-05 10:10");
    EXPECT_TRUE(Shows(FormatText("SUCCESS - Set HolyPromise DateTime, nCharNo=%u", me)));
    EXPECT_EQ(Records(me), (std::vector<std::pair<int, std::string>>{
                               {kDate,
                                "HolyPromise Date, MAD 2009-05-05 10:10->2009-05-05 10:10, "
                                "RJD 2009-05-05 10:10->2030-01-02 13:45"}}));
    EXPECT_EQ(ui::TestDriver::Rows(holy->List(Holy::IDC_LIST))[0][6], "2030-1-2 13:45")
        << "the page shows the written dates";
}

// The first Confirm(2) declines, so both members stay. The second Confirm(1) deletes both, with
// one record each. Selecting the Up row then deletes me's own entry, while up's entry stays.
TEST_F(CharEditorHoly, DeletesSelectedMembersAndTheOwnEntryAfterConfirming) {
    LoadCharNo(me);
    ui::ReportList& list = holy->List(Holy::IDC_LIST);
    list.SetItemSelected(1, true);
    list.SetItemSelected(2, true);
    Confirm(2);
    holy->Item(Holy::IDC_DELETE).Click();
    EXPECT_TRUE(HasEntry(first) && HasEntry(second));
    Confirm(1);
    holy->Item(Holy::IDC_DELETE).Click();
    EXPECT_FALSE(HasEntry(first) || HasEntry(second));
    EXPECT_EQ(Lines().back(), "2 HolyPromise up/member(s) deleted ok.");

    list.SetItemSelected(0, true);
    Confirm(1);
    holy->Item(Holy::IDC_DELETE).Click();
    EXPECT_FALSE(HasEntry(me)) << "the Up row names the character's own entry";
    EXPECT_TRUE(HasEntry(up));
    EXPECT_EQ(Records(me), (std::vector<std::pair<int, std::string>>{
                               {kDelete, FormatText("HolyPromise Delete nCharNo=%u", first)},
                               {kDelete, FormatText("HolyPromise Delete nCharNo=%u", second)},
                               {kDelete, FormatText("HolyPromise Delete nCharNo=%u", me)}}));
}

// A load that fails leaves no character loaded, so Apply is refused and the date stays. The
// observer level disables the two writing buttons but not the Now button.
TEST_F(CharEditorHoly, NoDateIsWrittenAfterAFailedLoadOrByTheObserver) {
    LoadCharNo(me);
    LoadCharNo(999999999);  // fails at its first step
    holy->DateTime(Holy::IDC_REJOIN_DATE).SetTime({2031, 1, 2});
    holy->Item(Holy::IDC_APPLY_DATE).Click();
    EXPECT_EQ(Lines().back(), "FAIL - Load a character first.");
    EXPECT_EQ(Date("dRejoinableDate"), "2009-05-05 10:10");

    form->ApplyOperatorLevel(OperatorLevel::kObserver);
    EXPECT_FALSE(holy->Item(Holy::IDC_APPLY_DATE).IsEnabled());
    EXPECT_FALSE(holy->Item(Holy::IDC_DELETE).IsEnabled());
    EXPECT_TRUE(holy->Item(Holy::IDC_REJOIN_NOW).IsEnabled());
}

}  // namespace
