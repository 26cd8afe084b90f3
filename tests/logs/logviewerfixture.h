// A log viewer of the test's own on the generated installation, whose pages search the
// sandbox's logs, with log rows of the test's own: accounts, characters and operator numbers
// no other test process uses.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/db/dbobject.h"
#include "foundation/formattext.h"
#include "logs/formlogviewer.h"
#include "logs/logviewer/formlogviewersheet.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/testdriver.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

class LogViewerFixture : public ::testing::Test {
protected:
    // The installation is generated with these arguments as well.
    explicit LogViewerFixture(const std::string& installationArguments = "")
        : installation(installationArguments) {}

    // The day the table tests put their rows on, as the pickers show it.
    static constexpr ui::DateTime kDay{2011, 11, 11, 9, 30, 0};
    // The date condition of that day over the column.
    static std::string DayLimits(const char* column) {
        return FormatText(" AND %s >= '2011-11-11 00:00:00' AND %s < '2011-11-12 00:00:00'", column,
                          column);
    }

    void SetUp() override {
        ASSERT_TRUE(Sandbox::UseOdbcConfiguration());
        ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
        ASSERT_TRUE(console.texts.Load());
        form.Create(nullptr, 145);
        form.InitialUpdate();
    }

    CFormLogViewerSheet& Sheet() { return form.Sheet(); }

    // Sets the condition box and the check boxes as the operator would, then searches.
    static void Search(CLogQueryPage& page, const std::string& condition, int all = 0,
                       int includeDeleted = 0) {
        page.SetItemText(LogFilterBar::IDC_CONDITION, condition);
        page.Item(LogFilterBar::IDC_ALL).SetCheck(all);
        if (page.HasItem(LogFilterBar::IDC_INCLUDE_DELETED))
            page.Item(LogFilterBar::IDC_INCLUDE_DELETED).SetCheck(includeDeleted);
        page.Item(LogFilterBar::IDC_SEARCH).Click();
    }
    // Where the cursor of the page's edit stands: where the operator's typing goes.
    static int Cursor(const ui::Window& page, int id) {
        return static_cast<QLineEdit*>(page.Item(id).Widget())->cursorPosition();
    }
    static void ShowDay(CLogQueryPage& page, const ui::DateTime& day) {
        page.DateTime(LogFilterBar::IDC_START).SetTime(day);
        page.DateTime(LogFilterBar::IDC_END).SetTime(day);
    }
    static std::vector<std::vector<std::string>> Rows(const CLogQueryPage& page) {
        return ui::TestDriver::Rows(page.List(LogFilterBar::IDC_LIST));
    }
    // The log numbers listed, of those in ours, in list order.
    static std::vector<std::int64_t> Listed(const CLogQueryPage& page,
                                            const std::vector<std::int64_t>& ours) {
        std::vector<std::int64_t> listed;
        for (const auto& row : Rows(page)) {
            const std::int64_t logNo = std::stoll(row.at(1));
            if (std::find(ours.begin(), ours.end(), logNo) != ours.end()) listed.push_back(logNo);
        }
        return listed;
    }
    std::vector<std::string> Lines() const { return console.messages.Lines(); }
    std::string LastLine() const {
        const auto lines = Lines();
        return lines.empty() ? std::string() : lines.back();
    }
    // Picks the combo's item as an operator would: chooses it and leaves the combo.
    static void Pick(CLogQueryPage& page, int comboId, int index) {
        page.Combo(comboId).Choose(index);
        page.Combo(comboId).LeaveFocus();
    }

public:
    // Runs the statement on a sandbox database; the number it made, if any.
    static std::int64_t Run(const char* database, const std::string& sql) {
        CDBObject db;
        DbTest::Open(db, database);
        EXPECT_TRUE(db.Execute("%s", sql.c_str())) << sql;
        db.CloseCursor();
        return GameDbTest::QueryNumber(db, "SELECT LAST_INSERT_ID()");
    }

protected:
    // A local time as the databases take it: today (days 0) or days before, at the time.
    static std::string LocalDay(int daysAgo, const char* time) {
        std::time_t now = std::time(nullptr) - static_cast<std::time_t>(daysAgo) * 86400;
        std::tm local{};
        localtime_r(&now, &local);
        return FormatText("%04d-%02d-%02d %s", local.tm_year + 1900, local.tm_mon + 1,
                          local.tm_mday, time);
    }

    // Rows of the test's own.
    static std::uint32_t NewAccount(int deleted = 0) {
        return static_cast<std::uint32_t>(
            Run("kvx_account", FormatText("INSERT INTO tUser (sUserID, sUserPW, bIsDelete) "
                                          "VALUES ('%s', 'pw', %d)",
                                          DbTest::UniqueName("lv").c_str(), deleted)));
    }
    static std::int64_t AddAccountLog(std::uint32_t userNo, const std::string& date, int type = 1,
                                      const char* ip = "10.9.8.7") {
        return Run("kvx_accountlog",
                   FormatText("INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, "
                              "nPlayTime, nErrorCode, sIP) VALUES ('%s', %d, %u, 'lvuser', 1, "
                              "15, 3, '%s')",
                              date.c_str(), type, userNo, ip));
    }
    std::uint32_t NewCharacter(int deleted = 0) {
        const std::uint32_t charNo = GameDbTest::NewCharacter(world, "lv");
        if (deleted)
            Run("kvx_character1",
                FormatText("UPDATE tCharacter SET bDeleted = 1 WHERE nCharNo = %u", charNo));
        return charNo;
    }
    static std::int64_t AddGameLog(std::uint32_t charNo, const std::string& date, int type = 26,
                                   std::int64_t itemKey = 0, std::int64_t bigInt1 = 0) {
        return Run("kvx_gamelog1",
                   FormatText("INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, "
                              "nItemKey, nBigint1) VALUES ('%s', %u, %d, 'Rou', 10, 20, %lld, "
                              "%lld)",
                              date.c_str(), charNo, type, static_cast<long long>(itemKey),
                              static_cast<long long>(bigInt1)));
    }
    static std::int64_t AddOpLog(std::int32_t operatorNo, const std::string& date,
                                 const char* server = "Aurelia", int typeCode = 120 * 256 + 10,
                                 const char* ip = "10.9.8.7") {
        return Run("kvx_operator",
                   FormatText("INSERT INTO tOPLog (dDate, nOPNo, sOPIP, nType, nTargetNo, "
                              "sTarget, nValue, sText) VALUES ('%s', %d, '%s', %d, 1001, '%s', "
                              "1001, 'test action')",
                              date.c_str(), operatorNo, ip, typeCode, server));
    }
    // Operator numbers are 16 bits wide; those below 1000 are the sandbox's own operators.
    static std::int32_t NewOperatorNo() {
        return static_cast<std::int32_t>(1000 + GameDbTest::UniqueNumber32() % 64000);
    }

    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    GameDbTest::WorldDB world;
    CFormLogViewer form{console.context};
};
