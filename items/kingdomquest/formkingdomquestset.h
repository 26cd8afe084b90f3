// The "Set" page of the kingdom-quest editor: lists the quests and the map assignment of a
// world's World Manager, shows a chosen quest with the operator's changes marked, deletes
// chosen quests on the world the list came from and resets them all on the chosen world.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/kingdomquestlist.h"
#include "items/kingdomquest/kingdomquestsession.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/world.h"

namespace kingdomquestpage {
// Bit Bit of the record's integer member as a check box's value.
template <auto Member, int Bit>
constexpr kit::NumberAccess<kit::RecordOf<Member>> BitOf() {
    using Record = kit::RecordOf<Member>;
    using Type = kit::TypeOf<Member>;
    return {[](const Record& r) -> long long { return (r.*Member >> Bit) & 1; },
            [](Record& r, long long on) {
                const Type bit = static_cast<Type>(Type{1} << Bit);
                r.*Member = static_cast<Type>(on ? r.*Member | bit : r.*Member & ~bit);
            },
            0, 1};
}
}  // namespace kingdomquestpage

class CFormKingdomQuestSet : public kit::OperatorPage, private CKingdomQuestSession::Listener {
public:
    static constexpr int IDC_REFRESH = 1189, IDC_NEW = 1239, IDC_DELETE = 1147, IDC_APPLY = 1091,
                         IDC_CLEAR_ALL = 1590, IDC_QUESTS = 1240, IDC_CANCELLED = 1237,
                         IDC_TITLE = 1133, IDC_TIME_LIMIT = 1058, IDC_OPEN_DATE = 1167,
                         IDC_OPEN_TIME = 1207, IDC_WAIT = 1049, IDC_NEXT_MODE = 1208,
                         IDC_NEXT_TIME = 1051, IDC_REPEAT_MODE = 1220, IDC_REPEAT = 1057,
                         IDC_MIN_LEVEL = 1050, IDC_MAX_LEVEL = 1052, IDC_MIN_PERSONS = 1055,
                         IDC_MAX_PERSONS = 1056, IDC_JOIN_MODE = 1219, IDC_JOIN_COUNT = 1242,
                         IDC_PRE_QUEST = 1211, IDC_BOUNDARY_ITEM = 1221, IDC_CLASSES = 1592,
                         IDC_MALE = 1233, IDC_FEMALE = 1234, IDC_REWARD1 = 1212, IDC_REWARD2 = 1213,
                         IDC_REWARD3 = 1214, IDC_REWARD4 = 1235, IDC_MAP1 = 1215, IDC_MAP2 = 1216,
                         IDC_MAP3 = 1217, IDC_MAP4 = 1218, IDC_SCRIPT = 1059;

    // What the page asks of its form: the world the operator chose in its "Server" box.
    class Host {
    public:
        virtual ~Host() = default;
        virtual kit::World ChosenWorld() const = 0;
    };

    CFormKingdomQuestSet(ConsoleContext& console, Host& host);

    // The rows of this edition's page; the earlier edition's page is made from them.
    static std::span<const kit::Field<KingdomQuestRecord>> CurrentFields();

    void ApplyOperatorLevel(std::uint8_t level) override;
    // Shows no list and no quest, and drops the connection.
    void ForgetOperatorWork() override;

protected:
    // A page whose list replies carry records of recordSize bytes.
    CFormKingdomQuestSet(ConsoleContext& console, Host& host, std::size_t recordSize);

    virtual const kit::FieldTable<KingdomQuestRecord>& Fields() const;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;
    // The entries of the page's lists besides the titles.
    virtual void FillChoices();

    // The shown quest and its open time exchanged with the bound controls.
    void ExchangeQuest(ui::DataExchange& dx);
    // Refresh, the list's selection and sorting, and the change marking.
    void ConnectQuestHandlers();
    // The combo's entries, each with its position as its item data.
    void FillModes(int id, std::initializer_list<const char*> modes);
    // The date of the date picker at the time of day of the time picker, in local time.
    std::optional<std::int64_t> OpenTime();
    // The record of the selected row; null when none is selected or its record has not come.
    KingdomQuestRecord* SelectedQuest();
    void OnRefresh();

    Host& m_host;
    KingdomQuestList m_quests;
    KingdomQuestRecord m_shown;
    int m_selected = -1;
    // The world whose World Manager sent the list on view (none before any list).
    kit::World m_listWorld;

private:
    void OnDelete();
    void OnClearAll();
    void OnSelectionChange();
    void ShowSelectedQuest();
    void MarkChanges();
    void OnQuestList(PacketBody body) override;
    void OnQuestMap(PacketBody body) override;
    void AddRows(const KingdomQuestListPart& part);
    void FillTitles();
    void FillClasses();
    // Connects to the world and sends what commands sends once the server accepts.
    void Connect(kit::World world, CWorldManagerSession::Commands commands);
    // The world of the last connection.
    kit::World m_sessionWorld;
    // Last: it goes first, so that nothing reaches the page once it is going.
    CKingdomQuestSession m_session;
};
