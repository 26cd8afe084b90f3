// The knock-out bracket of one guild tournament: sixteen guilds, their results up to the
// champion, the stage and the nine match times, with its key/value form for the character
// database and its body for the World Manager.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/db/sqlpguild.h"

// Guild number to guild name, the guilds of one world.
using GuildNameMap = std::map<std::uint32_t, std::string>;

// Cells are numbered in heap order: 0 the champion, 1-2 the final, 3-6 the round of four, 7-14
// the round of eight, 15-30 the round of sixteen (cell 15 + i is first-round place i).
class GuildTournamentBracket {
public:
    static constexpr int kGuilds = 16, kCells = 31, kTimes = 9;
    static constexpr int kFirstRoundCell = 15;
    static constexpr int kInvitationTime = 0;
    // Stages by the form's buttons; 9 and 10 only come from the database.
    static constexpr int kNothingLoaded = -1, kLastSettableStage = 8, kStages = 11;
    // Marks: a won cell's guild goes on to the parent cell; kOther is only kept and shown.
    static constexpr std::int32_t kNoMark = 0, kWon = 1, kLost = 2, kOther = 3;
    static constexpr std::uint16_t kStateKey = 0, kInviteKey = 1000, kSlotKey = 2000,
                                   kMarkKey = 3000, kTimeKey = 4000;
    static constexpr std::size_t kPairCount = 1 + 2 * kGuilds + kCells + kTimes;

    // The change body: u8 stage, 9 × i32 times, then 31 cells of u8 mark, u32 guild number and
    // a 16-byte name, in stored order.
    static constexpr std::size_t kNameBytes = 16, kCellBytes = 1 + 4 + kNameBytes;
    static constexpr std::size_t kCellsOffset = 1 + 4 * kTimes;
    static constexpr std::size_t kChangeBodyBytes = kCellsOffset + kCells * kCellBytes;
    static_assert(kChangeBodyBytes == 688);

    std::int32_t m_nState = kNothingLoaded;
    std::array<std::uint32_t, kGuilds> m_InviteGuild{};
    std::array<std::uint32_t, kGuilds> m_SlotGuild{};
    std::array<std::int32_t, kCells> m_Mark{};
    std::array<std::int64_t, kTimes> m_MatchTime{};

    bool operator==(const GuildTournamentBracket&) const = default;

    // Nothing loaded: state -1 and everything else 0.
    void Init();
    // Guilds, marks and times to 0; the state stays.
    void Reset();

    // The cell at each stored position: each round from the first to the final, top to
    // bottom, then the champion. The database and the body keep the cells in this order.
    static int CellAtStored(int position);
    template <class T>
    static std::array<T, kCells> ToStoredOrder(const std::array<T, kCells>& heap) {
        std::array<T, kCells> stored{};
        for (int s = 0; s < kCells; ++s) stored[s] = heap[CellAtStored(s)];
        return stored;
    }
    template <class T>
    static std::array<T, kCells> FromStoredOrder(const std::array<T, kCells>& stored) {
        std::array<T, kCells> heap{};
        for (int s = 0; s < kCells; ++s) heap[CellAtStored(s)] = stored[s];
        return heap;
    }
    static int SiblingOf(int cell) { return cell % 2 == 1 ? cell + 1 : cell - 1; }
    static int ParentOf(int cell) { return (cell - 1) / 2; }

    // Whether a time can travel: the database keeps 32 unsigned bits and the body 32 signed.
    static bool FitsStoredTime(std::int64_t time) { return time >= 0 && time <= INT32_MAX; }
    // The index of the first time that cannot travel; -1 when all can.
    int FirstUnfitTime() const;

    // Appends the 73 pairs to the list, whose tournament key the caller has set. false, with
    // nothing appended, when a time cannot travel (FirstUnfitTime).
    bool BuildPairList(TournamentPairList& list) const;
    // Reads the pairs into the model over what it holds; marks the list lacks become 0. A key
    // the bracket has no place for is skipped, with one line each in the answer.
    std::vector<std::string> ParsePairList(const TournamentPairList& list);
    // Fills the change body. false, with the body untouched, when a time cannot travel.
    bool BuildChangeBody(std::vector<std::uint8_t>& body, const GuildNameMap& names) const;

    // Stages 0 to 8: the state and the clearing of the marks the stage does not keep.
    void SetStage(int stage);
    // A click on the cell: no result, won, lost, and around; the opponent follows.
    void CycleMark(int cell);
    // Clears the cell's match and every later match on the way to the champion.
    void ClearPath(int cell);

private:
    // The guild number each cell carries in the body, in heap order: the first-round places,
    // moved up along their wins.
    std::array<std::uint32_t, kCells> CarriedGuilds() const;
};
