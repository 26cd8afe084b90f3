// Logging on and off with the logon form against the sandbox's operator database, on the
// generated installation's server-info script, with a private ODBC configuration.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>

#include "foundation/db/dbobject.h"
#include "foundation/menuauthoritytable.h"
#include "platform/ui/testdriver.h"
#include "tests/foundation/dbtest.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privateodbc.h"
#include "tests/support/sandbox.h"
#include "tests/support/serverinfoscript.h"

namespace {

class Logon : public ShellFixture {
protected:
    // The server info is loaded before the base start-up runs. The level order is cleared so that
    // it holds only this test's level applications.
    void SetUp() override {
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        StandInForm::levelOrder().clear();
        ShellFixture::SetUp();
        // The logon form exists only after the base start-up, so it is fetched here.
        form = ToolFormOf<CFormMain>(ToolKey::kLogon);
    }
    // The base teardown runs first. Then the session fields that logon and logoff fill are
    // cleared, so the next test starts with no id, address or number.
    void TearDown() override {
        ShellFixture::TearDown();
        theApp.m_ServerInfo.Reset();
        theApp.m_Operator.id.clear();
        theApp.m_Operator.address.clear();
        theApp.m_Operator.number = 0;
    }

    void Type(const std::string& id, const std::string& password) {
        form->SetItemText(CFormMain::IDC_OPERATOR_ID, id);
        form->SetItemText(CFormMain::IDC_PASSWORD, password);
    }
    void LogOn(const std::string& id, const std::string& password) {
        Type(id, password);
        form->Item(CFormMain::IDC_LOGON).Click();
    }
    // Column 0 of each message row, in list order; the tests read the last one as the newest
    // message.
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
    // Action records of the operator number with the type and address.
    int Records(int operatorNo, int type, const std::string& ip) {
        COPDB db;
        EXPECT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
        // The count stays -1 when the query or the fetch fails, so a failure cannot pass for a
        // count of zero.
        std::int32_t count = -1;
        // The format quotes the address and passes the operator number and the type as integers.
        if (db.Execute(
                "SELECT COUNT(*) FROM tOPLog WHERE nOPNo = %d AND nType = %d AND sOPIP = '%s'",
                operatorNo, type, ip.c_str()) &&
            db.Fetch())
            db.GetLong(count);
        return count;
    }

    // The sandbox operator database, used by Records and to add this suite's own operator.
    std::string operatorDb = Sandbox::ConnectionString("kvx_operator");
    // Tests read its text to see which data sources a logon registered.
    PrivateOdbcConfig odbc;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    CFormMain* form = nullptr;
};

TEST_F(Logon, AcceptedFillsTheSessionSwitchesToTheCharacterEditorAndRecordsIt) {
    // The count is taken before logging on, so the check is a rise of one, whatever earlier tests
    // recorded.
    int before = Records(3, CFormMain::kLogin, "127.0.0.1");
    LogOn("chief", "chief222");
    EXPECT_TRUE(form->IsLoggedOn());
    // The sandbox's chief account logs on at level 2 as operator number 3.
    EXPECT_EQ(theApp.m_Operator.level, 2);
    EXPECT_EQ(theApp.m_Operator.number, 3);
    EXPECT_EQ(theApp.m_Operator.id, "chief");
    EXPECT_EQ(theApp.m_Operator.address, "127.0.0.1")
        << "the interface that reaches the database";
    EXPECT_EQ(frame->Frame().GetWindowText(), "Torvane Korvix - chief");
    EXPECT_FALSE(form->Item(CFormMain::IDC_OPERATOR_ID).IsEnabled());
    EXPECT_FALSE(form->Item(CFormMain::IDC_PASSWORD).IsEnabled());
    EXPECT_EQ(form->GetItemText(CFormMain::IDC_LOGON), "Logoff");
    EXPECT_EQ(Lines().back(), "Login succeed...");
    // An accepted logon puts key 8's form on view.
    EXPECT_EQ(OnView(), CToolForm::ByKey(8));
    EXPECT_EQ(StandInForm::levelOrder(), std::vector<int>{8}) << "only the forms built so far";
    EXPECT_EQ(static_cast<StandInForm*>(CToolForm::ByKey(8))->appliedLevels,
              std::vector<std::uint8_t>{2});
    EXPECT_EQ(static_cast<StandInForm*>(CToolForm::ByKey(19))->appliedLevels,
              std::vector<std::uint8_t>{2})
        << "a writing form first used after the logon follows the level as well";
    EXPECT_EQ(Records(3, CFormMain::kLogin, "127.0.0.1"), before + 1);
    std::string ini = odbc.OdbcIniText();
    // Each of the three data sources must be registered with the SQL Server driver line right
    // after its section header.
    for (const char* database : {"kvx_account", "kvx_operator", "kvx_gamelog2"})
        EXPECT_NE(ini.find(std::string("[") + database + "]\nDriver=SQL Server\n"),
                  std::string::npos)
            << database;
}

TEST_F(Logon, RefusedByTheDatabaseStaysLoggedOffButIsRecorded) {
    // Refused attempts are recorded under operator number 0.
    int before = Records(0, CFormMain::kInvalidIdOrPw, "127.0.0.1");
    LogOn("chief", "wrong");
    EXPECT_FALSE(form->IsLoggedOn());
    EXPECT_EQ(theApp.m_Operator.level, LoggedOperator::kNobody);
    EXPECT_EQ(theApp.m_Operator.number, 0);
    // The typed id stays in the session, while the level goes back to kNobody and the number to 0.
    EXPECT_EQ(theApp.m_Operator.id, "chief");
    EXPECT_EQ(theApp.m_Operator.address, "127.0.0.1");
    EXPECT_TRUE(Shows("Invalid ID or Incorrect Password !!! Check ID & PW !!!"));
    EXPECT_EQ(Records(0, CFormMain::kInvalidIdOrPw, "127.0.0.1"), before + 1);
    // The operator data source is registered even though the logon was refused.
    EXPECT_NE(odbc.OdbcIniText().find("[kvx_operator]"), std::string::npos);
    EXPECT_TRUE(form->Item(CFormMain::IDC_OPERATOR_ID).IsEnabled());
    EXPECT_EQ(form->GetItemText(CFormMain::IDC_LOGON), "Logon...");
    // While logged off, choosing any entry sends the view back to the logon form.
    ChooseKey(8);
    EXPECT_EQ(OnView(), CToolForm::ByKey(1)) << "every entry leads back to the logon form";
}

TEST_F(Logon, LogoffRecordsItClearsTheSessionAndTheButtonLogsOnAgain) {
    LogOn("operator", "oper3333");
    ASSERT_TRUE(form->IsLoggedOn());
    // Operator number 4 is the one that the logoff record of this account is counted under.
    int before = Records(4, CFormMain::kLogOut, "127.0.0.1");
    form->Item(CFormMain::IDC_LOGON).Click();
    EXPECT_FALSE(form->IsLoggedOn());
    EXPECT_EQ(Records(4, CFormMain::kLogOut, "127.0.0.1"), before + 1);
    EXPECT_EQ(theApp.m_Operator.level, LoggedOperator::kNobody);
    EXPECT_EQ(theApp.m_Operator.id, "");
    EXPECT_EQ(theApp.m_Operator.address, "");
    EXPECT_EQ(theApp.m_Operator.number, 4) << "the number stays";
    EXPECT_EQ(Lines().back(), "Need login.");
    EXPECT_EQ(frame->Frame().GetWindowText(), "Torvane Korvix");
    EXPECT_EQ(form->GetItemText(CFormMain::IDC_OPERATOR_ID), "operator");
    EXPECT_EQ(form->GetItemText(CFormMain::IDC_PASSWORD), "");
    EXPECT_EQ(form->GetItemText(CFormMain::IDC_LOGON), "Logon...");
    EXPECT_EQ(OnView(), CToolForm::ByKey(8)) << "the form on view stays";
    // The form on view stays only until the next choice, which the logged-off gate sends back to
    // the logon form.
    ChooseKey(9);
    EXPECT_EQ(OnView(), CToolForm::ByKey(1));
    // The id field is editable again, so the same button logs a second account on; observer gets
    // level 4.
    Type("observer", "obs44444");
    form->Item(CFormMain::IDC_LOGON).Click();
    EXPECT_EQ(theApp.m_Operator.level, 4);
}

TEST_F(Logon, EachSandboxOperatorSeesTheTreeAllowAndRefuseFormsByLevel) {
    const int keys[] = {6, 9, 17, 18};  // exp/drop event, item editor, statistics, OP manager
    const struct {
        const char* id;
        const char* password;
        const char* reach;  // per key above
    } operators[] = {{"developer", "dev0000", "YYYY"},
                     {"master", "master11", "NYYY"},
                     {"chief", "chief222", "NYNN"},
                     {"operator", "oper3333", "NYNN"},
                     {"observer", "obs44444", "NYNN"}};
    for (const auto& op : operators) {
        SCOPED_TRACE(op.id);
        LogOn(op.id, op.password);
        ASSERT_TRUE(form->IsLoggedOn());
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            // Each check starts from key 8, which all five accounts reach. A refusal therefore
            // shows as key 8 staying on view.
            ChooseKey(8);
            ChooseKey(keys[i]);
            EXPECT_EQ(OnView(), CToolForm::ByKey(op.reach[i] == 'Y' ? keys[i] : 8)) << keys[i];
        }
        // Logging off before the next account keeps each account's session separate.
        form->Item(CFormMain::IDC_LOGON).Click();
        ASSERT_FALSE(form->IsLoggedOn());
    }
}

TEST_F(Logon, EnterInThePasswordEditLogsOn) {
    auto pressEnter = [this](int id) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The key press goes straight to the edit's widget, as it would reach a focused edit.
        QApplication::sendEvent(form->Item(id).Widget(), &press);
    };
    Type("master", "master11");
    // Enter in the id edit does not log on; only Enter in the password edit does.
    pressEnter(CFormMain::IDC_OPERATOR_ID);
    EXPECT_FALSE(form->IsLoggedOn());
    pressEnter(CFormMain::IDC_PASSWORD);
    EXPECT_TRUE(form->IsLoggedOn());
    EXPECT_EQ(theApp.m_Operator.level, 1);
}

TEST_F(Logon, ClosingWhileLoggedOnRecordsTheLogoff) {
    // An operator of this test's own, so that no other test's logoff is counted with its own.
    COPDB db;
    ASSERT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
    OperatorRecord own{0, DbTest::UniqueName("bye"), "bye-pw", 1, 0};
    ASSERT_TRUE(db.op.p_Operator_Add(db, own));
    db.Close();
    LogOn(own.id, own.password);
    ASSERT_TRUE(form->IsLoggedOn());
    EXPECT_EQ(Records(own.number, CFormMain::kLogOut, "127.0.0.1"), 0);
    // Destroying the frame while logged on writes exactly one logoff record.
    theApp.DestroyFrame();
    EXPECT_EQ(Records(own.number, CFormMain::kLogOut, "127.0.0.1"), 1);
    // The frame is rebuilt and the pointer refreshed, so the fixture's teardown has a live frame.
    ASSERT_TRUE(theApp.InitInstance());
    frame = theApp.MainFrame();
}

// Without the operator database nobody can log on: no fixed pair opens it, and nothing of the
// attempt is stored, registered or recorded.
class LogonUnreachable : public Logon {
protected:
    void SetUp() override {
        // The installation's script is the one the console loads at start-up.
        WriteBytes(installation.Path("Data/ServerInfo/Torvane.kxf"),
                   ServerInfoScript::Scrambled(ServerInfoScript::Text(
                       ServerInfoScript::UnreachableConnection(),
                       {{"kvx_account", "SERVER=127.0.0.1,DATABASE=kvx_account"}})));
        // Unlike Logon::SetUp, no server info is loaded here, so start-up reads the unreachable
        // script written above.
        StandInForm::levelOrder().clear();
        ShellFixture::SetUp();
        form = ToolFormOf<CFormMain>(ToolKey::kLogon);
    }
};

TEST_F(LogonUnreachable, RefusesEveryPairAndStoresNothing) {
    // chief logs on when the database is reachable, yet here it is refused like any other id.
    for (const char* id : {"Palvora", "chief"}) {
        LogOn(id, "x");
        EXPECT_FALSE(form->IsLoggedOn()) << id;
        EXPECT_EQ(theApp.m_Operator.level, LoggedOperator::kNobody);
        EXPECT_EQ(Lines().back(), "FAIL - Logon refused: the operator database cannot be reached.");
    }
    EXPECT_TRUE(Shows("OP DB Connect Fail - error ODBC connection"));
    EXPECT_EQ(theApp.m_Operator.id, "");
    EXPECT_EQ(theApp.m_Operator.address, "");
    // An empty ODBC text means no data source was registered.
    EXPECT_EQ(odbc.OdbcIniText(), "");
    // rfind with position 0 tests for a prefix, so no file name may begin with OPLog_.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().rfind("OPLog_", 0), 0u) << "no fallback record";
    // No level was applied to any form, because no logon succeeded.
    EXPECT_TRUE(StandInForm::levelOrder().empty());
    // The menu authority could not be read at start-up: every gated page is for levels 0 and 1.
    for (int row = 0; row < MenuAuthorityTable::kRows; ++row)
        EXPECT_EQ(g_MenuAuthority[row].requiredLevel, 1);
}

}  // namespace
