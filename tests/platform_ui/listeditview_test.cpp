// The list whose every cell is edited in place: which column a point falls in, what an
// edit leaves in the cell, and how a text is cut to its column.
#include "platform/ui/listeditview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

#include "platform/ui/form.h"
#include "platform/ui/inplacecelleditor.h"
#include "platform/ui/shorttext.h"
#include "platform/ui/testdriver.h"

namespace {

constexpr int IDC_LIST = 1001;

class ListForm : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_LIST, ui::Kind::EditList, "", ui::Flag::None, "Name,100;Level,80,2;Note,120,1"},
        };
        return kControls;
    }
};

class ListEditViewTest : public testing::Test {
protected:
    void SetUp() override {
        m_form.Create(nullptr, 1);
        m_form.Widget()->resize(500, 300);
        m_form.Show();
        List().AddRow({"Aldric", "10", "first"});
        List().AddRow({"Brenna", "20", "second"});
    }
    ui::ListEditView& List() { return static_cast<ui::ListEditView&>(m_form.List(IDC_LIST)); }
    // The edit of the cell being edited (an ended one is hidden until it is deleted).
    QLineEdit* OpenEdit() {
        for (QLineEdit* edit : List().Widget()->findChildren<QLineEdit*>())
            if (!edit->isHidden()) return edit;
        return nullptr;
    }
    // Types the text into the open edit and ends the edit with the key.
    void Finish(const QString& text, Qt::Key key) {
        QLineEdit* edit = OpenEdit();
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        QApplication::processEvents();
    }
    int LeftOf(int column) const {
        int left = 0;
        for (int c = 0; c < column; ++c) left += m_form.List(IDC_LIST).GetColumnWidth(c);
        return left;
    }

    ui::TestDriver m_driver;
    ListForm m_form;
};

TEST_F(ListEditViewTest, APointFindsItsColumnAndNoneAfterTheLast) {
    struct Case {
        int x;
        int column;
    };
    const Case cases[] = {{0, 0}, {99, 0}, {100, 1}, {179, 1}, {180, 2}, {299, 2}, {300, -1}, {450, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(List().ColumnAt(c.x), c.column);
    }
    EXPECT_FALSE(List().BeginEdit(0, 350)) << "a click past the last column starts no edit";
    EXPECT_EQ(OpenEdit(), nullptr);
    EXPECT_EQ(List().EditedColumn(), -1);
}

TEST_F(ListEditViewTest, AnyColumnIsEditedWithinItsBounds) {
    ASSERT_TRUE(List().BeginEdit(1, LeftOf(2) + 5));
    EXPECT_EQ(List().EditedColumn(), 2);
    ASSERT_NE(OpenEdit(), nullptr);
    EXPECT_EQ(OpenEdit()->text().toStdString(), "second");
    EXPECT_EQ(List().Editor().EditLeft(), LeftOf(2));
    EXPECT_EQ(List().Editor().EditRight(), LeftOf(3) - 2) << "the column's right edge - 1";
    Finish("changed", Qt::Key_Return);
    EXPECT_EQ(List().GetItemText(1, 2), "changed");
    EXPECT_EQ(List().EditedColumn(), -1);
    EXPECT_EQ(List().GetSelectedCount(), 0) << "an ended edit leaves no row selected";
}

TEST_F(ListEditViewTest, AnEmptyTextOrEscapeKeepsTheOldText) {
    struct Case {
        const char* name;
        QString text;
        Qt::Key key;
    };
    const Case cases[] = {{"empty", "", Qt::Key_Return}, {"escape", "dropped", Qt::Key_Escape}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(List().BeginEdit(0, LeftOf(1) + 1));
        Finish(c.text, c.key);
        EXPECT_EQ(List().GetItemText(0, 1), "10");
        EXPECT_EQ(List().EditedColumn(), -1);
    }
}

// A column grows to draw its cells whole within their insets, up to the list's cap; a text
// wider than that is drawn cut.
TEST_F(ListEditViewTest, ACellIsDrawnWholeUpToTheWidestFitAndCutBeyondIt) {
    List().SetColumnWidth(0, 20);
    const std::string longName = "Brenna of the Northern Reaches";
    List().SetItemText(1, 0, longName);
    EXPECT_EQ(List().DisplayText(1, 0), longName);
    EXPECT_EQ(List().DisplayText(0, 0), "Aldric");

    List().SetItemText(0, 0, std::string(80, 'W'));
    const std::string cut = List().DisplayText(0, 0);
    EXPECT_LT(cut.size(), 80u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(cut.substr(0, cut.size() - 3), std::string(cut.size() - 3, 'W'));
    EXPECT_EQ(List().DisplayText(1, 0), longName);
}

TEST(MakeShortString, KeepsWholeCharactersBeforeTheDots) {
    // One unit per byte, so that a character cut in half would fit where a whole one does not.
    const ui::TextWidth bytes = [](std::string_view text) { return static_cast<int>(text.size()); };
    struct Case {
        const char* text;
        int width;
        const char* shown;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"short", 5, "short"},
        {"longer", 5, "lo..."},
        {"longer", 3, "l..."},       // one character is always kept
        {"한글텍스트", 15, "한글텍스트"},
        {"한글텍스트", 14, "한글텍..."},
        {"한글텍스트", 11, "한글..."},  // never 한글 and two bytes of 텍
        {"한글텍스트", 8, "한..."},
        {"a한글", 6, "a..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(ui::MakeShortString(c.text, c.width, bytes), c.shown);
    }
}

}  // namespace
