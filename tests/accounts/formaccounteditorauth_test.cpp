// The login authority page, the parents' agreement page, and which write controls of the
// account editor each operator level may use.
#include "foundation/menuauthoritytable.h"
#include "tests/accounts/accounteditorfixture.h"

namespace {

using Auth = CFormAccountEditorAuth;
using Agree = CFormAccountEditorAgree;

// Each test starts with the first world chosen and user data loaded by the fixture; the helpers
// below click the page's Get and Set buttons and read the `tAuthority` rows back from a world's
// database.
class AccountAuthPage : public AccountEditorFixture {
protected:
    void Get() { auth->Item(Auth::IDC_GET).Click(); }
    void Set() { auth->Item(Auth::IDC_SET).Click(); }
    // The authority boxes have consecutive control IDs, so box n is `IDC_FIRST_BOX` plus n; it is
    // indexed by authority ID, which is why box 8 is the row for the deleted ID 8.
    ui::Control& Box(int id) const { return auth->Item(Auth::IDC_FIRST_BOX + id); }
    // One digit per `tAuthority` row, in `nAuthID` order. With rows 0 to 9 seeded as 1101110101,
    // deleting ID 8 and adding ID 12 with a 1 gives 1101110111 before any Set.
    std::string Loginable(AccountDatabaseCopy& db) {
        return db.Text(
            "SELECT GROUP_CONCAT(bLoginable ORDER BY nAuthID SEPARATOR '') FROM "
            "tAuthority");
    }
    // Formats message `row` with the world's name, the form in which Get and Set report which
    // world they read or wrote.
    std::string WorldRow(std::uint32_t row, const std::string& world) const {
        return FormatRow(Msg(row), {world});
    }
};

TEST_F(AccountAuthPage, GetShowsTheAuthoritiesAndSetWritesThemWithOneRecord) {
    // With row 8 gone and an extra row 12, Get must show a box for a missing ID and report a row
    // it has no box for.
    first.Run("DELETE FROM tAuthority WHERE nAuthID = 8");
    first.Run("INSERT INTO tAuthority VALUES (12, 'Stray', 1)");
    Get();
    EXPECT_EQ(Box(1).Text(), "Tester");
    EXPECT_EQ(Box(2).GetCheck(), 0) << "Blocked may not log in";
    EXPECT_EQ(Box(8).Text(), "Unknown");
    EXPECT_FALSE(Box(8).IsEnabled());
    // Row 12 has no box of its own, so it is reported through `Msg(301)` with its ID instead.
    EXPECT_TRUE(Shows(FormatRow(Msg(301), {12LL})));
    EXPECT_EQ(LastLine(), WorldRow(133, "Aurelia"));
    EXPECT_EQ(auth->GetItemText(Auth::IDC_TARGET), "Aurelia");

    // Clearing Tester's box turns the second digit to 0: 1101110111 becomes 1001110111. Row 12
    // keeps its 1, and the record names only the nine authorities that have boxes, with Unknown
    // left out.
    Box(1).SetCheck(0);
    Set();
    EXPECT_EQ(Loginable(first), "1001110111");
    EXPECT_EQ(LastLine(), WorldRow(134, "Aurelia"));
    // The whole Set leaves a single record, with one "Name : Enable/Disable, " entry for each
    // authority it wrote.
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, Auth::kSetType);
    EXPECT_EQ(records[0].target, "Aurelia");
    EXPECT_EQ(records[0].text,
              "Set Login Authority Normal : Enable, Tester : Disable, Blocked : Disable, Trial : "
              "Enable, Premium : Enable, Streamer : Enable, Partner : Disable, Moderator : "
              "Enable, GM : Enable, ");
}

TEST_F(AccountAuthPage, ASetThatStopsHalfWayRecordsWhatItSet) {
    // The trigger refuses only the update of authority 3, so Set fails partway through its pass
    // over the boxes.
    first.Run(
        "CREATE TRIGGER no_trial BEFORE UPDATE ON tAuthority FOR EACH ROW "
        "IF NEW.nAuthID = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
        "END IF");
    Get();
    // Boxes 0 and 4 are cleared so that one change falls before the refused row and one after it.
    Box(0).SetCheck(0);
    Box(4).SetCheck(0);
    Set();
    EXPECT_EQ(LastLine(), "3 - Trial User Login Authority Setting Error !!!");
    // Authority 0 is written as 0, but Set stops at 3, so authority 4 keeps its 1. The record
    // lists only Normal, Tester and Blocked, the rows written before the failure.
    EXPECT_EQ(Loginable(first), "0101110101") << "what came before the failure stays set";
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text,
              "Set Login Authority Normal : Disable, Tester : Enable, Blocked : Disable, ");
}

TEST_F(AccountAuthPage, SetWritesIntoTheWorldOfTheLastGet) {
    // Before any Get no authority is on view: Set sets none in the chosen world.
    ChooseWorld(kSecondWorld);
    // This Set comes before any Get: it reports Brisa, changes nothing there, and still leaves a
    // record that has no entries.
    Set();
    EXPECT_EQ(LastLine(), WorldRow(134, "Brisa"));
    EXPECT_EQ(Loginable(second), "1101110101");
    ChooseWorld(0);
    // The Get reads Aurelia. Choosing Brisa afterwards does not change where the next Set writes.
    Get();
    ChooseWorld(kSecondWorld);
    Box(0).SetCheck(0);
    Set();
    // Box 0's change lands in Aurelia (first digit 0), while Brisa keeps its seeded 1101110101.
    EXPECT_EQ(Loginable(first), "0101110101");
    EXPECT_EQ(Loginable(second), "1101110101");
    EXPECT_EQ(LastLine(), WorldRow(134, "Aurelia"));
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].target, "Brisa");
    EXPECT_EQ(records[0].text, "Set Login Authority ");
    EXPECT_EQ(records[1].target, "Aurelia");
}

TEST_F(AccountAuthPage, AgreementsAreSetAndRecordedOnlyWhenTheyWere) {
    // The agreement page has its own controls, so clicks go through `agree` rather than the `auth`
    // helpers.
    const auto click = [this](int id) { agree->Item(id).Click(); };
    LoadUserNo(1004);
    click(Agree::IDC_GET);
    // User 1004 has agreement row 1 with parent ParkSr, and the state edit shows the agreed text.
    EXPECT_EQ(agree->GetItemText(Agree::IDC_ROW), "1");
    EXPECT_EQ(agree->GetItemText(Agree::IDC_PARENT_NAME), "ParkSr");
    EXPECT_EQ(agree->GetItemText(Agree::IDC_STATE), "동의");

    const std::string success = "Success - Set User's Parent Agreement for Payment !!!";
    // Both Cancel and Agree write and then read the row again, so the state edit flips each time
    // and a success line is shown.
    click(Agree::IDC_CANCEL_AGREE);
    EXPECT_TRUE(Shows(success));
    EXPECT_EQ(agree->GetItemText(Agree::IDC_STATE), "미동의") << "read again after the set";
    click(Agree::IDC_AGREE);
    EXPECT_EQ(agree->GetItemText(Agree::IDC_STATE), "동의");

    struct Case {
        const char* name;
        const char* setUp;
        std::string line;
    };
    // The cases run in order against the same database, so each setup adds to the ones before it.
    // The first case needs no setup, because row 1 from user 1004's Get is still on the page.
    const Case cases[] = {
        {"the row is another account's", nullptr,
         "Fail - Get User's Parent Agreement for Payment - Missmatch User Number !!!"},
        {"no such row", "DELETE FROM tPayAgreement",
         "Fail - Get User's Parent Agreement for Payment - Not Found Row Number !!!"},
        {"the call cannot run", "DROP PROCEDURE usp_KVX_setPayAgreement",
         "Fail - Get User's Parent Agreement for Payment - DB ERROR !!!"},
    };
    // User 1005's Get fails, so Agree goes on using user 1004's row number for the mismatch case.
    LoadUserNo(1005);
    click(Agree::IDC_GET);
    // Shows is expected to find the fail line once the Get for 1005 finds no agreement data.
    EXPECT_TRUE(Shows("Fail - Get Last User's Parent Agreement for Payment Data !!!"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case deletes every agreement row. The third drops the procedure, so the call
        // itself errors even though no rows remain.
        if (c.setUp) first.Run(c.setUp);
        click(Agree::IDC_AGREE);
        EXPECT_TRUE(Shows(c.line));
    }
    // Only the two successful writes leave records, both for user 1004: first Disable from the
    // cancel, then Enable from the agree. None of the three failures adds a record.
    std::vector<std::string> texts;
    for (const auto& record : Records()) {
        EXPECT_EQ(record.type, Agree::kAgreeType);
        EXPECT_EQ(record.targetNo, 1004);
        texts.push_back(record.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Disable", "Enable"}));
}

TEST_F(AccountAuthPage, WriteControlsFollowTheOperatorLevel) {
    g_MenuAuthority[MenuAuthorityTable::kAccountBase].requiredLevel = 2;
    g_MenuAuthority[MenuAuthorityTable::kAccountAuthority].requiredLevel = 1;
    g_MenuAuthority[MenuAuthorityTable::kAccountPayment].requiredLevel = 3;
    struct Row {
        const char* control;
        ui::Window* page;
        int id;
        // Base and authority controls are enabled only at levels 0 and 1. The agreement and pay
        // controls are enabled at every level except 4.
        const char* levels;  // enabled for levels 0 to 5
    };
    const Row rows[] = {
        {"Base / Write", base, CFormAccountEditorBase::IDC_WRITE, "YYNNNN"},
        {"Base / Apply Block", base, CFormAccountEditorBase::IDC_APPLY_BLOCK, "YYNNNN"},
        {"Auth List / Get", auth, Auth::IDC_GET, "YYNNNN"},
        {"Auth List / Set", auth, Auth::IDC_SET, "YYNNNN"},
        {"Parent Agree / Agree", agree, Agree::IDC_AGREE, "YYYYNY"},
        {"Parent Agree / Cancel", agree, Agree::IDC_CANCEL_AGREE, "YYYYNY"},
        {"Pay / Apply Point", &form->Sheet().pay, CFormAccountEditorPay::IDC_APPLY_POINT, "YYYYNY"},
    };
    // The PC room and IP block pages are made active one after the other before any level is
    // applied. Each row then reaches its control through its own page pointer, so none of the
    // checked pages is the active one.
    form->Sheet().SetActivePage(form->Sheet().pcRoom);
    form->Sheet().SetActivePage(form->Sheet().ipBlock);
    // Levels run from 0 up to and including `kEngineer`, one character of `levels` for each.
    for (std::uint8_t level = 0; level <= OperatorLevel::kEngineer; ++level) {
        form->ApplyOperatorLevel(level);
        for (const Row& row : rows)
            EXPECT_EQ(row.page->Item(row.id).IsEnabled(), row.levels[level] == 'Y')
                << row.control << " at level " << int(level);
    }
    // Sets every required level back to 0 so the global table does not carry this test's values
    // into other tests.
    g_MenuAuthority.SetAllRequiredLevels(0);
}

}  // namespace
