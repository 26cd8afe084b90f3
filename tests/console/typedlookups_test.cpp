// Look-ups by a typed text across the console's forms: a text holding a character the game's
// code page cannot hold finds nothing, never the record named by the part before it, and the
// ping test by character ID sends nothing for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "accounts/formaccounteditor.h"
#include "accounts/formchareditor.h"
#include "accounts/formstorage.h"
#include "foundation/formattext.h"
#include "foundation/itemstorage.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/texttable.h"
#include "items/formitemeditor.h"
#include "items/item/formitemeditorsheet.h"
#include "logs/formlogviewer.h"
#include "logs/logviewer/formlogviewersheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/standinserver.h"

namespace {

// A character no code page of the game holds.
constexpr const char* kEmoji = "\xF0\x9F\x98\x80";

// Each byte is read as unsigned, so bytes above 0x7F stay positive, and becomes two lowercase hex
// digits; for example "Ab" gives "4162". The ping check compares the world manager's received
// bytes against this form of the character ID.
std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char c : bytes) hex += FormatText("%02x", c);
    return hex;
}

// The console with its look-up forms on the generated installation, whose first world's manager
// is a stand-in World Manager; an account and its character of the test's own, each with a log
// row, named alike.
class TypedLookUps : public ShellFixture {
protected:
    // The tools the fixture enables before the app starts. The test fetches six of these forms by
    // key and asserts that each one exists.
    static constexpr int kKeys[] = {ToolKey::kLogon,     ToolKey::kServerStatus,
                                    ToolKey::kAccountEditor, ToolKey::kCharEditor,
                                    ToolKey::kItemEditor, ToolKey::kStorage,
                                    ToolKey::kLogViewer};

    // The server info, the tool list, the UI language and the operator level are all set before
    // InitInstance, so the app starts with them. Pending UI events are processed before the main
    // frame is taken, and the records are seeded last.
    void SetUp() override {
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        UseConsoleTools(kKeys);
        platform::OverrideSystemUiLanguage(1042);
        theApp.m_Operator.level = OperatorLevel::kDeveloper;
        ASSERT_TRUE(theApp.InitInstance());
        ui::TestDriver::ProcessEvents();
        frame = theApp.MainFrame();
        Seed();
    }
    // The shell fixture's own teardown runs first. Then the loaded server info is reset, so the
    // next SetUp starts from a fresh Load.
    void TearDown() override {
        ShellFixture::TearDown();
        theApp.m_ServerInfo.Reset();
    }

    // Makes one account and one character on world 1 for it, through the character create
    // procedure. It then adds one account log row (userNo, accountId) and one game log row
    // (charNo). This gives every look-up below a record to find by accountId or charId.
    void Seed() {
        userNo = static_cast<std::uint32_t>(
            Insert("INSERT INTO kvx_account.tUser (sUserID, sUserPW) VALUES ('" + accountId +
                   "', 'pw')"));
        CharacterCreateRecord record;
        record.userNo = userNo;
        record.world = 1;
        record.name = charId;
        record.shape = {1, 2, 1, 3, 4, 5};
        // A zero charNo means creation failed. Every later row and found check would then name no
        // character.
        charNo = static_cast<std::uint32_t>(world.character.p_Char_Create(world, record));
        ASSERT_GT(charNo, 0u);
        Insert(FormatText("INSERT INTO kvx_accountlog.tAccountLog (dDate, nType, nUserNo, sUserID, "
                          "nWorld, nPlayTime, nErrorCode, sIP) VALUES (NOW(), 1, %u, '%s', 1, 15, "
                          "3, '10.9.8.7')",
                          userNo, accountId.c_str()));
        Insert(FormatText("INSERT INTO kvx_gamelog1.tGameLog (dDate, nCharNo, nType, sMapName, nX, "
                          "nY) VALUES (NOW(), %u, 26, 'Rou', 10, 20)",
                          charNo));
    }
    // Runs the statement; the number it made.
    std::int64_t Insert(const std::string& statement) {
        // EXPECT rather than ASSERT, so a failed statement is reported with its text. The cursor
        // is closed before LAST_INSERT_ID is queried on the same connection, and that query
        // returns the last auto-increment number the connection made.
        EXPECT_TRUE(world.Execute("%s", statement.c_str())) << statement;
        world.CloseCursor();
        return GameDbTest::QueryNumber(world, "SELECT LAST_INSERT_ID()");
    }

    // Holds the first column of each row of the main frame's message view. The test compares the
    // tail of this list with the lines expected from the latest look-up.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List()))
            lines.push_back(row[0]);
        return lines;
    }
    // Returns the row's text from the Msg table the app loaded, by reference. The expected lines
    // are built from the same table the forms print from.
    const std::string& Msg(std::uint32_t row) const { return theApp.m_TextTables.Msg.GetText(row); }

    StandInServer worldManager{"worldmanager"};
    GameInstallation installation{"--world-manager-ports " + std::to_string(worldManager.Port())};
    CurrentDir in{installation.Dir()};
    GameDbTest::WorldDB world;
    const std::string accountId = DbTest::UniqueName("ScnCut");
    const std::string charId = DbTest::UniqueName("ScnCut");
    std::uint32_t userNo = 0;
    std::uint32_t charNo = 0;
};

// One look-up: what it is given, the lines it shows for a text that names no record, and whether
// it has the seeded record.
struct LookUp {
    // Shown in SCOPED_TRACE, so a failure names the look-up.
    const char* name;
    // A reference to the fixture's accountId or charId, so a LookUp must not outlive the fixture.
    const std::string& id;
    // Types the given text into the form and triggers the look-up.
    std::function<void(const std::string& text)> run;
    // Returns the lines the message view should end with after a look-up of this text that finds
    // nothing.
    std::function<std::vector<std::string>(const std::string& text)> notFound;
    // Polled after the plain ID is typed; true once the seeded record is loaded or listed.
    std::function<bool()> found;
};

// For each look-up, the ID plus the emoji is typed first. The message view must then end with the
// not-found lines, and the record must not be loaded. After that, the ID alone is typed and the
// record must appear.
TEST_F(TypedLookUps, ATextTheCodePageCannotHoldFindsNothingWhereItsLeadingPartWould) {
    auto* chars = ToolFormOf<CFormCharEditor>(ToolKey::kCharEditor);
    auto* accounts = ToolFormOf<CFormAccountEditor>(ToolKey::kAccountEditor);
    auto* storage = ToolFormOf<CFormStorage>(ToolKey::kStorage);
    auto* status = ToolFormOf<CFormServerStatus>(ToolKey::kServerStatus);
    auto* items = ToolFormOf<CFormItemEditor>(ToolKey::kItemEditor);
    auto* logs = ToolFormOf<CFormLogViewer>(ToolKey::kLogViewer);
    // All six forms are needed by the table below. A missing one stops the test before any pointer
    // is used.
    ASSERT_TRUE(chars && accounts && storage && status && items && logs);
    CFormItemEditorBase& item = items->Sheet().base;
    CFormLogViewerSheet& viewer = logs->Sheet();

    // The ping test acts on the selected row of the server list. If "WorldManager1" appeared
    // twice, the last matching row would be the one kept.
    ui::ReportList& servers = status->List(CFormServerStatus::IDC_SERVER_LIST);
    int managerRow = -1;
    for (int row = 0; row < servers.GetItemCount(); ++row)
        if (servers.GetItemText(row, 0) == "WorldManager1") managerRow = row;
    ASSERT_GE(managerRow, 0);
    // The character ID in hex, padded with "00" pairs up to 16 bytes (32 digits). For example, a
    // 10-character ID gives 20 digits plus 12 zeros.
    const std::string pingedId = Hex(charId) + std::string(2 * (16 - charId.size()), '0');

    // The item editor looks owners up while it makes a new item.
    item.Item(CFormItemEditorBase::IDC_CREATE_KEY).Click();
    // Builds a runner for the item editor's owner look-ups. It chooses the storage type, types the
    // text into the owner field and clicks that field's apply button. The item is captured by
    // reference and the ids by value.
    const auto lookUpOwner = [&](std::uint8_t storageType, int edit, int apply) {
        return [&item, storageType, edit, apply](const std::string& text) {
            item.Combo(CFormItemEditorBase::IDC_STORAGE_TYPE).Choose(storageType);
            item.SetItemText(edit, text);
            item.Item(apply).Click();
        };
    };
    // Builds the common runner that fills one edit and clicks one button on the given window.
    const auto click = [](ui::Window& window, int edit, int button) {
        return [&window, edit, button](const std::string& text) {
            window.SetItemText(edit, text);
            window.Item(button).Click();
        };
    };
    // Builds a runner for a log query page: it sets the condition, ticks "all" and clicks search.
    const auto search = [](CLogQueryPage& page) {
        return [&page](const std::string& condition) {
            page.SetItemText(LogFilterBar::IDC_CONDITION, condition);
            page.Item(LogFilterBar::IDC_ALL).SetCheck(1);
            page.Item(LogFilterBar::IDC_SEARCH).Click();
        };
    };
    // Wraps the typed text in a condition before running it. For example, "b.sUserID" and text "A"
    // give "b.sUserID = 'A'".
    const auto equalTo = [](std::string column, std::function<void(const std::string&)> run) {
        return [column, run](const std::string& text) { run(column + " = '" + text + "'"); };
    };
    // The record counts as found when the list holds exactly one row, which is the seeded log row
    // or account.
    const auto listed = [](const ui::Window& window, int list) {
        return [&window, list] { return window.List(list).GetItemCount() == 1; };
    };
    // Used where the not-found lines do not depend on the typed text.
    const auto only = [](std::string line) {
        return [line](const std::string&) { return std::vector<std::string>{line}; };
    };

    // Run in array order against the same app. The item editor entries rely on the new item
    // started above, and the ping entry reuses managerRow.
    const LookUp lookUps[] = {
        {"character editor, Char ID", charId,
         click(*chars, CFormCharEditor::IDC_CHAR_ID, CFormCharEditor::IDC_LOAD_CHAR_ID),
         [&](const std::string& text) {
             // Msg row 120 filled with the typed text, followed by row 213.
             return std::vector<std::string>{FormatRow(Msg(120), {text}), Msg(213)};
         },
         [&] { return chars->LoadedCharNo() == charNo; }},
        {"server status, ping test by Char ID", charId,
         [&](const std::string& text) {
             // Clears the selection first, so the manager is the only server pinged.
             servers.ClearSelection();
             servers.SetItemSelected(managerRow, true);
             click(*status, CFormServerStatus::IDC_CHAR_ID,
                   CFormServerStatus::IDC_PING_CLIENT_ZONE_DB)(text);
         },
         [](const std::string& text) {
             return std::vector<std::string>{
                 "FAIL - Ping test: Char ID " + text +
                 " cannot be written in the game's code page, nothing sent."};
         },
         [&] {
             // Found only when exactly one connection was made and exactly one matching body
             // arrived. That body must carry pingedId at offset 28, and the view must end with
             // "END". The emoji run must therefore have sent nothing.
             const std::vector<std::string> pings = worldManager.Bodies(2, 19);
             return worldManager.Stat("connections") == 1 && pings.size() == 1 &&
                    pings[0].substr(28, 32) == pingedId && Lines().back() == "END";
         }},
        {"character editor, User ID", accountId,
         click(*chars, CFormCharEditor::IDC_USER_ID, CFormCharEditor::IDC_LOAD_USER_ID),
         [&](const std::string& text) {
             // Msg row 100 filled with the text, then row 200.
             return std::vector<std::string>{FormatRow(Msg(100), {text}), Msg(200)};
         },
         [&] { return chars->m_userNo == userNo; }},
        {"account editor, User ID", accountId,
         click(*accounts, CFormAccountEditor::IDC_USER_ID, CFormAccountEditor::IDC_LOAD_USER_ID),
         only(Msg(200)),
         [&] {
             // The account must be loaded and must be the seeded one, not merely any account.
             return accounts->Account().IsLoaded() && accounts->Account().record.userNo == userNo;
         }},
        {"storage, User ID", accountId,
         click(*storage, CFormStorage::IDC_USER_ID, CFormStorage::IDC_LOAD_USER_ID),
         [&](const std::string& text) {
             // The storage form prints its own read header before Msg row 200.
             return std::vector<std::string>{"--------- Read " + text + " user data --------",
                                             Msg(200)};
         },
         [&] { return storage->GetItemText(CFormStorage::IDC_USER_NO) == std::to_string(userNo); }},
        {"item editor, owner's User ID", accountId,
         lookUpOwner(storage::kAccount, CFormItemEditorBase::IDC_USER_ID,
                     CFormItemEditorBase::IDC_APPLY_USER_ID),
         [](const std::string& text) {
             // The owner check reports the typed ID with user number 0.
             return std::vector<std::string>{"FAIL - Check UserID = " + text + ", UserNo = 0"};
         },
         [&] {
             return item.GetItemText(CFormItemEditorBase::IDC_USER_NO) == std::to_string(userNo);
         }},
        {"item editor, owner's Char ID", charId,
         lookUpOwner(storage::kCharInventory, CFormItemEditorBase::IDC_CHAR_ID,
                     CFormItemEditorBase::IDC_APPLY_CHAR_ID),
         [&](const std::string& text) {
             // Msg row 345 takes the text and a zero count as long long.
             return std::vector<std::string>{FormatRow(Msg(345), {text, 0LL})};
         },
         [&] {
             return item.GetItemText(CFormItemEditorBase::IDC_CHAR_NO) == std::to_string(charNo);
         }},
        {"log viewer, account search by ID", accountId,
         click(viewer.accountView, CFormViewerAccount::IDC_TEXT, CFormViewerAccount::IDC_QUERY),
         only("SUCCESS - Get 0 Data(s)"), listed(viewer.accountView, CFormViewerAccount::IDC_LIST)},
        {"log viewer, character condition", charId,
         equalTo("CharID",
                 [&](const std::string& condition) {
                     // Selects the characters target, so the condition applies to character rows.
                     viewer.gameDataView.Combo(CFormViewerChar::IDC_TARGET)
                         .Choose(CFormViewerChar::kCharacters);
                     click(viewer.gameDataView, CFormViewerChar::IDC_CONDITION,
                           CFormViewerChar::IDC_QUERY)(condition);
                 }),
         only("SUCCESS - Get 0 Data(s)"), listed(viewer.gameDataView, CFormViewerChar::IDC_LIST)},
        {"log viewer, account log condition", accountId,
         equalTo("b.sUserID", search(viewer.accountLog)), only("SUCCESS - Get 0 Account Log."),
         listed(viewer.accountLog, LogFilterBar::IDC_LIST)},
        {"log viewer, game log condition", charId, equalTo("b.sID", search(viewer.gameLog)),
         only("SUCCESS - Get 0 Game Log."), listed(viewer.gameLog, LogFilterBar::IDC_LIST)},
    };
    for (const LookUp& lookUp : lookUps) {
        SCOPED_TRACE(lookUp.name);
        // Every look-up gets the same suffix after a real ID. A look-up that matched on the part
        // before the suffix would find the seeded record.
        const std::string text = lookUp.id + kEmoji;
        lookUp.run(text);
        const std::vector<std::string> lines = Lines();
        const std::vector<std::string> notFound = lookUp.notFound(text);
        // Makes sure the tail slice below stays inside the list.
        ASSERT_GE(lines.size(), notFound.size());
        // Only the newest lines are compared, because earlier look-ups have left their own lines
        // above them.
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(notFound.size()),
                                           lines.end()),
                  notFound);
        // Checked right after the look-up, which is the point at which it must not have loaded the
        // record.
        EXPECT_FALSE(lookUp.found());
        lookUp.run(lookUp.id);
        EXPECT_TRUE(ui::PumpingWait(lookUp.found, 10000)) << "the ID alone finds the record";
    }
}

}  // namespace
