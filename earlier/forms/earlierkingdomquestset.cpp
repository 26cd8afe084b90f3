#include "earlier/forms/earlierkingdomquestset.h"

#include <ctime>
#include <limits>
#include <vector>

#include "foundation/bytecursor.h"
#include "platform/ui/reportlist.h"

namespace {

using Set = EarlierKingdomQuestSet;
using Quest = KingdomQuestRecord;
using kingdomquestpage::BitOf;

constexpr MsgRow kNoQuestToCopyRow = 364, kNoQuestToChangeRow = 365, kRunningQuestRow = 366,
                 kDeletedRow = 183, kAppliedRow = 184;
constexpr std::uint8_t kFirstRunningStatus = 1, kLastRunningStatus = 5;

// A class box: its bit of the joinable classes.
template <int Bit>
constexpr kit::Field<Quest> ClassBox(int id, const char* label, unsigned flags = ui::Flag::None) {
    return kit::Bound<Quest>({id, ui::Kind::Check, label, flags}, kit::FieldKind::Check,
                             BitOf<&Quest::classes, Bit>(), nullptr);
}

// The bits without a box keep their values.
const kit::Field<Quest> kClassBoxes[] = {
    ClassBox<1>(1210, "Fighter", ui::Flag::NewRow),
    ClassBox<2>(1222, "C-Fighter"),
    ClassBox<3>(1223, "Warrior"),
    ClassBox<4>(1224, "Gladiator"),
    ClassBox<5>(1225, "Berserker"),
    ClassBox<8>(1228, "Cleric", ui::Flag::NewRow),
    ClassBox<9>(1229, "H-Cleric"),
    ClassBox<10>(1230, "Paladin"),
    ClassBox<11>(1231, "HolyKnight"),
    ClassBox<12>(1232, "Guardian"),
    ClassBox<15>(1369, "Archer", ui::Flag::NewRow),
    ClassBox<16>(1244, "H-Archer"),
    ClassBox<17>(1368, "Scout"),
    ClassBox<18>(1245, "S-Shooter"),
    ClassBox<19>(1367, "Ranger"),
    ClassBox<22>(1366, "Mage", ui::Flag::NewRow),
    ClassBox<23>(1246, "WizMage"),
    ClassBox<24>(1365, "Enchanter"),
    ClassBox<25>(1247, "Warrock"),
    ClassBox<26>(1364, "Wizard"),
};

// Checked, the box makes the quest cancelled; unchecked, it leaves the status as it is.
constexpr kit::NumberAccess<Quest> kCancelling = {
    [](const Quest& r) -> long long { return r.status == kingdomquest::kCancelled; },
    [](Quest& r, long long on) {
        if (on) r.status = kingdomquest::kCancelled;
    },
    0, 1};

// The console's rows with the class boxes in place of the class list and without "Clear All";
// a typed number is cut to its field's width (300 in a byte field is stored as 44).
std::vector<kit::Field<Quest>> EarlierRows() {
    std::vector<kit::Field<Quest>> rows;
    for (kit::Field<Quest> row : CFormKingdomQuestSet::CurrentFields()) {
        switch (row.control.id) {
            case Set::IDC_CLEAR_ALL:
                continue;
            case Set::IDC_CLASSES:
                rows.insert(rows.end(), std::begin(kClassBoxes), std::end(kClassBoxes));
                continue;
            case Set::IDC_CANCELLED:
                row.number = kCancelling;
                break;
            default:
                break;
        }
        if (row.kind == kit::FieldKind::Number) {
            row.number.min = std::numeric_limits<std::int32_t>::min();
            row.number.max = std::numeric_limits<std::uint32_t>::max();
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

EarlierKingdomQuestSet::EarlierKingdomQuestSet(ConsoleContext& console, Host& host)
    : CFormKingdomQuestSet(console, host, kingdomquest::kEarlierRecordSize), m_storage(host) {}

const kit::FieldTable<Quest>& EarlierKingdomQuestSet::Fields() const {
    static const std::vector<kit::Field<Quest>> rows = EarlierRows();
    static const kit::FieldTable<Quest> table{kit::FieldTable<Quest>::Rows(rows)};
    return table;
}

void EarlierKingdomQuestSet::ConnectHandlers() {
    ConnectQuestHandlers();
    On(IDC_NEW, ui::Event::Clicked, &Set::OnBnClickedNew);
    On(IDC_APPLY, ui::Event::Clicked, &Set::OnBnClickedApply);
    On(IDC_DELETE, ui::Event::Clicked, &Set::OnBnClickedDelete);
}

void EarlierKingdomQuestSet::FillChoices() {
    FillModes(IDC_NEXT_MODE, {"After End", "After Start"});
    FillModes(IDC_JOIN_MODE, {"Unlimite", "Limite a Day"});
    FillModes(IDC_REPEAT_MODE, {"무제한", "1일 횟수 제한"});
}

// The copy goes to the world whose list it was chosen from, which may no longer be the
// world chosen in the form when a refresh of another world failed since.
void EarlierKingdomQuestSet::OnBnClickedNew() {
    const KingdomQuestRecord* quest = SelectedQuest();
    if (!quest) {
        ShowRow(kNoQuestToCopyRow, 1);
        return;
    }
    KingdomQuestRecord copy = *quest;
    WriteU32le(copy.bytes.data(), 0);
    copy.bytes[4] = 0;
    WriteU32le(copy.bytes.data() + 43, static_cast<std::uint32_t>(std::time(nullptr)));
    if (m_storage.SaveQuestToDB(m_listWorld, copy.bytes)) OnRefresh();
}

void EarlierKingdomQuestSet::OnBnClickedApply() {
    KingdomQuestRecord* quest = ChangeableQuest();
    if (!quest) return;
    m_shown = *quest;
    if (!UpdateData(true)) return;
    if (const std::optional<std::int64_t> open = OpenTime())
        m_shown.startTime = static_cast<std::int32_t>(*open);
    WriteKingdomQuestFields(m_shown);
    *quest = m_shown;
    ShowRow(kAppliedRow);
}

// The list loses the quest's row and the later rows point one place lower, so that each row
// still shows the quest it selects; nothing is selected afterwards.
void EarlierKingdomQuestSet::OnBnClickedDelete() {
    if (!ChangeableQuest()) return;
    ui::ReportList& rows = List(IDC_QUESTS);
    const std::uintptr_t place = rows.GetItemData(m_selected);
    m_quests.Remove(place);
    rows.DeleteItem(m_selected);
    for (int row = 0; row < rows.GetItemCount(); ++row)
        if (rows.GetItemData(row) > place) rows.SetItemData(row, rows.GetItemData(row) - 1);
    m_selected = -1;
    UpdateData(false);
    ShowRow(kDeletedRow);
}

KingdomQuestRecord* EarlierKingdomQuestSet::ChangeableQuest() {
    KingdomQuestRecord* quest = SelectedQuest();
    if (!quest) {
        ShowRow(kNoQuestToChangeRow, 1);
        return nullptr;
    }
    if (quest->status >= kFirstRunningStatus && quest->status <= kLastRunningStatus) {
        ShowRow(kRunningQuestRow, 1);
        return nullptr;
    }
    return quest;
}
