// The field table on one page of every field kind: what it shows and reads back, what it
// refuses, what it marks, what it copies of the edits, the change texts and the write gate.
#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

#include "platform/ui/comboctrl.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/fieldtable.h"
#include "tests/shell/testconsole.h"

namespace {

// A record with one field for each kind of table row. Note is never read back and feeds only the
// shown row.
struct Sample {
    std::int32_t level = 0;
    std::uint8_t small = 0;
    std::string name;
    std::string fixed;  // shown read-only
    int active = 0;
    int kind = 0;
    std::string note;  // shown, made from the record
};

// Ids follow on from 10, so IDC_APPLY is 17.
enum : int { IDC_LEVEL = 10, IDC_SMALL, IDC_NAME, IDC_FIXED, IDC_ACTIVE, IDC_KIND, IDC_NOTE, IDC_APPLY };

std::string NoteText(const Sample& s) { return "note " + s.note; }

// Level takes only 1 to 99, and Small is limited by its u8 type to 0 to 255. Fixed is read-only,
// Note is made by NoteText, and Apply is the only row the write gate controls.
constexpr kit::Field<Sample> kFields[] = {
    kit::Number<&Sample::level>({IDC_LEVEL, ui::Kind::NumberEdit, "Level"}, 1, 99, "Level"),
    kit::Number<&Sample::small>({IDC_SMALL, ui::Kind::Edit, "Small"}, "Small"),
    kit::Text<&Sample::name>({IDC_NAME, ui::Kind::Edit, "Name"}, "Name"),
    kit::Text<&Sample::fixed>({IDC_FIXED, ui::Kind::Edit, "Fixed", ui::Flag::ReadOnly}, "Fixed"),
    kit::Check<&Sample::active>({IDC_ACTIVE, ui::Kind::Check, "Active"}, "Active"),
    kit::Choice<Sample>({IDC_KIND, ui::Kind::DropList, "Kind"}, kit::MemberNumber<&Sample::kind>(),
                        "Kind"),
    kit::Shown<Sample>({IDC_NOTE, ui::Kind::Edit, "Note", ui::Flag::ReadOnly}, &NoteText),
    kit::Writes<Sample>({IDC_APPLY, ui::Kind::Button, "Apply"}),
};

// One table serves the controls, the exchange, the marking, the copying and the change texts for
// every test.
const kit::FieldTable<Sample> kTable{kFields};

class SamplePage : public ui::Page {
public:
    SamplePage() : ui::Page("Sample") {}
    Sample shown;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override { return kTable.Controls(); }
    // The same table call runs in both directions, filling the controls and reading them back.
    void DoDataExchange(ui::DataExchange& dx) override { kTable.Exchange(dx, shown); }
    void OnInitDialog() override {
        ui::ComboCtrl& kinds = Combo(IDC_KIND);
        kinds.ResetContent();  // the first exchange added the value it found without a row
        // Each item's data is its kind number, so the choice is matched and read by data rather
        // than by text.
        for (int n = 0; n < 3; ++n) kinds.SetItemData(kinds.AddString("kind " + std::to_string(n)), n);
    }
};

// Level 5, small 7, name Ann, fixed text, active, kind 2, note "n".
Sample Loaded() { return {5, 7, "Ann", "fixed", 1, 2, "n"}; }

class FieldTableTest : public ::testing::Test {
protected:
    void Show(const Sample& sample) {
        page.shown = sample;
        page.UpdateData(false);
    }
    // A control counts as marked when its text colour is exactly 240, 0, 0.
    bool Red(int id) const {
        return page.Item(id).Widget()->palette().color(QPalette::Text) == QColor(240, 0, 0);
    }

    ui::TestDriver driver;
    SamplePage page;
    PageHarness window{page};
};

TEST_F(FieldTableTest, ShowsEachKindAndReadsTheBoundOnesBack) {
    Show(Loaded());
    EXPECT_EQ(page.GetItemText(IDC_LEVEL), "5");
    EXPECT_EQ(page.GetItemText(IDC_SMALL), "7");
    EXPECT_EQ(page.GetItemText(IDC_NAME), "Ann");
    EXPECT_EQ(page.Item(IDC_ACTIVE).GetCheck(), 1);
    EXPECT_EQ(page.Combo(IDC_KIND).GetCurSel(), 2);
    EXPECT_EQ(page.GetItemText(IDC_NOTE), "note n");

    page.SetItemText(IDC_LEVEL, "42");
    page.SetItemText(IDC_NAME, "Bo");
    page.Item(IDC_ACTIVE).SetCheck(0);
    page.Combo(IDC_KIND).SetCurSel(0);
    page.SetItemText(IDC_NOTE, "typed");
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.shown.level, 42);
    EXPECT_EQ(page.shown.name, "Bo");
    EXPECT_EQ(page.shown.active, 0);
    EXPECT_EQ(page.shown.kind, 0);
    EXPECT_EQ(page.shown.note, "n") << "a shown field is never read back";
}

// Kind 9 has no row, so it is shown as the text "9". Reading the controls back still gives 9, even
// though the record was set to 0 in between.
TEST_F(FieldTableTest, AChoiceValueWithoutARowIsKeptAsItsNumber) {
    Sample odd = Loaded();
    odd.kind = 9;
    Show(odd);
    EXPECT_EQ(page.GetItemText(IDC_KIND), "9");
    page.shown.kind = 0;
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.shown.kind, 9);
}

// The cases are 100 above the level's top, 0 below its floor, 256 past u8, -1 below it and a text
// that is no number. Each one is refused with a message box, and the record keeps its old values
// instead of cut ones.
TEST_F(FieldTableTest, ANumberOutsideItsRangeOrItsTypeIsRefusedNotCut) {
    for (auto [id, text] : {std::pair{IDC_LEVEL, "100"}, {IDC_LEVEL, "0"}, {IDC_SMALL, "256"},
                            {IDC_SMALL, "-1"}, {IDC_LEVEL, "abc"}}) {
        Show(Loaded());
        page.SetItemText(id, text);
        driver.AnswerMessageBox(ui::Answer::Ok);
        EXPECT_FALSE(page.UpdateData(true)) << text;
        EXPECT_EQ(page.shown.level, 5) << text;
        EXPECT_EQ(page.shown.small, 7) << text;
    }
}

// Marking compares the controls with the loaded record. An empty number and a name with a trailing
// space both count as changes, so the text is not trimmed first.
TEST_F(FieldTableTest, MarksExactlyTheBoundControlsThatDifferFromTheLoadedRecord) {
    Show(Loaded());
    kTable.MarkChanges(page, Loaded());
    for (int id : {IDC_LEVEL, IDC_SMALL, IDC_NAME, IDC_KIND}) EXPECT_FALSE(Red(id)) << id;

    page.SetItemText(IDC_LEVEL, "6");
    page.SetItemText(IDC_SMALL, "");
    page.SetItemText(IDC_NAME, "Ann ");
    page.Combo(IDC_KIND).SetCurSel(1);
    kTable.MarkChanges(page, Loaded());
    for (int id : {IDC_LEVEL, IDC_SMALL, IDC_NAME, IDC_KIND}) EXPECT_TRUE(Red(id)) << id;

    page.SetItemText(IDC_LEVEL, "5");
    kTable.MarkChanges(page, Loaded());
    EXPECT_FALSE(Red(IDC_LEVEL)) << "typed back to the loaded value";
}

// Only bound, writable rows are copied. The read-only Fixed and the shown Note keep the target's
// values.
TEST_F(FieldTableTest, TakesTheWritableRowsOnlyIntoACopyOfTheLoadedRecord) {
    const Sample shown{50, 8, "Bo", "typed over", 0, 1, "typed"};
    Sample target = Loaded();
    kTable.TakeEdits(shown, target);
    EXPECT_EQ(target.level, 50);
    EXPECT_EQ(target.small, 8);
    EXPECT_EQ(target.name, "Bo");
    EXPECT_EQ(target.active, 0);
    EXPECT_EQ(target.kind, 1);
    EXPECT_EQ(target.fixed, "fixed") << "read-only";
    EXPECT_EQ(target.note, "n") << "shown";
}

// By default each text reads as the label, then "Before" and the old value, then "After" and the
// new value, in row order. Note has no record and adds no text.
TEST_F(FieldTableTest, ChangeTextsFollowTheRowsOrTheRecordOrderAndTheTablesFormat) {
    Sample after = Loaded();
    after.level = 6;
    after.name = "Bo";
    after.active = 0;
    after.note = "other";  // not recorded
    EXPECT_EQ(kTable.ChangeTexts(Loaded(), after),
              (std::vector<std::string>{"Level, Before 5, After 6", "Name, Before Ann, After Bo",
                                        "Active, Before 1, After 0"}));
    EXPECT_TRUE(kTable.ChangeTexts(Loaded(), Loaded()).empty());

    // The three strings are a prefix, a separator before the old value and one before the new
    // value, giving "Change Sample " + "Level" + " " + "5" + " -> " + "6".
    const kit::FieldTable<Sample> arrows{{kFields}, {"Change Sample ", " ", " -> "}};
    EXPECT_EQ(arrows.ChangeTexts(Loaded(), after).front(), "Change Sample Level 5 -> 6");

    // The order names some recorded rows; the others follow in the rows' order, and an id
    // of a row without a record adds none.
    constexpr int kOrder[] = {IDC_ACTIVE, IDC_NOTE, IDC_NAME};
    const kit::FieldTable<Sample> ordered{{kFields}, {}, kOrder};
    EXPECT_EQ(ordered.ChangeTexts(Loaded(), after),
              (std::vector<std::string>{"Active, Before 1, After 0", "Name, Before Ann, After Bo",
                                        "Level, Before 5, After 6"}));
}

// Disabling writes turns off only the Apply row, and bound rows such as Level stay enabled.
TEST_F(FieldTableTest, TheWriteGateTouchesOnlyTheRowsThatWrite) {
    kTable.EnableWrites(page, false);
    EXPECT_FALSE(page.Item(IDC_APPLY).IsEnabled());
    EXPECT_TRUE(page.Item(IDC_LEVEL).IsEnabled());
    kTable.EnableWrites(page, true);
    EXPECT_TRUE(page.Item(IDC_APPLY).IsEnabled());
}

}  // namespace
