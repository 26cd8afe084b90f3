// What each log page sends to its procedures for the filter on view, and which rows come back:
// the date range, "All", the deleted owners and the operator's condition, which stays inside
// the page's limits; and the conditions that are refused before anything is sent.
#include "tests/logs/logviewerfixture.h"

namespace {

using namespace LogFilterBar;

// Each case pairs what is typed (condition, the All flag, the include-deleted flag) with the where
// text the page must build and the test's rows it must list.
struct Case {
    const char* name;
    std::string condition;
    int all;
    int includeDeleted;
    std::string where;
    std::vector<std::int64_t> rows;  // of the test's own rows, in list order
};

class WhereText : public LogViewerFixture {
protected:
    // Shows kDay once, then runs every case in turn on the same page. Listed(page, ours) keeps
    // only this test's rows, so other rows in the database cannot disturb the comparison.
    void Check(CLogQueryPage& page, const std::vector<Case>& cases,
               const std::vector<std::int64_t>& ours) {
        ShowDay(page, kDay);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Search(page, c.condition, c.all, c.includeDeleted);
            EXPECT_EQ(page.WhereText(), c.where);
            EXPECT_EQ(Listed(page, ours), c.rows);
        }
    }
};

// gone is created with 1 and is the account the deleted filter hides. aFirst and aLast sit on the
// day's first and last second, aBefore five days earlier, and aAfter on the next day's first
// second.
TEST_F(WhereText, AccountLogPage) {
    const std::uint32_t a = NewAccount(), b = NewAccount(), gone = NewAccount(1);
    const std::int64_t aFirst = AddAccountLog(a, "2011-11-11 00:00:00"),
                       aLast = AddAccountLog(a, "2011-11-11 23:59:59"),
                       aBefore = AddAccountLog(a, "2011-11-06 12:00:00"),
                       aAfter = AddAccountLog(a, "2011-11-12 00:00:00"),
                       bDay = AddAccountLog(b, "2011-11-11 12:00:00"),
                       goneDay = AddAccountLog(gone, "2011-11-11 12:00:00");
    const std::string own = FormatText("a.nUserNo IN (%u, %u, %u)", a, b, gone);
    const std::string either = FormatText("a.nUserNo = %u OR a.nUserNo = %u", a, b);
    const std::string day = DayLimits("a.dDate");
    // The deleted filter " AND b.bIsDelete = 0 " comes before WHERE, then the condition in
    // parentheses, then the day limits. The include-deleted flag drops the filter, and the All
    // flag drops the day limits. A blank condition adds no WHERE at all, so aAfter appears only
    // when All is set.
    Check(Sheet().accountLog,
          {{"the day's rows of live accounts",
            own,
            0,
            0,
            " AND b.bIsDelete = 0  WHERE (" + own + ")" + day,
            {aFirst, aLast, bDay}},
           {"deleted accounts too",
            own,
            0,
            1,
            " WHERE (" + own + ")" + day,
            {aFirst, aLast, bDay, goneDay}},
           {"every day",
            own,
            1,
            0,
            " AND b.bIsDelete = 0  WHERE (" + own + ")",
            {aFirst, aLast, aBefore, aAfter, bDay}},
           {"an OR stays inside the day",
            either,
            0,
            0,
            " AND b.bIsDelete = 0  WHERE (" + either + ")" + day,
            {aFirst, aLast, bDay}},
           {"no condition", "", 0, 0, " AND b.bIsDelete = 0 " + day, {aFirst, aLast, bDay}},
           {"blanks are no condition", "   ", 0, 1, day, {aFirst, aLast, bDay, goneDay}},
           {"nothing at all", "", 1, 1, "", {aFirst, aLast, aBefore, aAfter, bDay, goneDay}}},
          {aFirst, aLast, aBefore, aAfter, bDay, goneDay});
}

// The same layout as the account page, with b.bDeleted as the deleted filter and the day limits on
// an unqualified dDate.
TEST_F(WhereText, GameLogPage) {
    const std::uint32_t x = NewCharacter(), y = NewCharacter(), gone = NewCharacter(1);
    const std::int64_t xFirst = AddGameLog(x, "2011-11-11 00:00:00"),
                       xLast = AddGameLog(x, "2011-11-11 23:59:59"),
                       xBefore = AddGameLog(x, "2011-11-06 12:00:00"),
                       yDay = AddGameLog(y, "2011-11-11 12:00:00"),
                       goneDay = AddGameLog(gone, "2011-11-11 12:00:00");
    const std::string own = FormatText("a.nCharNo IN (%u, %u, %u)", x, y, gone);
    const std::string either = FormatText("a.nCharNo = %u OR a.nCharNo = %u", x, y);
    const std::string day = DayLimits("dDate");
    Check(Sheet().gameLog,
          {{"the day's rows of live characters",
            own,
            0,
            0,
            " AND b.bDeleted = 0  WHERE (" + own + ")" + day,
            {xFirst, xLast, yDay}},
           {"deleted characters too",
            own,
            0,
            1,
            " WHERE (" + own + ")" + day,
            {xFirst, xLast, yDay, goneDay}},
           {"every day",
            own,
            1,
            0,
            " AND b.bDeleted = 0  WHERE (" + own + ")",
            {xFirst, xLast, xBefore, yDay}},
           {"an OR stays inside the day",
            either,
            0,
            0,
            " AND b.bDeleted = 0  WHERE (" + either + ")" + day,
            {xFirst, xLast, yDay}},
           {"no condition", "", 0, 0, " AND b.bDeleted = 0 " + day, {xFirst, xLast, yDay}}},
          {xFirst, xLast, xBefore, yDay, goneDay});
}

// The operator page has no deleted filter. Instead, sServer for the chosen world comes first in
// its WHERE, with the condition ANDed on in parentheses. pElsewhere, written for "Brisa", never
// shows while world 0 is chosen.
TEST_F(WhereText, OperatorLogPageKeepsToTheChosenWorld) {
    const std::int32_t p = NewOperatorNo(), q = NewOperatorNo();
    const std::int64_t pDay = AddOpLog(p, "2011-11-11 08:00:00"),
                       pBefore = AddOpLog(p, "2011-11-06 08:00:00"),
                       pElsewhere = AddOpLog(p, "2011-11-11 08:00:00", "Brisa"),
                       qDay = AddOpLog(q, "2011-11-11 23:59:59");
    const std::string own = FormatText("nOperNo IN (%d, %d)", p, q);
    const std::string either = FormatText("nOperNo = %d OR nOperNo = %d", p, q);
    const std::string day = DayLimits("dDate");
    Check(Sheet().opLog,
          {{"the day on the chosen world",
            own,
            0,
            0,
            " WHERE sServer = 'Aurelia' AND (" + own + ")" + day,
            {pDay, qDay}},
           {"every day",
            own,
            1,
            0,
            " WHERE sServer = 'Aurelia' AND (" + own + ")",
            {pDay, pBefore, qDay}},
           {"an OR stays inside the world and the day",
            either,
            0,
            0,
            " WHERE sServer = 'Aurelia' AND (" + either + ")" + day,
            {pDay, qDay}},
           {"no condition", "", 0, 0, " WHERE sServer = 'Aurelia'" + day, {pDay, qDay}}},
          {pDay, pBefore, pElsewhere, qDay});

    // Choosing world 1 lists the Brisa row and no longer the same-day row of world 0.
    form.Combo(CFormLogViewer::IDC_SERVER).Choose(1);
    Search(Sheet().opLog, own);
    EXPECT_EQ(Listed(Sheet().opLog, {pDay, pElsewhere}), std::vector<std::int64_t>{pElsewhere});
}

TEST_F(WhereText, ConditionsThatCouldLeaveTheirLimitsAreRefusedBeforeAnythingIsSent) {
    const std::uint32_t x = NewCharacter();
    const std::int64_t row = AddGameLog(x, "2011-11-11 12:00:00");
    CLogQueryPage& page = Sheet().gameLog;
    ShowDay(page, kDay);
    const std::string own = FormatText("a.nCharNo = %u", x);
    Search(page, own);
    ASSERT_EQ(Listed(page, {row}), std::vector<std::int64_t>{row});
    // The where text of the last accepted search, which every refused condition must leave as it
    // is.
    const std::string sent = page.WhereText();
    // Every refusal is in the condition check's own table: here, that nothing is sent and the
    // list stays.
    const std::pair<std::string, const char*> refused[] = {
        {own + ") OR (1 = 1", "its parentheses do not pair"},
        {own + "; DELETE FROM tGameLog", "it holds ';'"},
        {"b.sID = 'x\\' ) OR (1 = 1 ' ''", "it holds a backslash"},
    };
    for (const auto& [condition, reason] : refused) {
        SCOPED_TRACE(condition);
        Search(page, condition);
        EXPECT_EQ(LastLine(), std::string("FAIL - The condition is refused: ") + reason + ".");
        // A refused condition changes neither the text sent nor the rows listed.
        EXPECT_EQ(page.WhereText(), sent);
        EXPECT_EQ(Listed(page, {row}), std::vector<std::int64_t>{row}) << "the list stays";
    }
}

// Rows are placed at today's first and last seconds, at the last second one day back, and at the
// last second seven days back.
TEST_F(WhereText, TheStartUpDatesCoverTheWholeDay) {
    const std::uint32_t x = NewCharacter();
    const std::int64_t early = AddGameLog(x, LocalDay(0, "00:00:01")),
                       late = AddGameLog(x, LocalDay(0, "23:59:59")),
                       yesterday = AddGameLog(x, LocalDay(1, "23:59:59")),
                       weekAgo = AddGameLog(x, LocalDay(7, "23:59:59"));
    CLogQueryPage& page = Sheet().gameLog;
    const std::vector<std::int64_t> rows{early, late, yesterday, weekAgo};
    Search(page, FormatText("a.nCharNo = %u", x));
    // The dates set at start-up cover all of today, from 00:00:01 to 23:59:59, and nothing
    // earlier.
    EXPECT_EQ(Listed(page, rows), (std::vector<std::int64_t>{early, late}));
    page.Item(IDC_DAY).Click();
    Search(page, FormatText("a.nCharNo = %u", x));
    EXPECT_EQ(Listed(page, rows), (std::vector<std::int64_t>{early, late})) << "one day";
    // The week button reaches back to yesterday's row but not to the one seven days back.
    page.Item(IDC_WEEK).Click();
    Search(page, FormatText("a.nCharNo = %u", x));
    EXPECT_EQ(Listed(page, rows), (std::vector<std::int64_t>{early, late, yesterday}))
        << "seven days";
}

}  // namespace
