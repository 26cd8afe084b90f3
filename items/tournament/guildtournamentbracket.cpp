/*
 * Keeps a sixteen-guild knock-out bracket in heap order and converts it to and from the stored
 * order used by the database and the World Manager. The pair list and the change body go out only
 * when every match time fits 32 signed bits. SetStage, CycleMark and ClearPath edit the marks.
 * CarriedGuilds derives each cell's guild from the first-round slots and the won marks.
 */
#include "items/tournament/guildtournamentbracket.h"

#include <algorithm>
#include <cstring>

#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/formattext.h"

namespace {

using Bracket = GuildTournamentBracket;

// The stored position where each round starts, from the first round to the final.
constexpr int kRoundStart[] = {0, 16, 24, 28, 30};

// The lowest cell of the marks that a stage keeps, and the highest (stages 4 to 8).
struct Kept {
    int first, last;
};
// Stage 4 keeps cells 15 to 22, the first-round places 0 to 7. Stage 5 keeps the whole first
// round, and each later stage reaches one round higher. Stage 8 keeps every cell but the
// champion's.
constexpr Kept kKeptByStage[] = {{15, 22}, {15, 30}, {7, 30}, {3, 30}, {1, 30}};
// Stages below this keep no mark at all.
constexpr int kFirstKeepingStage = 4;

}  // namespace

void GuildTournamentBracket::Init() {
    // The state is set here because Reset leaves it alone.
    m_nState = kNothingLoaded;
    Reset();
}

void GuildTournamentBracket::Reset() {
    m_InviteGuild.fill(0);
    m_SlotGuild.fill(0);
    m_Mark.fill(kNoMark);
    m_MatchTime.fill(0);
}

int GuildTournamentBracket::CellAtStored(int position) {
    // Position 30 is the champion, cell 0; this early return also keeps the loop below from
    // reading past the table.
    if (position >= kRoundStart[4]) return 0;
    // Round r (0 the first) holds the cells 2^(4-r) - 1 to 2^(5-r) - 2.
    int round = 0;
    while (position >= kRoundStart[round + 1]) ++round;
    // For position 17, round 1 starts at 16, so the cell is 2^3 - 1 + 1 = 8; position 0 gives cell
    // 15.
    return (1 << (4 - round)) - 1 + position - kRoundStart[round];
}

int GuildTournamentBracket::FirstUnfitTime() const {
    for (int i = 0; i < kTimes; ++i)
        if (!FitsStoredTime(m_MatchTime[i])) return i;
    return -1;
}

bool GuildTournamentBracket::BuildPairList(TournamentPairList& list) const {
    // Checked before any pair is added, so a failure leaves the list as it was.
    if (FirstUnfitTime() >= 0) return false;
    auto add = [&](int key, std::uint32_t value) {
        list.pairs.push_back({static_cast<std::uint16_t>(key), value});
    };
    // State -1 goes out as its unsigned 32-bit pattern.
    add(kStateKey, static_cast<std::uint32_t>(m_nState));
    for (int i = 0; i < kGuilds; ++i) add(kInviteKey + i, m_InviteGuild[i]);
    for (int i = 0; i < kGuilds; ++i) add(kSlotKey + i, m_SlotGuild[i]);
    // Marks go out in stored order, so key 3000 + s holds the cell at stored position s.
    const auto stored = ToStoredOrder(m_Mark);
    for (int s = 0; s < kCells; ++s) add(kMarkKey + s, static_cast<std::uint32_t>(stored[s]));
    for (int j = 0; j < kTimes; ++j) add(kTimeKey + j, static_cast<std::uint32_t>(m_MatchTime[j]));
    return true;
}

std::vector<std::string> GuildTournamentBracket::ParsePairList(const TournamentPairList& list) {
    std::vector<std::string> skipped;
    // Zeroed so that marks the list lacks become kNoMark.
    std::array<std::int32_t, kCells> stored{};
    // Each range, with the number of places it has.
    auto place = [](std::uint16_t key, std::uint16_t first, int count) {
        // For example, key 2005 in the slot range gives 5.
        return key >= first && key < first + count ? key - first : -1;
    };
    for (const TournamentPair& pair : list.pairs) {
        // Any key below 1000 sets the state, not just key 0; a later duplicate key overwrites an
        // earlier one.
        if (pair.key < kInviteKey) {
            m_nState = static_cast<std::int32_t>(pair.value);
        } else if (int i = place(pair.key, kInviteKey, kGuilds); i >= 0) {
            m_InviteGuild[i] = pair.value;
        } else if (i = place(pair.key, kSlotKey, kGuilds); i >= 0) {
            m_SlotGuild[i] = pair.value;
        } else if (i = place(pair.key, kMarkKey, kCells); i >= 0) {
            stored[i] = static_cast<std::int32_t>(pair.value);
        } else if (i = place(pair.key, kTimeKey, kTimes); i >= 0) {
            m_MatchTime[i] = pair.value;
        } else {
            // Keys in the gaps, such as 1016 to 1999 or 4009 and above, end up here.
            skipped.push_back(FormatText(
                "WARNING - Guild tournament %u: key %u has no place in the bracket, skipped",
                list.tournamentKey, pair.key));
        }
    }
    // Only the marks are kept in stored order; guilds and times keep their indices.
    m_Mark = FromStoredOrder(stored);
    return skipped;
}

std::array<std::uint32_t, GuildTournamentBracket::kCells> GuildTournamentBracket::CarriedGuilds()
    const {
    std::array<std::uint32_t, kCells> heap{};
    // The first-round slots fill cells 15 to 30; every other cell starts at 0.
    std::copy(m_SlotGuild.begin(), m_SlotGuild.end(), heap.begin() + kFirstRoundCell);
    // From the last round upwards, so a guild climbs as far as its wins reach.
    for (int k = kCells - 1; k >= 1; --k)
        if (m_Mark[k] == kWon) heap[ParentOf(k)] = heap[k];
    // Children are numbered above their parents, so each child is final before its parent copies
    // it. When both siblings are marked won, the lower-numbered one, copied last, is carried.
    return heap;
}

bool GuildTournamentBracket::BuildChangeBody(std::vector<std::uint8_t>& body,
                                             const GuildNameMap& names) const {
    // Checked before the body is resized, so a failure leaves it untouched.
    if (FirstUnfitTime() >= 0) return false;
    // Zero-filled, so a guild with no name in the map leaves zero name bytes.
    body.assign(kChangeBodyBytes, 0);
    // Only the low byte of the state goes out; -1 becomes 0xFF.
    body[0] = static_cast<std::uint8_t>(m_nState);
    for (int j = 0; j < kTimes; ++j)
        WriteU32le(&body[1 + 4 * j], static_cast<std::uint32_t>(m_MatchTime[j]));
    const auto marks = ToStoredOrder(m_Mark);
    auto guilds = ToStoredOrder(CarriedGuilds());
    // Before the practice ends the first round shows who is invited.
    if (m_nState < 3) std::copy(m_InviteGuild.begin(), m_InviteGuild.end(), guilds.begin());
    // Stored positions 0 to 15 are the first round, so the invite copy above replaces exactly
    // those; the nothing-loaded state -1 also takes this path.
    for (int s = 0; s < kCells; ++s) {
        // Cell s starts at byte 37 + 21s; the champion at stored position 30 starts at 667 and
        // ends at byte 688.
        std::uint8_t* cell = &body[kCellsOffset + kCellBytes * s];
        cell[0] = static_cast<std::uint8_t>(marks[s]);
        WriteU32le(cell + 1, guilds[s]);
        const auto name = names.find(guilds[s]);
        if (name == names.end()) continue;
        const std::string bytes = CodePage::ToGameFitting(name->second, kNameBytes);
        // The name follows the mark byte and the four-byte guild number.
        std::memcpy(cell + 5, bytes.data(), bytes.size());
    }
    return true;
}

void GuildTournamentBracket::SetStage(int stage) {
    // An out-of-range stage changes nothing, the state included.
    if (stage < 0 || stage > kLastSettableStage) return;
    m_nState = stage;
    // Below stage 4 the kept range 31 to 30 is empty, so every mark is cleared.
    const Kept kept = stage < kFirstKeepingStage ? Kept{kCells, kCells - 1}
                                                 : kKeptByStage[stage - kFirstKeepingStage];
    for (int k = 0; k < kCells; ++k)
        if (k < kept.first || k > kept.last) m_Mark[k] = kNoMark;
}

void GuildTournamentBracket::CycleMark(int cell) {
    if (cell < 0 || cell >= kCells) return;
    // 0, 1, 2 and around; a mark the form never sets (3, or rubbish from the database) clears.
    const std::int32_t mark = m_Mark[cell];
    // For example, 0 becomes 1, 1 becomes 2 and 2 becomes 0; 3 or a negative value becomes 0.
    m_Mark[cell] = mark >= kNoMark && mark < kLost ? mark + 1 : kNoMark;
    // The champion cell has no opponent, and clearing it does not clear a path.
    if (cell == 0) return;
    // A lost mark leaves an opponent that already has a mark as it is; clearing a mark clears its
    // whole path, the opponent included.
    std::int32_t& opponent = m_Mark[SiblingOf(cell)];
    if (m_Mark[cell] == kWon)
        opponent = kLost;
    else if (m_Mark[cell] == kLost && opponent == kNoMark)
        opponent = kWon;
    else if (m_Mark[cell] == kNoMark)
        ClearPath(cell);
}

void GuildTournamentBracket::ClearPath(int cell) {
    if (cell < 0 || cell >= kCells) return;
    // The loop stops before cell 0, whose sibling would be -1. Cell 7, for example, clears 7 and
    // 8, then 3 and 4, then 1 and 2.
    for (int k = cell; k != 0; k = ParentOf(k)) {
        m_Mark[k] = kNoMark;
        m_Mark[SiblingOf(k)] = kNoMark;
    }
    // The champion is cleared after the loop, which also covers a call with cell 0.
    m_Mark[0] = kNoMark;
}
