// A text the program puts in a single-line edit or a combo's edit shows from its first character
// however wide it is; what the operator types leaves the cursor after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <string>

#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/form.h"
#include "platform/ui/ipaddressctrl.h"
#include "platform/ui/testdriver.h"

namespace {

constexpr int IDC_PATH = 1001, IDC_NOTICE = 1002, IDC_COUNT = 1003, IDC_GUILD = 1004,
              IDC_ADDRESS = 1005;

// Long enough to overflow a 60-pixel field, which the test asserts for each case.
const std::string kPath = "C:\\Torvane\\Data\\ServerInfo\\Torvane\\Worlds\\Stormcrest\\Notices";
const std::string kGuild = "Stormcrest(22)";

class LineForm : public ui::Form {
public:
    // notice and count reach their controls only through DoDataExchange, when UpdateData(false) is
    // called.
    std::string notice = "The tournament of the northern worlds starts at nine in the evening";
    // Twenty digits, the text given to the number edit.
    unsigned long long count = 18446744073709551615ull;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_PATH, ui::Kind::Edit, "Path"},
            {IDC_NOTICE, ui::Kind::Edit, "Notice"},
            {IDC_COUNT, ui::Kind::NumberEdit, "Count"},
            {IDC_GUILD, ui::Kind::Combo, "Guild"},
            {IDC_ADDRESS, ui::Kind::IpAddress, "Address"},
        };
        return kControls;
    }
    void DoDataExchange(ui::DataExchange& dx) override {
        dx.Text(IDC_NOTICE, notice);
        dx.Text(IDC_COUNT, count);
    }
};

// SetUp creates the form, fixes every control at 60 pixels, shows the form and processes events,
// so widths and fonts are real before any text is measured.
class LineText : public ::testing::Test {
protected:
    void SetUp() override {
        form.Create(nullptr, 0);
        // Narrower than every text the program gives them.
        for (int id : {IDC_PATH, IDC_NOTICE, IDC_COUNT, IDC_GUILD, IDC_ADDRESS})
            form.Item(id).Widget()->setFixedWidth(60);
        form.Widget()->show();
        ui::TestDriver::ProcessEvents();
    }
    // A combo's text lives in its own line edit, which is returned in place of the combo; every
    // other control here is taken to be a QLineEdit itself.
    QLineEdit* Line(int id) const {
        QWidget* widget = form.Item(id).Widget();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
        return static_cast<QLineEdit*>(widget);
    }
    // Keys as the operator presses them, one character each.
    static void Press(QLineEdit* line, Qt::Key key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(line, &press);
    }
    static void Type(QLineEdit* line, const QString& text) {
        // Each character becomes its own key press, with Qt's key code from the upper-case
        // character and the character as text, so the input goes through the widget's key handling
        // as an operator's would.
        for (QChar c : text) Press(line, static_cast<Qt::Key>(c.toUpper().unicode()), c);
    }

    ui::TestDriver driver;
    LineForm form;
};

// Each way the program fills a line, then the operator's typing at its end.
TEST_F(LineText, AProgramsTextShowsFromItsStartAndTypingLeavesTheCursorAfterIt) {
    // A label for the trace, the control, how the program fills it, and what is typed afterwards.
    struct Case {
        const char* how;
        int id;
        std::function<void(LineForm&)> fill;
        const char* typed;
    };
    const Case cases[] = {
        {"an edit's text", IDC_PATH, [](LineForm& f) { f.SetItemText(IDC_PATH, kPath); }, "\\a"},
        {"data exchange into an edit", IDC_NOTICE, [](LineForm& f) { f.UpdateData(false); }, "."},
        {"data exchange into a number edit", IDC_COUNT, [](LineForm& f) { f.UpdateData(false); },
         "7"},
        {"a combo's text", IDC_GUILD, [](LineForm& f) { f.SetItemText(IDC_GUILD, kGuild); }, "!"},
        {"a combo's text kept by a fill", IDC_GUILD,
         [](LineForm& f) {
             // Adding an item after the text is set must neither replace the text nor move the
             // cursor.
             f.Combo(IDC_GUILD).ResetContent();
             f.SetItemText(IDC_GUILD, kGuild);
             f.Combo(IDC_GUILD).AddString("Ashgrove(21)");
         },
         "!"},
        {"a combo's chosen item", IDC_GUILD,
         [](LineForm& f) {
             ui::ComboCtrl& guilds = f.Combo(IDC_GUILD);
             guilds.ResetContent();
             guilds.AddString("Ashgrove(21)");
             guilds.AddString(kGuild);
             // Choosing index 1 puts kGuild into the combo's edit.
             guilds.SetCurSel(1);
         },
         "!"},
        {"a combo's item chosen again over a typed text", IDC_GUILD,
         [this](LineForm& f) {
             ui::ComboCtrl& guilds = f.Combo(IDC_GUILD);
             guilds.ResetContent();
             guilds.AddString(kGuild);
             // Typing leaves the cursor after "Ash"; choosing item 0 afterwards must still bring
             // it back to the start.
             Type(Line(IDC_GUILD), "Ash");
             guilds.SetCurSel(0);
         },
         "!"},
        {"an address", IDC_ADDRESS,
         [](LineForm& f) {
             // The address is given as one 32-bit number.
             static_cast<ui::IpAddressCtrl&>(f.Item(IDC_ADDRESS)).SetAddress(0xC0A86401);
         },
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QLineEdit* line = Line(c.id);
        // Clearing first means the text read afterwards comes only from this case's fill.
        line->clear();
        c.fill(form);
        const QString text = line->text();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(line->cursorPosition(), 0) << "from its first character";
        EXPECT_FALSE(line->hasSelectedText());
        // The text must be wider than the line, or a cursor at its end would not hide the start
        // and the check at position 0 would prove nothing.
        EXPECT_GT(QFontMetrics(line->font()).horizontalAdvance(text), line->width());

        // End moves the cursor as an operator appending would; the typed text must land there and
        // leave the cursor after it.
        Press(line, Qt::Key_End);
        Type(line, c.typed);
        EXPECT_EQ(line->text(), text + c.typed);
        EXPECT_EQ(line->cursorPosition(), line->text().size()) << "after what was typed";
    }
}

}  // namespace
