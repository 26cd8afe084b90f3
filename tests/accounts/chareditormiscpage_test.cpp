// The character editor's client options page in the console: deleting a character's client
// options once, in the character's own world, and nothing after a failed load.
#include <gtest/gtest.h>

#include "accounts/chareditor/formchareditormisc.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Misc = CFormCharEditorMisc;

// Every test starts at the developer level, so the delete button is enabled; the last test lowers
// the level itself to check how the button follows it.
class CharMiscPage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Misc& MiscPage() { return form->Sheet().misc; }
    void Delete() { MiscPage().Item(Misc::IDC_DELETE_OPTIONS).Click(); }
    // Inserts option rows 0 and 1 for a new character, so OptionsOf starts at 2 and the
    // failed-load test can check that both survive.
    std::uint32_t NewCharacterWithOptions() {
        const std::uint32_t no = GameDbTest::NewCharacter(world, "op");
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tCharOption (nCharNo, nOptionNo, bData) VALUES (%u, 0, 'a'), (%u, 1, 'b')",
            no, no));
        return no;
    }
    std::int64_t OptionsOf(std::uint32_t no) {
        return Query("SELECT COUNT(*) FROM tCharOption WHERE nCharNo = " + std::to_string(no));
    }
    // Reads the operator database over its own connection, not the world's, and counts only
    // records of the delete type whose text names this id and number in exactly this form.
    std::int64_t DeleteRecords(const std::string& id, std::uint32_t no) {
        COPDB db;
        EXPECT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
        return GameDbTest::QueryNumber(
            db, "SELECT COUNT(*) FROM tOPLog WHERE nType = " + std::to_string(Misc::kDeleteType) +
                    " AND sText = 'Character : " + id + "(" + std::to_string(no) +
                    ") Options Deleted!'");
    }
};

TEST_F(CharMiscPage, DeletesTheOptionsOnceWithARecord) {
    const std::uint32_t no = NewCharacterWithOptions();
    LoadCharNo(no);
    EXPECT_EQ(MiscPage().Item(Misc::IDC_OPTIONS_EXIST).GetCheck(), 1);
    Delete();
    EXPECT_EQ(Lines().back(), "OK - Delete Character Options .");
    EXPECT_EQ(OptionsOf(no), 0);
    EXPECT_EQ(MiscPage().Item(Misc::IDC_OPTIONS_EXIST).GetCheck(), 0);
    EXPECT_EQ(DeleteRecords(form->m_charId, no), 1);

    // With the options already gone, a second delete reports FAIL, and the record count stays at
    // 1, so no second record is written.
    Delete();
    EXPECT_EQ(Lines().back(), "FAIL - Character Options Not Exist.");
    EXPECT_EQ(DeleteRecords(form->m_charId, no), 1);
}

TEST_F(CharMiscPage, WritesNothingAfterAFailedLoad) {
    const std::uint32_t no = NewCharacterWithOptions();
    LoadCharNo(no);
    // No test creates number no + 100000, so this load fails, and the delete that follows must
    // leave both option rows of the earlier character in place.
    LoadCharNo(no + 100000);
    Delete();
    EXPECT_EQ(Lines().back(), "FAIL - Character Options Not Exist.");
    EXPECT_EQ(OptionsOf(no), 2);

    // Observer is applied last, so the loop checks that the button is enabled at the operator
    // level and disabled at the observer level.
    for (std::uint8_t level : {OperatorLevel::kOperator, OperatorLevel::kObserver}) {
        form->ApplyOperatorLevel(level);
        EXPECT_EQ(MiscPage().Item(Misc::IDC_DELETE_OPTIONS).IsEnabled(),
                  level != OperatorLevel::kObserver);
    }
}

}  // namespace
