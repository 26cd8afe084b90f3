// The test driver answers message boxes and modal dialogs, and pages are built when shown.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/dataexchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"

namespace {

// A modal dialog with one edit exchanged with name, plus OK (id 1) and Cancel (id 2) buttons;
// initialised records that OnInitDialog ran, so an answer can check the dialog was set up before
// it gets it.
class NameDialog : public ui::Dialog {
public:
    static constexpr int IDC_NAME = 1200;
    NameDialog() : ui::Dialog("Name") {}
    std::string name = "first";
    bool initialised = false;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {
            {IDC_NAME, ui::Kind::Edit, "Name"},
            {1, ui::Kind::Button, "OK", ui::Flag::Default},
            {2, ui::Kind::Button, "Cancel"},
        };
        return kControls;
    }
    // The callback below reads "first" in the edit, so the exchange fills the edit from name when
    // the dialog opens; the later Cancel case shows name is written back only on OK.
    void DoDataExchange(ui::DataExchange& dx) override { dx.Text(IDC_NAME, name); }
    void OnInitDialog() override { initialised = true; }
};

// Queued answers are taken in order, one per box; once none are left a box returns Ok and is
// listed as unanswered with the prefix "message box: ", while every box, answered or not, is
// recorded with its caption and text.
TEST(TestDriver, AnswersMessageBoxesInOrderAndListsTheUnanswered) {
    ui::TestDriver driver;
    driver.AnswerMessageBox(ui::Answer::No);
    driver.AnswerMessageBox(ui::Answer::Cancel);
    EXPECT_EQ(ui::MessageBox("Delete it?", "Delete", ui::Buttons::YesNo), ui::Answer::No);
    EXPECT_EQ(ui::MessageBox("Go on?", "", ui::Buttons::OkCancel), ui::Answer::Cancel);
    EXPECT_TRUE(driver.Unanswered().empty());
    EXPECT_EQ(ui::MessageBox("Unexpected"), ui::Answer::Ok);
    ASSERT_EQ(driver.MessageBoxes().size(), 3u);
    EXPECT_EQ(driver.MessageBoxes()[0].caption, "Delete");
    EXPECT_EQ(driver.MessageBoxes()[2].text, "Unexpected");
    EXPECT_EQ(driver.Unanswered(), std::vector<std::string>{"message box: Unexpected"});
}

// The answer for the next modal NameDialog gets it already created and initialised; the value it
// returns ends the dialog unless a control has ended it first.
TEST(TestDriver, AnswersAModalDialogByWorkingItsControls) {
    ui::TestDriver driver;
    NameDialog dialog;
    driver.AnswerDialog<NameDialog>([](NameDialog& d) {
        EXPECT_TRUE(d.initialised);
        EXPECT_EQ(d.GetItemText(NameDialog::IDC_NAME), "first");
        d.SetItemText(NameDialog::IDC_NAME, "second");
        // Clicking OK ends the dialog with 1 and exchanges the edit into name, so DoModal returns
        // 1 rather than the 99 below and name becomes "second".
        d.Item(1).Click();
        return 99;  // the dialog ended itself with OK first
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.name, "second");
    // The window is gone once DoModal returns.
    EXPECT_FALSE(dialog.IsCreated());

    // Ending with 2 runs no exchange, so the "third" typed here never reaches name.
    driver.AnswerDialog<NameDialog>([](NameDialog& d) {
        d.SetItemText(NameDialog::IDC_NAME, "third");
        return 2;
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.name, "second");
    // With no answer queued, DoModal returns 2 and the dialog's caption is listed with the prefix
    // "dialog: ".
    EXPECT_EQ(dialog.DoModal(), 2);  // nobody answers: cancelled and listed
    EXPECT_EQ(driver.Unanswered(), std::vector<std::string>{"dialog: Name"});
}

// inits counts window set-ups and activations counts each time the page becomes the active one.
class CountingPage : public ui::Page {
public:
    using ui::Page::Page;
    int inits = 0, activations = 0;

protected:
    void OnInitDialog() override { ++inits; }
    void OnSetActive() override { ++activations; }
};

// Frame 1079 is where a sheet is placed; asking for an id the host lacks, such as 4444 below,
// makes Create fail.
class SheetHost : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {{1079, ui::Kind::Frame}};
        return kControls;
    }
};

TEST(PropertySheet, BuildsEachPageWhenFirstActivated) {
    ui::TestDriver driver;
    SheetHost host;
    host.Create(nullptr, 1);
    CountingPage base("Base"), skill("Skill");
    ui::PropertySheet sheet("Editor Sheet");
    sheet.AddPage(base);
    sheet.AddPage(skill);
    // Create builds and shows only the first page; skill stays unbuilt until it is first made
    // active.
    ASSERT_TRUE(sheet.Create(host, 1079));
    EXPECT_FALSE(ui::PropertySheet("x").Create(host, 4444));
    EXPECT_TRUE(base.IsCreated());
    EXPECT_FALSE(skill.IsCreated());
    // skill is activated twice but built once, at its first activation; showing base again does
    // not build it again.
    sheet.SetActivePage(1);
    sheet.SetActivePage(0);
    sheet.SetActivePage(1);
    EXPECT_EQ(skill.inits, 1);
    EXPECT_EQ(skill.activations, 2);
    EXPECT_EQ(base.inits, 1);
    EXPECT_EQ(sheet.GetActivePage(), &skill);
    // A page reaches its sheet, and the sheet reports the form it was created in as its owner.
    EXPECT_EQ(skill.Sheet()->Owner(), &host);
}

// A page that leaves the sheet and comes back keeps its window: it is set up once.
TEST(PropertySheet, APageRemovedAndAddedAgainKeepsItsWindow) {
    ui::TestDriver driver;
    SheetHost host;
    host.Create(nullptr, 1);
    CountingPage empty(""), money("Money");
    ui::PropertySheet sheet("Parameters");
    sheet.AddPage(empty);
    ASSERT_TRUE(sheet.Create(host, 1079));
    // Each round removes a page that already has a window and adds it back; inits staying at 1
    // shows removal only detaches the page, leaving Sheet() null, without destroying its window.
    for (int round = 0; round < 2; ++round) {
        sheet.RemovePage(0);
        EXPECT_EQ(empty.Sheet(), nullptr);
        sheet.AddPage(money);
        sheet.SetActivePage(money);
        ASSERT_EQ(sheet.GetPageCount(), 1);
        EXPECT_EQ(sheet.GetActivePage(), &money);
        sheet.RemovePage(0);
        EXPECT_EQ(money.Sheet(), nullptr);
        sheet.AddPage(empty);
    }
    EXPECT_EQ(money.inits, 1);
    EXPECT_EQ(empty.inits, 1);
    // An index past the end is ignored and the page count stays the same.
    sheet.RemovePage(5);
    EXPECT_EQ(sheet.GetPageCount(), 1);
}

// The count is a plain int written only on the UI thread, and a call adds 1 only if it ran there,
// so 3 shows that the pumping wait on this thread ran all three calls the worker sent.
TEST(UiThread, WorkerSendsToTheUiThreadWhileItWaitsPumping) {
    ui::TestDriver driver;
    std::atomic<bool> workerDone{false};
    int ranOnUi = 0;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) ui::SendToUi([&] { ranOnUi += ui::IsUiThread() ? 1 : 0; });
        workerDone = true;
    });
    EXPECT_TRUE(ui::PumpingWait([&] { return workerDone.load(); }, 10000));
    worker.join();
    EXPECT_EQ(ranOnUi, 3);
    // A condition that never holds makes the wait return false once its limit runs out.
    EXPECT_FALSE(ui::PumpingWait([] { return false; }, 20));
}

}  // namespace
