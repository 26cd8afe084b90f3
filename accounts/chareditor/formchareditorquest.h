// The character editor's quest page: the loaded character's quests with their state, times,
// repeat count and step, the details of the chosen one, and the deletion of a quest.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/sortlist.h"

class CFormCharEditorQuest : public kit::OperatorPage {
public:
    static constexpr int IDC_LIST = 1343, IDC_NAME = 1354, IDC_QUEST_ID = 1347, IDC_STATE = 1342,
                         IDC_START = 1355, IDC_END = 1356, IDC_TIME_LIMIT = 1352,
                         IDC_END_LOCATION = 1353, IDC_END_SCENARIO = 1351, IDC_OBJECT_FIRST = 1363,
                         IDC_COUNTER_FIRST = 1358, IDC_DELETE = 1074, IDC_MODIFY = 3,
                         IDC_INSERT = 1344;
    static constexpr int kObjects = 5;
    static constexpr std::uint16_t kDeleteType = OpLogType(123, 12);

    // The fields of a quest row's data.
    struct QuestProgress {
        std::int64_t start = 0, end = 0;  // seconds since 1970 UTC
        std::int32_t repeatCount = 0;
        std::uint8_t step = 0;
        std::array<std::uint8_t, kObjects> counters{};
        std::uint8_t flags = 0;  // bit 0 end location reached, bit 1 end scenario reached
        std::uint16_t timeLimit = 0;
    };
    static QuestProgress Progress(const QuestRow& row);
    // The time as local date and time; "Invalid DateTime" when it has none.
    static std::string TimeText(std::int64_t seconds);

    CFormCharEditorQuest(ConsoleContext& console, CharEditorHost& host);

    // The quests to show; null empties the page. Either way no row is chosen any more.
    void SetQuestList(const QuestList* quests);
    const QuestList* ShownRecord() const { return m_quests; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnBnClickedDelete();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void ShowRows();
    void Choose(int row);
    void ShowQuestDetails();
    void ClearDetails();
    // The quest of the chosen row; null when no row is chosen.
    const QuestRow* ChosenQuest() const;
    CharEditorHost& m_host;
    const QuestList* m_quests = nullptr;
    // The list row the operator chose, and the cell of the last click; -1 for none.
    int m_chosenRow = -1, m_clickedColumn = -1;
    bool m_mayWrite = false;
    CSortList m_sorter;
};
