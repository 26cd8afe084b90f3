/*
 * Lists the loaded character's quests, shows the details of one and deletes it. SetQuestList hands
 * over the quest rows, and ShowRows adds one list row per quest and stores its index as item data.
 * Clicks, keys and column sorts set m_chosenRow, from which ChosenQuest finds the quest through
 * that item data whatever the sort order. ShowQuestDetails decodes the chosen row's progress bytes
 * and the quest table's objects into the detail controls. Delete removes the chosen quest through
 * the loaded character's database, writes an operator log line and asks the host to reload the
 * character.
 */
#include "accounts/chareditor/formchareditorquest.h"

#include <ctime>

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/data/mobdatabox.h"
#include "foundation/data/questdatabox.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"

namespace {

using Page = CFormCharEditorQuest;
using ui::Flag::Disabled;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

// The eight columns match, in order, the eight cells ShowRows adds per quest; of the buttons only
// Delete gets a handler.
constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "Getting Quest List", ui::Flag::Wide,
     "No,30,1;QuestNo,30,2;QusetName,160,0;QuestState,60,0;StartTime,100,1;EndTime,100,1;"
     "RepeatCount,30,2;ProgressStep,40,1"},
    {Page::IDC_NAME, ui::Kind::Edit, "Quest Name", NewRow},
    {Page::IDC_QUEST_ID, ui::Kind::NumberEdit, "Quest ID"},
    {Page::IDC_STATE, ui::Kind::DropList, "Quest State"},
    {Page::IDC_START, ui::Kind::Edit, "Start Time", ReadOnly | NewRow},
    {Page::IDC_END, ui::Kind::Edit, "End Time", ReadOnly},
    {Page::IDC_TIME_LIMIT, ui::Kind::NumberEdit, "Time Limit (minute)", NewRow},
    {Page::IDC_END_LOCATION, ui::Kind::Edit, "End Location"},
    {Page::IDC_END_SCENARIO, ui::Kind::Edit, "End Senario"},
    {Page::IDC_OBJECT_FIRST, ui::Kind::Edit, "Quest Object 1", ReadOnly | NewRow},
    {Page::IDC_COUNTER_FIRST, ui::Kind::NumberEdit, ""},
    {Page::IDC_OBJECT_FIRST + 1, ui::Kind::Edit, "Quest Object 2", ReadOnly | NewRow},
    {Page::IDC_COUNTER_FIRST + 1, ui::Kind::NumberEdit, ""},
    {Page::IDC_OBJECT_FIRST + 2, ui::Kind::Edit, "Quest Object 3", ReadOnly | NewRow},
    {Page::IDC_COUNTER_FIRST + 2, ui::Kind::NumberEdit, ""},
    {Page::IDC_OBJECT_FIRST + 3, ui::Kind::Edit, "Quest Object 4", ReadOnly | NewRow},
    {Page::IDC_COUNTER_FIRST + 3, ui::Kind::NumberEdit, ""},
    {Page::IDC_OBJECT_FIRST + 4, ui::Kind::Edit, "Quest Object 5", ReadOnly | NewRow},
    {Page::IDC_COUNTER_FIRST + 4, ui::Kind::NumberEdit, ""},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", Disabled | NewRow},
    {Page::IDC_MODIFY, ui::Kind::Button, "Modify", Disabled},
    {Page::IDC_INSERT, ui::Kind::Button, "Insert", Disabled},
};
// The combo index is the stored state value, so these nine names must keep this order and
// kStateCount must match their number.
constexpr const char* kStates =
    "None;Aborted;Done;Expected;Repeated;Possible;Progressive;Failed;Reward";
constexpr int kStateCount = 9;
// The list's state text comes from the Resource table at this row plus the state; for example,
// state 2 reads row 52.
constexpr ResourceRow kFirstStateRow = 50;
// Where the quest table's fixed part holds each object's kind and monster id.
constexpr std::size_t kObjectKindAt = 74, kObjectMobAt = 76, kObjectStride = 6;

std::string MobName(std::uint16_t mobId) {
    // An unknown mob, or one without data, gives an empty name.
    const MobDataBox::MobDataBoxIndex* entry = g_MobDataBox[mobId];
    if (!entry || !entry->data) return {};
    // The name field is read no further than its fixed size and converted from the game's text to
    // UTF-8.
    return GameTextToUtf8(
        BoundedText(entry->data + MobInfoRecord::kName, MobInfoRecord::kNameSize));
}

std::string QuestTitle(std::uint32_t questId) {
    // Quest ids are narrowed to 16 bits for the data box, so 70000 looks up 4464; without a data
    // box the title is empty.
    return g_pQuestDataBox ? g_pQuestDataBox->GetQuestTitle(static_cast<std::uint16_t>(questId))
                           : std::string();
}

std::string YesNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

// The progress bytes are read in this fixed little-endian order: start and end as 8 bytes each,
// then a 4-byte repeat count, a step byte, one byte per object counter, a flags byte and a 2-byte
// time limit.
CFormCharEditorQuest::QuestProgress CFormCharEditorQuest::Progress(const QuestRow& row) {
    QuestProgress progress;
    ByteCursor data(row.data);
    std::uint64_t start = 0, end = 0;
    data.u64le(start);
    data.u64le(end);
    // Stored times above the signed range turn negative here, which TimeText then shows as
    // invalid.
    progress.start = static_cast<std::int64_t>(start);
    progress.end = static_cast<std::int64_t>(end);
    data.i32le(progress.repeatCount);
    data.u8(progress.step);
    for (std::uint8_t& counter : progress.counters) data.u8(counter);
    data.u8(progress.flags);
    data.u16le(progress.timeLimit);
    return progress;
}

std::string CFormCharEditorQuest::TimeText(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Negative seconds, or a time localtime_r cannot convert, show as "Invalid DateTime"; the
    // 19-character result fits the buffer.
    if (seconds < 0 || !localtime_r(&time, &local)) return "Invalid DateTime";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

CFormCharEditorQuest::CFormCharEditorQuest(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Quest", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormCharEditorQuest::ControlTable() const { return kControls; }

void CFormCharEditorQuest::ConnectHandlers() {
    On(IDC_LIST, ui::Event::ItemClick, [this](const ui::Notify& notify) {
        // Clicks outside the rows or in column 0 are ignored, and so is a repeated click on the
        // same cell; the same row clicked in another column is chosen again.
        if (notify.row < 0 || notify.column == 0) return;
        if (notify.row == m_chosenRow && notify.column == m_clickedColumn) return;
        m_clickedColumn = notify.column;
        Choose(notify.row);
    });
    On(IDC_LIST, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        ui::ReportList& list = List(IDC_LIST);
        if (list.GetItemCount() == 0) return;
        int row = m_chosenRow;
        // The sorter moves from the current choice according to the key.
        m_sorter.GetKeyTargetRow(list, notify.key, &row);
        Choose(row);
    });
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        m_sorter.SortColumn(List(IDC_LIST), notify.column);
        // The chosen quest stays chosen at its new place.
        ui::ReportList& list = List(IDC_LIST);
        const QuestRow* chosen = ChosenQuest();
        // When no quest is chosen, or no row matches it, nothing stays chosen.
        m_chosenRow = -1;
        // Rows are matched through their item data, the index of their quest in m_quests->rows.
        for (int row = 0; chosen && row < list.GetItemCount(); ++row)
            if (&m_quests->rows.at(list.GetItemData(row)) == chosen) m_chosenRow = row;
    });
    On(IDC_DELETE, ui::Event::Clicked, &CFormCharEditorQuest::OnBnClickedDelete);
}

void CFormCharEditorQuest::OnInitDialog() {
    // The states combo must be filled before a quest can select its state in it.
    m_sorter.FillComboBox(Combo(IDC_STATE), kStates);
    ShowRows();
    // A level applied before creation takes effect here.
    EnableItem(IDC_DELETE, m_mayWrite);
}

void CFormCharEditorQuest::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    if (IsCreated()) EnableItem(IDC_DELETE, m_mayWrite);
}

void CFormCharEditorQuest::SetQuestList(const QuestList* quests) {
    // Only the pointer is kept, so the list must stay valid while the page shows it; before
    // creation OnInitDialog shows it.
    m_quests = quests;
    if (IsCreated()) ShowRows();
}

void CFormCharEditorQuest::ShowRows() {
    // Any former choice and clicked column are forgotten, since the rows are rebuilt.
    m_chosenRow = m_clickedColumn = -1;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    ClearDetails();
    if (!m_quests) return;
    // A negative count shows nothing, and a count above the rows held is cut down to them; for
    // example, count 12 with 10 rows shows 10.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(m_quests->count, 0)), m_quests->rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const QuestRow& row = m_quests->rows[i];
        const QuestProgress progress = Progress(row);
        const int at = list.AddRow(
            {std::to_string(i), std::to_string(static_cast<std::int32_t>(row.questId)),
             QuestTitle(row.questId), Console().texts.Resource.GetText(kFirstStateRow + row.state),
             TimeText(progress.start), TimeText(progress.end), std::to_string(progress.repeatCount),
             std::to_string(progress.step)});
        // The row names its quest, so that a sort keeps every row with its own quest.
        list.SetItemData(at, i);
    }
}

const QuestRow* CFormCharEditorQuest::ChosenQuest() const {
    const ui::ReportList& list = List(IDC_LIST);
    // A row outside the list gives no quest.
    if (!m_quests || m_chosenRow < 0 || m_chosenRow >= list.GetItemCount()) return nullptr;
    return &m_quests->rows.at(list.GetItemData(m_chosenRow));
}

void CFormCharEditorQuest::Choose(int row) {
    m_chosenRow = row;
    ShowQuestDetails();
}

void CFormCharEditorQuest::ShowQuestDetails() {
    // The old details are cleared first, so a quest with fewer objects leaves no stale object
    // lines.
    ClearDetails();
    const QuestRow* quest = ChosenQuest();
    if (!quest) return;
    const QuestProgress progress = Progress(*quest);
    SetItemText(IDC_NAME, QuestTitle(quest->questId));
    SetItemText(IDC_QUEST_ID, std::to_string(static_cast<std::int32_t>(quest->questId)));
    // A state outside the nine names leaves the combo empty.
    Combo(IDC_STATE).SetCurSel(quest->state < kStateCount ? quest->state : -1);
    SetItemText(IDC_START, TimeText(progress.start));
    SetItemText(IDC_END, TimeText(progress.end));
    SetItemText(IDC_TIME_LIMIT, std::to_string(progress.timeLimit));
    // Bit 0 of the flags shows as End Location, bit 1 as End Scenario.
    SetItemText(IDC_END_LOCATION, YesNo(progress.flags & 1));
    SetItemText(IDC_END_SCENARIO, YesNo(progress.flags & 2));
    const QuestDataBox::Quest* data =
        g_pQuestDataBox ? g_pQuestDataBox->GetQuest(static_cast<std::uint16_t>(quest->questId))
                        : nullptr;
    if (!data || !data->fixed) return;
    for (int k = 0; k < kObjects; ++k) {
        // Object k starts k times 6 bytes into the fixed part; for k = 2 its kind byte is at 86
        // and its mob id at 88. A kind of 0 leaves that object's line blank.
        const std::uint8_t* object = data->fixed + static_cast<std::size_t>(k) * kObjectStride;
        if (object[kObjectKindAt] == 0) continue;
        SetItemText(IDC_OBJECT_FIRST + k, MobName(ReadU16le(object + kObjectMobAt)));
        SetItemText(IDC_COUNTER_FIRST + k,
                    std::to_string(progress.counters[static_cast<std::size_t>(k)]));
    }
}

void CFormCharEditorQuest::ClearDetails() {
    Combo(IDC_STATE).SetCurSel(-1);
    for (int id : {IDC_NAME, IDC_QUEST_ID, IDC_START, IDC_END, IDC_TIME_LIMIT, IDC_END_LOCATION,
                   IDC_END_SCENARIO})
        SetItemText(id, "");
    for (int k = 0; k < kObjects; ++k) {
        SetItemText(IDC_OBJECT_FIRST + k, "");
        SetItemText(IDC_COUNTER_FIRST + k, "");
    }
}

void CFormCharEditorQuest::OnBnClickedDelete() {
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    // With no row chosen the delete still goes out, for quest id 0, which no character has.
    const QuestRow* quest = ChosenQuest();
    const std::uint32_t charNo = m_host.LoadedCharNo(), questId = quest ? quest->questId : 0;
    // The id is printed signed with %d in the messages and the log text.
    const auto id = static_cast<std::int32_t>(questId);
    if (!db->quest.p_Quest_Del(*db, charNo, questId)) {
        ShowLine(FormatText("FAIL - Delete Qest Data Error !!! - Quest id %d", id), 1);
        return;
    }
    ShowLine(FormatText("SUCCESS - Delete Qest Data !!! - Quest id %d", id));
    Console().actions.Write(
        m_host.ActionRecord(m_host.LoadedWorld(), kDeleteType,
                            FormatText("Delete Quest '%s(%d)'", QuestTitle(questId).c_str(), id)),
        OpLogKind::kAll);
    ClearDetails();
    // After the delete and its log line, the host is asked to reload the character.
    m_host.ReloadCharacter();
}
