// The earlier program as a whole, built offscreen from its own tool table on an installation
// that has only plain ".txt" server-info scripts: it loads them, logs on, offers "Create KXF"
// (laid out beside the other controls; it converts the scripts beside the program, not in the
// current folder) and shows the skill page without "Reset skill power".
#include <QWidget>
#include <filesystem>

#include "accounts/chareditor/formchareditorsheet.h"
#include "accounts/formchareditor.h"
#include "earlier/forms/earlierformmain.h"
#include "earlier/forms/earlierskillpage.h"
#include "earlier/forms/earliertools.h"
#include "foundation/data/descramble.h"
#include "foundation/script/serverinfoedition.h"
#include "platform/fs/folders.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privateodbc.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;

// Fixture that starts the whole earlier program offscreen for each test and closes it again.
// Members are built in declaration order, so the installation exists before `in` makes its folder
// the current one. The frame and logon pointers stay null until SetUp fills them.
class EarlierProgram : public ::testing::Test {
protected:
    // The tools the program is built from, handed to UseConsoleTools together with EarlierTools().
    // The logon form and the character editor looked up later are among them.
    static constexpr int kKeys[] = {ToolKey::kLogon,           ToolKey::kServerStatus,
                                    ToolKey::kMonitor,         ToolKey::kServerNotify,
                                    ToolKey::kNotifyScheduler, ToolKey::kExpDropEvent,
                                    ToolKey::kOpManager,       ToolKey::kCharEditor};

    // Stale ".kxf" scripts go first so only the plain ".txt" ones can load. The edition is set to
    // earlier before InitInstance so the forms take their earlier variants, and the operator is
    // cleared so nobody starts logged on.
    void SetUp() override {
        // Only files ending in ".kxf" are removed; the ".txt" scripts and anything else in the
        // folder stay.
        for (const auto& entry : fs::directory_iterator(installation.Path("Data/ServerInfo")))
            if (entry.path().extension() == ".kxf") fs::remove(entry.path());
        ServerInfoEdition::Set(ServerInfoEdition::kEarlier);
        UseConsoleTools(kKeys, EarlierTools());
        theApp.m_Operator = LoggedOperator{};
        // A failed start-up ends the test here, leaving frame and logon null.
        ASSERT_TRUE(theApp.InitInstance());
        // The start-up loads run once the frame has shown.
        ui::TestDriver::ProcessEvents();
        frame = theApp.MainFrame();
        // dynamic_cast gives null unless the logon tool's form is the earlier subclass, which the
        // next assertion requires.
        logon = dynamic_cast<EarlierFormMain*>(ToolFormOf<CFormMain>(ToolKey::kLogon));
        ASSERT_NE(logon, nullptr);
    }
    // Undoes SetUp so later tests in the same process are not built as the earlier program: the
    // frame goes, the server info is reset and the edition goes back to current. The last check
    // fails the test while the driver still holds unanswered entries.
    void TearDown() override {
        theApp.DestroyFrame();
        theApp.m_ServerInfo.Reset();
        ServerInfoEdition::Set(ServerInfoEdition::kCurrent);
        theApp.m_Operator = LoggedOperator{};
        EXPECT_TRUE(driver.Unanswered().empty());
    }
    // First column of the message view's last row; back() on an empty list is undefined, so call
    // this only after something was logged.
    std::string LastLine() const { return ui::TestDriver::Rows(frame->MsgView().List()).back()[0]; }

    ui::TestDriver driver;
    std::string operatorDb = Sandbox::ConnectionString("kvx_operator");
    PrivateOdbcConfig odbc;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    CMainFrame* frame = nullptr;
    EarlierFormMain* logon = nullptr;
};

// Two worlds must come from the ".txt" scripts alone, since SetUp deleted every ".kxf". The button
// must be visible, enabled, at least as wide as its size hint and overlap no visible sibling.
TEST_F(EarlierProgram, LogsOnFromPlainScriptsAndShowsItsOwnVariants) {
    EXPECT_EQ(theApp.m_ServerInfo.GetWorldCount(), 2) << "the plain list and installation script";
    const QWidget* button = logon->Item(CFormMain::IDC_CREATE_KXF).Widget();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_GE(button->width(), button->sizeHint().width()) << "the whole caption shows";
    // Only direct children of the button's parent are compared, so controls nested deeper are not
    // checked for overlap.
    for (const QWidget* other :
         button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != button && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                << other->metaObject()->className();
        }

    // Logs on through the form's own fields and button. The character editor's skill page must
    // then be the earlier variant, with no reset-power item but with delete still enabled.
    logon->SetItemText(CFormMain::IDC_OPERATOR_ID, "developer");
    logon->SetItemText(CFormMain::IDC_PASSWORD, "dev0000");
    logon->Item(CFormMain::IDC_LOGON).Click();
    ASSERT_TRUE(logon->IsLoggedOn());
    auto* editor = ToolFormOf<CFormCharEditor>(ToolKey::kCharEditor);
    ASSERT_NE(editor, nullptr);
    CFormCharEditorSkill& skill = editor->Sheet().skill;
    EXPECT_NE(dynamic_cast<EarlierSkillPage*>(&skill), nullptr);
    EXPECT_FALSE(skill.HasItem(CFormCharEditorSkill::IDC_RESET_POWER));
    EXPECT_TRUE(skill.Item(CFormCharEditorSkill::IDC_DELETE).IsEnabled())
        << "the page's other writes follow the level as before";
}

// The script is copied under a name of the test's own into the program's folder, not the
// installation. No logon happens before the click.
TEST_F(EarlierProgram, CreateKxfConvertsTheScriptsBesideTheProgramWithoutALogon) {
    const fs::path folder = fs::path(platform::ProgramFolder()) / "Data" / "ServerInfo";
    fs::create_directories(folder);
    const std::string text = ReadBytes(installation.Path("Data/ServerInfo/World1.txt"));
    ASSERT_FALSE(text.empty());
    WriteBytes(folder / "EarlierProgramTest.txt", text);

    logon->Item(CFormMain::IDC_CREATE_KXF).Click();
    EXPECT_EQ(LastLine(), "OK - Create KXF.");
    std::string converted = ReadBytes(folder / "EarlierProgramTest.kxf");
    // Descrambles in place over the whole buffer; equality with the ".txt" bytes shows the ".kxf"
    // is a byte-exact scramble of the text.
    DescrambleBuffer(reinterpret_cast<std::uint8_t*>(converted.data()), converted.size());
    EXPECT_EQ(converted, text);
    EXPECT_FALSE(fs::exists(installation.Path("Data/ServerInfo/World1.kxf")))
        << "the current folder's scripts are not the program's";

    // What the test added goes, and the folders too when nothing else is in them.
    std::error_code ignored;
    // Removal runs file, file, folder, parent. With the error_code overload a folder that still
    // holds other entries is simply kept, and nothing throws.
    for (const fs::path& path : {folder / "EarlierProgramTest.txt",
                                 folder / "EarlierProgramTest.kxf", folder, folder.parent_path()})
        fs::remove(path, ignored);
}

}  // namespace
