// The cash page: balances with charges and purchases, and changes sent as the difference from
// the balance read for the loaded account.
#include "tests/accounts/accounteditorfixture.h"

namespace {

using Pay = CFormAccountEditorPay;

// Each test starts with the pay page bound and the cash log emptied, so the log checks see only
// the rows that the test's own Apply calls write.
class AccountPayPage : public AccountEditorFixture {
protected:
    void SetUp() override {
        AccountEditorFixture::SetUp();
        // pay points into the form's sheet, so the base SetUp has to run first; the pointer is
        // only valid while the fixture's form is alive.
        pay = &form->Sheet().pay;
        // The copy took the cash records that other tests wrote in the sandbox's database.
        first.Run("DELETE FROM tCashLog");
    }
    void Read() { pay->Item(Pay::IDC_READ_DATA).Click(); }
    // Both edits are written before the apply button is pressed. The typed values are the wanted
    // balances, not amounts to add: 5500 typed over a read 5000 is logged as +500.
    void Apply(const std::string& gamePoint, const std::string& eventPoint) {
        pay->SetItemText(Pay::IDC_GAME_POINT, gamePoint);
        pay->SetItemText(Pay::IDC_EVENT_POINT, eventPoint);
        pay->Item(Pay::IDC_APPLY_POINT).Click();
    }
    // Returns one stored balance as text. The refusal test expects "(no row)" when the account has
    // no row of that cash type.
    std::string Cash(AccountDatabaseCopy& db, int userNo, int type) {
        return db.Text("SELECT nCash FROM tCash WHERE nUserNo = " + std::to_string(userNo) +
                       " AND nCashType = " + std::to_string(type));
    }
    // Gives one string per log row, "user type amount text", ordered by log number so the checks
    // see the sends in the order Apply made them.
    std::vector<std::string> CashLog(AccountDatabaseCopy& db) {
        return db.Column(
            "SELECT CONCAT(nUserNo, ' ', nCashType, ' ', nAmount, ' ', sText) FROM tCashLog "
            "ORDER BY nLogNo");
    }
    // Turns the action records into "target text" strings. Each record must also carry the page's
    // cash type, so a record of another kind fails here instead of being compared only as text.
    std::vector<std::string> RecordTexts() {
        std::vector<std::string> texts;
        for (const auto& record : Records()) {
            EXPECT_EQ(record.type, Pay::kCashType);
            texts.push_back(std::to_string(record.targetNo) + " " + record.text);
        }
        return texts;
    }

    CFormAccountEditorPay* pay = nullptr;
};

TEST_F(AccountPayPage, ReadShowsTheBalancesTheListsAndTheirTotals) {
    LoadUserNo(1001);
    Read();
    // After Read, the two edits hold the balances that were read. Each list row comes back as one
    // vector of column texts.
    EXPECT_EQ(pay->GetItemText(Pay::IDC_GAME_POINT), "5000");
    EXPECT_EQ(pay->GetItemText(Pay::IDC_EVENT_POINT), "300");
    const auto charges = ui::TestDriver::Rows(pay->List(Pay::IDC_PAY_LIST));
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_EQ(charges[0], (std::vector<std::string>{"1", "1", "2009-12-24 20:15:00", "card", "3000",
                                                    "PG-0001"}));
    const auto purchases = ui::TestDriver::Rows(pay->List(Pay::IDC_BUY_LIST));
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[1],
              (std::vector<std::string>{"2", "2", "2010-02-01 18:30:00", "502", "Wing (7 days)",
                                        "7 day", "1002", "gift", "800", "event"}));
    // The totals are sums of the listed amounts: 3000 from the first charge plus 2000 from the
    // second gives 5000, and the two purchases come to 2000.
    for (const char* line : {"---------- Read alice(1001) pay data ----------", "5000 Cash.",
                             "300 Event Cash.", "2 Pay list(s), Total 5000 cash charged.",
                             "2 Buy item list(s), Total 2000 cash used.", "Read End."})
        EXPECT_TRUE(Shows(line)) << line;

    // This reads a second account after the first. A missing event cash row shows as -1 with a
    // FAILED line, and the charge list is emptied rather than left holding the first account's
    // rows.
    LoadUserNo(1002);
    Read();
    EXPECT_EQ(pay->GetItemText(Pay::IDC_GAME_POINT), "0");
    EXPECT_EQ(pay->GetItemText(Pay::IDC_EVENT_POINT), "-1") << "no event cash row";
    EXPECT_TRUE(Shows("FAILED - Get Event Cash."));
    EXPECT_TRUE(Shows("0 Pay list(s), Total 0 cash charged."));
    EXPECT_EQ(pay->List(Pay::IDC_PAY_LIST).GetItemCount(), 0);
}

TEST_F(AccountPayPage, ApplySendsTheDifferenceFromTheReadBalanceOnce) {
    theApp.m_Operator.id = "night-shift-operator";
    LoadUserNo(1001);
    Read();
    // After a send, the value just sent becomes the base for the next Apply. That is why the
    // identical Apply that follows finds no difference and stops after its header line.
    Apply("5500", "300");
    EXPECT_EQ(LastLine(), "Set 5500 cash to alice(1001).");
    Apply("5500", "300");
    EXPECT_EQ(LastLine(), "---------- Set alice(1001) Cash data ----------")
        << "a second Apply has nothing to send";
    // 5400 against the new base of 5500 sends -100, and event cash 0 against 300 sends -300. Cash
    // is logged before event cash, and the stored balances end up as typed.
    Apply("5400", "0");
    EXPECT_EQ(Cash(first, 1001, 1), "5400");
    EXPECT_EQ(Cash(first, 1001, 2), "0");
    EXPECT_EQ(CashLog(first), (std::vector<std::string>{"1001 1 500 KORVIX night-shift-o",
                                                        "1001 1 -100 KORVIX night-shift-o",
                                                        "1001 2 -300 KORVIX night-shift-o"}))
        << "the reason is cut to its 20 characters";
    EXPECT_EQ(RecordTexts(),
              (std::vector<std::string>{"1001 Change Cash Point, Before 5000, After 5500",
                                        "1001 Change Cash Point, Before 5500, After 5400",
                                        "1001 Change Event Cash Point, Before 300, After 0"}));
    // The operator id is global application state, so it is cleared here to keep it out of later
    // tests.
    theApp.m_Operator.id.clear();
}

TEST_F(AccountPayPage, ApplyNeedsABalanceReadForTheLoadedAccount) {
    const std::string refused = "FAILED - Read Data first: no balance of this account was read.";
    LoadUserNo(1001);
    // Apply is refused when no Read has been done at all.
    Apply("100", "100");
    EXPECT_EQ(LastLine(), refused);
    Read();
    // A balance read for 1001 does not count once 1002 is loaded, because the read belongs to the
    // account it was made for.
    LoadUserNo(1002);
    Apply("100", "100");
    EXPECT_EQ(LastLine(), refused) << "the balances shown are another account's";

    Read();
    // Account 1002 has no event cash row, so setting event cash is refused. The typed cash of 0
    // equals the read 0 and sends nothing, which leaves the event line last.
    Apply("0", "50");
    EXPECT_EQ(LastLine(), "FAILED - Set Event Cash. Its balance was not read.");
    first.Run("DROP PROCEDURE usp_Cash_setCash");
    // With the procedure dropped, the cash send fails. The event value -1 equals what was read, so
    // nothing follows the cash failure line.
    Apply("70", "-1");
    EXPECT_EQ(LastLine(), "FAILED - Set Cash.");
    // Neither the failed send nor the refused one writes a log row, an action record or an event
    // cash row.
    EXPECT_TRUE(CashLog(first).empty());
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Cash(first, 1002, 2), "(no row)");
}

TEST_F(AccountPayPage, ApplyDoesNothingOnANonKoreanSystem) {
    LoadUserNo(1001);
    Read();
    const auto before = Lines();
    // With the system UI language overridden after Read, Apply adds no line and leaves the stored
    // 5000, even though 9999 differs from it.
    platform::OverrideSystemUiLanguage(1033);
    Apply("9999", "9999");
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Cash(first, 1001, 1), "5000");
}

}  // namespace
