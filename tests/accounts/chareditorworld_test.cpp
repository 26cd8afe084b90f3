// The world a page's write lands in: the operator loads a character in world 1, chooses world 2,
// presses the User No "Load" (which lists an account there and loads nothing), and writes. The
// write, the reload after it and the action record stay with world 1, and world 2's rows of the
// same character number stay as they were.
#include <functional>

#include "foundation/formattext.h"
#include "shell/kit/formitemdelete.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

class CharEditorWorld : public CharEditorFixture {
protected:
    // A character of world 1 with a row of every kind the pages below delete or change, and
    // the same rows under its number in world 2.
    std::uint32_t NewCharacterInBothWorlds() {
        const std::uint32_t no = GameDbTest::NewCharacter(world, "wo");
        for (GameDbTest::WorldDB* db : {&world, &world2}) {
            const unsigned long long key = GameDbTest::UniqueNumber() << 12;
            for (const std::string& insert :
                 {FormatText("INSERT INTO tSkill (nCharNo, nSkillID, nLevel, nExp, nWriteTime, "
                             "nCoolTime, nPowerDamage, nPowerSP, nPowerKeep, nPowerCool) "
                             "VALUES (%u, 20, 1, 0, 1267800000, 0, 0, 0, 0, 0)",
                             no),
                  FormatText("INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, "
                             "nItemID, nFlags, dDate) VALUES (%llu, 9, %u, 0, 31, 0, "
                             "'2010-03-01 10:00:00')",
                             key, no),
                  FormatText("INSERT INTO tFriend (nCharNo, nFriendNo, nFlag, dDate) VALUES "
                             "(%u, 1002, 0, NOW())",
                             no),
                  FormatText("INSERT INTO tCharOption (nCharNo, nOptionNo, bData) VALUES "
                             "(%u, 0, 'a')",
                             no),
                  FormatText("INSERT INTO tQuest (nCharNo, nQuestID, nState, bData) VALUES "
                             "(%u, 1, 6, UNHEX(REPEAT('00', 40)))",
                             no),
                  FormatText("INSERT INTO tCharState (nCharNo, nStateNo, nLevel, nKeepTime, "
                             "nCount, nPowerDamage, nPowerSP, nPowerKeep, nPowerCool, "
                             "nRestTime) VALUES (%u, 1, 1, 60000, 1, 0, 0, 0, 0, 1200)",
                             no),
                  FormatText("INSERT INTO tWedding (nCharNo, nPartnerNo, nMainStatus, "
                             "nSubStatus, dMainDate, dSubDate, nMarriedCount, "
                             "nDisagreeCount) VALUES (%u, 1003, 3, 2, '2010-02-14 18:30:00', "
                             "'2010-03-01 09:00:00', 1, 0)",
                             no)}) {
                EXPECT_TRUE(db->Execute("%s", insert.c_str())) << insert;
                db->CloseCursor();
            }
        }
        return no;
    }
    // The target of the last action record that the condition finds.
    std::string LastTarget(const std::string& condition) {
        COPDB db;
        EXPECT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
        std::string target;
        if (db.Execute("SELECT sTarget FROM tOPLog WHERE %s ORDER BY nLogNo DESC",
                       condition.c_str()) &&
            db.Fetch())
            db.GetString(target);
        db.CloseCursor();
        return target;
    }
    GameDbTest::WorldDB world2{2};

public:
    void Confirm() {
        driver.AnswerDialog<CFormItemDelete>([](CFormItemDelete&) { return 1; });
    }
};

struct WritingPage {
    const char* name;
    // Writes on the page of the loaded character.
    std::function<void(CharEditorWorld&, CFormCharEditorSheet&)> write;
    // What the write changes, of the character numbered %u.
    const char* query;
    // Whether the page still shows the character after the User No "Load" (the base page is
    // emptied by it, so its case only chooses the world).
    bool listsTheAccount = true;
    // What finds the write's action record, of the character numbered %u; none for a page
    // that writes no record.
    const char* record = "nValue = %u";
};

const WritingPage kPages[] = {
    {"base",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.base.SetItemText(CFormCharEditorBase::IDC_LEVEL, "77");
         sheet.base.Item(CFormCharEditorBase::IDC_APPLY).Click();
     },
     "SELECT nLevel FROM tCharacter WHERE nCharNo = %u", false},
    {"skill",
     [](CharEditorWorld& test, CFormCharEditorSheet& sheet) {
         sheet.skill.List(CFormCharEditorSkill::IDC_SKILLS).SetItemSelected(0, true);
         test.Confirm();
         sheet.skill.Item(CFormCharEditorSkill::IDC_DELETE).Click();
     },
     "SELECT COUNT(*) FROM tSkill WHERE nCharNo = %u"},
    {"item",
     [](CharEditorWorld& test, CFormCharEditorSheet& sheet) {
         sheet.item.List(CFormCharEditorItem::IDC_LIST).SetItemSelected(0, true);
         test.Confirm();
         sheet.item.Item(CFormCharEditorItem::IDC_DELETE).Click();
     },
     "SELECT COUNT(*) FROM tItem WHERE nOwner = %u"},
    {"friend",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.friends.List(CFormCharEditorFriend::IDC_LIST).ClickCell(0, 1);
         sheet.friends.Item(CFormCharEditorFriend::IDC_DELETE).Click();
     },
     "SELECT COUNT(*) FROM tFriend WHERE nCharNo = %u"},
    {"client options",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.misc.Item(CFormCharEditorMisc::IDC_DELETE_OPTIONS).Click();
     },
     "SELECT COUNT(*) FROM tCharOption WHERE nCharNo = %u", true,
     "sText LIKE '%%(%u) Options Deleted!'"},
    {"quest",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.quest.List(CFormCharEditorQuest::IDC_LIST).ClickCell(0, 1);
         sheet.quest.Item(CFormCharEditorQuest::IDC_DELETE).Click();
     },
     "SELECT COUNT(*) FROM tQuest WHERE nCharNo = %u"},
    {"state",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.state.List(CFormCharEditorState::IDC_LIST).ClickCell(0, 1);
         sheet.state.Item(CFormCharEditorState::IDC_DELETE).Click();
     },
     "SELECT COUNT(*) FROM tCharState WHERE nCharNo = %u"},
    {"master and pupils",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.masterPupils.SetItemText(CFormCharEditorMP::IDC_NUMBER[0], "1008");
         sheet.masterPupils.Item(CFormCharEditorMP::IDC_APPLY).Click();
     },
     "SELECT COUNT(*) FROM tMasterPupil WHERE nPupilNo = %u"},
    {"wedding",
     [](CharEditorWorld&, CFormCharEditorSheet& sheet) {
         sheet.wedding.SetItemText(CFormCharEditorWedding::IDC_MARRIED, "9");
         sheet.wedding.Item(CFormCharEditorWedding::IDC_APPLY).Click();
     },
     "SELECT nMarriedCount FROM tWedding WHERE nCharNo = %u", true, nullptr},
};

TEST_F(CharEditorWorld, EveryPageWritesReloadsAndRecordsInTheLoadedWorld) {
    const std::string firstWorld = form->Combo(CFormCharEditor::IDC_SERVER).GetLBText(0);
    for (const WritingPage& page : kPages) {
        SCOPED_TRACE(page.name);
        const std::uint32_t no = NewCharacterInBothWorlds();
        const std::string query = FormatText(page.query, no);
        form->Combo(CFormCharEditor::IDC_SERVER).Choose(0);
        LoadCharNo(no);
        ASSERT_EQ(form->LoadedWorld(), kit::World{0});
        const std::int64_t before1 = Query(query);
        const std::int64_t before2 = GameDbTest::QueryNumber(world2, query);
        if (page.listsTheAccount)
            ChooseWorldAndListAccount(1);
        else
            form->Combo(CFormCharEditor::IDC_SERVER).Choose(1);

        page.write(*this, form->Sheet());
        EXPECT_NE(Query(query), before1) << "written in the loaded world";
        EXPECT_EQ(GameDbTest::QueryNumber(world2, query), before2);
        EXPECT_EQ(form->LoadedWorld(), kit::World{0}) << "reloaded from the loaded world";
        EXPECT_EQ(form->LoadedCharNo(), no);
        if (page.record) {
            EXPECT_EQ(LastTarget(FormatText(page.record, no)), firstWorld);
        }
    }
}

// A load that fails leaves every page, the base page too (which still shows the character it
// no longer stands for), unable to write that character.
TEST_F(CharEditorWorld, NoPageWritesAfterAFailedLoad) {
    for (const WritingPage& page : kPages) {
        SCOPED_TRACE(page.name);
        const std::uint32_t no = NewCharacterInBothWorlds();
        const std::string query = FormatText(page.query, no);
        LoadCharNo(no);
        const std::int64_t before = Query(query);
        LoadCharNo(999999999);
        ASSERT_EQ(Lines().back(), Msg(210));
        page.write(*this, form->Sheet());
        EXPECT_EQ(Query(query), before);
        EXPECT_TRUE(Records(no).empty());
    }
}

}  // namespace
