// What the log viewer's game-log search costs over the bare fetch of the same rows: 100,000
// rows of one character, searched, read and listed by the game-log page, round by round against
// the fetch procedure called and read by hand.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "logs/formlogviewer.h"
#include "logs/logviewer/formlogviewersheet.h"
#include "platform/ui/testdriver.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

// InsertRows cross-joins five copies of a ten-row digit table, making 10^5 rows, so this count
// must stay 100,000 while that query is unchanged; the search lambda and the bare-fetch check both
// compare their counts to it.
constexpr int kRows = 100000;
constexpr int kRounds = 5;
// BareFetch reads columns 1 to 15 of every row: column 2 as a timestamp, columns 5 and 15 as text,
// the rest as 64-bit integers.
constexpr int kColumns = 15;

// 100,000 rows for the character: five digits of a number from 0 to 99,999.
std::string InsertRows(std::uint32_t charNo) {
    // Only a, b and c feed the minute offset, so there are 1,000 distinct dates, each shared by
    // 100 rows. For example, a=3, b=2, c=1 gives 123 minutes, nType (3+20)*6 = 138 and nX 5001.
    return FormatText(
        "INSERT INTO tGameLog (dDate, nCharNo, nType, sMapName, nX, nY, nTargetCharNo, nTargetID, "
        "nItemKey, nInt1, nInt2, nInt3, nBigint1) WITH d (v) AS (SELECT 0 UNION ALL SELECT 1 "
        "UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL "
        "SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) SELECT "
        "'2011-11-11 00:00:00' + INTERVAL (a.v + 10 * b.v + 100 * c.v) MINUTE, %u, "
        "(a.v + 10 * b.v) * 6, 'Rou', 5000 + c.v, 6000 + e.v, 1002, 1002, "
        "186066592390710784 + f.v, a.v, b.v, c.v, 5000000000 + e.v FROM d a, d b, d c, d e, d f",
        charNo);
}

// The fetch procedure with the page's text, every column of every row read in its C type.
bool BareFetch(SQLHSTMT statement, const std::string& text, long& rows) {
    // The handle is the log connection's own, so any cursor left open on it is closed and earlier
    // parameter bindings are dropped before parameter 1 is bound again.
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    // One variable serves as both the buffer length and the indicator; the bound pointer reads the
    // caller's string, which stays alive through the execute.
    SQLLEN length = static_cast<SQLLEN>(text.size());
    SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, text.size(), 0,
                     const_cast<char*>(text.data()), length, &length);
    const char* call = "{CALL p_GameLog_GetLog(?)}";
    SQLRETURN ret =
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(call)), SQL_NTS);
    if (ret != SQL_SUCCESS && ret != SQL_SUCCESS_WITH_INFO) return false;
    rows = 0;
    // Counts rows while the fetch returns SQL_SUCCESS; every column is read in ascending order, so
    // the driver's conversion of each value is part of the timed cost.
    while (SQLFetch(statement) == SQL_SUCCESS) {
        for (SQLUSMALLINT column = 1; column <= kColumns; ++column) {
            SQLLEN indicator = 0;
            if (column == 2) {
                SQL_TIMESTAMP_STRUCT date;
                SQLGetData(statement, column, SQL_C_TYPE_TIMESTAMP, &date, sizeof date, &indicator);
            } else if (column == 5 || column == 15) {
                char value[256];
                SQLGetData(statement, column, SQL_C_CHAR, value, sizeof value, &indicator);
            } else {
                long long value = 0;
                // The buffer length is ignored for a fixed-size C type such as SQL_C_SBIGINT.
                SQLGetData(statement, column, SQL_C_SBIGINT, &value, 0, &indicator);
            }
        }
        ++rows;
    }
    // Drains any further result sets the procedure returns, so the statement is idle before it is
    // closed for the next round.
    while (SQLMoreResults(statement) == SQL_SUCCESS) {
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    return true;
}

}  // namespace

int main() {
    ui::TestDriver driver;
    GameInstallation installation;
    // Holds the working directory at the installation while in lives, so the relative server-info
    // path below resolves.
    CurrentDir in{installation.Dir()};
    TestConsole console;
    if (!console.serverInfo.Load("Data\\ServerInfo\\Torvane") || !console.texts.Load()) {
        std::fprintf(stderr, "no sandbox installation\n");
        return 1;
    }
    CGameDB characters;
    CGameLogDB log;
    if (characters.Connect(Sandbox::ConnectionString("kvx_character1").c_str(), "") != 0 ||
        log.Connect(Sandbox::ConnectionString("kvx_gamelog1").c_str(), "") != 0) {
        std::fprintf(stderr, "no sandbox world databases\n");
        return 1;
    }
    CharacterCreateRecord record;
    record.userNo = 900001;
    record.world = 1;
    // The process id makes each run's character name distinct.
    record.name = "Benchmark" + std::to_string(::getpid());
    const std::int32_t charNo = characters.character.p_Char_Create(characters, record);
    // The rows are inserted only when the character was created with a positive number, because of
    // the short-circuit.
    if (charNo <= 0 || !log.Execute("%s", InsertRows(static_cast<std::uint32_t>(charNo)).c_str())) {
        std::fprintf(stderr, "the rows could not be made\n");
        return 1;
    }

    // 145 is the child id the console's tool table gives the log viewer.
    CFormLogViewer form{console.context};
    form.Create(nullptr, 145);
    form.InitialUpdate();
    CLogQueryPage& page = form.Sheet().gameLog;
    page.SetItemText(LogFilterBar::IDC_CONDITION, "a.nCharNo = " + std::to_string(charNo));
    page.Item(LogFilterBar::IDC_ALL).SetCheck(1);
    // Succeeds only when the list holds exactly kRows rows after the click.
    auto search = [&] {
        page.Item(LogFilterBar::IDC_SEARCH).Click();
        return page.List(LogFilterBar::IDC_LIST).GetItemCount() == kRows;
    };
    long bareRows = 0;
    std::vector<double> ratios;
    double searched = 0, fetched = 0;
    // Each round times the page search first and then the bare fetch with the WHERE text the page
    // just used, so both paths run the same procedure input. Only the last round's two times reach
    // the detail line; every round's ratio is kept.
    for (int round = 0; round < kRounds; ++round) {
        searched = bench::BestMilliseconds(1, search);
        fetched = bench::BestMilliseconds(1, [&] {
            return BareFetch(log.GetHandle(), page.WhereText(), bareRows) && bareRows == kRows;
        });
        ratios.push_back(searched / fetched);
    }
    // Cleanup runs after all rounds, and its results are not checked.
    log.Execute("DELETE FROM tGameLog WHERE nCharNo = %d", charNo);
    characters.Execute("DELETE FROM tCharacter WHERE nCharNo = %d", charNo);

    char detail[160];
    std::snprintf(detail, sizeof detail, "%d rows: search and list %.0f ms, bare fetch %.0f ms",
                  kRows, searched, fetched);
    // The goal is that the search and list take at most twice the bare fetch.
    bench::PrintRatio("game log search / bare fetch", ratios, {"<=", 2}, detail);
    return 0;
}
