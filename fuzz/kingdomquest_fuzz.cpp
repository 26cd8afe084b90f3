// Feeds arbitrary bodies to the kingdom-quest list and map readers and the quest array, as a
// World Manager's replies would reach them, with the records of both editions.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/kingdomquestlist.h"
#include "fuzz/fuzzsetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    const std::span<const std::uint8_t> input(data, size);
    std::string fault;
    (void)KingdomQuestMapLines(input, fault);

    // The input as a run of list parts, each led by its u16 length, into one array of each
    // edition; every record read is written back, and the first place taken out.
    for (std::size_t recordSize : {kingdomquest::kRecordSize, kingdomquest::kEarlierRecordSize}) {
        KingdomQuestList quests(recordSize);
        std::size_t at = 0;
        while (at + 2 <= size) {
            const std::size_t length =
                std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
            auto part = quests.Parse(input.subspan(at + 2, length), fault);
            if (part) (void)quests.Take(std::move(*part));
            at += 2 + length;
        }
        for (std::size_t place = 0; place <= quests.Total(); ++place)
            if (KingdomQuestRecord* quest = quests.At(place)) {
                (void)KingdomQuestStatusText(quest->status, recordSize).size();
                WriteKingdomQuestFields(*quest);
            }
        quests.Remove(0);
    }
    return 0;
}
