// The account base page: what Write and Apply Block change in the account database, in which
// cases they change nothing, and the action records they leave.
#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/ui/messagebox.h"
#include "tests/accounts/accounteditorfixture.h"

namespace {

using Base = CFormAccountEditorBase;
// Every record that `RecordTexts` reads must have this type, so each test built on it checks the
// type of all its records.
constexpr int kChange = OpLogType(110, 10);

class AccountBasePage : public AccountEditorFixture {
protected:
    // An account of the test's own in the first world's database.
    void MakeAccount(std::uint32_t userNo, const std::string& id, int deleted = 0) {
        // The new row has password 'pw', name Tester and resident number 900101-1000000.
        // `bIsDelete` comes from `deleted`.
        first.Run(
            "INSERT INTO tUser (nUserNo, sUserID, sUserPW, sUserName, sJuminNo, bIsDelete) "
            "VALUES (" +
            std::to_string(userNo) + ", '" + id +
            "', 'pw', 'Tester', "
            "'900101-1000000', " +
            std::to_string(deleted) + ")");
    }
    // `column` may be any SQL expression, such as a `CONCAT` of several fields, and the result is
    // read as one text value.
    std::string Column(const std::string& column, std::uint32_t userNo) {
        return first.Text("SELECT " + column +
                          " FROM tUser WHERE nUserNo = " + std::to_string(userNo));
    }
    void Write() { base->Item(Base::IDC_WRITE).Click(); }
    // The authority names of the change records come from the world's list.
    void ReadAuthorities() { auth->Item(CFormAccountEditorAuth::IDC_GET).Click(); }
    // Returns the record texts in the order `Records()` gives them, checking each record's type
    // along the way.
    std::vector<std::string> RecordTexts() {
        std::vector<std::string> texts;
        for (const auto& record : Records()) {
            EXPECT_EQ(record.type, kChange);
            texts.push_back(record.text);
        }
        return texts;
    }
    // A field counts as marked when its palette's text colour is exactly (240, 0, 0). The tests
    // use this to tell edited fields from written ones.
    bool Marked(int id) const {
        return base->Item(id).Widget()->palette().color(QPalette::Text) == QColor(240, 0, 0);
    }
};

TEST_F(AccountBasePage, AuthorityAndBlockChangesAreWrittenAndRecordedOnce) {
    LoadUserId("alice");
    // Choosing authority 9 marks the authority field until the write and reload clear the mark.
    ChooseAuthority(9);
    EXPECT_TRUE(Marked(Base::IDC_AUTHORITY));
    Write();
    EXPECT_EQ(Column("nAuthID", 1001), "9");
    EXPECT_EQ(LastLine(), Msg(12)) << "written, then loaded again";
    EXPECT_FALSE(Marked(Base::IDC_AUTHORITY));

    base->Item(Base::IDC_BLOCK).SetCheck(1);
    base->Item(Base::IDC_APPLY_BLOCK).Click();
    EXPECT_EQ(LastLine(), "SUCCESS - Update user block data!");
    // The second Apply Block finds the stored flag already set, reports no change and leaves no
    // record. That is why only two records are expected.
    base->Item(Base::IDC_APPLY_BLOCK).Click();
    EXPECT_EQ(LastLine(), "No Change block data!");
    EXPECT_EQ(Column("bIsBlock", 1001), "1");

    EXPECT_EQ(RecordTexts(),
              (std::vector<std::string>{"Change Account Authority, Before Normal, After GM",
                                        "Block or Unblock, Block"}));
}

TEST_F(AccountBasePage, ApostrophesAreWrittenAsTheyAre) {
    // The authorities are read first so the record can name them (Premium and Normal) in its
    // Before and After text.
    ReadAuthorities();
    LoadUserNo(1007);
    ChooseAuthority(0);
    Write();
    EXPECT_EQ(Column("CONCAT(sUserName, '|', sAddress, '|', nAuthID)", 1007),
              "Sean O'Brien|12 King's Road, Dublin|0");

    // The apostrophes and the quote-semicolon-comment sequence must be stored and recorded exactly
    // as typed.
    base->SetItemText(Base::IDC_NAME, "D'Arcy O'Brien");
    base->SetItemText(Base::IDC_ADDRESS, "1 Queen's Row'; DROP TABLE tUser; --");
    Write();
    EXPECT_EQ(Column("CONCAT(sUserName, '|', sAddress)", 1007),
              "D'Arcy O'Brien|1 Queen's Row'; DROP TABLE tUser; --");
    EXPECT_EQ(RecordTexts(), (std::vector<std::string>{
                                 "Change Account Authority, Before Premium, After Normal",
                                 "Change User Name, Before Sean O'Brien, After D'Arcy O'Brien",
                                 "Change Address, Before 12 King's Road, Dublin, After 1 Queen's "
                                 "Row'; DROP TABLE tUser; --"}));
}

TEST_F(AccountBasePage, AnAccountStoredAsDeletedTakesAFreeAtId) {
    struct Case {
        const char* name;
        std::uint32_t userNo;
        std::string id;
        std::vector<std::string> taken;
        std::string result;  // the stored ID, or the failure line
    };
    // "@" plus 16 letters is 17 characters and "@@" plus 16 is 18. With both taken, the next try,
    // "@@@" plus 16, would be 19, past the limit.
    const std::string sixteen = "abcdefghijklmnop";
    const Case cases[] = {
        {"the ID is free", 3001, "dora", {}, "@dora"},
        {"one '@' is taken", 3002, "emil", {"@emil"}, "@@emil"},
        {"no free ID within 18 characters",
         3003,
         sixteen,
         {"@" + sixteen, "@@" + sixteen},
         "FAIL - No free user ID of at most 18 bytes for '@" + sixteen + "'."},
    };
    // The taken IDs get their own account numbers, counted up from 3101, so they never clash with
    // the cases' numbers.
    std::uint32_t takenNo = 3100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's account is stored as deleted, so writing it moves it to a free "@"-prefixed
        // ID.
        MakeAccount(c.userNo, c.id, 1);
        for (const std::string& id : c.taken) MakeAccount(++takenNo, id);
        LoadUserNo(c.userNo);
        Write();
        // On failure the account keeps both its ID and its resident number, and the last line is
        // `Msg(17)`.
        if (c.result.starts_with("FAIL")) {
            EXPECT_TRUE(Shows(c.result));
            EXPECT_EQ(LastLine(), Msg(17));
            EXPECT_EQ(Column("CONCAT(sUserID, ' ', sJuminNo)", c.userNo), c.id + " 900101-1000000");
        } else {
            // On success the ID is replaced and the resident number is set to
            // `kDeletedResidentNo`.
            EXPECT_EQ(Column("CONCAT(sUserID, ' ', sJuminNo)", c.userNo),
                      c.result + " " + Base::kDeletedResidentNo);
        }
    }
    // The two successful cases each leave one resident-number record, while the failed case leaves
    // none.
    EXPECT_EQ(RecordTexts(), (std::vector<std::string>{
                                 "Change User RNN, Before 900101-1000000, After 000000-0000000",
                                 "Change User RNN, Before 900101-1000000, After 000000-0000000"}))
        << "a new ID alone is not recorded";
}

TEST_F(AccountBasePage, ARenameIsWrittenWithoutAskingUnlessOnlyTheLetterCaseDiffers) {
    struct Case {
        const char* name;
        std::uint32_t userNo;
        std::string typed;
        std::string storedId;
        int authority;         // stored after the write
        const char* failLine;  // null when the write succeeds
    };
    // Nineteen characters is one more than the 18 that the ID can hold.
    const std::string nineteen(19, 'n');
    const std::string longLine = "FAIL - The user ID '" + nineteen + "' is longer than 18 bytes.";
    // Each case types a new ID and chooses authority 9. Only the cases where the write goes
    // through store 9; the refused ones keep authority 0.
    const Case cases[] = {
        {"a new ID", 4001, "renamed4001", "renamed4001", 9, nullptr},
        {"letter case only: the ID stays", 4003, "USER4003", "user4003", 9, nullptr},
        {"taken by another account", 4004, "alice", "user4004", 0, nullptr},
        {"longer than the look-up takes", 4005, nineteen, "user4005", 0, longLine.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeAccount(c.userNo, "user" + std::to_string(c.userNo));
        LoadUserNo(c.userNo);
        form->SetItemText(CFormAccountEditor::IDC_USER_ID, c.typed);
        ChooseAuthority(9);
        Write();
        EXPECT_EQ(Column("CONCAT(sUserID, ' ', nAuthID)", c.userNo),
                  c.storedId + " " + std::to_string(c.authority));
        // Authority 0 means the write was refused: either the taken-ID message `Msg(312)` or the
        // length line is shown.
        if (c.authority == 0) {
            EXPECT_TRUE(Shows(c.failLine ? c.failLine : Msg(312)));
        }
    }
    // None of the four cases, including the letter-case one, opens a message box.
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(AccountBasePage, ChangesAreRecordedFieldByFieldInTheirOwnOrder) {
    ReadAuthorities();
    LoadUserNo(1007);
    const std::pair<int, const char*> edits[] = {
        {Base::IDC_MOBILE, "+353-87-555-0101"}, {Base::IDC_NAME, "Sean B. O'Brien"},
        {Base::IDC_PARENT_NAME, "Mary B. O'Brien"}, {Base::IDC_EMAIL, "sean@example.org"},
        {Base::IDC_QUESTION, "First school?"},   {Base::IDC_ZIP_CODE, "403-010"},
    };
    for (const auto& [id, text] : edits) base->SetItemText(id, text);
    base->Combo(Base::IDC_GENDER).SetCurSel(0);
    ChooseAuthority(7);
    Write();
    // The records follow a fixed field order, not the order the edits were typed: name, question,
    // e-mail, mobile, zip, authority, parent's name.
    EXPECT_EQ(RecordTexts(),
              (std::vector<std::string>{
                  "Change User Name, Before Sean O'Brien, After Sean B. O'Brien",
                  "Change Question, Before Mother's name?, After First school?",
                  "Change E-mail, Before sean.obrien@example.org, After sean@example.org",
                  "Change Mobile Phone Number, Before +353-87-555-0100, After +353-87-555-0101",
                  "Change Zip Number, Before D02-X285, After 403-010",
                  "Change Account Authority, Before Premium, After Moderator",
                  "Change Parent's Name, Before Mary O'Brien, After Mary B. O'Brien"}))
        << "no record of the gender, which is not written";
    // The typed zip code "403-010" is stored as its `nZipNo` of 3.
    EXPECT_EQ(Column("nZipNo", 1007), "3");

    // A zip code the table does not know keeps the stored one, without a word.
    base->SetItemText(Base::IDC_ZIP_CODE, "000-000");
    // Only the lines added by this write are compared, so the count is taken first.
    const std::size_t before = Lines().size();
    Write();
    EXPECT_EQ(Column("nZipNo", 1007), "3");
    const auto lines = Lines();
    // The unknown zip code shows no line of its own. Only the write's usual lines appear, ending
    // with the reload by number 1007 and `Msg(12)`.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{FormatRow(Msg(161), {std::string("obrien")}), Msg(16),
                                        FormatRow(Msg(131), {1007LL}), Msg(12)}))
        << "written, then loaded again by its number";
}

TEST_F(AccountBasePage, AFailingStatementLeavesTheWholeWriteUndone) {
    // One trigger refuses authority 7 on `tUser`, and the other refuses any new `tUserParents`
    // row. Each write below meets one of them.
    first.Run(
        "CREATE TRIGGER no_authority_7 BEFORE UPDATE ON tUser FOR EACH ROW "
        "IF NEW.nAuthID = 7 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
        "END IF");
    first.Run(
        "CREATE TRIGGER no_new_parents BEFORE INSERT ON tUserParents FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    // User 1001 has no parents row, so the second write's parent name needs an insert.
    LoadUserNo(1001);
    base->SetItemText(Base::IDC_NAME, "Alice Changed");
    ChooseAuthority(7);
    Write();
    // The refused authority update shows `Msg(325)`, and the write ends with `Msg(17)`.
    EXPECT_TRUE(Shows(Msg(325)));
    EXPECT_EQ(LastLine(), Msg(17));

    ChooseAuthority(0);
    base->SetItemText(Base::IDC_PARENT_NAME, "Kim Senior");
    Write();
    // The refused parents insert shows `Msg(326)`, even though the authority this time is allowed.
    EXPECT_TRUE(Shows(Msg(326)));
    EXPECT_EQ(LastLine(), Msg(17));

    // The name change went with both writes, yet the stored name and authority are unchanged and
    // no records exist, so each failure undid everything in its write.
    EXPECT_EQ(Column("CONCAT(sUserName, ' ', nAuthID)", 1001), "Alice Kim 0");
    EXPECT_TRUE(Records().empty());
}

TEST_F(AccountBasePage, ParentsRowsAreAddedChangedAndDeleted) {
    const auto parents = [this](std::uint32_t userNo) {
        return first.Text(
            "SELECT CONCAT(sParentsName, '|', sParentsJuminNo, '|', "
            "sParentsPhone) FROM tUserParents WHERE nUserNo = " +
            std::to_string(userNo));
    };
    LoadUserNo(1001);
    // 1001 has no parents row, so one is added with empty resident number and phone.
    base->SetItemText(Base::IDC_PARENT_NAME, "Kim Senior");
    Write();
    EXPECT_EQ(parents(1001), "Kim Senior||");

    LoadUserNo(1007);
    // 1007 already has a parents row, so only its phone changes.
    base->SetItemText(Base::IDC_PARENT_PHONE, "+353-1-555-0000");
    Write();
    EXPECT_EQ(parents(1007), "Mary O'Brien|500101-2222222|+353-1-555-0000");
    // Emptying all three parent fields deletes the row rather than storing empty values.
    for (int id : {Base::IDC_PARENT_NAME, Base::IDC_PARENT_RESIDENT_NO, Base::IDC_PARENT_PHONE})
        base->SetItemText(id, "");
    Write();
    // The `first.Text` call gives "(no row)" when the query returns nothing.
    EXPECT_EQ(parents(1007), "(no row)");
    // The three writes together leave five records.
    EXPECT_EQ(RecordTexts().size(), 5u);
}

TEST_F(AccountBasePage, APasswordIsShownOnlyToOperatorsAndNeverRecorded) {
    // At observer level the password edit is left empty and unmarked.
    theApp.m_Operator.level = OperatorLevel::kObserver;
    ReadAuthorities();
    LoadUserNo(1002);
    EXPECT_EQ(base->GetItemText(Base::IDC_PASSWORD), "");
    EXPECT_FALSE(Marked(Base::IDC_PASSWORD));
    ChooseAuthority(9);
    // Here `OnBnClickedWrite()` is called directly rather than through a control click. The empty
    // password edit must not overwrite the stored password.
    base->OnBnClickedWrite();
    EXPECT_EQ(Column("CONCAT(sUserPW, ' ', nAuthID)", 1002), "bobpw 9")
        << "the hidden password stays as it is";

    theApp.m_Operator.level = OperatorLevel::kOperator;
    LoadUserNo(1002);
    // At operator level the stored password is shown.
    EXPECT_EQ(base->GetItemText(Base::IDC_PASSWORD), "bobpw");
    base->SetItemText(Base::IDC_PASSWORD, "s3cret-new");
    Write();
    EXPECT_EQ(Column("sUserPW", 1002), "s3cret-new");
    // The password record reads "Change Password" with no Before or After values. The authority is
    // already 9, so the second write adds no authority record.
    EXPECT_EQ(RecordTexts(),
              (std::vector<std::string>{"Change Account Authority, Before Tester, After GM",
                                        "Change Password"}));
}

// With 2010 as the current year, the seventh digit 1 or 2 means 1900s and 3 or 4 means 2000s.
// 850101 gives 2010 − 1985 + 1 = 26, and 050505 gives 2010 − 2005 + 1 = 6.
TEST(AccountBaseAge, CountsFromTheCenturyDigit) {
    struct Case {
        const char* residentNo;
        const char* age;
    };
    // Any other century digit, a number without its second half, an empty string or letters in the
    // date all give the question-mark form.
    const Case cases[] = {
        {"850101-2345678", " 26세"},
        {"850101-1345678", " 26세"},
        {"050505-3123456", " 6세"},
        {"100101-4123456", " 1세"},
        {"850101-5345678", " ? 세"},
        {"850101", " ? 세"},
        {"", " ? 세"},
        {"ab0101-1345678", " ? 세"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFormAccountEditorBase::AgeText(c.residentNo, 2010), c.age) << c.residentNo;
}

}  // namespace
