// Storage texts, the page font, the delete confirmation and the colour helpers.
#include <gtest/gtest.h>

#include "platform/ui/colors.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/colorlistbox.h"
#include "shell/kit/customedit.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/formitemdelete.h"

namespace {

// A storage type is shown as its code in two digits plus a name; every code without a name of its
// own, whether 15, above it or negative, gives the same "15-UNKNOWN".
TEST(FormHelpers, StorageTexts) {
    struct TypeCase {
        int code;
        const char* text;
    };
    for (const auto& c : {TypeCase{7, "07-QUEST_INVEN"}, TypeCase{0, "00-SEA_WAR"}, TypeCase{15, "15-UNKNOWN"},
                          TypeCase{40, "15-UNKNOWN"}, TypeCase{200, "15-UNKNOWN"}, TypeCase{-1, "15-UNKNOWN"}})
        EXPECT_STREQ(GetStorageTypeName(c.code), c.text) << c.code;
    struct PosCase {
        std::uint16_t slot;
        int layout;
        const char* text;
    };
    // The position follows the layout: with layout 1, 0x2405 gives 5 and 0xFFFF gives 1023, the
    // low ten bits; with layouts 0 and 2 the low twelve bits remain, giving 1029 and 4095.
    for (const auto& c : {PosCase{0x2405, 1, "CHAR_INVEN,Pos=5"}, PosCase{0x2405, 0, "REWARD_STORAGE,Pos=1029"},
                          PosCase{0xFFFF, 1, "UNKNOWN,Pos=1023"}, PosCase{0xFFFF, 2, "UNKNOWN,Pos=4095"}})
        EXPECT_STREQ(GetStoragePosText(c.slot, c.layout), c.text) << c.slot << " " << c.layout;
}

// The page font keeps its own copy of the face, so changing the caller's string afterwards still
// leaves "Sans" in place.
TEST(FormHelpers, PropPageFontKeepsItsOwnCopy) {
    std::string face = "Sans";
    EXPECT_EQ(SetPropPageFont(face, 8), 1);
    face = "changed";
    EXPECT_EQ(ui::PageFontFace(), "Sans");
    EXPECT_EQ(ui::PageFontPoints(), 8);
    // Sets the font again with an empty face and zero points so this test's font does not stay set
    // for the tests after it.
    SetPropPageFont("", 0);
}

// For each of buttons 1 and 2 the dialog shows the caller's caption and question, and DoModal
// returns the id of the button the handler pressed.
TEST(FormItemDelete, ShowsCallersCaptionAndQuestionAndAnswersThePressedButton) {
    ui::TestDriver driver;
    for (int button : {1, 2}) {
        CFormItemDelete dialog;
        dialog.m_strCaption = "Delete";
        dialog.m_strQuestion = "3 selected, delete now ?";
        driver.AnswerDialog<CFormItemDelete>([button](CFormItemDelete& d) {
            EXPECT_EQ(d.GetWindowText(), "Delete");
            EXPECT_EQ(d.GetItemText(CFormItemDelete::IDC_QUESTION), "3 selected, delete now ?");
            d.Item(button).Click();
            return 0;
        });
        EXPECT_EQ(dialog.DoModal(), button);
    }
    // No dialog opened without an answer registered for it.
    EXPECT_TRUE(driver.Unanswered().empty());
}

// TextColor takes the colour, whether the item is selected and whether it is enabled: enabled and
// unselected keeps the colour, selected gives its inverse, red to cyan, disabled gives the system
// gray text, and colour 0 falls back to the system window or highlight text colour.
TEST(ColorHelpers, ItemColoursFollowSelectionAndState) {
    ui::TestDriver driver;
    const std::uint32_t red = ui::Rgb(255, 0, 0);
    EXPECT_EQ(CColorListBox::TextColor(red, false, true), red);
    EXPECT_EQ(CColorListBox::TextColor(red, true, true), ui::Rgb(0, 255, 255));
    EXPECT_EQ(CColorListBox::TextColor(red, false, false), ui::SystemColor(ui::SysColor::GrayText));
    EXPECT_EQ(CColorListBox::TextColor(0, false, true), ui::SystemColor(ui::SysColor::WindowText));
    EXPECT_EQ(CColorListBox::TextColor(0, true, true), ui::SystemColor(ui::SysColor::HighlightText));
    // Inverted subtracts each channel from 255, so 128 becomes 127 and 0 becomes 255.
    EXPECT_EQ(CCustomEdit::Inverted(ui::Rgb(128, 0, 128)), ui::Rgb(127, 255, 127));
}

class EditForm : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        // A single read-only edit with id 2200 for CCustomEdit to wrap.
        static constexpr ui::ControlSpec kControls[] = {{2200, ui::Kind::Edit, "Cell", ui::Flag::ReadOnly}};
        return kControls;
    }
};

TEST(ColorHelpers, CustomEditPaintsTheInverseTextAndResets) {
    ui::TestDriver driver;
    EditForm form;
    // The form has to be created before Edit(2200) can hand out its control.
    form.Create(nullptr, 1);
    CCustomEdit edit(form.Edit(2200));
    edit.SetBkColor(ui::Rgb(0, 0, 255));
    EXPECT_EQ(edit.BkColor(), ui::Rgb(0, 0, 255));
    // A blue background makes the text its inverse, yellow; ResetColors then returns the
    // background to the system window colour.
    EXPECT_EQ(edit.TextColor(), ui::Rgb(255, 255, 0));
    edit.ResetColors();
    EXPECT_EQ(edit.BkColor(), ui::SystemColor(ui::SysColor::Window));
}

}  // namespace
