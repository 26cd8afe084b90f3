// The earlier edition's guild wrappers against their stand-ins, and the rooms of the notice
// and intro texts the readers fill.
#include "earlier/db/sqlpguild.h"

#include <vector>

#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::CSQLPGuild;

// The one guild wrapper every row and test calls.
const CSQLPGuild kGuild;

// A guild of the test's own (its number in key, its name in id, 100 in money) and a character
// of its own that belongs to no guild.
Ids NewGuild(CODBCStatement& db) {
    // The character goes in first. Each LAST_INSERT_ID is read straight after its own insert,
    // because the guild insert would replace the character's value.
    Ids ids;
    ids.userNo = UniqueNumber();
    ids.id = DbTest::UniqueName("g");
    EXPECT_TRUE(db.Execute("INSERT INTO tCharacter (nUserNo, sID) VALUES (%u, '%s')", ids.userNo,
                           ids.id.c_str()));
    // LAST_INSERT_ID comes back as text, hence stoul here and stoull for the guild's 64-bit key
    // below.
    ids.charNo = static_cast<std::uint32_t>(std::stoul(SessionText(db, "LAST_INSERT_ID()")));
    EXPECT_TRUE(
        db.Execute("INSERT INTO tGuild (sName, nMoney) VALUES ('%s', 100)", ids.id.c_str()));
    ids.key = std::stoull(SessionText(db, "LAST_INSERT_ID()"));
    return ids;
}

// Uses the same database name the fixture below opens. NewGuild is the id maker, so every row
// starts with its own guild holding 100 money and a character of no guild.
const Family kGuilds{"kvx_character1", NewGuild};

// The wrappers take a 32-bit guild number; the cast keeps the low 32 bits of the key.
std::uint32_t GuildNo(const Ids& ids) { return static_cast<std::uint32_t>(ids.key); }

std::string GuildColumns(CODBCStatement& db, const Ids& ids, const char* columns) {
    // CONCAT_WS joins the listed columns with commas, so "nWin, nLose, nDraw" reads 5,6,7. With no
    // guild row the subquery gives NULL, which the rows expect as an empty text.
    return SessionText(db, ("(SELECT CONCAT_WS(',', " + std::string(columns) +
                            ") FROM tGuild WHERE nGuildNo = " + std::to_string(ids.key) + ")")
                               .c_str());
}

std::string MemberColumn(CODBCStatement& db, const Ids& ids, const char* column,
                         const char* table = "tGuildMember") {
    // Reads one column of the character's row in tGuildMember, or in the table given, such as
    // tGuildMemberFlags.
    return SessionText(db, ("(SELECT " + std::string(column) + " FROM " + table +
                            " WHERE nCharNo = " + std::to_string(ids.charNo) + ")")
                               .c_str());
}

void Join(CODBCStatement& db, const Ids& ids) {
    // Makes the test's character a member of the test's guild, for the member rows that need it
    // before their call.
    db.Execute("INSERT INTO tGuildMember (nCharNo, nGuildNo) VALUES (%u, %llu)", ids.charNo,
               static_cast<unsigned long long>(ids.key));
}

// The SetDismiss and SetWar rows write this time; their expected stored dates read 2010-03-05
// 14:37:09.
const Timestamp kMarch5{2010, 3, 5, 14, 37, 9, 0};

std::string Date(const Timestamp& t) {
    // There is no zero padding, so this time reads 2010-3-5 14:37:9 and an all-zero time reads
    // 0-0-0 0:0:0.
    return Tell(t.year, "-", t.month, "-", t.day, " ", t.hour, ":", t.minute, ":", t.second);
}

// A setter of one value: the column shows it afterwards.
template <class Value>
Row GuildSetter(const char* name,
                bool (CSQLPGuild::*set)(CODBCStatement&, Earlier::GuildValueRecord<Value>&) const,
                Value value, const char* column, const std::string& before) {
    // The three answers expect result 1 with the new value stored, then result 0 with the column
    // still at before, then result 0 with an empty column. None keeps the preset 77.
    return {name,
            [=](CODBCStatement& db, const Ids& ids) {
                Earlier::GuildValueRecord<Value> record{GuildNo(ids), value, 77};
                const bool ok = (kGuild.*set)(db, record);
                return Tell(ok, " result=", record.result,
                            " stored=", GuildColumns(db, ids, column));
            },
            std::string(name) + ",{k}," + Tell(value),
            "true result=1 stored=" + Tell(value),
            "false result=0 stored=" + before,
            "false result=0 stored="};
}

// charId and notice start as old and flag as 77, so the rows can see what a call overwrote: the
// refused answers expect old,old and flag 0.
Earlier::GuildNoticeRecord PreparedNotice(const Ids& ids) {
    Earlier::GuildNoticeRecord record;
    record.guildNo = GuildNo(ids);
    record.charId.Assign("old");
    record.notice.Assign("old");
    record.flag = 77;
    return record;
}

std::string TellNotice(bool ok, const Earlier::GuildNoticeRecord& r) {
    return Tell(ok, " flag=", r.flag, " ", Date(r.date), ",", r.charId.View(), ",",
                r.notice.View());
}

void SetNotice(CODBCStatement& db, const Ids& ids, const std::string& charId,
               const std::string& notice) {
    // Writes the notice straight into the guild row, with the fixed date the GetNotify row expects
    // back.
    db.Execute(
        "UPDATE tGuild SET dNotifyDate = '2010-03-05 14:37:09', sNotifyCharID = '%s', "
        "sNotify = '%s' WHERE nGuildNo = %llu",
        charId.c_str(), notice.c_str(), static_cast<unsigned long long>(ids.key));
}

std::vector<Row> GuildRows() {
    std::vector<Row> rows = {
        {"p_Guild_GetAll",
         [](CODBCStatement& db, const Ids& ids) {
             // After a true answer the row fetches from db itself, looking for its own guild among
             // every guild number, and closes the cursor when done.
             const bool ok = kGuild.p_Guild_GetAll(db);
             bool ours = false;
             if (ok) {
                 while (db.Fetch()) {
                     std::uint32_t guildNo = 0;
                     db.GetULong(guildNo);
                     ours = ours || guildNo == GuildNo(ids);
                 }
                 db.CloseCursor();
             }
             return Tell(ok, " ours=", ours);
         },
         "p_Guild_GetAll", "true ours=true", "true ours=false", "false ours=false"},
        {"p_Guild_Make2",
         [](CODBCStatement& db, const Ids& ids) {
             // The name adds m to the fixture guild's name, unlike the taken-name test further
             // down. money=5000000000 in the first answer shows the amount, above 2^32, handed
             // back whole.
             Earlier::GuildMakeRecord record{ids.id + "m",  "pw", 40, 2, ids.charNo,
                                             5000000000ull, 12,   77, 77};
             const bool ok = kGuild.p_Guild_Make2(db, record);
             // Joins the new guild to its member row to read back password, sizes, money, fame and
             // the member's grade. The first answer expects grade 0 for the maker.
             const std::string made = SessionText(
                 db, ("(SELECT CONCAT_WS(',', g.sPassword, g.nMaxMembers, g.nType, g.nMoney, "
                      "g.nFame, m.nGrade) FROM tGuild g JOIN tGuildMember m ON m.nGuildNo = "
                      "g.nGuildNo WHERE g.sName = '" +
                      ids.id + "m')")
                         .c_str());
             return Tell(ok, " money=", record.value9, " made=", made);
         },
         "p_Guild_Make2,{id}m,pw,40,2,{c},5000000000,12",
         "true money=5000000000 made=pw,40,2,"
         "5000000000,12,0",
         "false money=77 made=", "false money=77 made="},
    };
    using MoneyChange = bool (CSQLPGuild::*)(CODBCStatement&, Earlier::GuildMoneyRecord&) const;
    // The two money rows differ only in their member and their first answer; sub picks that answer
    // by the row name.
    for (const auto& [name, member] :
         {std::pair<const char*, MoneyChange>{"p_Guild_MoneyAdd", &CSQLPGuild::p_Guild_MoneyAdd},
          std::pair<const char*, MoneyChange>{"p_Guild_MomeySub", &CSQLPGuild::p_Guild_MomeySub}}) {
        const bool sub = std::string(name) == "p_Guild_MomeySub";
        // Copied out of the structured binding so the lambda can capture it by value, which a
        // binding itself does not allow in C++17.
        const MoneyChange add = member;
        rows.push_back({name,
                        [add](CODBCStatement& db, const Ids& ids) {
                            // With 100 money and an amount of 30, the first answer expects 100/130
                            // after an add and 100/70 after a sub. output1 is the money before the
                            // call and output2 the money after.
                            Earlier::GuildMoneyRecord record{GuildNo(ids), ids.charNo, 30,
                                                             77,           77,         77};
                            const bool ok = (kGuild.*add)(db, record);
                            return Tell(ok, " ", record.output1, "/", record.output2,
                                        " result=", record.result);
                        },
                        std::string(name) + ",{k},{c},30",
                        sub ? "true 100/70 result=1" : "true 100/130 result=1",
                        "false 77/77 result=0", "false 77/77 result=0"});
    }
    rows.push_back({"p_Guild_SetDismiss",
                    [](CODBCStatement& db, const Ids& ids) {
                        // Dismiss status 1 at kMarch5. The second answer expects the columns at 0
                        // and 2000-01-01 00:00:00, as a fresh guild keeps them.
                        Earlier::GuildDismissRecord record{GuildNo(ids), 1, kMarch5, 77};
                        const bool ok = kGuild.p_Guild_SetDismiss(db, record);
                        return Tell(ok, " result=", record.result, " stored=",
                                    GuildColumns(db, ids, "nDismissStatus, dDismissDate"));
                    },
                    "p_Guild_SetDismiss,{k},1,2010-03-05 14:37:09",
                    "true result=1 stored=1,2010-03-05 14:37:09",
                    "false result=0 stored=0,2000-01-01 00:00:00", "false result=0 stored="});
    rows.push_back(GuildSetter("p_Guild_SetType", &CSQLPGuild::p_Guild_SetType, std::uint8_t{3},
                               "nType", "0"));
    rows.push_back(GuildSetter("p_Guild_SetGrade", &CSQLPGuild::p_Guild_SetGrade, std::uint8_t{4},
                               "nGrade", "0"));
    rows.push_back(GuildSetter("p_Guild_SetFame", &CSQLPGuild::p_Guild_SetFame,
                               std::uint32_t{2000000000}, "nFame", "0"));
    // 2000000000 stays below 2^31, 65535 is the top of a 16-bit value and 9000000000000000000 lies
    // below 2^63, so each setter is tried near the top of its type.
    rows.push_back(GuildSetter("p_Guild_SetStoneLevel", &CSQLPGuild::p_Guild_SetStoneLevel,
                               std::uint16_t{65535}, "nStoneLevel", "0"));
    rows.push_back(GuildSetter("p_Guild_SetExp", &CSQLPGuild::p_Guild_SetExp,
                               std::uint64_t{9000000000000000000ull}, "nExp", "0"));
    rows.push_back(
        {"p_Guild_SetWar",
         [](CODBCStatement& db, const Ids& ids) {
             // All three dates start as kMarch5, and days 6 and 7 make them differ. The stored DAY
             // values 5,6,7 thus show each date in its own column, and 77 is expected as the enemy
             // guild number.
             Earlier::GuildWarRecord record{GuildNo(ids), kMarch5, kMarch5, kMarch5, 77, 77};
             record.date2.day = 6;
             record.date3.day = 7;
             const bool ok = kGuild.p_Guild_SetWar(db, record);
             return Tell(ok, " result=", record.result, " stored=",
                         GuildColumns(db, ids,
                                      "DAY(dWarRequestDate), DAY(dWarStartDate), "
                                      "DAY(dWarEndDate), nEnemyGuildNo"));
         },
         "p_Guild_SetWar,{k},2010-03-05 14:37:09,2010-03-06 14:37:09,2010-03-07 14:37:09,77",
         "true result=1 stored=5,6,7,77", "false result=0 stored=1,1,1,0",
         "false result=0 stored="});
    rows.push_back({"p_Guild_SetWarResult",
                    [](CODBCStatement& db, const Ids& ids) {
                        // Wins, losses and draws of 5, 6 and 7, read back in that order as 5,6,7.
                        Earlier::GuildWarResultRecord record{GuildNo(ids), 5, 6, 7, 77};
                        const bool ok = kGuild.p_Guild_SetWarResult(db, record);
                        return Tell(ok, " result=", record.result,
                                    " stored=", GuildColumns(db, ids, "nWin, nLose, nDraw"));
                    },
                    "p_Guild_SetWarResult,{k},5,6,7", "true result=1 stored=5,6,7",
                    "false result=0 stored=0,0,0", "false result=0 stored="});
    rows.push_back({"p_Guild_GetNotify",
                    [](CODBCStatement& db, const Ids& ids) {
                        // The notice is in place before the call, so the first answer expects the
                        // fixed date, Leader and Meet at dawn read back with flag 1.
                        SetNotice(db, ids, "Leader", "Meet at dawn");
                        Earlier::GuildNoticeRecord record = PreparedNotice(ids);
                        const bool ok = kGuild.p_Guild_GetNotify(db, record);
                        return TellNotice(ok, record);
                    },
                    "p_Guild_GetNotify,{k}", "true flag=1 2010-3-5 14:37:9,Leader,Meet at dawn",
                    "false flag=0 0-0-0 0:0:0,old,old", "false flag=0 0-0-0 0:0:0,old,old"});
    rows.push_back({"p_Guild_SetNotify",
                    [](CODBCStatement& db, const Ids& ids) {
                        Earlier::GuildNoticeRecord record = PreparedNotice(ids);
                        record.charId.Assign("Leader");
                        record.notice.Assign("Meet at dawn");
                        const bool ok = kGuild.p_Guild_SetNotify(db, record);
                        // Two empty texts joined by CONCAT_WS give the lone comma the second
                        // answer expects.
                        return Tell(ok, " flag=", record.flag,
                                    " stored=", GuildColumns(db, ids, "sNotifyCharID, sNotify"));
                    },
                    "p_Guild_SetNotify,{k},Leader,Meet at dawn",
                    "true flag=1 stored=Leader,Meet at dawn", "false flag=0 stored=,",
                    "false flag=0 stored="});
    rows.push_back({"p_Guild_GetIntro",
                    [](CODBCStatement& db, const Ids& ids) {
                        // The intro is stored first. The record's intro starts as old and flag as
                        // 77, so the refused answers expect old and flag 0.
                        db.Execute(
                            "UPDATE tGuild SET sIntro = 'We hunt at night' WHERE nGuildNo = %llu",
                            static_cast<unsigned long long>(ids.key));
                        Earlier::GuildIntroRecord record{GuildNo(ids), {}, 77};
                        record.intro.Assign("old");
                        const bool ok = kGuild.p_Guild_GetIntro(db, record);
                        return Tell(ok, " flag=", record.flag, " intro=", record.intro.View());
                    },
                    "p_Guild_GetIntro,{k}", "true flag=1 intro=We hunt at night",
                    "false flag=0 intro=old", "false flag=0 intro=old"});
    rows.push_back({"p_Guild_SetIntro",
                    [](CODBCStatement& db, const Ids& ids) {
                        Earlier::GuildIntroRecord record{GuildNo(ids), {}, 77};
                        record.intro.Assign("We hunt at night");
                        const bool ok = kGuild.p_Guild_SetIntro(db, record);
                        return Tell(ok, " flag=", record.flag,
                                    " stored=", GuildColumns(db, ids, "sIntro"));
                    },
                    "p_Guild_SetIntro,{k},We hunt at night", "true flag=1 stored=We hunt at night",
                    "false flag=0 stored=", "false flag=0 stored="});
    rows.push_back({"p_Guild_Member_Join",
                    [](CODBCStatement& db, const Ids& ids) {
                        // Joins the character of no guild at grade 3, the grade the first answer
                        // expects in tGuildMember.
                        Earlier::GuildMemberJoinRecord record{GuildNo(ids), ids.charNo, 3, 77};
                        const bool ok = kGuild.p_Guild_Member_Join(db, record);
                        return Tell(ok, " result=", record.result,
                                    " grade=", MemberColumn(db, ids, "nGrade"));
                    },
                    "p_Guild_Member_Join,{k},{c},3", "true result=1 grade=3",
                    "false result=0 grade=", "false result=0 grade="});
    rows.push_back(
        {"p_Guild_Member_SetFlags",
         [](CODBCStatement& db, const Ids& ids) {
             // Membership comes first. Flags of 4000000000, above 2^31, are expected back whole
             // from tGuildMemberFlags.
             Join(db, ids);
             Earlier::GuildMemberFlagsRecord record{GuildNo(ids), ids.charNo, 4000000000u, 77};
             const bool ok = kGuild.p_Guild_Member_SetFlags(db, record);
             return Tell(ok, " result=", record.result,
                         " flags=", MemberColumn(db, ids, "nFlags", "tGuildMemberFlags"));
         },
         "p_Guild_Member_SetFlags,{k},{c},4000000000", "true result=1 flags=4000000000",
         "false result=0 flags=", "false result=0 flags="});
    rows.push_back(
        {"p_Guild_Member_SetIntro",
         [](CODBCStatement& db, const Ids& ids) {
             // Membership comes first; the intro Healer is expected back from the character's
             // tGuildMember row.
             Join(db, ids);
             Earlier::GuildMemberIntroRecord record{GuildNo(ids), ids.charNo, "Healer", 77};
             const bool ok = kGuild.p_Guild_Member_SetIntro(db, record);
             return Tell(ok, " result=", record.result, " intro=", MemberColumn(db, ids, "sIntro"));
         },
         "p_Guild_Member_SetIntro,{k},{c},Healer", "true result=1 intro=Healer",
         "false result=0 intro=", "false result=0 intro="});
    return rows;
}

class GuildWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(GuildWrapper, AnswersAsItsRowSays) { Check(kGuilds, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, GuildWrapper, ::testing::ValuesIn(GuildRows()),
                         [](const auto& info) { return std::string(info.param.name); });

class EarlierGuild : public ::testing::Test {
protected:
    // Each test opens its own connection and makes its own guild and character, in the same way
    // the rows do.
    EarlierGuild() {
        DbTest::Open(db, "kvx_character1");
        ids = NewGuild(db);
    }

    // n Hangul syllables: three bytes each.
    static std::string Hangul(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "길";
        return text;
    }

    CDBObject db;
    Ids ids;
};

TEST_F(EarlierGuild, MakingAGuildWhoseNameIsTakenRunsButAnswersFalse) {
    // ids.id is the name the fixture's guild already has.
    Earlier::GuildMakeRecord record{ids.id, "pw", 40, 2, ids.charNo, 0, 0, 77, 77};
    EXPECT_FALSE(kGuild.p_Guild_Make2(db, record));
    // result moves from its preset 77 to -1, which shows the call ran; its false answer comes from
    // the taken name.
    EXPECT_EQ(record.result, -1) << "the call ran";
}

TEST_F(EarlierGuild, NoticeTextsFillTheirRoomsAndLongerOnesAreRefusedAndNamed) {
    struct Case {
        std::string charId;
        std::string notice;
        bool fits;
        const char* line;
    };
    // The texts of 16 c and 512 n are one byte short of the rooms of 17 and 513 that the log lines
    // name, and are expected to fit. Six syllables claim 18 bytes and 171 syllables claim 513, so
    // each needs at least as many bytes as its room holds and is refused.
    const Case cases[] = {
        {std::string(16, 'c'), std::string(512, 'n'), true, nullptr},
        {Hangul(6), "short", false,
         "p_Guild_GetNotify: column 2 claims 18 bytes, its room holds 17"},
        {"Leader", Hangul(171), false,
         "p_Guild_GetNotify: column 3 claims 513 bytes, its room holds 513"},
    };
    for (const Case& c : cases) {
        // Cuts at 12 bytes, which for the Hangul texts ends on a whole syllable at three bytes
        // each.
        SCOPED_TRACE(c.charId + " / " + c.notice.substr(0, 12));
        SetNotice(db, ids, c.charId, c.notice);
        Earlier::GuildNoticeRecord record = PreparedNotice(ids);
        // A refused text makes the call answer false with flag 0. Its record texts are then not
        // checked; only the debug log line naming the column and sizes is.
        EXPECT_EQ(kGuild.p_Guild_GetNotify(db, record), c.fits);
        EXPECT_EQ(record.flag, c.fits ? 1 : 0);
        if (c.fits) {
            EXPECT_EQ(record.charId.View(), c.charId);
            EXPECT_EQ(record.notice.View(), c.notice);
        } else {
            EXPECT_TRUE(DbTest::DebugLogHas(c.line));
        }
    }
}

TEST_F(EarlierGuild, IntroFillsItsRoomAndALongerOneIsRefusedAndNamed) {
    // 128 bytes fit, while 43 syllables make 129 bytes and are refused; fits below mirrors that
    // cut at a size under 129.
    for (const std::string& intro : {std::string(128, 'i'), Hangul(43)}) {
        ASSERT_TRUE(db.Execute("UPDATE tGuild SET sIntro = '%s' WHERE nGuildNo = %llu",
                               intro.c_str(), static_cast<unsigned long long>(ids.key)));
        Earlier::GuildIntroRecord record{GuildNo(ids), {}, 77};
        const bool fits = intro.size() < 129;
        EXPECT_EQ(kGuild.p_Guild_GetIntro(db, record), fits);
        // The record's intro starts empty, so a refused read is expected to leave it empty.
        EXPECT_EQ(record.intro.View(), fits ? intro : "");
        EXPECT_EQ(record.flag, fits ? 1 : 0);
    }
    // Only the refused case logs, so one check after the loop covers it.
    EXPECT_TRUE(
        DbTest::DebugLogHas("p_Guild_GetIntro: column 1 claims 129 bytes, its room holds 129"));
}

}  // namespace
