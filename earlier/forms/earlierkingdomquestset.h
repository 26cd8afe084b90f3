// The earlier program's kingdom-quest "Set" page: the console's page for the earlier edition's
// 250-byte quests, with twenty class boxes in place of the class list and no "Clear All".
// "Apply" and "Delete" change only the page's own list; "New" stores a copy of the chosen
// quest as a new quest in the character database of the world its list came from.
#pragma once

#include <cstdint>
#include <span>

#include "items/kingdomquest/formkingdomquestset.h"

class EarlierKingdomQuestSet : public CFormKingdomQuestSet {
public:
    // What the page asks of its form besides the chosen world.
    class Host : public CFormKingdomQuestSet::Host {
    public:
        // Stores the record as a new quest in the world's character database; false when it
        // cannot connect (after its line) or the store is refused.
        virtual bool SaveQuestToDB(kit::World world, std::span<const std::uint8_t> record) = 0;
    };

    EarlierKingdomQuestSet(ConsoleContext& console, Host& host);

    void OnBnClickedNew();
    void OnBnClickedApply();
    void OnBnClickedDelete();

protected:
    const kit::FieldTable<KingdomQuestRecord>& Fields() const override;
    void DoDataExchange(ui::DataExchange& dx) override { ExchangeQuest(dx); }
    void ConnectHandlers() override;
    void FillChoices() override;

private:
    // The selected quest when it may be changed; null after the refusal line otherwise.
    KingdomQuestRecord* ChangeableQuest();

    Host& m_storage;
};
