// What the character editor's load costs over the same procedure calls written by hand: the
// sandbox's fully populated character loaded 200 times each way, in alternating rounds, and
// the ratio of the mean times.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "accounts/chareditor/loadedcharacter.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "tests/support/sandbox.h"

namespace {

// Each side runs 200 loads split over 10 rounds, so each call to Seconds in a round covers 20
// loads.
constexpr int kLoads = 200;
constexpr int kRounds = 10;
// The same character number is used by the wrapped load in main and by every call in BareLoad.
constexpr std::uint32_t kCharNo = 1001;
// The character's one weapon: its monster list and title are read as well.
constexpr long long kWeaponKey = 186066592390710784LL;

// The message list takes the load's lines without storing them.
class Silent : public MsgList {
public:
    // Answers 1 and keeps no text, so the load's message lines cost nothing to store.
    int AddMessage(std::string_view, int) override { return 1; }
};

// One call written out by hand: bind the inputs and the outputs, run, read every column of
// every row and every further result, close.
bool Call(SQLHSTMT statement, const char* text, std::vector<long long> inputs, int outputs) {
    // Room for up to four text outputs of 63 characters plus a terminator; p_Item_GetTitle needs
    // the most (four). Eight lengths cover inputs plus outputs together, at most five here.
    char outputBuffers[4][64];
    SQLLEN lengths[8] = {};
    // The one statement handle is reused by every call, so any open cursor and the previous call's
    // parameter bindings are dropped first.
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    SQLUSMALLINT marker = 1;
    // Markers count from 1, inputs first and then outputs, matching the order of the question
    // marks: for p_Guild_GetMyNo(?,?) with {c} and 1 output, marker 1 is c and marker 2 the
    // output.
    for (std::size_t i = 0; i < inputs.size(); ++i, ++marker)
        SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                         &inputs[i], 0, &lengths[marker - 1]);
    for (int i = 0; i < outputs; ++i, ++marker)
        SQLBindParameter(statement, marker, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 63, 0,
                         outputBuffers[i], sizeof outputBuffers[i], &lengths[marker - 1]);
    SQLRETURN ret =
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)), SQL_NTS);
    // A failed run returns false, and BareLoad's && chain then skips every later call.
    if (ret != SQL_SUCCESS && ret != SQL_SUCCESS_WITH_INFO) return false;
    // Every result set is read, not only the first; a set with no columns, such as a row count,
    // skips fetching.
    do {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        while (columns > 0 && SQLFetch(statement) == SQL_SUCCESS) {
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                char value[256];
                SQLLEN length = 0;
                // Each value is fetched as text into a local buffer and dropped; only the cost of
                // moving it is measured.
                SQLGetData(statement, column, SQL_C_CHAR, value, sizeof value, &length);
            }
        }
    } while (SQLMoreResults(statement) == SQL_SUCCESS);
    SQLFreeStmt(statement, SQL_CLOSE);
    return true;
}

// The loader's calls for the character, in its order.
bool BareLoad(SQLHSTMT s, const std::vector<long long>& itemKeys,
              const std::vector<long long>& friends, long long guildNo, long long partner) {
    const long long c = kCharNo;
    // The && chain stops at the first failing call and leaves ok false.
    bool ok = Call(s, "{CALL p_Char_GetAllData(?)}", {c}, 0) &&
              Call(s, "{CALL p_Char_GetShape(?)}", {c}, 0) &&
              Call(s, "{CALL p_Guild_GetMyNo(?,?)}", {c}, 1) &&
              Call(s, "{CALL p_Guild_Member_Get(?,?)}", {guildNo, c}, 0) &&
              Call(s, "{CALL p_Char_GetStateAllWithSetItemAndRestTime(?)}", {c}, 0);
    // One p_Item_GetListType call per item type, in the loader's order.
    for (long long type : {8, 9, 2, 12, 3, 13, 14, 10})
        ok = ok && Call(s, "{CALL p_Item_GetListType(?,?)}", {c, type}, 0);
    // One option call per item key that main gathered from the wrapped load.
    for (long long key : itemKeys) ok = ok && Call(s, "{CALL p_Item_GetOptionAll(?)}", {key}, 0);
    ok = ok && Call(s, "{CALL p_Item_GetMobListAll(?)}", {kWeaponKey}, 0) &&
         Call(s, "{CALL p_Item_GetTitle(?,?,?,?,?)}", {kWeaponKey}, 4) &&
         Call(s, "{CALL p_Skill_GetNumOfSkill(?,?)}", {c}, 1) &&
         Call(s, "{CALL p_Skill_GetAll(?)}", {c}, 0) &&
         Call(s, "{CALL p_MasPup_GetAll(?)}", {c}, 0) &&
         Call(s, "{CALL p_Friend_GetNumOfFriend(?,?)}", {c}, 1) &&
         Call(s, "{CALL p_Friend_GetAll(?)}", {c}, 0);
    // One p_Friend_Get call per friend number from the wrapped load.
    for (long long number : friends) ok = ok && Call(s, "{CALL p_Friend_Get(?,?)}", {c, number}, 0);
    return ok && Call(s, "{CALL p_Char_GetTitleAll(?)}", {c}, 0) &&
           Call(s, "{CALL p_Quest_GetAll(?)}", {c}, 0) &&
           Call(s, "{CALL p_Char_CheckOptionsExistance(?,?)}", {c}, 1) &&
           Call(s, "{CALL p_Char_GetChargedBufferAll(?)}", {c}, 0) &&
           Call(s, "{CALL p_HolyPromise_Get(?,?)}", {c}, 1) &&
           Call(s, "{CALL p_HolyPromise_GetMember(?,?)}", {c}, 1) &&
           Call(s, "{CALL p_Char_WeddingStatus_Get(?)}", {c}, 0) &&
           Call(s, "{CALL p_Char_GetCharID(?,?,?)}", {partner}, 2);
}

// Seconds measures the wall time of loads calls in a row, or returns -1 as soon as one fails.
template <class Load>
double Seconds(int loads, Load load) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < loads; ++i)
        if (!load()) {
            std::fprintf(stderr, "a load failed\n");
            return -1;
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    Silent silent;
    // Sets the message view that the load reports to; it must be set before the first load.
    g_pMsgView = &silent;
    CGameDB db;
    std::string cs = Sandbox::ConnectionString("kvx_character1");
    if (db.Connect(cs.c_str(), "") != CDBObject::kConnected) {
        std::fprintf(stderr, "no sandbox character database\n");
        return 1;
    }
    CTextTable msg;
    MsgLineStore lines;
    // The callbacks give the loader the one sandbox connection for any world.
    CLoadedCharacter loaded(
        msg, lines, [&db](kit::World) { return &db; }, [] { return std::size_t{64}; });
    // This first load checks that the character loads fully and supplies the keys the bare path
    // needs.
    if (loaded.Load(kit::World{0}, kCharNo) != CLoadedCharacter::kAllLoaded) {
        std::fprintf(stderr, "the character does not load\n");
        return 1;
    }
    // Item keys, friend numbers, the guild number and the partner all come from this load, so both
    // paths ask for the same rows.
    std::vector<long long> itemKeys, friends;
    for (const ItemRecord& item : loaded.items.rows)
        itemKeys.push_back(static_cast<long long>(item.nItemKey));
    for (const FriendRecord& row : loaded.friends.rows) friends.push_back(row.friendNo);
    const long long guildNo = loaded.base.guildMember.guildNo,
                    partner = loaded.wedding.partnerCharNo;
    auto wrapped = [&] {
        return loaded.Load(kit::World{0}, kCharNo) == CLoadedCharacter::kAllLoaded;
    };
    // Uses the handle of the same connection, so both paths share one database connection.
    auto bare = [&] { return BareLoad(db.GetHandle(), itemKeys, friends, guildNo, partner); };
    // Twenty warm-up loads each way; their times are discarded.
    Seconds(20, wrapped);
    Seconds(20, bare);
    double wrappedTime = 0, bareTime = 0;
    // Rounds alternate bare first, then wrapped, so any drift over the run falls on both paths
    // alike.
    for (int round = 0; round < kRounds; ++round) {
        bareTime += Seconds(kLoads / kRounds, bare);
        wrappedTime += Seconds(kLoads / kRounds, wrapped);
    }
    if (wrappedTime < 0 || bareTime < 0) return 1;
    // Both totals cover kLoads loads, so their ratio is the ratio of the means: for example, 260
    // ms against 200 ms gives 1.300.
    std::printf(
        "character load x %d (%zu items): load %.2f ms, bare ODBC %.2f ms, ratio %.3f (goal < "
        "1.3)\n",
        kLoads, itemKeys.size(), 1000 * wrappedTime / kLoads, 1000 * bareTime / kLoads,
        wrappedTime / bareTime);
    return 0;
}
