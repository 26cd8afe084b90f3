#include "earlier/forms/earlierformkingdomquest.h"

#include <algorithm>

#include "earlier/db/sqlpkingdomquest.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"

namespace {

constexpr MsgRow kCountFailedRow = 361;

}  // namespace

EarlierFormKingdomQuest::EarlierFormKingdomQuest(ConsoleContext& context)
    : CFormKingdomQuest(context) {}

std::unique_ptr<CFormKingdomQuestSet> EarlierFormKingdomQuest::MakeSetPage() {
    return std::make_unique<EarlierKingdomQuestSet>(Context(), *this);
}

// The store's first value is the count of the last load, 0 before any, cut to 16 bits.
bool EarlierFormKingdomQuest::SaveQuestToDB(kit::World world,
                                            std::span<const std::uint8_t> record) {
    CGameDB* db = m_charDB.For(world);
    if (!db) return false;
    Earlier::KingdomQuestRecord stored;
    stored.number = static_cast<std::uint16_t>(m_stored.size());
    std::copy_n(record.begin(), std::min(record.size(), stored.data.size()), stored.data.begin());
    return Earlier::CSQLPKingdomQuest().p_KingdomQuest_Set(*db, stored);
}

// Each row's record is read whole into its place but never past it, although the column holds
// more bytes than a record.
int EarlierFormKingdomQuest::LoadQuestsFromDB() {
    CGameDB* db = m_charDB.For(ChosenWorld());
    if (!db) return 0;
    const Earlier::CSQLPKingdomQuest quests;
    std::uint32_t count = 0;
    if (!quests.p_KingdomQuest_GetNumOfKQ(*db, count)) {
        Context().messages.AddMessage(Context().texts.Msg.GetText(kCountFailedRow), 0);
        return 0;
    }
    if (count != m_stored.size()) m_stored.assign(count, StoredQuest{});
    if (!quests.p_KingdomQuest_GetAll(*db)) return 0;
    for (StoredQuest& quest : m_stored) {
        if (!db->Fetch()) break;
        db->GetBinary(quest);
    }
    db->CloseCursor();
    return 1;
}
