// A console with the real character editor on the generated installation, whose first world's
// manager server is a stand-in World Manager, logged on as a Developer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "accounts/chareditor/formchareditorsheet.h"
#include "accounts/formchareditor.h"
#include "foundation/db/dbobject.h"
#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "platform/ui/uithread.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"
#include "tests/support/standinserver.h"

class CharEditorFixture : public ::testing::Test {
protected:
    CharEditorFixture() = default;
    // The installation made with further arguments of its generator, such as the env file of
    // the database server that sandbox/db/start wrote ("--db-env FILE").
    explicit CharEditorFixture(const std::string& installationArguments)
        : installation{"--port-base " + std::to_string(server.Port() - 10) + " " +
                       installationArguments} {}

    static constexpr int kKeys[] = {ToolKey::kLogon,          ToolKey::kServerStatus,
                                    ToolKey::kMonitor,        ToolKey::kServerNotify,
                                    ToolKey::kNotifyScheduler, ToolKey::kExpDropEvent,
                                    ToolKey::kOpManager,      ToolKey::kCharEditor};
    void SetUp() override {
        operatorDb = Sandbox::ConnectionString("kvx_operator");
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        UseConsoleTools(kKeys, tools);
        platform::OverrideSystemUiLanguage(1042);
        theApp.m_Operator.level = OperatorLevel::kDeveloper;
        theApp.m_Operator.number = 1;
        theApp.m_Operator.address = "127.0.0.1";
        ASSERT_TRUE(theApp.InitInstance());
        frame = theApp.MainFrame();
        form = ToolFormOf<CFormCharEditor>(ToolKey::kCharEditor);
        ASSERT_NE(form, nullptr);
        page = &form->Sheet().base;
        form->OnCbnSelchangeServer();
    }
    void TearDown() override {
        theApp.DestroyFrame();
        theApp.m_ServerInfo.Reset();
        platform::OverrideSystemUiLanguage(0);
        theApp.m_Operator.level = LoggedOperator::kNobody;
        theApp.m_Operator.number = 0;
        theApp.m_Operator.address.clear();
    }

    void LoadCharNo(std::uint32_t charNo) {
        form->SetItemText(CFormCharEditor::IDC_CHAR_NO, std::to_string(charNo));
        form->Item(CFormCharEditor::IDC_LOAD_CHAR_NO).Click();
    }
    // The operator's steps after a load: another world chosen in "Server", then the User No
    // "Load", which lists an account there (connecting its database) and loads nothing.
    void ChooseWorldAndListAccount(int position) {
        form->Combo(CFormCharEditor::IDC_SERVER).Choose(position);
        form->Item(CFormCharEditor::IDC_LOAD_USER_NO).Click();
    }
    void Click(int id) { page->Item(id).Click(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List()))
            lines.push_back(row[0]);
        return lines;
    }
    bool Shows(const std::string& line) const {
        auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool ShowsSoon(const std::string& line) const {
        return ui::PumpingWait([&] { return Shows(line); }, 5000);
    }
    const std::string& Msg(std::uint32_t row) const { return theApp.m_TextTables.Msg.GetText(row); }
    // The action records of a character: (type, text), oldest first.
    std::vector<std::pair<int, std::string>> Records(std::uint32_t charNo) {
        COPDB db;
        EXPECT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
        std::vector<std::pair<int, std::string>> records;
        if (db.Execute("SELECT nType, sText FROM tOPLog WHERE nValue = %u ORDER BY nLogNo",
                       charNo)) {
            while (db.Fetch()) {
                auto& record = records.emplace_back();
                db.GetLong(record.first).GetString(record.second);
            }
        }
        db.CloseCursor();
        return records;
    }
    std::int64_t Query(const std::string& query) { return GameDbTest::QueryNumber(world, query); }

    // The tool table of the program under test.
    std::span<const ToolEntry> tools = ConsoleTools();
    ui::TestDriver driver;
    StandInServer server{"charmanager"};
    // World 1's manager listens ten ports above the installation's port base.
    GameInstallation installation{"--port-base " + std::to_string(server.Port() - 10)};
    CurrentDir in{installation.Dir()};
    std::string operatorDb;
    GameDbTest::WorldDB world;
    CMainFrame* frame = nullptr;
    CFormCharEditor* form = nullptr;
    CFormCharEditorBase* page = nullptr;
};
