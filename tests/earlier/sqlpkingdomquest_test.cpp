// The kingdom-quest wrappers against their stand-ins. Their rows run one after the other in one
// test, because the quest count covers the whole quest table, which only this test changes.
#include "earlier/db/sqlpkingdomquest.h"

#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;
using Earlier::KingdomQuestRecord;

// Every row calls its wrapper through this one const object, so only const members of
// CSQLPKingdomQuest can be used here.
const Earlier::CSQLPKingdomQuest kKingdomQuest;

using QuestData = std::array<std::uint8_t, KingdomQuestRecord::kDataSize>;

// A 250-byte quest record in the 256 bytes, so the data ends in zero bytes.
QuestData StoredData() {
    // Pattern fills all 256 bytes of the record.
    QuestData data = Pattern<QuestData>();
    // Bytes 250 to 255 are zeroed, so the record ends in six zero bytes. A read must bring those
    // back too, or the comparison with StoredData fails.
    std::fill(data.begin() + 250, data.end(), std::uint8_t{0});
    return data;
}

// Stores a quest row directly, with the data sent as a hex literal. The wrapper under test is not
// involved, and the result of Execute is not checked.
void AddQuest(CODBCStatement& db, int number) {
    db.Execute("INSERT INTO tKingdomQuest (nKQNo, bData) VALUES (%d, X'%s')", number,
               Hex(StoredData()).c_str());
}

// Counts every row of tKingdomQuest. The count therefore means something only while this test is
// the one writing the table.
std::string Count(CODBCStatement& db) {
    return SessionText(db, "(SELECT COUNT(*) FROM tKingdomQuest)");
}

// Before each row the table is emptied and no ids are handed on, so every row starts from zero
// quests.
const Family kQuests{"kvx_character1", [](CODBCStatement& db) {
                         EXPECT_TRUE(db.Execute("DELETE FROM tKingdomQuest"));
                         return Ids{};
                     }};

const Row kRows[] = {
    {"p_KingdomQuest_Get",
     [](CODBCStatement& db, const Ids&) {
         // Quest 7 exists before the read.
         AddQuest(db, 7);
         // The record is prefilled with 0xEE bytes and result 77, so any field the wrapper leaves
         // untouched shows up in the answer.
         KingdomQuestRecord record;
         record.number = 7;
         record.data.fill(0xEE);
         record.result = 77;
         const auto result = kKingdomQuest.p_KingdomQuest_Get(db, record);
         // Digest summarises the 256 bytes. " whole" is added only when every byte equals the
         // stored data, the six trailing zeros included.
         return Tell(result, " ", Digest(record.data), record.data == StoredData() ? " whole" : "");
     },
     "p_KingdomQuest_Get,7", "0 " + Digest(StoredData()) + " whole", "-1 256:EEEEEEEE..EEEEEEEE",
     "-1 256:EEEEEEEE..EEEEEEEE"},
    {"p_KingdomQuest_Set",
     [](CODBCStatement& db, const Ids&) {
         // Each store is a new row under the next free number, the first value kept beside it.
         AddQuest(db, 7);
         // The record's number is 65535. With quest 7 already stored, the expected answer finds
         // the new row under nKQNo 8 with nGivenNo 65535, giving rows=2.
         KingdomQuestRecord record{65535, StoredData(), 77};
         const bool ok = kKingdomQuest.p_KingdomQuest_Set(db, record);
         // Looks at number 8, the one after the quest 7 added above, and compares its given number
         // and hex data in one string.
         const std::string stored = SessionText(
             db, "(SELECT CONCAT(nGivenNo, ' ', HEX(bData)) FROM tKingdomQuest WHERE nKQNo = 8)");
         return Tell(ok, " result=", record.result,
                     " stored=", stored == "65535 " + Hex(StoredData()), " rows=", Count(db));
     },
     "p_KingdomQuest_Set,65535," + Digest(StoredData()), "true result=0 stored=true rows=2",
     "false result=-1 stored=false rows=1", "false result=-1 stored=false rows="},
    {"p_KingdomQuest_Del",
     [](CODBCStatement& db, const Ids&) {
         AddQuest(db, 7);
         // Quest 7 is to be deleted, and 77 sits in result so that an overwrite by the wrapper is
         // visible.
         Earlier::KingdomQuestDelRecord record{7, 77};
         const bool ok = kKingdomQuest.p_KingdomQuest_Del(db, record);
         // left counts the whole table. Since quest 7 was the only row, 0 means it is gone.
         return Tell(ok, " result=", record.result, " left=", Count(db));
     },
     "p_KingdomQuest_Del,7", "true result=0 left=0", "false result=-1 left=1",
     "false result=-1 left="},
    {"p_KingdomQuest_GetAll",
     [](CODBCStatement& db, const Ids&) {
         // Each row's first column is the stored quest.
         AddQuest(db, 7);
         // Two stored quests, so a full answer names two rows.
         AddQuest(db, 3);
         const bool ok = kKingdomQuest.p_KingdomQuest_GetAll(db);
         std::string rows;
         // Fetch is tried only when the call succeeded. Each fetched row adds one entry to rows.
         while (ok && db.Fetch()) {
             QuestData data{};
             // Reads the first column into the 256-byte buffer, which starts zeroed.
             db.GetBinary(data);
             rows += data == StoredData() ? "quest;" : "other;";
         }
         // The cursor is closed whether or not the call opened one.
         db.CloseCursor();
         return Tell(ok, " ", rows);
     },
     "p_KingdomQuest_GetAll", "true quest;quest;", "true ", "false "},
    {"p_KingdomQuest_GetNumOfKQ",
     [](CODBCStatement& db, const Ids&) {
         AddQuest(db, 7);
         AddQuest(db, 3);
         // count starts at 77, so an output the wrapper never writes stays visible.
         std::uint32_t count = 77;
         const bool ok = kKingdomQuest.p_KingdomQuest_GetNumOfKQ(db, count);
         return Tell(ok, " count=", count);
     },
     "p_KingdomQuest_GetNumOfKQ", "true count=2", "true count=0", "false count=0"},
};

TEST(EarlierKingdomQuest, WrappersAnswerAsTheirRowsSay) {
    // The rows run in array order inside one test, sharing the quest table.
    for (const Row& row : kRows) {
        // Labels any failure with the name of the row being checked.
        SCOPED_TRACE(row.name);
        Check(kQuests, row);
    }
}

}  // namespace
