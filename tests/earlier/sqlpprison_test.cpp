// The earlier edition's prison wrappers against their stand-ins, and the rooms of the texts
// a prison read fills.
#include "earlier/db/sqlpprison.h"

#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::PrisonRecord;

const Earlier::CSQLPPrison kPrison;

// A character of the test's own; its ID is what the prison keeps.
Ids NewCharacter(CODBCStatement& db) {
    // The unique user number and name keep this character apart from those of other tests.
    Ids ids;
    ids.userNo = UniqueNumber();
    ids.id = DbTest::UniqueName("pr");
    EXPECT_TRUE(db.Execute("INSERT INTO tCharacter (nUserNo, sID) VALUES (%u, '%s')", ids.userNo,
                           ids.id.c_str()));
    // LAST_INSERT_ID is read in the same session right after the insert, giving the new
    // character's number.
    ids.charNo = static_cast<std::uint32_t>(std::stoul(SessionText(db, "LAST_INSERT_ID()")));
    return ids;
}

// Each row gets a fresh character from NewCharacter.
const Family kCharacters{"kvx_character1", NewCharacter};

// charId is passed apart from ids, so the length test can store an ID longer than the character's
// own. The values give GM 'gm', 30 minutes, place 'Jail' and reason 'spam', with ids.charNo last.
void Imprison(CODBCStatement& db, const Ids& ids, const std::string& charId) {
    db.Execute("INSERT INTO tPrison VALUES ('%s', 'gm', 30, 'Jail', 'spam', %u)", charId.c_str(),
               ids.charNo);
}

std::string PrisonRow(CODBCStatement& db, const Ids& ids) {
    // Finds the row by the character's own ID and joins the columns with commas. After Imprison
    // this gives "gm,30,Jail,spam,<charNo>".
    return SessionText(db, ("(SELECT CONCAT_WS(',', sGMID, nMinutes, sPlace, sReason, nCharNo) "
                            "FROM tPrison WHERE sCharID = '" +
                            ids.id + "')")
                               .c_str());
}

PrisonRecord Entry(const Ids& ids, const char* gmId, std::uint16_t minutes) {
    // result starts at 77, so the wrapper must overwrite it. The GM and minutes differ from
    // Imprison's 'gm' and 30, so a changed row is visible.
    return {77, ids.id, ids.charNo, gmId, minutes, "Jail", "spam in town"};
}

// A write of the prison record; the table shows what it kept.
Row PrisonWrite(const char* name,
                bool (Earlier::CSQLPPrison::*write)(CODBCStatement&, PrisonRecord&) const,
                bool alter, bool withNumber) {
    // number is what the last stored column should hold after a successful write. It is the
    // character number only when the wrapper sends one, and 0 otherwise.
    const std::string number = withNumber ? "{c}" : "0";
    // Traced for p_Prison_Alter, where alter and withNumber are both true: number is "{c}" and
    // before is "gm,30,Jail,spam,{c}".
    const std::string before = "gm,30,Jail,spam," + std::string(alter ? "{c}" : "");
    return {
        name,
        [=](CODBCStatement& db, const Ids& ids) {
            // Only the alter members need an existing row to change.
            if (alter) Imprison(db, ids, ids.id);
            PrisonRecord record = Entry(ids, "gm2", 60);
            const bool ok = (kPrison.*write)(db, record);
            return Tell(ok, " result=", record.result, " kept=", PrisonRow(db, ids));
        },
        std::string(name) + ",{id},gm2,60,Jail,spam in town" + (withNumber ? ",{c}" : ""),
        "true result=0 kept=gm2,60,Jail,spam in town," + (alter && !withNumber ? "{c}" : number),
        "true result=77 kept=" + (alter ? before : ""),
        "false result=77 kept="};
}

std::string TellRead(std::int32_t answer, const Earlier::PrisonReadRecord& r) {
    // Shows the answer and both texts, so untouched texts still read "old".
    return Tell(answer, " ", r.text1.View(), ",", r.text2.View());
}

Earlier::PrisonReadRecord PreparedRead(const Ids& ids) {
    Earlier::PrisonReadRecord record;
    record.number = ids.charNo;
    // Both texts start as "old", so a read that skips or clears them can be told apart.
    record.text1.Assign("old");
    record.text2.Assign("old");
    return record;
}

const Row kRows[] = {
    PrisonWrite("p_Prison_Add", &Earlier::CSQLPPrison::p_Prison_Add, false, true),
    PrisonWrite("p_Prison_Alter", &Earlier::CSQLPPrison::p_Prison_Alter, true, true),
    PrisonWrite("p_Prison_Add2", &Earlier::CSQLPPrison::p_Prison_Add2, false, false),
    PrisonWrite("p_Prison_Alter2", &Earlier::CSQLPPrison::p_Prison_Alter2, true, false),
    {"p_Prison_UpdateCharPrisonMin",
     [](CODBCStatement& db, const Ids& ids) {
         // Asks for 90 prison minutes on the character's tCharacter row.
         const bool ok = kPrison.p_Prison_UpdateCharPrisonMin(db, {ids.charNo, 90});
         return Tell(ok, " minutes=",
                     SessionText(db, ("(SELECT nPrisonMin FROM tCharacter WHERE nCharNo = " +
                                      std::to_string(ids.charNo) + ")")
                                         .c_str()));
     },
     "p_Prison_UpdateCharPrisonMin,{c},90", "true minutes=90", "true minutes=0", "false minutes="},
    {"p_Prison_Get",
     [](CODBCStatement& db, const Ids& ids) {
         Imprison(db, ids, ids.id);
         Earlier::PrisonReadRecord record = PreparedRead(ids);
         // The expected "1 {id},gm" puts the character's ID into text1 and the GM into text2.
         return TellRead(kPrison.p_Prison_Get(db, record), record);
     },
     "p_Prison_Get,{c}", "1 {id},gm", "-1 old,old", "0 old,old"},
};

class PrisonWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(PrisonWrapper, AnswersAsItsRowSays) { Check(kCharacters, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, PrisonWrapper, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarlierPrison, ReadTextFillsItsRoomAndALongerOneIsRefusedAndNamed) {
    CDBObject db;
    DbTest::Open(db, "kvx_character1");
    // A text of 15 bytes fits its 16-byte room with the terminating zero, while 16 does not.
    for (const std::size_t length : {15, 16}) {
        SCOPED_TRACE(length);
        const Ids ids = NewCharacter(db);
        // Pads the unique ID with 'x' up to the wanted length. UniqueName must return at most 15
        // bytes for this subtraction.
        const std::string charId = ids.id + std::string(length - ids.id.size(), 'x');
        Imprison(db, ids, charId);
        Earlier::PrisonReadRecord record = PreparedRead(ids);
        const std::int32_t answer = kPrison.p_Prison_Get(db, record);
        // The GM column is read in both cases, whatever happens to the ID column.
        EXPECT_EQ(record.text2.View(), "gm") << "the other text is read";
        if (length == 15) {
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(record.text1.View(), charId);
        } else {
            // The over-long column turns the answer into 0, and the debug log names the column and
            // both sizes.
            EXPECT_EQ(answer, 0);
            EXPECT_TRUE(DbTest::DebugLogHas(
                "p_Prison_Get: column 1 claims 16 bytes, its room holds 16 with the terminating "
                "zero"));
            EXPECT_EQ(record.text1.View(), "") << "nothing of the long text is kept";
        }
    }
}

}  // namespace
