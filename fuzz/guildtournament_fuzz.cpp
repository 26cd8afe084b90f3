// Feeds arbitrary key/value pairs, as a world's database may hold them, to the guild
// tournament bracket, then builds its pairs and its change body and clicks its cells.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/bytecursor.h"
#include "fuzz/fuzzsetup.h"
#include "items/tournament/guildtournamentbracket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    ByteCursor cursor(data, size);
    TournamentPairList list;
    TournamentPair pair;
    while (list.pairs.size() < TournamentPairList::kReadCapacity && cursor.u16le(pair.key) &&
           cursor.u32le(pair.value))
        list.pairs.push_back(pair);
    GuildTournamentBracket bracket;
    bracket.Init();
    (void)bracket.ParsePairList(list);
    TournamentPairList built;
    std::vector<std::uint8_t> body;
    const GuildNameMap names = {{1, "Ironhold"},
                                {bracket.m_SlotGuild[0], "A name of twenty chars"}};
    if (bracket.BuildPairList(built) != bracket.BuildChangeBody(body, names)) __builtin_trap();
    std::uint8_t click = 0;
    while (cursor.u8(click)) {
        if (click & 0x80)
            bracket.SetStage(click & 0x0F);
        else
            bracket.CycleMark(click & 0x3F);
    }
    return 0;
}
