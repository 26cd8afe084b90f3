// Controls built from a table, found by id, exchanged with members and answering by handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTreeView>
#include <string>
#include <vector>

#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/spinctrl.h"
#include "platform/ui/testdriver.h"

namespace {

// Each id names one control in the table below. The radio ids are gathered in kRaces so their
// checks can be read together.
constexpr int IDC_NAME = 1001, IDC_LEVEL = 1002, IDC_FLAGS = 1003, IDC_WORLD = 1004,
              IDC_APPLY = 1005, IDC_PASSWORD = 1006, IDC_LIST = 1007, IDC_HIDDEN = 1008,
              IDC_STAT = 1009, IDC_SPIN = 1010, IDC_DELETED = 1011, IDC_HUMAN = 1012,
              IDC_ELF = 1013, IDC_DWARF = 1014;
constexpr int kRaces[] = {IDC_HUMAN, IDC_ELF, IDC_DWARF};

// A form whose members DoDataExchange fills and whose counters the handlers raise, so tests can
// see both the data and the notifications.
class SampleForm : public ui::Form {
public:
    std::string name;
    int level = 0;
    unsigned flags = 0;
    // -1 means no item is chosen in the world combo.
    int world = -1;
    bool deleted = false;
    int applied = 0;
    int worldChanges = 0;
    int worldLeft = 0;
    std::vector<int> clickedColumns;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        // The report list's column text uses the ParseColumnSpec format: No. centered at 40, ID at
        // 120, and Level right-aligned at 80.
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_NAME, ui::Kind::Edit, "Char ID"},
            {IDC_LEVEL, ui::Kind::NumberEdit, "Level"},
            {IDC_FLAGS, ui::Kind::NumberEdit, "Flags", ui::Flag::ReadOnly},
            {IDC_STAT, ui::Kind::NumberEdit, "Strength"},
            {IDC_SPIN, ui::Kind::Spin},
            {IDC_DELETED, ui::Kind::Check, "Deleted"},
            {IDC_HUMAN, ui::Kind::Radio, "Human"},
            {IDC_ELF, ui::Kind::Radio, "Elf"},
            {IDC_DWARF, ui::Kind::Radio, "Dwarf"},
            {IDC_WORLD, ui::Kind::DropList, "Server"},
            {IDC_PASSWORD, ui::Kind::Edit, "Password", ui::Flag::Password},
            {IDC_HIDDEN, ui::Kind::Button, "Hidden", ui::Flag::Hidden | ui::Flag::Disabled},
            {IDC_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes,
             "No.,40,1;ID,120;Level,80,2"},
            {IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::Default},
        };
        return kControls;
    }
    void DoDataExchange(ui::DataExchange& dx) override {
        // The name is limited to 16 characters and the level to 1 through 250. A value outside
        // these makes UpdateData(true) fail with a message box.
        dx.Text(IDC_NAME, name, 16);
        dx.Text(IDC_LEVEL, level, 1, 250);
        // flags is unsigned, so a value above the int range, such as 4000000000, must still
        // round-trip through the read-only field.
        dx.Text(IDC_FLAGS, flags);
        dx.Check(IDC_DELETED, deleted);
        dx.ComboIndex(IDC_WORLD, world);
    }
    void ConnectHandlers() override {
        On(IDC_APPLY, ui::Event::Clicked, &SampleForm::OnApply);
        // The hidden button shares OnApply, so a click that got through would show up in applied.
        On(IDC_HIDDEN, ui::Event::Clicked, &SampleForm::OnApply);
        On(IDC_WORLD, ui::Event::SelChange, [this](const ui::Notify&) { ++worldChanges; });
        On(IDC_WORLD, ui::Event::KillFocus, [this](const ui::Notify&) { ++worldLeft; });
        On(IDC_LIST, ui::Event::ColumnClick,
           [this](const ui::Notify& n) { clickedColumns.push_back(n.column); });
    }

private:
    void OnApply() { ++applied; }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.Create(nullptr, 200);
        // Two items, so index 1 is valid and a third added text lands at index 2.
        form.Combo(IDC_WORLD).AddString("World One");
        form.Combo(IDC_WORLD).AddString("World Two");
    }
    ui::TestDriver driver;
    SampleForm form;
};

TEST_F(ControlsTest, TableBuildsEveryControlWithItsKindAndFlags) {
    EXPECT_EQ(form.Item(IDC_APPLY).Text(), "Apply");
    EXPECT_TRUE(form.Edit(IDC_FLAGS).IsReadOnly());
    EXPECT_FALSE(form.Edit(IDC_LEVEL).IsReadOnly());
    EXPECT_FALSE(form.Item(IDC_HIDDEN).IsShown());
    EXPECT_FALSE(form.Item(IDC_HIDDEN).IsEnabled());
    EXPECT_EQ(static_cast<QLineEdit*>(form.Item(IDC_PASSWORD).Widget())->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form.HasItem(4242));
    ui::ReportList& list = form.List(IDC_LIST);
    ASSERT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetColumnName(2), "Level");
    EXPECT_EQ(list.GetColumnAlign(0), ui::Align::Center);
    EXPECT_EQ(list.GetColumnWidth(1), 120);
}

// A game text's byte that no character stands for (kept as U+DC00 + the byte, here 0xFF) shows
// as one unknown character between the converted ones, and comes back from every control as
// it went in.
TEST_F(ControlsTest, AKeptByteShowsAsOneUnknownCharacterAndComesBackAsItWent) {
    const std::string text = "Wor\xED\x95\x9C\xED\xB3\xBFld";  // "Wor", 한, byte 0xFF, "ld"
    form.SetItemText(IDC_NAME, text);
    const QString shown = static_cast<QLineEdit*>(form.Item(IDC_NAME).Widget())->text();
    // "Wor" is three units, 한 one, the kept byte one and "ld" two: 7 in all. The kept byte is at
    // index 4, as 0xDC00 + 0xFF = 0xDCFF.
    EXPECT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[4].unicode(), 0xDCFF);
    EXPECT_EQ(shown.left(4), QString::fromUtf8("Wor\xED\x95\x9C"));
    // The same bytes must come back from the edit, the combo and the list.
    EXPECT_EQ(form.GetItemText(IDC_NAME), text);
    form.Combo(IDC_WORLD).AddString(text);
    EXPECT_EQ(form.Combo(IDC_WORLD).GetLBText(2), text);
    ui::ReportList& list = form.List(IDC_LIST);
    list.InsertItem(0, text);
    EXPECT_EQ(list.GetItemText(0, 0), text);
}

TEST_F(ControlsTest, NumberEditRefusesTypedLettersButShowsWhatTheProgramSets) {
    auto* edit = static_cast<QLineEdit*>(form.Item(IDC_LEVEL).Widget());
    edit->clear();
    // insert goes through the edit's input check, so the letter is dropped and 1, 2, 3 remain.
    for (const char* key : {"1", "2", "a", "3"}) edit->insert(key);  // as typed: the letter is refused
    EXPECT_EQ(form.GetItemText(IDC_LEVEL), "123");
    // Text the program sets is shown as given, the minus sign included.
    form.SetItemText(IDC_LEVEL, "-5");
    EXPECT_EQ(form.GetItemText(IDC_LEVEL), "-5");
}

TEST_F(ControlsTest, DataExchangeShowsMembersAndReadsThemBack) {
    // A %s in the name checks that the text is copied and never used as a format.
    form.name = "Alice%s";
    form.level = 42;
    // 4000000000 is above the largest int, 2147483647, but fits an unsigned.
    form.flags = 4000000000u;
    form.deleted = true;
    form.world = 1;
    // false shows the members in the controls; true reads them back and returns false when a value
    // is refused.
    ASSERT_TRUE(form.UpdateData(false));
    EXPECT_EQ(form.GetItemText(IDC_FLAGS), "4000000000");
    EXPECT_EQ(form.Item(IDC_DELETED).GetCheck(), 1);
    form.name.clear();
    form.level = 0;
    form.world = -1;
    ASSERT_TRUE(form.UpdateData(true));
    EXPECT_EQ(form.name, "Alice%s");
    EXPECT_EQ(form.level, 42);
    EXPECT_EQ(form.flags, 4000000000u);
    EXPECT_EQ(form.world, 1);
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(ControlsTest, DataExchangeRefusesValuesOutOfRangeWithTheStandardMessage) {
    struct Case {
        const char* level;
        bool accepted;
    };
    // Spaces around a number are accepted. Zero, 251, empty text, letters and a 20-digit number
    // that overflows are all refused.
    const Case cases[] = {{"1", true}, {"250", true}, {" 7 ", true}, {"0", false},
                          {"251", false}, {"", false}, {"abc", false}, {"99999999999999999999", false}};
    // The read-only flags field gets a valid value, so a refusal can only come from the level.
    form.SetItemText(IDC_FLAGS, "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        form.level = -1;
        form.SetItemText(IDC_LEVEL, c.level);
        std::size_t boxes = driver.MessageBoxes().size();
        EXPECT_EQ(form.UpdateData(true), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(driver.MessageBoxes().size(), boxes);
        } else {
            ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
            EXPECT_EQ(driver.MessageBoxes().back().text, "Enter a whole number from 1 to 250.");
            // A refused value leaves its member untouched and adds exactly one message box stating
            // the range.
            EXPECT_EQ(form.level, -1);
        }
    }
}

TEST_F(ControlsTest, DataExchangeStopsAtTheFirstRefusedValue) {
    // The name is exchanged before the level, so its refusal stops the exchange. The level keeps 1
    // although its field holds the valid 9, and only the name's message appears.
    form.SetItemText(IDC_NAME, "a name longer than sixteen");
    form.SetItemText(IDC_LEVEL, "9");
    form.level = 1;
    EXPECT_FALSE(form.UpdateData(true));
    EXPECT_EQ(form.level, 1);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "Enter no more than 16 characters.");
}

TEST_F(ControlsTest, HandlersRunByIdAndNotification) {
    form.Item(IDC_APPLY).Click();
    form.Item(IDC_HIDDEN).Click();  // hidden and disabled: a user cannot press it
    EXPECT_EQ(form.applied, 1);
    form.Combo(IDC_WORLD).SetCurSel(1);  // the program's own selection raises nothing
    EXPECT_EQ(form.worldChanges, 0);
    form.Combo(IDC_WORLD).Choose(0);
    EXPECT_EQ(form.worldChanges, 1);
    form.List(IDC_LIST).ClickColumn(2);
    // The ColumnClick notification carries the index of the clicked column.
    EXPECT_EQ(form.clickedColumns, std::vector<int>{2});
}

TEST_F(ControlsTest, AnUncheckedRadioGroupHasNoChoiceAndChoosesOneAtATimeAgain) {
    const auto checked = [this] {
        std::vector<int> ids;
        for (int id : kRaces)
            if (form.Item(id).GetCheck()) ids.push_back(id);
        return ids;
    };
    form.Item(IDC_ELF).Click();
    form.Item(IDC_ELF).SetCheck(0);
    ASSERT_EQ(checked(), std::vector<int>{IDC_ELF}) << "a group keeps its choice against SetCheck";
    // UncheckGroup on any member, here Human while Elf is checked, clears the whole group.
    form.Item(IDC_HUMAN).UncheckGroup();
    EXPECT_EQ(checked(), std::vector<int>{});
    form.Item(IDC_DWARF).Click();
    form.Item(IDC_HUMAN).Click();
    // A second click on the checked radio keeps it checked; each click clears the others.
    form.Item(IDC_HUMAN).Click();
    EXPECT_EQ(checked(), std::vector<int>{IDC_HUMAN});
    form.Item(IDC_DELETED).SetCheck(1);
    // On a check box, UncheckGroup clears only that box.
    form.Item(IDC_DELETED).UncheckGroup();
    EXPECT_EQ(form.Item(IDC_DELETED).GetCheck(), 0) << "a check box is cleared alone";
}

TEST_F(ControlsTest, AComboTellsWhenTheFocusLeavesItButNotForItsOwnList) {
    QWidget* combo = form.Item(IDC_WORLD).Widget();
    // PopupFocusReason is the focus moving into the combo's own list, which does not count as
    // leaving.
    QFocusEvent toItsList(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(combo, &toItsList);
    EXPECT_EQ(form.worldLeft, 0);
    QFocusEvent toTheNextField(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &toTheNextField);
    EXPECT_EQ(form.worldLeft, 1);
    // LeaveFocus raises the same KillFocus notification as a real change of focus.
    form.Combo(IDC_WORLD).LeaveFocus();
    EXPECT_EQ(form.worldLeft, 2);
}

TEST_F(ControlsTest, SpinStepsItsBuddyWithinTheRange) {
    ui::SpinCtrl& spin = form.Spin(IDC_SPIN);
    // 254 steps to 255, and the second step stops at the top of the range; the value is expected
    // in the Strength field, IDC_STAT. SetPos(-3) is clamped to 0.
    spin.SetRange(0, 255);
    spin.SetPos(254);
    spin.Step(+1);
    spin.Step(+1);
    EXPECT_EQ(form.GetItemText(IDC_STAT), "255");
    spin.SetPos(-3);
    EXPECT_EQ(spin.GetPos(), 0);
}

TEST_F(ControlsTest, AClearedPickerShowsNothingUntilItIsSetAgain) {
    struct Case {
        ui::Kind kind;
        const char* shown;
    };
    const Case cases[] = {{ui::Kind::DatePicker, "2010-03-05"}, {ui::Kind::TimePicker, "14:37:12"}};
    QWidget parent;
    for (const Case& c : cases) {
        ui::DateTimeCtrl picker({1, c.kind}, &parent);
        ASSERT_TRUE(picker.SetTime({2010, 3, 5, 14, 37, 12}));
        EXPECT_EQ(picker.Text(), c.shown);
        picker.Clear();
        EXPECT_EQ(picker.Text(), "");
        // All-zero fields are no valid date, so SetTime fails and the picker stays empty.
        EXPECT_FALSE(picker.SetTime({0, 0, 0}));
        EXPECT_EQ(picker.Text(), "") << "an invalid date leaves it empty";
        ASSERT_TRUE(picker.SetTime({2010, 3, 5, 14, 37, 12}));
        EXPECT_EQ(picker.Text(), c.shown);
    }
}

TEST_F(ControlsTest, ReportListKeepsItsSelectionAndDataAcrossAReorder) {
    ui::ReportList& list = form.List(IDC_LIST);
    for (const char* id : {"c", "a", "b"}) {
        int row = list.InsertItem(list.GetItemCount(), id);
        list.SetItemText(row, 1, std::string("id-") + id);
        // The code of the id's first letter is stored as the row's data, so it can be found again
        // after the move.
        list.SetItemData(row, static_cast<std::uintptr_t>(id[0]));
    }
    list.SetItemCheck(0, true);
    list.SetItemSelected(0, true);
    list.SetSelectionMark(0);
    // Each new row i takes old row order[i], so old rows c, a, b become a, b, c. The selection,
    // mark, check and data of old row 0 (c) must therefore move to row 2.
    list.Reorder({1, 2, 0});
    EXPECT_EQ(ui::TestDriver::Rows(list),
              (std::vector<std::vector<std::string>>{{"a", "id-a", ""}, {"b", "id-b", ""}, {"c", "id-c", ""}}));
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2});
    EXPECT_EQ(list.GetSelectionMark(), 2);
    EXPECT_TRUE(list.GetItemCheck(2));
    EXPECT_EQ(list.GetItemData(2), static_cast<std::uintptr_t>('c'));
    list.Reorder({0, 0, 1});  // not a permutation: nothing moves
    EXPECT_EQ(list.GetItemText(0, 0), "a");
    // Row 7 does not exist, so setting fails and reading gives empty text.
    EXPECT_FALSE(list.SetItemText(7, 0, "x"));
    EXPECT_EQ(list.GetItemText(7, 0), "");
}

// A row keeps its texts packed with its CSV line: column edits must move every text, and the
// line must follow them.
TEST_F(ControlsTest, ReportListRowTextsFollowColumnChanges) {
    ui::ReportList& list = form.List(IDC_LIST);
    // Four texts for three columns: the fourth is dropped.
    list.AddRow({"1", "Smith, John", "12", "ignored past the last column"});
    // The new column 1 pushes Smith, John and 12 one column to the right.
    list.InsertColumn(1, "Note");
    list.SetItemText(0, 1, "two\r\nlines");
    EXPECT_EQ(ui::TestDriver::Rows(list),
              (std::vector<std::vector<std::string>>{{"1", "two\r\nlines", "Smith, John", "12"}}));
    list.DeleteColumn(2);
    list.SetItemText(0, 0, "");
    const ui::PackedTexts texts = list.RowTexts(0);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "two\r\nlines");
    // Deleting column 2 removed Smith, John. The empty first text stays an empty field, and the
    // text with CR LF is quoted.
    EXPECT_EQ(texts.CsvLine(), ",\"two\r\nlines\",12");
    list.SetItemText(0, 1, "said \"hi\"");
    // A quote inside a text is doubled, and the field is quoted.
    EXPECT_EQ(list.RowTexts(0).CsvLine(), ",\"said \"\"hi\"\"\",12");
    list.SetItemText(0, 1, "plain");
    // A text without a comma, quote or line break is written bare.
    EXPECT_EQ(list.RowTexts(0).CsvLine(), ",plain,12");
    list.DeleteAllColumns();
    list.InsertColumn(0, "Only");
    // After all columns go and one comes back, the row has a single empty text and an empty CSV
    // line.
    EXPECT_EQ(list.RowTexts(0).CsvLine(), "");
    EXPECT_EQ(list.RowTexts(0).size(), 1u);
}

// A column is at least as wide as its title. Filled, it grows to show its widest cell whole,
// up to a cap, whichever way the cell is filled and whatever the text; a column already wide
// enough, or wider than the cap, keeps its width, and none narrows by itself.
TEST_F(ControlsTest, ReportListColumnsShowTheirTitlesAndCellsWhole) {
    ui::ReportList& list = form.List(IDC_LIST);
    auto* view = static_cast<QTreeView*>(list.Widget());
    const QFontMetrics metrics(view->font());
    const std::string title = "Registered Date";
    // Inserted 10 wide, the column is expected to widen past its title anyway.
    list.InsertColumn(3, title, ui::Align::Left, 10);
    EXPECT_GT(list.GetColumnWidth(3), metrics.horizontalAdvance(QString::fromStdString(title)));
    list.SetColumnWidth(0, 5);
    EXPECT_GT(list.GetColumnWidth(0), metrics.horizontalAdvance("No."));
    // Column 1 was already wide enough, so its 120 is kept.
    EXPECT_EQ(list.GetColumnWidth(1), 120);

    // The cap is kWidestFit average characters of the view's font.
    const int cap = ui::ReportList::kWidestFit * metrics.averageCharWidth();
    enum Fill { Added, Inserted, Set };
    enum Width { Whole, Capped, Kept };
    struct Case {
        const char* name;
        int column;
        int startWidth;
        std::string text;
        Fill fill;
        Width width;
    };
    // Every way of filling a cell is tried, with long, numeric and Hangul texts. Two cases must
    // not change the width: a text the column already shows whole, and a column already wider than
    // the cap.
    const Case cases[] = {
        {"a date", 3, 10, "2010-03-05 14:37:00", Added, Whole},
        {"a name", 1, 10, "Aldric", Added, Whole},
        {"the lowest 64-bit number", 3, 10, "-9223372036854775808", Added, Whole},
        {"Hangul", 3, 10, "서울특별시 중구 충무로 12", Added, Whole},
        {"beside the check box", 0, 10, "Aurelia World Server", Inserted, Whole},
        {"set into a row", 1, 10, "A name set later", Set, Whole},
        {"wider than the cap", 3, 10, std::string(200, 'W'), Added, Capped},
        {"narrower than the column", 1, 120, "x", Set, Kept},
        {"in a column wider than the cap", 3, cap + 50, std::string(200, 'W'), Added, Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.SetColumnWidth(c.column, c.startWidth);
        // Read back after the set, because the title's minimum may raise the start width.
        const int before = list.GetColumnWidth(c.column);
        int row = 0;
        switch (c.fill) {
            case Added: {
                // Four texts with only column c filled, so only that column's cell drives its
                // width.
                std::vector<std::string> texts(4);
                texts[static_cast<std::size_t>(c.column)] = c.text;
                row = list.AddRow(texts);
                break;
            }
            case Inserted:
                // InsertItem fills column 0, which also holds the row's check box.
                row = list.InsertItem(list.GetItemCount(), c.text);
                break;
            case Set:
                row = list.AddRow({"1"});
                list.SetItemText(row, c.column, c.text);
                break;
        }
        const int width = list.GetColumnWidth(c.column);
        // The view's own size hint for the cell is the width needed to show it whole.
        const int needed = view->sizeHintForIndex(view->model()->index(row, c.column)).width();
        if (c.width == Whole) {
            EXPECT_GT(width, before);
            EXPECT_GE(width, needed);
        } else {
            EXPECT_EQ(width, c.width == Capped ? cap : before);
        }
        // A shorter text later leaves the column as wide as it grew.
        list.AddRow({"2", "y", "3", "z"});
        EXPECT_EQ(list.GetColumnWidth(c.column), width);
    }
}

}  // namespace
