// The earlier edition's list helpers on real widgets: the combo filler with item data, the
// colour list box's adds and inserts, the server form and the editable list view's form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "earlier/extras/colorlistbox.h"
#include "earlier/extras/formserver.h"
#include "earlier/extras/listeditview.h"
#include "earlier/extras/sortlist.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/testdriver.h"

namespace {

// These IDs tie the form's control table to the fixture's lookups.
constexpr int IDC_COMBO = 1001, IDC_BOX = 1002;

class HelperForm : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_COMBO, ui::Kind::DropList, "World"},
            {IDC_BOX, ui::Kind::ListBox, "Lines"},
        };
        return kControls;
    }
};

class ListHelpers : public testing::Test {
protected:
    // m_driver is declared before m_form, so it is built first and destroyed last, and it outlives
    // the form's window.
    void SetUp() override { m_form.Create(nullptr, 1); }
    // Each entry as "text:data".
    std::vector<std::string> ComboEntries() {
        std::vector<std::string> entries;
        ui::ComboCtrl& combo = m_form.Combo(IDC_COMBO);
        for (int i = 0; i < combo.GetCount(); ++i)
            entries.push_back(combo.GetLBText(i) + ":" + std::to_string(combo.GetItemData(i)));
        return entries;
    }
    std::vector<std::string> BoxEntries() {
        std::vector<std::string> entries;
        ui::ListBoxCtrl& box = m_form.ListBox(IDC_BOX);
        for (int i = 0; i < box.GetCount(); ++i)
            entries.push_back(box.GetText(i) + ":" + std::to_string(box.GetItemData(i)));
        return entries;
    }

    ui::TestDriver m_driver;
    HelperForm m_form;
};

// Empty items between separators are dropped and not counted as positions: "a;;b" gives b the
// position 1. A value is used where one exists for that position, and the position itself is used
// otherwise.
TEST_F(ListHelpers, TheComboFillerSetsEachEntrysData) {
    struct Case {
        const char* name;
        const char* items;
        std::vector<int> values;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {"positions without values", "a;;b", {}, {"a:0", "b:1"}},
        {"values by position", "x;y;z", {7, 8, 9}, {"x:7", "y:8", "z:9"}},
        {"positions past the values", "x;y;z", {7}, {"x:7", "y:1", "z:2"}},
        {"nothing", ";;", {5}, {}},
    };
    Earlier::CSortList sorter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An "old" entry is added before each call and never shows in the result, so the filler
        // empties the combo first.
        m_form.Combo(IDC_COMBO).AddString("old");
        const int result = sorter.FillComboBoxWithData(m_form.Combo(IDC_COMBO), c.items, c.values);
        EXPECT_EQ(ComboEntries(), c.entries);
        int expected = 0;
        // With three entries the expected result is 0 | 1 | 2 = 3; with none it is 0.
        for (std::size_t i = 0; i < c.entries.size(); ++i) expected |= static_cast<int>(i);
        EXPECT_EQ(result, expected) << "the OR of the indexes added";
    }
}

// Colours are kept as item data, so 0x0000FF reads back as 255 and 0x00FF00 as 65280. Inserting at
// 0 and 1 shifts red and plain down to indexes 2 and 3.
TEST_F(ListHelpers, TheColourListBoxAddsAndInsertsWithColours) {
    Earlier::CColorListBox box(m_form.ListBox(IDC_BOX));
    EXPECT_EQ(box.AddColorString("red", 0x0000FF), 0);
    EXPECT_EQ(box.AddColorString("plain", 0), 1);
    EXPECT_EQ(box.InsertString(0, "first"), 0);
    EXPECT_EQ(box.InsertColorString(1, "green", 0x00FF00), 1);
    EXPECT_EQ(box.InsertColorString(-1, "last", 0xFF0000), 4) << "-1 appends";
    // SetItemColor replaces the data of "first", which was inserted without a colour: 0x123456 is
    // 1193046.
    box.SetItemColor(0, 0x123456);
    EXPECT_EQ(BoxEntries(), (std::vector<std::string>{"first:1193046", "green:65280", "red:255",
                                                       "plain:0", "last:16711680"}));
}

// The inner block makes the form's destruction happen before the final check, which expects the
// global pointer to be cleared again.
TEST(FormServer, ItsInitialUpdateStoresItselfAndDisablesBothFields) {
    ui::TestDriver driver;
    {
        CFormServer form;
        form.Create(nullptr, CFormServer::IDD);
        EXPECT_EQ(form.GetItemText(CFormServer::IDC_LOAD), "Load");
        EXPECT_TRUE(form.Item(CFormServer::IDC_SERVER).IsEnabled());
        form.InitialUpdate();
        EXPECT_EQ(g_pFormServer, &form);
        EXPECT_FALSE(form.Item(CFormServer::IDC_SERVER).IsEnabled());
        EXPECT_FALSE(form.Item(CFormServer::IDC_USER_ID).IsEnabled());
        EXPECT_TRUE(form.Item(CFormServer::IDC_LOAD).IsEnabled());
        form.Item(CFormServer::IDC_LOAD).Click();
    }
    EXPECT_EQ(g_pFormServer, nullptr);
}

TEST(ListEditViewForm, ItsListEditsEveryColumn) {
    ui::TestDriver driver;
    CListEditView view;
    view.Create(nullptr, 1);
    ui::ListEditView& list = view.List();
    list.InsertColumn(0, "Name", ui::Align::Left, 100);
    list.InsertColumn(1, "Level", ui::Align::Right, 80);
    list.AddRow({"Aldric", "10"});
    // With column widths of 100 and 80, the point 150 lies past the first column and inside the
    // second (100 to 180), so the edit opens on column 1.
    EXPECT_TRUE(list.BeginEdit(0, 150));
    EXPECT_EQ(list.EditedColumn(), 1);
}

}  // namespace
