// The earlier program's kingdom-quest editor: the console's form with the earlier "Set" page,
// and the character database of a world in which that page stores new quests. Its loader of
// every stored quest is there for the count it keeps, which each store passes on; no control
// calls it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "earlier/forms/earlierkingdomquestset.h"
#include "foundation/db/gamedb.h"
#include "items/formkingdomquest.h"
#include "shell/kit/worldlink.h"

class EarlierFormKingdomQuest : public CFormKingdomQuest, public EarlierKingdomQuestSet::Host {
public:
    using StoredQuest = std::array<std::uint8_t, kingdomquest::kEarlierRecordSize>;

    explicit EarlierFormKingdomQuest(ConsoleContext& context);

    kit::World ChosenWorld() const override { return CFormKingdomQuest::ChosenWorld(); }
    bool SaveQuestToDB(kit::World world, std::span<const std::uint8_t> record) override;
    // Reads every quest stored in the chosen world's character database: 1 when the rows were
    // read, else 0 (after Msg row 361 when they cannot be counted).
    int LoadQuestsFromDB();
    const std::vector<StoredQuest>& StoredQuests() const { return m_stored; }

protected:
    std::unique_ptr<CFormKingdomQuestSet> MakeSetPage() override;

private:
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    std::vector<StoredQuest> m_stored;
};
