// Finding and loading characters with the character editor on the sandbox's first world.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "foundation/formattext.h"
#include "platform/ui/comboctrl.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

// Adds only a reader for the entries of the character ID combo.
class CharEditorForm : public CharEditorFixture {
protected:
    // Entries are read by index from 0 up to GetCount(), so the order is the combo's own.
    std::vector<std::string> CharIdList() const {
        const ui::ComboCtrl& list = form->Combo(CFormCharEditor::IDC_CHAR_ID);
        std::vector<std::string> ids;
        for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetLBText(i));
        return ids;
    }
};

TEST_F(CharEditorForm, ListsTheCharactersOfAnAccountByIdOrNumber) {
    struct Case {
        const char* name;
        int keyId, buttonId;
        std::string key;
        int includeDeleted;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"by user ID",
         CFormCharEditor::IDC_USER_ID,
         CFormCharEditor::IDC_LOAD_USER_ID,
         "alice",
         0,
         {"Aldric", "Brenna"}},
        {"by user no",
         CFormCharEditor::IDC_USER_NO,
         CFormCharEditor::IDC_LOAD_USER_NO,
         "1002",
         0,
         {"Corvin", "Dagny"}},
        {"with the deleted",
         CFormCharEditor::IDC_USER_NO,
         CFormCharEditor::IDC_LOAD_USER_NO,
         "1002",
         1,
         {"Corvin", "Dagny", "Elwin~1005"}},
        {"an account of one character",
         CFormCharEditor::IDC_USER_NO,
         CFormCharEditor::IDC_LOAD_USER_NO,
         "1004",
         0,
         {"Hilde"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets the deleted check itself, so no case inherits the previous one's
        // setting. In the third case the deleted character is listed with "~" and its number
        // appended.
        form->Item(CFormCharEditor::IDC_INCLUDE_DELETED).SetCheck(c.includeDeleted);
        form->SetItemText(c.keyId, c.key);
        form->Item(c.buttonId).Click();
        EXPECT_EQ(CharIdList(), c.ids);
        EXPECT_EQ(form->m_charNo, 0u) << "listing loads no character";
        // The last line counts the listed IDs; two IDs give "OK - 2 character(s) found.".
        EXPECT_EQ(Lines().back(), "OK - " + std::to_string(c.ids.size()) + " character(s) found.");
    }
    // The last case listed by number 1004, and the user ID edit now holds that account's ID.
    // Listing by number therefore writes the account ID back into the edit.
    EXPECT_EQ(form->GetItemText(CFormCharEditor::IDC_USER_ID), "sibling1");
}

TEST_F(CharEditorForm, LoadsByCharacterIdOrNumber) {
    form->SetItemText(CFormCharEditor::IDC_CHAR_ID, "Aldric");
    // Loading by ID fills the character and user numbers, the account ID and the base page, and
    // ends with message 103.
    form->Item(CFormCharEditor::IDC_LOAD_CHAR_ID).Click();
    EXPECT_EQ(form->m_charNo, 1001u);
    EXPECT_EQ(form->m_userNo, 1001u);
    EXPECT_EQ(form->GetItemText(CFormCharEditor::IDC_USER_ID), "alice");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_LEVEL), "65");
    EXPECT_EQ(Lines().back(), Msg(103));

    const std::size_t before = Lines().size();
    // Character 1007 has no items. None of the lines added by this load is message 105.
    LoadCharNo(1007);
    EXPECT_EQ(form->m_charId, "Garrick");
    EXPECT_EQ(form->Sheet().item.ShownRecord()->count, 0) << "a character without items";
    const auto lines = Lines();
    EXPECT_EQ(
        std::count(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), Msg(105)), 0);

    form->SetItemText(CFormCharEditor::IDC_CHAR_ID, "NoSuchCharacter");
    // An unknown ID leaves m_charNo at 0 and shows message 213, while the base page keeps the
    // character it showed before.
    form->Item(CFormCharEditor::IDC_LOAD_CHAR_ID).Click();
    EXPECT_EQ(form->m_charNo, 0u);
    EXPECT_EQ(Lines().back(), Msg(213));
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Garrick")
        << "the page keeps what it shows";

    // A longer ID than the find takes is looked for as far as it goes, with no line of its own.
    const std::string longId(300, 'A');
    form->SetItemText(CFormCharEditor::IDC_CHAR_ID, longId);
    const std::size_t shown = Lines().size();
    // The only lines added are message 120 formatted with the full typed ID, followed by 213. The
    // edit still holds all 300 characters.
    form->Item(CFormCharEditor::IDC_LOAD_CHAR_ID).Click();
    const auto after = Lines();
    EXPECT_EQ(
        std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(shown), after.end()),
        (std::vector<std::string>{FormatRow(Msg(120), {longId}), Msg(213)}));
    EXPECT_EQ(form->GetItemText(CFormCharEditor::IDC_CHAR_ID), longId);
}

TEST_F(CharEditorForm, EnterInTheCharIdEditLoadsTheTypedCharacter) {
    auto typeAndEnter = [this](const char* id) {
        form->SetItemText(CFormCharEditor::IDC_CHAR_ID, id);
        // The Return key event goes straight to the edit widget, the way a user's Enter would.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(form->Item(CFormCharEditor::IDC_CHAR_ID).Widget(), &press);
    };
    typeAndEnter("Brenna");
    EXPECT_EQ(form->m_charNo, 1002u);
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Brenna");

    // Typed over the listed character the combo shows, the typed one is meant; one Enter is
    // one load.
    form->SetItemText(CFormCharEditor::IDC_USER_ID, "alice");
    form->Item(CFormCharEditor::IDC_LOAD_USER_ID).Click();
    ASSERT_EQ(CharIdList(), (std::vector<std::string>{"Aldric", "Brenna"}));
    const std::size_t before = Lines().size();
    typeAndEnter("Garrick");
    EXPECT_EQ(form->m_charNo, 1007u);
    // The user ID edit follows the account of the typed character rather than the account that was
    // listed into the combo.
    EXPECT_EQ(form->GetItemText(CFormCharEditor::IDC_USER_ID), "홍길동");
    const auto lines = Lines();
    EXPECT_EQ(
        std::count(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), Msg(103)), 1);
}

TEST_F(CharEditorForm, HandsEveryPageTheRecordsOfAFullyPopulatedCharacter) {
    // Character 1001 has a record on every page checked here, so each count and first row comes
    // from this one load.
    LoadCharNo(1001);
    const CFormCharEditorSheet& sheet = form->Sheet();
    ASSERT_NE(sheet.item.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.item.ShownRecord()->count, 33);
    EXPECT_EQ(sheet.skill.ShownRecord()->count, 5);
    EXPECT_EQ(sheet.skill.Class(), 3);
    EXPECT_EQ(sheet.masterPupils.ShownRecord()->masterCharNo, 1008u);
    // The master number is followed by the three pupil numbers, in the order of the fixed array of
    // three.
    EXPECT_EQ(sheet.masterPupils.ShownRecord()->pupilCharNos,
              (std::array<std::uint32_t, 3>{1002, 1003, 1004}));
    EXPECT_EQ(sheet.friends.ShownRecord()->count, 3);
    EXPECT_EQ(sheet.friends.ShownRecord()->rows[0].name, "Brenna");
    EXPECT_EQ(sheet.quest.ShownRecord()->count, 3);
    EXPECT_EQ(sheet.state.ShownRecord()->count, 3);
    EXPECT_EQ(sheet.misc.ShownRecord()->optionsExist, 1);
    EXPECT_EQ(sheet.chargedBuff.ShownRecord()->rows.size(), 3u);
    EXPECT_EQ(sheet.holyPromise.ShownRecord()->memberCount, 2);
    EXPECT_EQ(sheet.wedding.ShownRecord()->partnerCharNo, 1002u);
    EXPECT_EQ(sheet.wedding.ShownRecord()->partnerId, "Brenna");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_GUILD_NAME), "Ironhold");
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_GRADE), "Master");
}

TEST_F(CharEditorForm, AFailedLoadEmptiesEveryPageButTheBase) {
    LoadCharNo(1001);
    // Loading an unknown number after a good load leaves no world and no character database. Every
    // page except the base is emptied to a null record, and the skill class goes back to 0.
    LoadCharNo(999999999);
    EXPECT_EQ(Lines().back(), Msg(210));
    EXPECT_TRUE(form->LoadedWorld().IsNone());
    EXPECT_EQ(form->LoadedCharDB(), nullptr);
    const CFormCharEditorSheet& sheet = form->Sheet();
    // The base page keeps showing the previously loaded character.
    EXPECT_EQ(page->GetItemText(CFormCharEditorBase::IDC_CHAR_ID), "Aldric");
    EXPECT_EQ(sheet.item.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.skill.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.skill.Class(), 0);
    EXPECT_EQ(sheet.masterPupils.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.friends.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.title.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.quest.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.state.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.misc.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.chargedBuff.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.holyPromise.ShownRecord(), nullptr);
    EXPECT_EQ(sheet.wedding.ShownRecord(), nullptr);
}

TEST_F(CharEditorForm, WritesAWeddingAndReloadsIt) {
    // A character made for this test receives the wedding, so the seeded characters the other
    // tests read stay as they were.
    const std::uint32_t no = GameDbTest::NewCharacter(world, "wd");
    LoadCharNo(no);
    WeddingData wedding;
    wedding.partnerCharNo = 1003;
    wedding.mainStatus = 2;
    wedding.mainDate = {2010, 2, 14, 18, 0, 0, 0};
    EXPECT_TRUE(form->WriteWedding(wedding));
    EXPECT_EQ(Lines().back(), Msg(115));
    const WeddingData* shown = form->Sheet().wedding.ShownRecord();
    ASSERT_NE(shown, nullptr);
    // When WriteWedding returns true, the page shows the reloaded record. The partner's ID is
    // looked up there from number 1003.
    EXPECT_EQ(shown->partnerId, "Corvin");
    EXPECT_EQ(shown->mainDate, wedding.mainDate);
    EXPECT_TRUE(Shows(Msg(127)));
}

TEST_F(CharEditorForm, HasItsSeventeenPagesInTabOrder) {
    const ui::PropertySheet& sheet = form->Sheet();
    std::vector<std::string> captions;
    // Every page must already be created as well as appear in this caption order. The sheet starts
    // on the first page.
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        captions.push_back(sheet.GetPage(i).Caption());
        EXPECT_TRUE(sheet.GetPage(i).IsCreated()) << captions.back();
    }
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Base", "Item", "Skill", "Quest", "State", "Arena", "Emblem", "Friend",
                            "House", "Master and Pupils", "Title", "Character Create", "Log",
                            "Misc", "Charged Buff", "Holy Promise", "Wedding"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(form->Sheet().arena.GetItemText(1), "확인");
}

}  // namespace
