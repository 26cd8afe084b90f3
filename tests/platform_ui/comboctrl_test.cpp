// A combo box the program fills chooses nothing: it shows no choice, keeps what its edit shows
// and keeps a choice it had, until the program or the operator chooses.
#include "platform/ui/comboctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/testdriver.h"

namespace {

constexpr int IDC_LIST = 1001, IDC_SORTED_LIST = 1002, IDC_EDITABLE = 1003,
              IDC_SORTED_EDITABLE = 1004;
constexpr int kCombos[] = {IDC_LIST, IDC_SORTED_LIST, IDC_EDITABLE, IDC_SORTED_EDITABLE};

class ComboForm : public ui::Form {
public:
    // What the combos told the form, in order.
    std::vector<ui::Notify> told;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_LIST, ui::Kind::DropList, "World"},
            {IDC_SORTED_LIST, ui::Kind::DropList, "Sorted world", ui::Flag::Sort},
            {IDC_EDITABLE, ui::Kind::Combo, "Char ID"},
            {IDC_SORTED_EDITABLE, ui::Kind::Combo, "Sorted char ID", ui::Flag::Sort},
        };
        return kControls;
    }
    void ConnectHandlers() override {
        for (int id : kCombos)
            for (ui::Event event : {ui::Event::SelChange, ui::Event::Changed})
                On(id, event, [this](const ui::Notify& n) { told.push_back(n); });
    }
};

class ComboFill : public ::testing::Test {
protected:
    void SetUp() override { form.Create(nullptr, 0); }
    static bool Editable(int id) { return id == IDC_EDITABLE || id == IDC_SORTED_EDITABLE; }
    static bool Sorted(int id) { return id == IDC_SORTED_LIST || id == IDC_SORTED_EDITABLE; }
    QLineEdit* Line(int id) const {
        return static_cast<QComboBox*>(form.Item(id).Widget())->lineEdit();
    }
    // Keys as the operator presses them, one character each.
    void Type(int id, const QString& text) const {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, static_cast<Qt::Key>(c.toUpper().unicode()),
                            Qt::NoModifier, c);
            QApplication::sendEvent(Line(id), &press);
        }
    }
    void Fill(int id) {
        for (const char* guild : {"Northwind(10)", "Ironhold(1)", "Stormcrest(22)"})
            form.Combo(id).AddString(guild);
    }

    ui::TestDriver driver;
    ComboForm form;
};

// Filled empty, and filled again after a choice and a ResetContent: no choice, nothing shown,
// nothing told, and the items where AddString said.
TEST_F(ComboFill, AFilledBoxChoosesNothingAndTellsNothing) {
    for (int id : kCombos) {
        SCOPED_TRACE(id);
        ui::ComboCtrl& combo = form.Combo(id);
        for (const char* round : {"filled empty", "refilled after ResetContent"}) {
            SCOPED_TRACE(round);
            combo.ResetContent();
            form.told.clear();
            Fill(id);
            EXPECT_EQ(combo.GetCurSel(), -1);
            EXPECT_EQ(combo.Text(), "");
            EXPECT_TRUE(form.told.empty());
            ASSERT_EQ(combo.GetCount(), 3);
            EXPECT_EQ(combo.GetLBText(0), Sorted(id) ? "Ironhold(1)" : "Northwind(10)");
            combo.SetCurSel(2);
        }
    }
}

// A choice stays on its item as items go in before it, after it, or at its own position.
TEST_F(ComboFill, AChosenItemStaysChosenAsItemsGoInBeforeIt) {
    for (int id : kCombos) {
        SCOPED_TRACE(id);
        ui::ComboCtrl& combo = form.Combo(id);
        combo.ResetContent();
        Fill(id);
        const int chosen = combo.FindStringExact("Northwind(10)");
        combo.SetCurSel(chosen);
        form.told.clear();
        combo.InsertString(chosen, "Ashgrove(21)");
        combo.InsertString(0, "Bramble(3)");
        combo.AddString("Oakheart(7)");  // before Stormcrest in a sorted box, at the end in another
        EXPECT_EQ(combo.GetCurSel(), chosen + 2);
        EXPECT_EQ(combo.GetLBText(combo.GetCurSel()), "Northwind(10)");
        EXPECT_EQ(combo.Text(), "Northwind(10)");
        EXPECT_TRUE(form.told.empty());
    }
}

// What the operator typed in an empty box stays, with the cursor after it, while the program
// fills the list under it; the typed text is no choice.
TEST_F(ComboFill, AFillKeepsTheTextTypedInAnEditableBox) {
    for (int id : {IDC_EDITABLE, IDC_SORTED_EDITABLE}) {
        SCOPED_TRACE(id);
        ui::ComboCtrl& combo = form.Combo(id);
        combo.ResetContent();
        Type(id, "Storm");
        form.told.clear();
        Fill(id);
        EXPECT_EQ(combo.Text(), "Storm");
        EXPECT_EQ(Line(id)->cursorPosition(), 5);
        EXPECT_EQ(combo.GetCurSel(), -1);
        EXPECT_TRUE(form.told.empty());
        combo.SetCurSel(combo.FindStringExact("Stormcrest(22)"));
        EXPECT_EQ(combo.Text(), "Stormcrest(22)") << "choosing still puts the item's text in";
    }
}

}  // namespace
