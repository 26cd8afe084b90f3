// The "Set" page of the kingdom-quest editor: lists the quests and the map assignment of a
// world's World Manager, shows a chosen quest with the operator's changes marked, and deletes
// chosen quests or resets them all on the world the list came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/oplogrecord.h"
#include "foundation/kingdomquestlist.h"
#include "items/kingdomquest/kingdomquestsession.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/world.h"

class CFormKingdomQuestSet : public ui::Page, private CKingdomQuestSession::Listener {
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
    static constexpr int kCategory = 176;
    static constexpr std::uint16_t kDeleteType = OpLogType(kCategory, 12),
                                   kResetType = OpLogType(kCategory, 14);

    // What the page asks of its form: the world the operator chose in its "Server" box.
    class Host {
    public:
        virtual ~Host() = default;
        virtual kit::World ChosenWorld() const = 0;
    };

    CFormKingdomQuestSet(ConsoleContext& console, Host& host);

    void ApplyOperatorLevel(std::uint8_t level);
    // Shows no list and no quest, and drops the connection: the logoff's page.
    void Forget();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void OnRefresh();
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
    // The world the list came from, after a line when there is none.
    bool HasListWorld() const;
    bool Confirm(const std::string& question) const;
    void RecordAction(std::uint16_t type, std::int32_t target, std::string text) const;
    std::string WorldName(kit::World world) const;
    void ShowLine(const std::string& text, int warn = 0) const;
    void ShowRow(std::uint32_t row, int warn = 0) const;

    ConsoleContext& m_console;
    Host& m_host;
    KingdomQuestList m_quests;
    KingdomQuestRecord m_shown;
    int m_selected = -1;
    // The world of the last connection, and the world whose World Manager sent the list on
    // view (none before any list): deletes and resets go to the latter.
    kit::World m_sessionWorld;
    kit::World m_listWorld;
    // Last: it goes first, so that nothing reaches the page once it is going.
    CKingdomQuestSession m_session;
};
