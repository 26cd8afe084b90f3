// The guild tournament bracket: its key/value form, the keys and times it refuses, the clicks
// and stages that set its marks, and the change body as bytes.
#include "items/tournament/guildtournamentbracket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/bytecursor.h"

namespace {

using Bracket = GuildTournamentBracket;

// The baseline for every comparison: state -1 and all other fields zero, as the first test shows.
Bracket Fresh() {
    Bracket bracket;
    bracket.Init();
    return bracket;
}

// A bracket of stage 6 with every field a value of its own.
Bracket Filled() {
    // Every field gets its own value, so a field that was dropped or swapped in a round trip
    // breaks the equality check. The times start at 1900000000 and step by 3600; they all stay
    // below INT32_MAX, so building succeeds.
    Bracket bracket = Fresh();
    bracket.m_nState = 6;
    for (int i = 0; i < Bracket::kGuilds; ++i) {
        bracket.m_InviteGuild[i] = 100 + i;
        bracket.m_SlotGuild[i] = 200 + i;
    }
    for (int k = 0; k < Bracket::kCells; ++k) bracket.m_Mark[k] = k % 4;
    for (int j = 0; j < Bracket::kTimes; ++j) bracket.m_MatchTime[j] = 1900000000 + j * 3600;
    return bracket;
}

// Returns the first pair with the given key. A missing key records a failure and returns 0.
std::uint32_t ValueOf(const TournamentPairList& list, std::uint16_t key) {
    for (const TournamentPair& pair : list.pairs)
        if (pair.key == key) return pair.value;
    ADD_FAILURE() << "no key " << key;
    return 0;
}

TEST(GuildTournamentBracket, AFreshBracketGivesItsSeventyThreePairs) {
    TournamentPairList list;
    ASSERT_TRUE(Fresh().BuildPairList(list));
    // The 73 pairs are 1 state, 16 invitations (keys 1000–1015), 16 slots (2000–2015), 31 marks
    // (3000–3030) and 9 times (4000–4008). After the state pair, these give indexes 0, 16, 32, 62
    // and 72.
    ASSERT_EQ(list.pairs.size(), Bracket::kPairCount);
    EXPECT_EQ(list.pairs[0].key, 0);
    EXPECT_EQ(list.pairs[0].value, 0xFFFFFFFFu) << "state -1";
    std::vector<std::uint16_t> keys;
    for (std::size_t n = 1; n < list.pairs.size(); ++n) {
        keys.push_back(list.pairs[n].key);
        EXPECT_EQ(list.pairs[n].value, 0u);
    }
    EXPECT_EQ(keys.front(), 1000);
    EXPECT_EQ(keys[16], 2000);
    EXPECT_EQ(keys[32], 3000);
    EXPECT_EQ(keys[62], 3030);
    EXPECT_EQ(keys.back(), 4008);
}

TEST(GuildTournamentBracket, PairsReadBackAsTheSameBracket) {
    const Bracket sent = Filled();
    TournamentPairList list;
    ASSERT_TRUE(sent.BuildPairList(list));
    Bracket read = Fresh();
    // ParsePairList returns warning lines, and the list is empty when every key found its place.
    EXPECT_TRUE(read.ParsePairList(list).empty());
    EXPECT_EQ(read, sent);
    // The first-round place 0 travels first, the final's two next to last, the champion last.
    Bracket marked = Fresh();
    marked.m_Mark[15] = 1;
    marked.m_Mark[1] = 2;
    marked.m_Mark[2] = 3;
    marked.m_Mark[0] = 1;
    TournamentPairList marks;
    ASSERT_TRUE(marked.BuildPairList(marks));
    EXPECT_EQ(ValueOf(marks, 3000), 1u);
    EXPECT_EQ(ValueOf(marks, 3028), 2u);
    EXPECT_EQ(ValueOf(marks, 3029), 3u);
    EXPECT_EQ(ValueOf(marks, 3030), 1u);
    // Key 3016 belongs to cell 7, which is why cell 7's mark of 0 travels there. This agrees with
    // cell 7 sitting at stored place 16 in the body layout below.
    EXPECT_EQ(ValueOf(marks, 3016), 0u) << "cell 7";
}

TEST(GuildTournamentBracket, AStateComesFromAnyKeyBelowTheGuildsAndTheLastWins) {
    Bracket bracket = Fresh();
    TournamentPairList none;
    none.pairs = {{1000, 7}};
    // Key 1000 fills invitation 0 and does not touch the state, which stays -1.
    bracket.ParsePairList(none);
    EXPECT_EQ(bracket.m_nState, -1);
    EXPECT_EQ(bracket.m_InviteGuild[0], 7u);
    TournamentPairList two;
    two.pairs = {{0, 4}, {5, 8}};
    // Keys 0 and 5 both set the state; the later pair wins, giving 8.
    bracket.ParsePairList(two);
    EXPECT_EQ(bracket.m_nState, 8);
}

// Keys the bracket has no place for are skipped, each with a line; the model is left alone.
TEST(GuildTournamentBracket, KeysWithoutAPlaceAreSkippedWithALine) {
    // Each key lies just outside a range the bracket uses, or in a gap between ranges. The
    // following pair with key 2015 must still set slot 15, so a skipped key does not end the
    // parse.
    for (std::uint16_t key : {1016, 1500, 1999, 2016, 2999, 3031, 3999, 4009, 65535}) {
        SCOPED_TRACE(key);
        TournamentPairList list;
        list.tournamentKey = 77;
        list.pairs = {{key, 0xFFFFFFFF}, {2015, 9}};
        Bracket bracket = Fresh();
        const std::vector<std::string> lines = bracket.ParsePairList(list);
        ASSERT_EQ(lines.size(), 1u);
        // The line names both the list's tournament key, 77, and the skipped key.
        EXPECT_EQ(lines[0], "WARNING - Guild tournament 77: key " + std::to_string(key) +
                                " has no place in the bracket, skipped");
        Bracket expected = Fresh();
        expected.m_SlotGuild[15] = 9;
        EXPECT_EQ(bracket, expected);
    }
}

// Times travel as 32 bits: the database keeps them unsigned, the body signed.
TEST(GuildTournamentBracket, TimesThatDoNotFitThirtyTwoBitsAreRefusedNotCut) {
    struct Case {
        std::int64_t time;
        bool fits;
    };
    // 0 and INT32_MAX fit. -1 and INT32_MAX+1 fall outside signed 32 bits. 0x100000005 would
    // become 5 if it were cut, so it proves that such a time is refused, not cut.
    for (const Case& c : {Case{0, true}, Case{INT32_MAX, true}, Case{-1, false},
                          Case{std::int64_t{INT32_MAX} + 1, false}, Case{0x100000005LL, false}}) {
        SCOPED_TRACE(c.time);
        Bracket bracket = Filled();
        bracket.m_MatchTime[4] = c.time;
        TournamentPairList list;
        // The body starts with two bytes so the test can show that a refused build leaves it as it
        // was, neither cleared nor added to.
        std::vector<std::uint8_t> body{1, 2};
        EXPECT_EQ(bracket.BuildPairList(list), c.fits);
        EXPECT_EQ(bracket.BuildChangeBody(body, {}), c.fits);
        EXPECT_EQ(bracket.FirstUnfitTime(), c.fits ? -1 : 4);
        if (c.fits) continue;
        EXPECT_TRUE(list.pairs.empty());
        EXPECT_EQ(body, (std::vector<std::uint8_t>{1, 2}));
    }
    // A time read from the database that the body cannot carry is kept whole, then refused.
    TournamentPairList stored;
    // 3000000000 fits the unsigned value read from the database but not INT32_MAX. Key 4003 places
    // it in time 3, kept whole for FirstUnfitTime to report.
    stored.pairs = {{4003, 3000000000u}};
    Bracket read = Fresh();
    read.ParsePairList(stored);
    EXPECT_EQ(read.m_MatchTime[3], 3000000000LL);
    EXPECT_EQ(read.FirstUnfitTime(), 3);
}

// Clicks from an empty match between cells 15 and 16, the final's path above them marked.
TEST(GuildTournamentBracket, ClicksCycleAMarkAndTheOpponentFollows) {
    struct Case {
        const char* name;
        std::int32_t mine, opponent;
        int clicks;
        std::int32_t mineAfter, opponentAfter;
        bool pathCleared;
    };
    // From the cases: a click takes this cell 0→1→2→0. Setting 1 makes the opponent 2, and setting
    // 2 leaves an opponent's 2 alone. A click that returns to 0, including from 3, clears the
    // opponent and the marked cells above.
    const Case cases[] = {
        {"won", 0, 0, 1, 1, 2, false},
        {"then lost, the opponent stays lost", 0, 0, 2, 2, 2, false},
        {"then cleared with the path", 0, 0, 3, 0, 0, true},
        {"lost because the opponent won: cleared with the path", 2, 1, 1, 0, 0, true},
        {"won against no mark: lost, the opponent won", 1, 0, 1, 2, 1, false},
        {"the third mark clears", 3, 2, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bracket bracket = Fresh();
        bracket.m_Mark[15] = c.mine;
        bracket.m_Mark[16] = c.opponent;
        for (int cell : {7, 8, 3, 4, 1, 2, 0}) bracket.m_Mark[cell] = 1;
        bracket.m_Mark[17] = 1;
        for (int n = 0; n < c.clicks; ++n) bracket.CycleMark(15);
        EXPECT_EQ(bracket.m_Mark[15], c.mineAfter);
        EXPECT_EQ(bracket.m_Mark[16], c.opponentAfter);
        for (int cell : {7, 8, 3, 4, 1, 2, 0}) EXPECT_EQ(bracket.m_Mark[cell] == 0, c.pathCleared);
        // Cell 17 belongs to another match, so clearing this one must leave it marked.
        EXPECT_EQ(bracket.m_Mark[17], 1) << "another match";
    }
    Bracket champion = Fresh();
    champion.CycleMark(0);
    EXPECT_EQ(champion.m_Mark[0], 1);
    // 31 and -1 fall outside the cells, so these clicks change nothing and cell 0 keeps its 1.
    champion.CycleMark(31);
    champion.CycleMark(-1);
    EXPECT_EQ(champion.m_Mark[0], 1) << "cells outside the bracket are nothing";
}

TEST(GuildTournamentBracket, AStageKeepsTheMarksOfItsRounds) {
    struct Case {
        int stage;
        int firstKept, lastKept;
    };
    // Each case keeps the marks from firstKept to lastKept and clears the rest. Stages 0 and 3
    // keep none, since 31 is past 30. Stage 4 keeps 15–22. Stages 5 to 8 keep 15, 7, 3 or 1
    // through 30. None of these stages keeps cell 0.
    for (const Case& c : {Case{0, 31, 30}, Case{3, 31, 30}, Case{4, 15, 22}, Case{5, 15, 30},
                          Case{6, 7, 30}, Case{7, 3, 30}, Case{8, 1, 30}}) {
        SCOPED_TRACE(c.stage);
        Bracket bracket = Fresh();
        bracket.m_Mark.fill(1);
        bracket.SetStage(c.stage);
        EXPECT_EQ(bracket.m_nState, c.stage);
        for (int k = 0; k < Bracket::kCells; ++k)
            EXPECT_EQ(bracket.m_Mark[k], k >= c.firstKept && k <= c.lastKept ? 1 : 0) << k;
    }
    Bracket ended = Fresh();
    ended.m_nState = 9;
    ended.SetStage(9);
    // Stage 9 on a bracket already at 9 leaves the state at 9.
    EXPECT_EQ(ended.m_nState, 9) << "the form never sets the end";
}

struct BodyCell {
    std::uint8_t mark;
    std::uint32_t guild;
    std::string name;
};

// Reads a cell from the body: 1 byte of stage, then 9 four-byte little-endian times (bytes 1–36),
// then 21-byte cells at offset 37. Each cell holds a mark, a guild number and a 16-byte name. 37 +
// 31×21 = 688, the size checked below.
BodyCell CellOf(const std::vector<std::uint8_t>& body, int stored) {
    const std::uint8_t* p = body.data() + 37 + 21 * stored;
    return {p[0], ReadU32le(p + 1), std::string(reinterpret_cast<const char*>(p + 5), 16)};
}

// The caller must keep name at most 16 characters; shorter names are padded with NUL bytes up to
// 16.
std::string Padded(const std::string& name) { return name + std::string(16 - name.size(), '\0'); }

TEST(GuildTournamentBracket, AnInvitationBodyCarriesTheInvitedGuilds) {
    Bracket bracket = Fresh();
    bracket.SetStage(1);
    GuildNameMap names;
    for (int i = 0; i < 16; ++i) {
        bracket.m_InviteGuild[i] = 101 + i;
        names[101 + i] = "Guild" + std::to_string(i);
    }
    bracket.m_MatchTime[0] = 0x01020304;
    bracket.m_MatchTime[8] = INT32_MAX;
    std::vector<std::uint8_t> body;
    ASSERT_TRUE(bracket.BuildChangeBody(body, names));
    // At stage 1 the first 16 stored places carry invitations 101–116 with their names. The
    // remaining 15 places are all zero.
    ASSERT_EQ(body.size(), 688u);
    EXPECT_EQ(body[0], 1);
    EXPECT_EQ(ReadU32le(&body[1]), 0x01020304u);
    EXPECT_EQ(ReadU32le(&body[33]), 0x7FFFFFFFu);
    for (int s = 0; s < 31; ++s) {
        const BodyCell cell = CellOf(body, s);
        EXPECT_EQ(cell.mark, 0);
        EXPECT_EQ(cell.guild, s < 16 ? 101u + s : 0u) << s;
        EXPECT_EQ(cell.name, s < 16 ? Padded("Guild" + std::to_string(s)) : Padded("")) << s;
    }
}

TEST(GuildTournamentBracket, ABodyCarriesEachWinnerAsFarAsItsWinsReach) {
    Bracket bracket = Fresh();
    bracket.SetStage(6);
    for (int i = 0; i < 16; ++i) bracket.m_SlotGuild[i] = 201 + i;
    // At stage 6 the places come from the slots, so this invitation must not appear.
    bracket.m_InviteGuild[0] = 999;
    bracket.m_Mark[15] = bracket.m_Mark[17] = bracket.m_Mark[7] = 1;
    bracket.m_Mark[16] = bracket.m_Mark[18] = 2;
    bracket.m_Mark[20] = 3;
    // A name of sixteen characters fills its field with no end; an unknown guild has no name.
    const GuildNameMap names = {{201, "Sixteen letters!"}, {203, "Emberwatch"}};
    std::vector<std::uint8_t> body;
    ASSERT_TRUE(bracket.BuildChangeBody(body, names));
    EXPECT_EQ(body[0], 6);
    const BodyCell place0 = CellOf(body, 0), place5 = CellOf(body, 5);
    EXPECT_EQ(place0.guild, 201u) << "invitations only before the practice ends";
    EXPECT_EQ(place0.mark, 1);
    EXPECT_EQ(place0.name, "Sixteen letters!");
    EXPECT_EQ(place5.mark, 3);
    EXPECT_EQ(place5.name, Padded(""));
    const BodyCell cell7 = CellOf(body, 16), cell8 = CellOf(body, 17), cell3 = CellOf(body, 24);
    // Cell 7 won (mark 1), so it carries the winner of 15 against 16, guild 201. Cell 8 carries
    // guild 203, winner of 17 against 18. Cell 3 again carries 201, since cell 7's win lifts it
    // one round higher.
    EXPECT_EQ(cell7.guild, 201u);
    EXPECT_EQ(cell7.mark, 1);
    EXPECT_EQ(cell8.guild, 203u);
    EXPECT_EQ(cell8.name, Padded("Emberwatch"));
    EXPECT_EQ(cell3.guild, 201u);
    EXPECT_EQ(CellOf(body, 25).guild, 0u) << "cell 4: nobody won into it";
}

}  // namespace
