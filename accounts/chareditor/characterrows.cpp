/*
 * Reads the results of one character's stored procedures into the editor's typed rows. Each reader
 * calls its procedure on the game database, and only when that call reports that it ran does the
 * shared ReadRows loop fetch rows. The loop gives each default-built row to a lambda that reads
 * its columns, then closes the cursor. Because the column reads are chained, each lambda must read
 * in the order of the procedure's result columns. Readers without a limit take every row.
 */
#include "accounts/chareditor/characterrows.h"

#include <algorithm>
#include <limits>

#include "foundation/db/gamedb.h"

namespace {

// The largest size_t, used as a limit that no row count reaches.
constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// Reads at most limit rows of the procedure that ran; nothing when it did not run.
template <class Row, class Read>
std::optional<std::vector<Row>> ReadRows(CGameDB& db, bool ran, std::size_t limit, Read read) {
    // A call that did not run gives nullopt, unlike a call that ran with no rows, which gives an
    // empty vector.
    if (!ran) return std::nullopt;
    std::vector<Row> rows;
    while (rows.size() < limit && db.Fetch()) read(db, rows.emplace_back());
    // The cursor is closed both when the rows run out and when the limit is reached, before the
    // next procedure runs on the same database.
    db.CloseCursor();
    return rows;
}

}  // namespace

std::optional<std::vector<StateRecord>> ReadStates(CGameDB& db, std::uint32_t charNo,
                                                   std::size_t limit) {
    return ReadRows<StateRecord>(
        db, db.character.p_Char_GetStateAllWithSetItemAndRestTime(db, charNo), limit,
        [charNo](CODBCStatement& s, StateRecord& row) {
            // charNo is not a column; it comes from the argument through the capture.
            row.charNo = charNo;
            s.GetUShort(row.stateNo).GetUShort(row.L).GetULong(row.T).GetUShort(row.C);
            s.GetUTinyInt(row.PD).GetUTinyInt(row.PS).GetUTinyInt(row.PK).GetUTinyInt(row.PC);
        });
}

std::optional<std::vector<ItemRecord>> ReadItems(CGameDB& db, std::uint32_t charNo,
                                                 std::uint8_t storageType, std::size_t limit) {
    return ReadRows<ItemRecord>(db, db.item.p_Item_GetListType(db, charNo, storageType), limit,
                                [&](CODBCStatement& s, ItemRecord& row) {
                                    row.nOwner = charNo;
                                    row.nStorageType = storageType;
                                    s.GetUBigInt(row.nItemKey).GetUShort(row.nStorage);
                                    s.GetULong(row.nItemID).GetULong(row.nFlags);
                                    s.GetTimestamp(row.dDate);
                                });
}

std::optional<std::vector<CharacterSkillRow>> ReadSkills(CGameDB& db, std::uint32_t charNo,
                                                         std::size_t limit) {
    return ReadRows<CharacterSkillRow>(db, db.skill.p_Skill_GetAll(db, charNo), limit,
                                       [](CODBCStatement& s, CharacterSkillRow& row) {
                                           s.GetUShort(row.skillId).GetUTinyInt(row.value2);
                                           s.GetLong(row.value3).GetUBigInt(row.value4);
                                           s.GetLong(row.value5);
                                           for (std::uint8_t& byte : row.bytes) s.GetUTinyInt(byte);
                                       });
}

std::optional<std::vector<MasterPupilRow>> ReadMasterPupils(CGameDB& db, std::uint32_t charNo) {
    return ReadRows<MasterPupilRow>(db, db.masterPupil.p_MasPup_GetAll(db, charNo), kAll,
                                    [](CODBCStatement& s, MasterPupilRow& row) {
                                        // The third column is read and then dropped.
                                        std::uint32_t ignored = 0;
                                        s.GetULong(row.master).GetULong(row.pupil).GetULong(ignored);
                                    });
}

std::optional<std::vector<FriendRecord>> ReadFriends(CGameDB& db, std::uint32_t charNo,
                                                     std::size_t limit) {
    return ReadRows<FriendRecord>(db, db.friends.p_Friend_GetAll(db, charNo), limit,
                                  [charNo](CODBCStatement& s, FriendRecord& row) {
                                      row.charNo = charNo;
                                      s.GetULong(row.friendNo).GetUTinyInt(row.value4);
                                      s.GetString(row.name);
                                  });
}

std::optional<std::vector<TitleRow>> ReadTitles(CGameDB& db, std::uint32_t charNo) {
    return ReadRows<TitleRow>(db, db.character.p_Char_GetTitleAll(db, charNo), kAll,
                              [](CODBCStatement& s, TitleRow& row) {
                                  s.GetUTinyInt(row.type).GetUTinyInt(row.element);
                                  s.GetUBigInt(row.value);
                              });
}

std::optional<std::vector<QuestRow>> ReadQuests(CGameDB& db, std::uint32_t charNo,
                                                std::size_t limit) {
    return ReadRows<QuestRow>(db, db.quest.p_Quest_GetAll(db, charNo), limit,
                              [](CODBCStatement& s, QuestRow& row) {
                                  // The binary column is read into a 100-byte buffer, and only its
                                  // first QuestRow::kDataBytes bytes are copied into the row.
                                  std::array<std::uint8_t, 100> data{};
                                  s.GetULong(row.questId).GetUTinyInt(row.state).GetBinary(data);
                                  std::copy_n(data.begin(), QuestRow::kDataBytes,
                                              row.data.begin());
                              });
}

std::optional<std::vector<HolyPromiseMember>> ReadHolyPromiseMembers(CGameDB& db,
                                                                     std::uint32_t charNo,
                                                                     std::size_t limit) {
    // announced is passed to the procedure call and is not used afterwards.
    std::uint32_t announced = 0;
    return ReadRows<HolyPromiseMember>(
        db, db.holyPromise.p_HolyPromise_GetMember(db, charNo, announced), limit,
        [](CODBCStatement& s, HolyPromiseMember& member) {
            // Reads every member field except extra, which keeps its 0.
            s.GetLong(member.charNo).GetUTinyInt(member.flag);
            for (Timestamp& date : member.dates) s.GetTimestamp(date);
            s.GetString(member.charId).GetUShort(member.level).GetTimestamp(member.lastLogin);
        });
}
