// A console with the real account and character editors on the generated installation, logged
// on as a Developer. Its two worlds belong to two world groups whose account databases are
// copies of the sandbox's, made for the test alone, so that a test may change any account,
// authority or procedure of them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/accounteditor/formaccounteditorsheet.h"
#include "accounts/formaccounteditor.h"
#include "accounts/formchareditor.h"
#include "foundation/db/accountdb.h"
#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "platform/ui/comboctrl.h"
#include "tests/foundation/dbtest.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

// A copy of one of the sandbox's databases (the account database unless named), its tables with
// their rows and its procedures, under a name of the test's own; dropped with the object.
class AccountDatabaseCopy {
public:
    // Drops any database left under this name, creates it empty, copies every base table of the
    // source (structure by LIKE, then all rows), and then recreates the source's stored routines
    // inside the copy.
    explicit AccountDatabaseCopy(const std::string& name, const std::string& source = "kvx_account")
        : m_name(name) {
        // The connection is opened on the account database, and every statement here names its
        // databases explicitly, so the connection's default database does not matter while
        // copying.
        DbTest::Open(m_db, "kvx_account");
        Exec("DROP DATABASE IF EXISTS `" + m_name + "`");
        Exec("CREATE DATABASE `" + m_name + "`");
        // Only base tables are read from information_schema, so views of the source are not
        // copied.
        for (const std::string& table :
             Column("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                    "'" +
                    source + "' AND TABLE_TYPE = 'BASE TABLE'")) {
            Exec("CREATE TABLE `" + m_name + "`.`" + table + "` LIKE `" + source + "`.`" + table +
                 "`");
            Exec("INSERT INTO `" + m_name + "`.`" + table + "` SELECT * FROM `" + source + "`.`" +
                 table + "`");
        }
        // The server builds each routine's CREATE statement from the parts stored in mysql.proc.
        // The parameters, return type and body are converted to utf8mb4 text so the concatenation
        // gives a string. ORDER BY type = 'PROCEDURE' sorts false before true, so functions are
        // created before procedures.
        for (const std::string& routine :
             Column("SELECT CONCAT('CREATE ', type, ' `" + m_name +
                    "`.`', name, '`(', CONVERT(param_list USING utf8mb4), ') ', "
                    "IF(type = 'FUNCTION', CONCAT('RETURNS ', CONVERT(returns USING utf8mb4), "
                    "' '), ''), CONVERT(body USING utf8mb4)) FROM mysql.proc WHERE db = '" +
                    source + "' ORDER BY type = 'PROCEDURE'"))
            Exec(routine);
    }
    // Calls m_db directly rather than Exec, so a failed drop here records no test expectation.
    ~AccountDatabaseCopy() { m_db.Execute("DROP DATABASE IF EXISTS `%s`", m_name.c_str()); }
    // Copying is deleted because two objects would each drop the same database when destroyed.
    AccountDatabaseCopy(const AccountDatabaseCopy&) = delete;
    AccountDatabaseCopy& operator=(const AccountDatabaseCopy&) = delete;

    const std::string& Name() const { return m_name; }
    // Runs a statement in the copy.
    void Run(const std::string& statement) {
        // The USE runs first on every call, so unqualified table names in the statement resolve in
        // the copy.
        Exec("USE `" + m_name + "`");
        Exec(statement);
    }
    // The first column of a query's rows in the copy, as texts.
    std::vector<std::string> Column(const std::string& query) {
        Exec("USE `" + m_name + "`");
        std::vector<std::string> values;
        // A query that fails gives an empty vector. The cursor is closed either way, so the shared
        // connection can take the next statement.
        if (m_db.Execute("%s", query.c_str())) {
            while (m_db.Fetch()) m_db.GetString(values.emplace_back());
        }
        m_db.CloseCursor();
        return values;
    }
    std::string Text(const std::string& query) {
        const auto values = Column(query);
        // The "(no row)" marker lets a test tell an empty result apart from a row whose value is
        // an empty text.
        return values.empty() ? "(no row)" : values.front();
    }

private:
    void Exec(const std::string& statement) {
        // A failed statement is a non-fatal expectation that carries the statement text, so the
        // constructor goes on with the remaining statements.
        EXPECT_TRUE(m_db.Execute("%s", statement.c_str())) << statement;
    }

    std::string m_name;
    CAccountDB m_db;
};

class AccountEditorFixture : public ::testing::Test {
protected:
    // RealForms returns these by default. A derived fixture overrides RealForms to choose which
    // forms are built for real.
    static constexpr int kKeys[] = {ToolKey::kLogon, ToolKey::kAccountEditor, ToolKey::kCharEditor};
    static constexpr int kFirstWorld = 0, kSecondWorld = 1;

    // The forms the console builds for real; the others are stand-ins.
    virtual std::vector<int> RealForms() const { return {std::begin(kKeys), std::end(kKeys)}; }

    void SetUp() override {
        // The script must be loaded before InitInstance, so the console starts with the worlds and
        // connections given by ScriptText.
        ASSERT_TRUE(theApp.m_ServerInfo.LoadScript("test", ScriptText()));
        const std::vector<int> realForms = RealForms();
        UseConsoleTools(realForms);
        platform::OverrideSystemUiLanguage(1042);
        theApp.m_Operator.level = OperatorLevel::kDeveloper;
        // The action records of this test are those of this process's operator number.
        theApp.m_Operator.number = static_cast<std::int32_t>(::getpid());
        theApp.m_Operator.address = "127.0.0.1";
        // The last log number is taken before InitInstance, so records made while the console
        // starts (such as the logon) are counted as this test's records.
        firstLogNo = LastLogNo();
        ASSERT_TRUE(theApp.InitInstance());
        frame = theApp.MainFrame();
        form = ToolFormOf<CFormAccountEditor>(ToolKey::kAccountEditor);
        ASSERT_NE(form, nullptr);
        // These three page pointers stay valid only until TearDown destroys the frame.
        base = &form->Sheet().base;
        auth = &form->Sheet().auth;
        agree = &form->Sheet().agree;
    }
    void TearDown() override {
        // TearDown undoes each global change that SetUp made, so the next test starts with nobody
        // logged on and no script loaded.
        theApp.DestroyFrame();
        theApp.m_ServerInfo.Reset();
        platform::OverrideSystemUiLanguage(0);
        theApp.m_Operator.level = LoggedOperator::kNobody;
        theApp.m_Operator.number = 0;
        theApp.m_Operator.address.clear();
        // Checked after the frame is destroyed, so anything the driver still has to answer at
        // close counts as left over.
        EXPECT_TRUE(driver.Unanswered().empty());
    }

    // World 1 "Aurelia" of group 1 and world 2 "Brisa" of group 2, each with its own account
    // and account-log database copies; the sandbox's character databases; the sandbox's operator
    // database.
    std::string ScriptText() const {
        // The #DEFINE lines give the field types of each record kind. The two WORLD lines put
        // world 1 in group 1 and world 2 in group 2.
        std::string script =
            "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> "
            "#ENDDEFINE\n"
            "#DEFINE WORLD <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE PATCH <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE MACHINE <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE ACCOUNT <STRING> <STRING> <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE DSN <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE ODBC <STRING> <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
            "WORLD 1, 1, 1, \"Aurelia\", \"The first world\"\n"
            "WORLD 2, 2, 2, \"Brisa\", \"The second world\"\n";
        // For example, entry("Account1", 1, 0, 0, "x") gives ODBC "Account1", 1, 0, 0,
        // "<connection string of x>", "SET autocommit = 1" followed by a newline.
        const auto entry = [](const char* name, int group, int world, int kind,
                              const std::string& database) {
            return "ODBC \"" + std::string(name) + "\", " + std::to_string(group) + ", " +
                   std::to_string(world) + ", " + std::to_string(kind) + ", \"" +
                   Sandbox::ConnectionString(database) + "\", \"SET autocommit = 1\"\n";
        };
        // The account and account-log entries give only a group, with world 0; the character
        // entries give both their group and their world.
        script += entry("Account1", 1, 0, 0, first.Name());
        script += entry("Account2", 2, 0, 0, second.Name());
        script += entry("AccountLog1", 1, 0, 1, firstLog.Name());
        script += entry("AccountLog2", 2, 0, 1, secondLog.Name());
        script += entry("Character1", 1, 1, 2, "kvx_character1");
        script += entry("Character2", 2, 2, 2, "kvx_character2");
        script += entry("Operator", 0, 0, 5, "kvx_operator");
        return script + "#END\n";
    }

    void LoadUserId(const std::string& id) {
        form->SetItemText(CFormAccountEditor::IDC_USER_ID, id);
        form->Item(CFormAccountEditor::IDC_LOAD_USER_ID).Click();
    }
    void LoadUserNo(std::uint32_t userNo) {
        form->SetItemText(CFormAccountEditor::IDC_USER_NO, std::to_string(userNo));
        form->Item(CFormAccountEditor::IDC_LOAD_USER_NO).Click();
    }
    // Chooses a world in the form's list as the operator's choice would.
    void ChooseWorld(int world) { form->Combo(CFormAccountEditor::IDC_SERVER).Choose(world); }
    // Chooses the authority of the id in the base page's list.
    void ChooseAuthority(int id) {
        ui::ComboCtrl& list = base->Combo(CFormAccountEditorBase::IDC_AUTHORITY);
        // Every row whose item data equals the id is chosen in turn, so the last match wins. When
        // nothing matches, the current choice stays as it was.
        for (int row = 0; row < list.GetCount(); ++row)
            if (list.GetItemData(row) == static_cast<std::uintptr_t>(id)) list.Choose(row);
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Only the first column of each row of the message view is kept.
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List()))
            lines.push_back(row[0]);
        return lines;
    }
    bool Shows(const std::string& line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::string LastLine() const {
        const auto lines = Lines();
        return lines.empty() ? std::string() : lines.back();
    }
    const std::string& Msg(std::uint32_t row) const { return theApp.m_TextTables.Msg.GetText(row); }

    struct ActionRecord {
        int type = 0;
        int targetNo = 0;
        std::string target;
        std::string text;
        bool operator==(const ActionRecord&) const = default;
    };
    // This test's action records, oldest first.
    std::vector<ActionRecord> Records() {
        // Each call opens its own connection to the operator database, so it does not depend on
        // any connection the console holds.
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<ActionRecord> records;
        // Only rows written after SetUp's firstLogNo by this process's operator number are read.
        // IFNULL turns a missing target into 0 or an empty text, which ActionRecord compares
        // directly.
        if (db.Execute("SELECT nType, IFNULL(nTargetNo, 0), IFNULL(sTarget, ''), sText FROM "
                       "tOPLog WHERE nLogNo > %d AND nOPNo = %d ORDER BY nLogNo",
                       firstLogNo, theApp.m_Operator.number)) {
            while (db.Fetch()) {
                ActionRecord& r = records.emplace_back();
                // The getters are chained in the order of the SELECT's columns.
                db.GetLong(r.type).GetLong(r.targetNo).GetString(r.target).GetString(r.text);
            }
        }
        db.CloseCursor();
        return records;
    }

    ui::TestDriver driver;
    // Member order matters: the installation exists before CurrentDir moves into its directory.
    // The database copies are made when the fixture is constructed, before SetUp runs, and are
    // dropped after TearDown in reverse order.
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    // The process id in each name keeps the copies of parallel test processes apart.
    AccountDatabaseCopy first{"kvx_account_a" + std::to_string(::getpid())};
    AccountDatabaseCopy second{"kvx_account_b" + std::to_string(::getpid())};
    // The two log copies are made from kvx_accountlog instead of the default account database.
    AccountDatabaseCopy firstLog{"kvx_accountlog_a" + std::to_string(::getpid()), "kvx_accountlog"};
    AccountDatabaseCopy secondLog{"kvx_accountlog_b" + std::to_string(::getpid()),
                                  "kvx_accountlog"};
    int firstLogNo = 0;
    CMainFrame* frame = nullptr;
    CFormAccountEditor* form = nullptr;
    CFormAccountEditorBase* base = nullptr;
    CFormAccountEditorAuth* auth = nullptr;
    CFormAccountEditorAgree* agree = nullptr;

private:
    // Returns the highest log number in tOPLog, or 0 when the table is empty or the query fails.
    static int LastLogNo() {
        COPDB db;
        DbTest::Open(db, "kvx_operator");
        std::int32_t last = 0;
        if (db.Execute("SELECT IFNULL(MAX(nLogNo), 0) FROM tOPLog") && db.Fetch()) db.GetLong(last);
        db.CloseCursor();
        return last;
    }
};
