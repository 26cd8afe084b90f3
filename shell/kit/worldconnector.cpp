/*
 * Opens a world's databases from the connection entries of the server-info script and, on
 * short-lived connections, maps account and character IDs to numbers and back. All five Connect
 * methods go through one Connect helper and differ only by the DatabaseKind they pass, which says
 * which entry kind to find, whether the entry is per world and which debug-log texts to write.
 * Each lookup method connects, runs one stored call, closes the connection and then fills its out
 * parameter.
 */
#include "shell/kit/worldconnector.h"

#include "foundation/db/accountdb.h"
#include "foundation/db/gamedb.h"
#include "foundation/debuglog.h"
#include "foundation/script/serverinfo.h"

namespace {

// A database kind of the connection entries and the debug-log texts of its failures.
struct DatabaseKind {
    // The kind value FindOdbcInfo matches among the entries of the world's group.
    int kind;
    bool perWorld;  // the entry names the world; else the world's group as a whole (world 0)
    const char* noWorld;
    const char* noEntry;
    const char* openFailed;  // followed by the entry's name
    const char* queryFailed;
};

constexpr DatabaseKind kAccount{0, false, "AccountDB Server Connect Error !!!",
                                "Can't Get ODBC_INFO of AccountDB, Check Scripter.",
                                "Account ODBC Connect Fail - ", "Account DB Init Query Error - "};
constexpr DatabaseKind kAccountLog{1, false, "AccountLogDB Server Connect Error !!!",
                                   "Can't Get ODBC_INFO of AccountLogDB, Check Scripter.",
                                   "AccountLogDB ODBC Connect Fail - ", "AccountLog DB Init Query Error - "};
constexpr DatabaseKind kStatistics{6, false, "Statistics DB Server Connect Error !!!",
                                   "Can't Get ODBC_INFO of StatisticsDB, Check Scripter.",
                                   "StatisticsDB ODBC Connect Fail - ", "Statistics DB Init Query Error - "};
constexpr DatabaseKind kChar{2, true, "CharDB Server Connect Error !!!",
                             "Can't Get ODBC_INFO of CharDB, Check Scripter.", "CharDB ODBC Connect Fail - ",
                             "CharDB DB Init Query Error - "};
constexpr DatabaseKind kGameLog{3, true, "GameLogDB Server Connect Error !!!",
                                "Can't Get ODBC_INFO of GameLogDB\xEC\x9D\x98 ODBC_INFO, Check Scripter.",
                                "GameLogDB ODBC Connect Fail - ", "GameLogDB DB Init Query Error - "};

void Log(const std::string& text) { DebugLog(1, "Msg", "%s", text.c_str()); }

// The connection string is used whole, however long.
int Connect(const CServerInfo& serverInfo, CDBObject& db, int position, const DatabaseKind& kind) {
    WORLD_INFO world;
    // position counts worlds from 0 in script order; one past the last gives code 1.
    if (!serverInfo.GetWorld(world, position)) {
        Log(kind.noWorld);
        return 1;
    }
    ODBC_INFO entry;
    // A per-world kind is looked up under the world's own number, the others under world 0 of its
    // group, so every world of one group gets the same account, account-log and statistics entry.
    if (!serverInfo.FindOdbcInfo(entry, world.group, kind.perWorld ? world.world : 0, kind.kind)) {
        Log(kind.noEntry);
        return 2;
    }
    // A failed initial query closes db again, since the connection itself was opened; any result
    // other than the two named ones counts as a query failure.
    switch (db.Connect(entry.connection.c_str(), entry.initialQuery.c_str())) {
        case CDBObject::kConnected: return 0;
        case CDBObject::kOpenFailed: Log(kind.openFailed + entry.name); return 3;
        default:
            Log(kind.queryFailed + entry.name);
            db.Close();
            return 4;
    }
}

}  // namespace

int WorldConnector::ConnectAccountDB(CDBObject& db, int position) const { return Connect(m_serverInfo, db, position, kAccount); }
int WorldConnector::ConnectAccountLogDB(CDBObject& db, int position) const { return Connect(m_serverInfo, db, position, kAccountLog); }
int WorldConnector::ConnectStatisticsDB(CDBObject& db, int position) const { return Connect(m_serverInfo, db, position, kStatistics); }
int WorldConnector::ConnectCharDB(CDBObject& db, int position) const { return Connect(m_serverInfo, db, position, kChar); }
int WorldConnector::ConnectGameLogDB(CDBObject& db, int position) const { return Connect(m_serverInfo, db, position, kGameLog); }

int WorldConnector::GetUserNoFromUserID(const std::string& userId, std::uint32_t* userNo, int position) const {
    CAccountDB db;
    // A failed connect returns before *userNo is touched, so the caller's value survives.
    if (ConnectAccountDB(db, position) != 0) return 0;
    UserNoRecord record;
    record.userId = userId;
    // The call's bool alone decides found here, unlike the ID lookup, which also needs
    // record.found.
    bool found = db.user.p_UserGetUserNo(db, record);
    db.Close();
    *userNo = found ? static_cast<std::uint32_t>(record.userNo) : 0;
    return found ? 1 : 0;
}

bool WorldConnector::GetUserIDFromUserNo(std::string* userId, std::uint32_t userNo, int position) const {
    CAccountDB db;
    if (ConnectAccountDB(db, position) != 0) return false;
    UserIdRecord record;
    record.userNo = userNo;
    // Both the call and its found flag must hold; a call that ran but matched no account counts as
    // not found.
    bool found = db.user.p_UserGetUserID(db, record) && record.found;
    db.Close();
    *userId = found ? record.userId : std::string();
    return found;
}

int WorldConnector::GetCharNoFromCharID(const std::string& charId, std::uint32_t* charNo, int position) const {
    CGameDB db;
    if (ConnectCharDB(db, position) != 0) return 0;
    // charNo starts at 0, so a call that runs without a match still reports 1 with the number 0.
    CharacterNoRecord record{0, charId};
    bool ran = db.character.p_Char_GetCharNo(db, record);
    db.Close();
    *charNo = ran ? record.charNo : 0;
    return ran ? 1 : 0;
}

bool WorldConnector::GetCharIDFromCharNo(std::string* charId, std::uint32_t charNo, int position) const {
    CGameDB db;
    if (ConnectCharDB(db, position) != 0) return false;
    CharacterIdRecord record{charNo, "", 0};
    // The found flag must equal 1 exactly, not merely be non-zero.
    bool found = db.character.p_Char_GetCharID(db, record) && record.found == 1;
    db.Close();
    *charId = found ? record.id : std::string();
    return found;
}
