/*
 * Turns the result rows of four stored procedures into vectors of typed rows. Each public function
 * runs its procedure through the database object and hands the result flag to ReadRows. ReadRows
 * fetches row by row, lets a per-procedure lambda read the columns in order, then closes the
 * cursor. Both character money lists share ReadCharacterMoney for the columns that follow the
 * account number.
 */
#include "foundation/db/misclogrows.h"

#include "foundation/db/dbobject.h"
#include "foundation/db/gamedb.h"

namespace {

// Reads every row of the procedure that ran into rows of its own; nothing when it did not run.
template <class Row, class Db, class Read>
std::optional<std::vector<Row>> ReadRows(Db& db, bool ran, Read read) {
    // A procedure that did not run gives nullopt, so callers can tell a failure from an empty
    // result, which is an empty vector.
    if (!ran) return std::nullopt;
    std::vector<Row> rows;
    while (db.Fetch()) read(db, rows.emplace_back());
    // Drains any further results and closes the cursor, so output parameters land and the
    // statement is ready for its next call.
    db.CloseCursor();
    return rows;
}

// A character row after its account number, as both money procedures give it.
void ReadCharacterMoney(CODBCStatement& db, MoneyCharacterRow& row) {
    // Each Get takes the next column, so these calls must follow the procedure's column order:
    // number, name, money, level, then the three one-byte fields.
    db.GetLong(row.charNo).GetString(row.name).GetBigInt(row.money).GetUShort(row.level);
    db.GetUTinyInt(row.slot).GetUTinyInt(row.deleted).GetUTinyInt(row.adminLevel);
}

}  // namespace

std::optional<std::vector<EventFriendRow>> GetEventFriends(CAccountLogDB& db,
                                                           std::uint32_t userNo) {
    return ReadRows<EventFriendRow>(db, db.event.p_Event_Friend_Get(db, userNo),
                                    [](CODBCStatement& s, EventFriendRow& row) {
                                        s.GetLong(row.eventUserNo).GetLong(row.eventCharNo);
                                        s.GetLong(row.friendCharNo).GetUTinyInt(row.world);
                                        s.GetUTinyInt(row.complete).GetTimestamp(row.date);
                                    });
}

std::optional<std::vector<MoneyCharacterRow>> GetCharactersWithMoney(CGameDB& db,
                                                                     std::uint64_t minimum) {
    return ReadRows<MoneyCharacterRow>(db, db.character.p_Char_MoneyGetGreaterThen(db, minimum),
                                       [](CODBCStatement& s, MoneyCharacterRow& row) {
                                           s.GetLong(row.userNo);
                                           ReadCharacterMoney(s, row);
                                       });
}

std::optional<std::vector<StorageMoneyRow>> GetStoragesWithMoney(CGameDB& db,
                                                                 std::uint64_t minimum) {
    return ReadRows<StorageMoneyRow>(db, db.character.p_User_MoneyGetGreaterThen(db, minimum),
                                     [](CODBCStatement& s, StorageMoneyRow& row) {
                                         s.GetLong(row.userNo).GetBigInt(row.money);
                                     });
}

std::optional<std::vector<MoneyCharacterRow>> GetAccountCharacterMoney(CGameDB& db,
                                                                       std::uint32_t userNo) {
    return ReadRows<MoneyCharacterRow>(db, db.character.p_Char_MoneyGetCharsByUserNo(db, userNo),
                                       [userNo](CODBCStatement& s, MoneyCharacterRow& row) {
                                           // This reader reads no account column; the row takes
                                           // the caller's number, converted to the row's signed
                                           // field.
                                           row.userNo = static_cast<std::int32_t>(userNo);
                                           ReadCharacterMoney(s, row);
                                       });
}
