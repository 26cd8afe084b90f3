// Every form, page and dialog reachable from the console's tool table, laid out in the console's
// font: each control lies inside its parent, no two visible controls overlap, every text fits
// its control, every list shows a screenful of rows, every button of a form or page shows on a
// 1280x1024 screen without scrolling, a filled list of each kind shows its cells whole, and the
// tool tree's entries are whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "items/tournament/formguildselect.h"
#include "logs/formlogviewer.h"
#include "logs/logviewer/formlogviewersheet.h"
#include "logs/logviewer/formviewerchar.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/treectrl.h"
#include "shell/frame/aboutbox.h"
#include "shell/kit/formitemdelete.h"
#include "shell/tools/maildlg.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

// Rows every list shows without scrolling.
constexpr int kListRows = 8;

std::string Text(const QString& text) { return text.toStdString(); }

std::string Describe(const QWidget* widget) {
    std::string name = widget->metaObject()->className();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return name + " \"" + Text(label->text()) + "\"";
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return name + " \"" + Text(button->text()) + "\"";
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return name + " \"" + Text(box->title()) + "\"";
    return name;
}

// Widgets the window layer lays out (plain holders and group boxes), as opposed to the inner
// parts of a Qt control.
bool IsHolder(const QWidget* widget) {
    return widget->metaObject() == &QWidget::staticMetaObject ||
           qobject_cast<const QGroupBox*>(widget);
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What is wrong with one laid-out control, or nothing.
std::vector<std::string> Faults(const QWidget* widget) {
    std::vector<std::string> faults;
    const QWidget* parent = widget->parentWidget();
    if (!parent->rect().contains(widget->geometry())) faults.push_back("lies outside its parent");
    if (auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        const bool cut = label->wordWrap() ? label->heightForWidth(room.width()) > room.height()
                                           : WidestLine(metrics, label->text()) > room.width() ||
                                                 metrics.height() > room.height();
        if (cut) faults.push_back("does not show its whole text");
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !button->text().isEmpty())
        if (button->width() < button->sizeHint().width() ||
            button->height() < button->minimumSizeHint().height())
            faults.push_back("is narrower than its text");
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        if (QFontMetrics(box->font()).horizontalAdvance(box->title()) > box->width())
            faults.push_back("is narrower than its title");
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        const int row =
            std::max(QFontMetrics(view->font()).lineSpacing(),
                     view->model() && view->model()->rowCount() > 0 ? view->sizeHintForRow(0) : 0);
        if (view->viewport()->height() < kListRows * row)
            faults.push_back("shows fewer than " + std::to_string(kListRows) + " rows");
    }
    return faults;
}

// Checks the controls under holder and the holders among them, with where naming the window.
void CheckHolder(const QWidget* holder, const std::string& where, std::vector<std::string>& found) {
    std::vector<const QWidget*> shown;
    for (const QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible()) shown.push_back(child);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (const std::string& fault : Faults(shown[i]))
            found.push_back(where + ": " + Describe(shown[i]) + " " + fault);
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found.push_back(where + ": " + Describe(shown[i]) + " overlaps " +
                                Describe(shown[j]));
        if (IsHolder(shown[i])) CheckHolder(shown[i], where, found);
    }
}

std::vector<std::string> CheckWindow(const ui::Window& window, const std::string& where) {
    std::vector<std::string> found;
    ui::ProcessEvents();
    if (!window.Widget() || !window.Widget()->isVisible()) return {where + ": not shown"};
    CheckHolder(window.Widget(), where, found);
    return found;
}

std::vector<int> AllKeys() {
    std::vector<int> keys;
    for (const ToolEntry& entry : ConsoleTools()) keys.push_back(entry.key);
    return keys;
}

class Layout : public ShellFixture {
protected:
    void SetUp() override {
        UseConsoleTools(AllKeys());
        theApp.m_Operator.level = LoggedOperator::kNobody;
        ASSERT_TRUE(theApp.InitInstance());
        frame = theApp.MainFrame();
        ui::ProcessEvents();
    }

    // A dialog as the console runs it, checked while it is up.
    std::vector<std::string> CheckDialog(const std::string& name,
                                         const std::function<void()>& open) {
        std::vector<std::string> found;
        bool opened = false;
        driver.AnswerDialog([&](ui::Dialog& dialog) {
            opened = true;
            dialog.Widget()->show();
            found = CheckWindow(dialog, name);
            return 2;
        });
        open();
        if (!opened) found.push_back(name + ": did not open");
        return found;
    }

    // Shows every form of the tool table and each of its pages in turn and gathers what check
    // finds in the form and the window on view (the form, then each page).
    using Check = std::function<std::vector<std::string>(
        const ui::Window& form, const ui::Window& shown, const std::string& where)>;
    std::vector<std::string> CheckEveryFormAndPage(const Check& check) {
        std::vector<std::string> found;
        auto add = [&found](const std::vector<std::string>& faults) {
            found.insert(found.end(), faults.begin(), faults.end());
        };
        for (const ToolEntry& entry : ConsoleTools()) {
            CToolForm* form = CToolForm::ByKey(entry.key);
            if (!form) {
                found.push_back(std::string(entry.className) + ": no form");
                continue;
            }
            frame->FormPane().ShowForm(*form);
            add(check(*form, *form, entry.className));
            for (ui::Window* window : ui::Window::All()) {
                auto* page = dynamic_cast<ui::Page*>(window);
                if (!page || !page->Sheet() || page->Sheet()->Owner() != form) continue;
                page->Sheet()->SetActivePage(*page);
                add(check(*form, *page, std::string(entry.className) + " / " + page->Caption()));
            }
        }
        return found;
    }

    GameInstallation installation;
    CurrentDir in{installation.Dir()};
};

TEST_F(Layout, EveryFormAndPageOfTheToolTableFitsItsControls) {
    const std::vector<std::string> found =
        CheckEveryFormAndPage([](const ui::Window&, const ui::Window& shown,
                                 const std::string& where) { return CheckWindow(shown, where); });
    EXPECT_TRUE(found.empty()) << found.size() << " faults:\n" << ::testing::PrintToString(found);
}

// The buttons of a form, or of the page of it on view, that lie outside the part of the form
// pane that shows without scrolling.
std::vector<std::string> ButtonsBelowTheFold(const ui::Window& form, const std::string& where) {
    std::vector<std::string> found;
    ui::ProcessEvents();
    const QWidget* view = form.Widget()->parentWidget();
    for (const QPushButton* button : form.Widget()->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        const QRect shown(button->mapTo(view, QPoint(0, 0)), button->size());
        if (!view->rect().contains(shown))
            found.push_back(where + ": " + Describe(button) + " ends at " +
                            std::to_string(shown.right()) + "," + std::to_string(shown.bottom()) +
                            ", the pane shows " + std::to_string(view->width()) + "x" +
                            std::to_string(view->height()));
    }
    return found;
}

// On a 1280x1024 screen every form and page shows all its buttons without scrolling.
TEST_F(Layout, EveryFormAndPageShowsItsButtonsAt1280x1024) {
    frame->Frame().Resize(1280, 1024);
    const std::vector<std::string> found = CheckEveryFormAndPage(
        [](const ui::Window& form, const ui::Window&, const std::string& where) {
            return ButtonsBelowTheFold(form, where);
        });
    std::string list;
    for (const std::string& button : found) list += button + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " buttons below the fold:\n" << list;
}

TEST_F(Layout, EveryDialogFitsItsControls) {
    std::vector<std::string> found = CheckDialog("CMailDlg", [&] {
        auto* monitor = ToolFormOf<CFormMonitor>(ToolKey::kMonitor);
        monitor->Item(CFormMonitor::IDC_SEND_MAIL).Click();
    });
    for (const std::string& fault :
         CheckDialog("CAboutDlg", [&] { frame->Frame().Command(ui::StdCommand::About); }))
        found.push_back(fault);
    for (const std::string& fault : CheckDialog("CFormItemDelete", [] {
             CFormItemDelete confirm;
             confirm.m_strQuestion = "3(s) selected, delete now ?";
             confirm.DoModal();
         }))
        found.push_back(fault);
    for (const std::string& fault : CheckDialog("CFormGuildSelect", [] {
             const GuildNameMap guilds = {{1, "Ironhold"}, {2, "Silverleaf"}};
             CFormGuildSelect picker;
             picker.SetGuildMap(guilds);
             picker.DoModal();
         }))
        found.push_back(fault);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The cells of a list that its columns cut, as the list's view measures what a cell needs.
std::vector<std::string> CutCells(const ui::ReportList& list, const std::string& where) {
    std::vector<std::string> found;
    const auto* view = static_cast<const QTreeView*>(list.Widget());
    for (int row = 0; row < list.GetItemCount(); ++row)
        for (int column = 0; column < list.GetColumnCount(); ++column)
            if (view->sizeHintForIndex(view->model()->index(row, column)).width() >
                list.GetColumnWidth(column))
                found.push_back(where + ": \"" + list.GetItemText(row, column) + "\" in " +
                                list.GetColumnName(column) + " of row " + std::to_string(row));
    return found;
}

// Filled from the sandbox, a list of each kind shows every cell whole: the game-data viewer's
// characters and items, report lists whose columns start as wide as their titles, and the
// notice's worlds, a list with check boxes.
TEST_F(Layout, AFilledListOfEachKindShowsEveryCellWhole) {
    ASSERT_TRUE(Sandbox::UseOdbcConfiguration());
    auto* viewer = ToolFormOf<CFormLogViewer>(ToolKey::kLogViewer);
    ASSERT_NE(viewer, nullptr);
    frame->FormPane().ShowForm(*viewer);
    CFormViewerChar& data = viewer->Sheet().gameDataView;
    viewer->Sheet().SetActivePage(data);
    const ui::ReportList& found = data.List(CFormViewerChar::IDC_LIST);
    std::vector<std::string> cut;
    const struct {
        CFormViewerChar::Target target;
        const char* condition;
        const char* where;
    } queries[] = {{CFormViewerChar::kCharacters, "CharID = 'Aldric'", "game-data characters"},
                   {CFormViewerChar::kItems, "nOwner = 1001", "game-data items"}};
    for (const auto& query : queries) {
        data.Combo(CFormViewerChar::IDC_TARGET).Choose(query.target);
        data.SetItemText(CFormViewerChar::IDC_CONDITION, query.condition);
        data.Item(CFormViewerChar::IDC_QUERY).Click();
        EXPECT_GT(found.GetItemCount(), 0) << query.where;
        for (const std::string& cell : CutCells(found, query.where)) cut.push_back(cell);
    }

    auto* notify = ToolFormOf<CFormServerNotify>(ToolKey::kServerNotify);
    ASSERT_NE(notify, nullptr);
    frame->FormPane().ShowForm(*notify);
    const ui::ReportList& worlds = notify->List(CFormServerNotify::IDC_WORLD_LIST);
    EXPECT_GT(worlds.GetItemCount(), 0);
    for (const std::string& cell : CutCells(worlds, "notice worlds")) cut.push_back(cell);
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

TEST_F(Layout, TheToolTreeShowsEveryEntryWhole) {
    auto* tree = static_cast<QAbstractItemView*>(frame->LeftView().Tree().Widget());
    EXPECT_LE(tree->sizeHintForColumn(0), tree->viewport()->width());
}

TEST_F(Layout, TheConsolesFontShowsHangul) {
    const QFontMetrics metrics(frame->Frame().Widget()->font());
    for (QChar hangul : QString::fromUtf8("홍길동 공지"))
        if (!hangul.isSpace()) {
            EXPECT_TRUE(metrics.inFont(hangul)) << static_cast<int>(hangul.unicode());
        }
}

}  // namespace
