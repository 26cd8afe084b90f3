// The earlier edition's character wrappers against their stand-ins: the table of every
// wrapper, the duplicate-key answer of the state writer, the kingdom-quest map's room and the
// cursor a rename finds open.
#include "earlier/db/sqlpcharacter.h"

#include <regex>
#include <vector>

#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::CSQLPCharacter;

// One const wrapper serves every row and test in this file.
const CSQLPCharacter kCharacter;

// A character of the test's own on an account number of its own: no money, no fame, every
// stat 5.
Ids NewCharacter(CODBCStatement& db) {
    Ids ids;
    // Unlike the account log, this uses the full 32-bit number without a mask.
    ids.userNo = UniqueNumber();
    ids.id = DbTest::UniqueName("ch");
    EXPECT_TRUE(db.Execute("INSERT INTO tCharacter (nUserNo, sID) VALUES (%u, '%s')", ids.userNo,
                           ids.id.c_str()));
    // The character number comes from LAST_INSERT_ID on the same session as the insert.
    ids.charNo = static_cast<std::uint32_t>(std::stoul(SessionText(db, "LAST_INSERT_ID()")));
    return ids;
}

// Pairs the database name with NewCharacter for the parameterised rows.
const Family kCharacters{"kvx_character1", NewCharacter};

// A column of the character's row as text; empty when it cannot be read.
std::string CharColumn(CODBCStatement& db, const Ids& ids, const char* column) {
    // The column may be any SQL expression, such as "CONCAT(nLevel, '/', nExp)" in the level row.
    return SessionText(db, ("(SELECT " + std::string(column) +
                            " FROM tCharacter WHERE nCharNo = " + std::to_string(ids.charNo) + ")")
                               .c_str());
}

template <class Block>
using Reader = bool (CSQLPCharacter::*)(CODBCStatement&, std::uint32_t, Block&) const;
template <class Block>
using Writer = bool (CSQLPCharacter::*)(CODBCStatement&, std::uint32_t, const Block&) const;

// A reader finds the block stored under its option number; the caller's bytes stay as they
// were when nothing comes back.
template <class Block>
Row OptionReader(const char* name, Reader<Block> read, int optionNo) {
    // The stored pattern and the 0xEE-filled caller block differ, so the Digest tells whether a
    // read changed anything. Both failure strings expect the 0xEE block.
    const Block stored = Pattern<Block>();
    Block caller{};
    caller.fill(0xEE);
    const std::string untouched = "false " + Digest(caller);
    return {name,
            [=](CODBCStatement& db, const Ids& ids) {
                // The block goes in as a hex literal, so zero bytes are stored intact.
                db.Execute("INSERT INTO tCharOption VALUES (%u, %d, X'%s')", ids.charNo, optionNo,
                           Hex(stored).c_str());
                Block block = caller;
                const bool ok = (kCharacter.*read)(db, ids.charNo, block);
                // " whole" is added only when every byte equals the stored block.
                return Tell(ok, " ", Digest(block), block == stored ? " whole" : "");
            },
            std::string(name) + ",{c}",
            "true " + Digest(stored) + " whole",
            untouched,
            untouched};
}

// A writer stores the whole block, zero bytes included, under its option number.
template <class Block>
Row OptionWriter(const char* name, Writer<Block> write, int optionNo) {
    const Block block = Pattern<Block>();
    return {name,
            [=](CODBCStatement& db, const Ids& ids) {
                const bool ok = (kCharacter.*write)(db, ids.charNo, block);
                // The stored bytes are read back as hex from the same option number, and compared
                // with the hex of the block that was sent.
                const std::string stored =
                    SessionText(db, ("(SELECT HEX(bData) FROM tCharOption WHERE nCharNo = " +
                                     std::to_string(ids.charNo) +
                                     " AND nOptionNo = " + std::to_string(optionNo) + ")")
                                        .c_str());
                return Tell(ok, " stored=", stored == Hex(block));
            },
            std::string(name) + ",{c}," + Digest(block),
            "true stored=true",
            "false stored=false",
            "false stored=false"};
}

std::string TellState(std::int32_t result, const Earlier::CharStateRecord& r) {
    return Tell(result, " L=", r.L, " T=", r.T, " C=", r.C, " P=", r.PD, ",", r.PS, ",", r.PK, ",",
                r.PC);
}

// Inserts a state with level 3, keep time 60000, count 2 and powers 1 to 4. TellState then shows
// it as "L=3 T=60000 C=2 P=1,2,3,4".
void AddState(CODBCStatement& db, const Ids& ids, int stateNo) {
    db.Execute(
        "INSERT INTO tCharState (nCharNo, nStateNo, nLevel, nKeepTime, nCount, nPowerDamage, "
        "nPowerSP, nPowerKeep, nPowerCool) VALUES (%u, %d, 3, 60000, 2, 1, 2, 3, 4)",
        ids.charNo, stateNo);
}

std::string TellKQMap(bool ok, const Earlier::KQMapRecord& r) {
    // Date parts print without padding, so March shows as "3", and a zeroed date prints "0-0-0
    // 0:0".
    return Tell(ok, " ", r.number, ",", r.map.View(), ",", r.x, ",", r.y, ",", r.state, ",",
                r.date.year, "-", r.date.month, "-", r.date.day, " ", r.date.hour, ":",
                r.date.minute);
}

Earlier::KQMapRecord PreparedKQMap(std::uint32_t charNo) {
    // The number and fields are preset to 77 and the map to "old", so a failed read shows what it
    // left untouched.
    Earlier::KQMapRecord record{charNo, 77, {}, 77, 77, 77, {}};
    record.map.Assign("old");
    return record;
}

std::vector<Row> CharacterRows() {
    std::vector<Row> rows = {
        {"p_Char_Rename",
         [](CODBCStatement& db, const Ids& ids) {
             // The new name is the character's own ID plus "x"; the result 0 means the rename went
             // through.
             const auto result = kCharacter.p_Char_Rename(db, ids.charNo, ids.id + "x");
             return Tell(result, " id=", CharColumn(db, ids, "sID"));
         },
         "p_Char_Rename,{c},{id}x", "0 id={id}x", "-1 id={id}", "-1 id="},
        {"p_Char_Login",
         [](CODBCStatement& db, const Ids& ids) {
             const bool ok = kCharacter.p_Char_Login(db, ids.charNo);
             return Tell(ok, " logins=", CharColumn(db, ids, "nLoginCount"));
         },
         "p_Char_Login,{c}", "true logins=1", "false logins=0", "false logins="},
        {"p_Char_Logout",
         [](CODBCStatement& db, const Ids& ids) {
             const bool ok = kCharacter.p_Char_Logout(db, ids.charNo, 45);
             return Tell(ok, " minutes=", CharColumn(db, ids, "nPlayMin"));
         },
         "p_Char_Logout,{c},45", "true minutes=45", "false minutes=0", "false minutes="},
    };
    // The option numbers 0 to 6 are the same for each reader and its writer, so a block written
    // under one number is read back under it.
    rows.push_back(
        OptionReader("p_Char_GetOptShortCutData", &CSQLPCharacter::p_Char_GetOptShortCutData, 0));
    rows.push_back(
        OptionReader("p_Char_GetOptShortCutSize", &CSQLPCharacter::p_Char_GetOptShortCutSize, 1));
    rows.push_back(OptionReader("p_Char_GetOptVideo", &CSQLPCharacter::p_Char_GetOptVideo, 2));
    rows.push_back(OptionReader("p_Char_GetOptSound", &CSQLPCharacter::p_Char_GetOptSound, 3));
    rows.push_back(OptionReader("p_Char_GetOptGame", &CSQLPCharacter::p_Char_GetOptGame, 4));
    rows.push_back(
        OptionReader("p_Char_GetOptWindowsPos", &CSQLPCharacter::p_Char_GetOptWindowsPos, 5));
    rows.push_back(
        OptionReader("p_Char_GetOptKeyMapping", &CSQLPCharacter::p_Char_GetOptKeyMapping, 6));
    rows.push_back(
        OptionWriter("p_Char_SetOptShortCutData", &CSQLPCharacter::p_Char_SetOptShortCutData, 0));
    rows.push_back(
        OptionWriter("p_Char_SetOptShortCutSize", &CSQLPCharacter::p_Char_SetOptShortCutSize, 1));
    rows.push_back(OptionWriter("p_Char_SetOptVideo", &CSQLPCharacter::p_Char_SetOptVideo, 2));
    rows.push_back(OptionWriter("p_Char_SetOptSound", &CSQLPCharacter::p_Char_SetOptSound, 3));
    rows.push_back(OptionWriter("p_Char_SetOptGame", &CSQLPCharacter::p_Char_SetOptGame, 4));
    rows.push_back(
        OptionWriter("p_Char_SetOptWindowsPos", &CSQLPCharacter::p_Char_SetOptWindowsPos, 5));
    rows.push_back(
        OptionWriter("p_Char_SetOptKeyMapping", &CSQLPCharacter::p_Char_SetOptKeyMapping, 6));

    const std::vector<Row> more = {
        {"p_Char_GetState",
         [](CODBCStatement& db, const Ids& ids) {
             AddState(db, ids, 10);
             // Every output field starts at 77, so a failed read shows "-1" with all 77s.
             Earlier::CharStateRecord record{ids.charNo, 10, 77, 77, 77, 77, 77, 77, 77};
             const auto result = kCharacter.p_Char_GetState(db, record);
             return TellState(result, record);
         },
         "p_Char_GetState,{c},10", "1 L=3 T=60000 C=2 P=1,2,3,4", "-1 L=77 T=77 C=77 P=77,77,77,77",
         "-1 L=77 T=77 C=77 P=77,77,77,77"},
        {"p_Char_SetState",
         [](CODBCStatement& db, const Ids& ids) {
             // State 11 is written fresh; the read-back expects the seven values in the order they
             // were given.
             const Earlier::CharStateRecord record{ids.charNo, 11, 3, 70000, 2, 5, 6, 7, 8};
             const bool ok = kCharacter.p_Char_SetState(db, record);
             return Tell(ok, " stored=",
                         SessionText(db, ("(SELECT CONCAT_WS(',', nLevel, nKeepTime, nCount, "
                                          "nPowerDamage, nPowerSP, nPowerKeep, nPowerCool) FROM "
                                          "tCharState WHERE nStateNo = 11 AND nCharNo = " +
                                          std::to_string(ids.charNo) + ")")
                                             .c_str()));
         },
         "p_Char_SetState,{c},11,3,70000,2,5,6,7,8", "true stored=3,70000,2,5,6,7,8",
         "false stored=", "false stored="},
        {"p_Char_DelStateAll",
         [](CODBCStatement& db, const Ids& ids) {
             AddState(db, ids, 10);
             const std::uint32_t charNo = ids.charNo;
             return Tell(kCharacter.p_Char_DelStateAll(db, charNo));
         },
         "p_Char_DelStateAll,{c}", "true", "false", "false"},
        {"p_Char_GetStateAll",
         [](CODBCStatement& db, const Ids& ids) {
             // State 12 goes in before state 10, yet the expected text lists 10 first. Each row is
             // eight colon-separated fields.
             AddState(db, ids, 12);
             AddState(db, ids, 10);
             const bool ok = kCharacter.p_Char_GetStateAll(db, ids.charNo);
             return Tell(ok, " ", ok ? Rows(db, 8) : "");
         },
         "p_Char_GetStateAll,{c}", "true 10:3:60000:2:1:2:3:4;12:3:60000:2:1:2:3:4", "true ",
         "false "},
        {"p_Char_MoneyGet",
         [](CODBCStatement& db, const Ids& ids) {
             // 2500000000 is beyond the signed 32-bit range, so the money must come back as a
             // 64-bit value.
             db.Execute("UPDATE tCharacter SET nMoney = 2500000000 WHERE nCharNo = %u", ids.charNo);
             std::uint64_t money = 77;
             const bool ok = kCharacter.p_Char_MoneyGet(db, ids.charNo, money);
             return Tell(ok, " money=", money);
         },
         "p_Char_MoneyGet,{c}", "true money=2500000000", "false money=77", "false money=77"},
        {"p_Char_MoneyAdd",
         [](CODBCStatement& db, const Ids& ids) {
             // Adding to the new character's zero money gives 2500000000.
             const bool ok = kCharacter.p_Char_MoneyAdd(db, ids.charNo, 2500000000ull);
             return Tell(ok, " money=", CharColumn(db, ids, "nMoney"));
         },
         "p_Char_MoneyAdd,{c},2500000000", "true money=2500000000", "false money=0",
         "false money="},
        {"p_Char_MoneySub",
         [](CODBCStatement& db, const Ids& ids) {
             // 100 minus 30 gives the 70 expected.
             db.Execute("UPDATE tCharacter SET nMoney = 100 WHERE nCharNo = %u", ids.charNo);
             const bool ok = kCharacter.p_Char_MoneySub(db, ids.charNo, 30);
             return Tell(ok, " money=", CharColumn(db, ids, "nMoney"));
         },
         "p_Char_MoneySub,{c},30", "true money=70", "false money=100", "false money="},
        {"p_Char_FameGet",
         [](CODBCStatement& db, const Ids& ids) {
             db.Execute("UPDATE tCharacter SET nFame = 321 WHERE nCharNo = %u", ids.charNo);
             std::uint32_t fame = 77;
             const bool ok = kCharacter.p_Char_FameGet(db, ids.charNo, fame);
             return Tell(ok, " fame=", fame);
         },
         "p_Char_FameGet,{c}", "true fame=321", "false fame=77", "false fame=77"},
        {"p_Char_FameSet",
         [](CODBCStatement& db, const Ids& ids) {
             const bool ok = kCharacter.p_Char_FameSet(db, ids.charNo, 40);
             return Tell(ok, " fame=", CharColumn(db, ids, "nFame"));
         },
         "p_Char_FameSet,{c},40", "true fame=40", "false fame=0", "false fame="},
        {"p_Char_FameAdd",
         [](CODBCStatement& db, const Ids& ids) {
             db.Execute("UPDATE tCharacter SET nFame = 10 WHERE nCharNo = %u", ids.charNo);
             // 10 plus 4000000000 gives 4000000010, beyond the signed 32-bit range.
             const bool ok = kCharacter.p_Char_FameAdd(db, ids.charNo, 4000000000u);
             return Tell(ok, " fame=", CharColumn(db, ids, "nFame"));
         },
         "p_Char_FameAdd,{c},4000000000", "true fame=4000000010", "false fame=10", "false fame="},
        {"p_Char_FameSub",
         [](CODBCStatement& db, const Ids& ids) {
             // 10 minus 3 gives the 7 expected.
             db.Execute("UPDATE tCharacter SET nFame = 10 WHERE nCharNo = %u", ids.charNo);
             const bool ok = kCharacter.p_Char_FameSub(db, ids.charNo, 3);
             return Tell(ok, " fame=", CharColumn(db, ids, "nFame"));
         },
         "p_Char_FameSub,{c},3", "true fame=7", "false fame=10", "false fame="},
        {"p_Char_GetTitleCount",
         [](CODBCStatement& db, const Ids& ids) {
             // Three title rows go in, but the count expected is 2, so not every row is counted.
             db.Execute(
                 "INSERT INTO tCharTitle VALUES (%u, 1, 0, 5), (%u, 1, 1, 5), "
                 "(%u, 1, 255, 2)",
                 ids.charNo, ids.charNo, ids.charNo);
             return Tell(kCharacter.p_Char_GetTitleCount(db, ids.charNo));
         },
         "p_Char_GetTitleCount,{c}", "2", "0", "0"},
        {"p_Char_StatPoint_Inc",
         [](CODBCStatement& db, const Ids& ids) {
             // Stat 2 is raised from 5 to 6, as the nDex read-back shows.
             const bool ok = kCharacter.p_Char_StatPoint_Inc(db, ids.charNo, 2);
             return Tell(ok, " dex=", CharColumn(db, ids, "nDex"));
         },
         "p_Char_StatPoint_Inc,{c},2", "true dex=6", "false dex=5", "false dex="},
        {"p_Char_StatPoint_Dec",
         [](CODBCStatement& db, const Ids& ids) {
             // Stat 4 is lowered from 5 to 4, as the nMen read-back shows.
             const bool ok = kCharacter.p_Char_StatPoint_Dec(db, ids.charNo, 4);
             return Tell(ok, " men=", CharColumn(db, ids, "nMen"));
         },
         "p_Char_StatPoint_Dec,{c},4", "true men=4", "false men=5", "false men="},
        {"p_Char_AddExp",
         [](CODBCStatement& db, const Ids& ids) {
             // 1234567890123 needs more than 32 bits and must be stored whole.
             const std::uint64_t experience = 1234567890123ull;
             const bool ok = kCharacter.p_Char_AddExp(db, ids.charNo, experience);
             return Tell(ok, " exp=", CharColumn(db, ids, "nExp"));
         },
         "p_Char_AddExp,{c},1234567890123", "true exp=1234567890123", "true exp=0", "false exp="},
        {"p_Char_SubExp",
         [](CODBCStatement& db, const Ids& ids) {
             // 5000000000 minus 4000000000 leaves 1000000000.
             db.Execute("UPDATE tCharacter SET nExp = 5000000000 WHERE nCharNo = %u", ids.charNo);
             const std::uint64_t experience = 4000000000ull;
             const bool ok = kCharacter.p_Char_SubExp(db, ids.charNo, experience);
             return Tell(ok, " exp=", CharColumn(db, ids, "nExp"));
         },
         "p_Char_SubExp,{c},4000000000", "true exp=1000000000", "true exp=5000000000",
         "false exp="},
        {"p_Char_ChangeClass",
         [](CODBCStatement& db, const Ids& ids) {
             const bool ok = kCharacter.p_Char_ChangeClass(db, ids.charNo, 7);
             return Tell(ok, " class=", CharColumn(db, ids, "nClass"));
         },
         "p_Char_ChangeClass,{c},7", "true class=7", "true class=0", "false class="},
        {"p_Char_SaveLevelExpFrame",
         [](CODBCStatement& db, const Ids& ids) {
             const std::uint64_t experience = 9876543210ull;
             // Only the level and experience are read back, as "300/9876543210"; the third value
             // is not checked.
             const bool ok =
                 kCharacter.p_Char_SaveLevelExpFrame(db, ids.charNo, 300, experience, 4000000001u);
             return Tell(ok, " level=", CharColumn(db, ids, "CONCAT(nLevel, '/', nExp)"));
         },
         "p_Char_SaveLevelExpFrame,{c},300,9876543210,4000000001", "true level=300/9876543210",
         "true level=1/0", "false level="},
        {"p_Char_SaveLocation",
         [](CODBCStatement& db, const Ids& ids) {
             // The first four values go to the character's login columns, and the last three to a
             // separate return-location row.
             const Earlier::LocationRecord record{ids.charNo, "Urg", 6120, 5230,
                                                  90,         "Eld", -15,  300000};
             const bool ok = kCharacter.p_Char_SaveLocation(db, record);
             return Tell(
                 ok, " at=",
                 CharColumn(db, ids, "CONCAT_WS(',', sLoginZone, nLoginX, nLoginY, nLoginD)"),
                 " return=",
                 SessionText(db, ("(SELECT CONCAT_WS(',', sMap, nX, nY) FROM tCharSaveLocation "
                                  "WHERE nCharNo = " +
                                  std::to_string(ids.charNo) + ")")
                                     .c_str()));
         },
         "p_Char_SaveLocation,{c},Urg,6120,5230,90,Eld,-15,300000",
         "true at=Urg,6120,5230,90 return=Eld,-15,300000",
         "true at=Rou,5000,5000,0 return=", "false at= return="},
        {"p_Char_SaveStat",
         [](CODBCStatement& db, const Ids& ids) {
             // 4000000002 is beyond the signed 32-bit range and must come back unchanged.
             const Earlier::StatRecord record{ids.charNo, 4000000002u, 12, {21, 22, 23, 60000}};
             const bool ok = kCharacter.p_Char_SaveStat(db, record);
             return Tell(ok, " stats=",
                         CharColumn(db, ids, "CONCAT_WS(',', nPS, nGS, nHP, nSP, nHPS, nSPS)"));
         },
         "p_Char_SaveStat,{c},4000000002,12,21,22,23,60000",
         "true stats=4000000002,12,21,22,23,60000", "true stats=0,0,100,50,1,1", "false stats="},
        {"p_Char_SavePKCount",
         [](CODBCStatement& db, const Ids& ids) {
             const bool ok = kCharacter.p_Char_SavePKCount(db, ids.charNo, 9);
             return Tell(ok, " pk=", CharColumn(db, ids, "nPKCount"));
         },
         "p_Char_SavePKCount,{c},9", "true pk=9", "true pk=0", "false pk="},
        {"p_Char_GetKQMap",
         [](CODBCStatement& db, const Ids& ids) {
             // The negative number -7 and the stored minute both have to come through the read.
             db.Execute(
                 "INSERT INTO tCharKQMap VALUES (%u, -7, 'KQField01', 100, 200, 3, "
                 "'2010-03-05 14:37:00')",
                 ids.charNo);
             Earlier::KQMapRecord record = PreparedKQMap(ids.charNo);
             const bool ok = kCharacter.p_Char_GetKQMap(db, record);
             return TellKQMap(ok, record);
         },
         "p_Char_GetKQMap,{c}", "true -7,KQField01,100,200,3,2010-3-5 14:37",
         "false 77,old,77,77,77,0-0-0 0:0", "false 77,old,77,77,77,0-0-0 0:0"},
        {"p_User_Deposit",
         [](CODBCStatement& db, const Ids& ids) {
             // Depositing 400 out of 1000 should leave 400 in storage and 600 on the character.
             db.Execute("UPDATE tCharacter SET nMoney = 1000 WHERE nCharNo = %u", ids.charNo);
             Earlier::StorageMoneyRecord record{ids.userNo, ids.charNo, 400, 77, 77};
             const bool ok = kCharacter.p_User_Deposit(db, record);
             return Tell(ok, " storage=", record.storageMoney, " result=", record.result,
                         " money=", CharColumn(db, ids, "nMoney"));
         },
         "p_User_Deposit,{u},{c},400", "true storage=400 result=0 money=600",
         "true storage=77 result=0 money=1000", "false storage=77 result=0 money="},
        {"p_User_Withdraw",
         [](CODBCStatement& db, const Ids& ids) {
             // Withdrawing 400 from a storage of 1000 should leave 600 in storage and 400 on the
             // character.
             db.Execute("INSERT INTO tUserStorage VALUES (%u, 1000)", ids.userNo);
             Earlier::StorageMoneyRecord record{ids.userNo, ids.charNo, 400, 77, 77};
             const bool ok = kCharacter.p_User_Withdraw(db, record);
             return Tell(ok, " storage=", record.storageMoney, " result=", record.result,
                         " money=", CharColumn(db, ids, "nMoney"));
         },
         "p_User_Withdraw,{u},{c},400", "true storage=600 result=0 money=400",
         "true storage=77 result=0 money=0", "false storage=77 result=0 money="},
        {"p_User_MoneyAdd",
         [](CODBCStatement& db, const Ids& ids) {
             return Tell(kCharacter.p_User_MoneyAdd(db, ids.userNo, 700));
         },
         "p_User_MoneyAdd,{u},700", "true", "false", "false"},
        {"p_User_MoneySub",
         [](CODBCStatement& db, const Ids& ids) {
             db.Execute("INSERT INTO tUserStorage VALUES (%u, 10)", ids.userNo);
             return Tell(kCharacter.p_User_MoneySub(db, ids.userNo, 10));
         },
         "p_User_MoneySub,{u},10", "true", "false", "false"},
        {"p_Char_DelChargedBuff",
         [](CODBCStatement& db, const Ids& ids) {
             db.Execute(
                 "INSERT INTO tCharacterChargedBuffer VALUES (%u, 5, 1, "
                 "'2010-03-01 00:00:00', '2010-04-01 00:00:00')",
                 ids.charNo);
             // The result starts at 77; the rows expect 0 after a deletion and 1 when nothing was
             // deleted.
             ChargedBuffRecord record{ids.charNo, 5, 0, {}, {}, 77};
             const bool ok = kCharacter.p_Char_DelChargedBuff(db, record);
             return Tell(ok, " result=", record.result);
         },
         "p_Char_DelChargedBuff,{c},5", "true result=0", "false result=1", "false result=1"},
        {"p_Char_GetChargedBufferCount",
         [](CODBCStatement& db, const Ids& ids) {
             db.Execute(
                 "INSERT INTO tCharacterChargedBuffer VALUES (%u, 5, 1, "
                 "'2010-03-01 00:00:00', '2010-04-01 00:00:00'), (%u, 6, 1, "
                 "'2010-03-01 00:00:00', '2010-04-01 00:00:00')",
                 ids.charNo, ids.charNo);
             // The count starts at 77; two inserted buffs should give 2.
             std::uint32_t count = 77;
             const bool ok = kCharacter.p_Char_GetChargedBufferCount(db, ids.charNo, count);
             return Tell(ok, " count=", count);
         },
         "p_Char_GetChargedBufferCount,{c}", "true count=2", "true count=0", "false count=0"},
    };
    // The three groups of rows keep their order, fixed rows first and the option rows in the
    // middle.
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

class CharacterWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(CharacterWrapper, AnswersAsItsRowSays) { Check(kCharacters, GetParam()); }

// CharacterRows is called once, when the suite is instantiated.
INSTANTIATE_TEST_SUITE_P(Earlier, CharacterWrapper, ::testing::ValuesIn(CharacterRows()),
                         [](const auto& info) { return std::string(info.param.name); });

class EarlierCharacter : public ::testing::Test {
protected:
    EarlierCharacter() {
        DbTest::Open(db, "kvx_character1");
        // Each test gets a fresh character with no money, no fame and every stat at 5.
        ids = NewCharacter(db);
    }

    CDBObject db;
    Ids ids;
};

TEST_F(EarlierCharacter, StateThatExistsCountsAsWrittenAndReportsNothing) {
    Earlier::CharStateRecord record{ids.charNo, 20, 1, 100, 1, 0, 0, 0, 0};
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(kCharacter.p_Char_SetState(db, record));
    record.L = 9;
    // The same state number is written a second time, now with L=9.
    EXPECT_TRUE(kCharacter.p_Char_SetState(db, record)) << "the server answers 2627";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Reading the state back gives L=9, so the second write's values are the ones kept.
    Earlier::CharStateRecord read{ids.charNo, 20, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(kCharacter.p_Char_GetState(db, read), 1);
    EXPECT_EQ(read.L, 9);
}

TEST_F(EarlierCharacter, StateOfNoCharacterIsReportedOnTheDebuggerOutput) {
    // Character 999999999 has no row, so the write fails. It prints exactly one timestamped line
    // naming the wrapper, the keys, the code and every field.
    const Earlier::CharStateRecord record{999999999, 21, 2, 300, 4, 5, 6, 7, 8};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kCharacter.p_Char_SetState(db, record));
    const std::string line = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(
        line, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "
                         "ERROR, CSQLPCharacter::p_Char_SetState, nCharNo=999999999, "
                         "nStateNo=21, nRet=547 \\(L=2,T=300,C=4,PD=5,PS=6,PK=7,PC=8\\)\n")))
        << line;
}

TEST_F(EarlierCharacter, KQMapWithoutRowReadsNothing) {
    Earlier::KQMapRecord record = PreparedKQMap(ids.charNo);
    // With no map row, the read fails and every preset field keeps its value.
    EXPECT_FALSE(kCharacter.p_Char_GetKQMap(db, record));
    EXPECT_EQ(TellKQMap(false, record), "false 77,old,77,77,77,0-0-0 0:0");
}

TEST_F(EarlierCharacter, KQMapNameLongerThanItsRoomIsRefusedAndNamed) {
    ASSERT_TRUE(
        db.Execute("INSERT INTO tCharKQMap VALUES (%u, 7, '%s', 1, 2, 3, "
                   "'2010-03-05 14:37:00')",
                   ids.charNo, std::string(16, 'm').c_str()));
    // The 16-character name gets no room for its zero in a room of 16, so it is refused. The other
    // columns are still read, which leaves the map empty.
    Earlier::KQMapRecord record = PreparedKQMap(ids.charNo);
    EXPECT_FALSE(kCharacter.p_Char_GetKQMap(db, record));
    EXPECT_TRUE(
        DbTest::DebugLogHas("p_Char_GetKQMap: column 2 claims 16 bytes, its room holds 16"));
    EXPECT_EQ(TellKQMap(false, record), "false 7,,1,2,3,2010-3-5 14:37")
        << "the other columns are read";
    ASSERT_TRUE(db.Execute("UPDATE tCharKQMap SET sMap = '%s' WHERE nCharNo = %u",
                           std::string(15, 'm').c_str(), ids.charNo));
    // The same record is read again, and this time the 15-character name replaces the empty map.
    EXPECT_TRUE(kCharacter.p_Char_GetKQMap(db, record)) << "15 bytes and the zero fit";
    EXPECT_EQ(record.map.View(), std::string(15, 'm'));
}

TEST_F(EarlierCharacter, RenameClosesTheCursorThatIsOpen) {
    AddState(db, ids, 10);
    // GetStateAll leaves its result set open, and one row is fetched so the cursor stays mid-way.
    ASSERT_TRUE(kCharacter.p_Char_GetStateAll(db, ids.charNo));
    ASSERT_TRUE(db.Fetch()) << "a state row waits in the open cursor";
    // Rename must still work with that cursor open, answering 0.
    EXPECT_EQ(kCharacter.p_Char_Rename(db, ids.charNo, ids.id + "r"), 0);
    EXPECT_EQ(kCharacter.p_Char_Rename(db, ids.charNo, "Aldric"), 1) << "Aldric's name";
}

}  // namespace
