/*
 * Builds the experience and drop event form from its control table, fills the world list from the
 * server info and the field list from the MapInfo table, and keeps the period, level range and
 * rates in members that DoDataExchange moves to and from the controls. The three check buttons
 * share ToggleRows, each with its own flag, so each press flips its rows and relabels the button
 * with the opposite action. Each field row carries its kingdom-quest mark as item data, which lets
 * the KQ button reach only those rows. The level edits start disabled because All Level starts
 * checked.
 */
#include "shell/tools/formexpdropevent.h"

#include <ctime>

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/gametext.h"
#include "foundation/script/serverinfo.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/localdatetime.h"

namespace {
using C = CFormExpDropEvent;
constexpr const char* kNone = "없음";
// Entries with id 0 only shape the layout and get no member or handler; each Group is closed by a
// GroupEnd, and NewRow starts a new line. The last string of a ReportList entry gives its columns
// as name,width pairs split by semicolons, e.g. "Field,100;KQ,30;Name,130" makes three columns.
constexpr ui::ControlSpec kControls[] = {
    // The worlds and the fields stand side by side.
    {0, ui::Kind::Group, ""},
    {C::IDC_WORLD_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes, "Server,100"},
    {C::IDC_CHECK_WORLDS, ui::Kind::Button, "Check"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, ""},
    {C::IDC_FIELD_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes, "Field,100;KQ,30;Name,130"},
    {C::IDC_CHECK_FIELDS, ui::Kind::Button, "Check"},
    {C::IDC_CHECK_KQ_FIELDS, ui::Kind::Button, "KQ Check"},
    {0, ui::Kind::GroupEnd},
    {C::IDC_START_DATE, ui::Kind::DatePicker, "Start", ui::Flag::NewRow},
    {C::IDC_START_TIME, ui::Kind::TimePicker, ""},
    {C::IDC_END_DATE, ui::Kind::DatePicker, "End", ui::Flag::NewRow},
    {C::IDC_END_TIME, ui::Kind::TimePicker, ""},
    {C::IDC_LEVEL_LOW, ui::Kind::NumberEdit, "Level", ui::Flag::NewRow},
    {C::IDC_LEVEL_HIGH, ui::Kind::NumberEdit, "~"},
    {C::IDC_ALL_LEVEL, ui::Kind::Check, "All Level"},
    {C::IDC_EXP_RATE, ui::Kind::NumberEdit, "ExpRate", ui::Flag::NewRow},
    {C::IDC_DROP_RATE, ui::Kind::NumberEdit, "DropRate"},
    {C::IDC_APPLY, ui::Kind::Button, "Apply"},
    {C::IDC_EVENT_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes,
     "Server,80;Field,80;StartDate,80;StartTime,80;EndDate,80;EndTime,80;Lv~,35;Lv,30;Exp,50;"
     "Drop,50"},
    {C::IDC_SEARCH_START, ui::Kind::DatePicker, "Start Day", ui::Flag::NewRow},
    {C::IDC_SEARCH_END, ui::Kind::DatePicker, "End Day"},
    {C::IDC_ALL_DATE, ui::Kind::Check, "All Date"},
    {C::IDC_FILTER_1, ui::Kind::DropList, "Filter", ui::Flag::NewRow},
    {C::IDC_FILTER_2, ui::Kind::DropList, ""},
    {C::IDC_FILTER_3, ui::Kind::DropList, ""},
    {C::IDC_FILTER_4, ui::Kind::DropList, ""},
    {C::IDC_FILTER_TEXT, ui::Kind::Edit, ""},
    {C::IDC_SEARCH, ui::Kind::Button, "Serch", ui::Flag::Default},
    {C::IDC_SAVE, ui::Kind::Button, "Save"},
    {C::IDC_DELETE, ui::Kind::Button, "Delete"},
};
// Where a MapInfo record keeps the field's short name, its display name and its
// kingdom-quest mark.
constexpr std::size_t kFieldOffset = 2;
// The short name takes 12 bytes from offset 2, ending at 2 + 12 = 14, where the display name
// begins.
constexpr std::size_t kFieldChars = 12;
constexpr std::size_t kNameOffset = 14;
// A non-zero byte here marks a kingdom-quest field; the display name is read from offset 14 up to
// the end of the record.
constexpr std::size_t kKingdomQuestOffset = 54;

}  // namespace

std::span<const ui::ControlSpec> CFormExpDropEvent::ControlTable() const { return kControls; }

CFormExpDropEvent::CFormExpDropEvent(ConsoleContext& context)
    : CToolForm(context, ToolKey::kExpDropEvent) {
    // Both event pickers and both search pickers open on the current local time.
    m_startDate = m_startTime = m_endDate = m_endTime = m_searchStart = m_searchEnd = LocalNow();
}

// UpdateData(true) copies the controls into these members and UpdateData(false) copies the members
// back; the world, field and event lists are not exchanged here and are read from the lists
// themselves.
void CFormExpDropEvent::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_START_DATE, m_startDate);
    dx.DateTime(IDC_START_TIME, m_startTime);
    dx.DateTime(IDC_END_DATE, m_endDate);
    dx.DateTime(IDC_END_TIME, m_endTime);
    dx.Text(IDC_LEVEL_LOW, m_levelLow);
    dx.Text(IDC_LEVEL_HIGH, m_levelHigh);
    dx.Check(IDC_ALL_LEVEL, m_allLevel);
    dx.Text(IDC_EXP_RATE, m_expRate);
    dx.Text(IDC_DROP_RATE, m_dropRate);
    dx.DateTime(IDC_SEARCH_START, m_searchStart);
    dx.DateTime(IDC_SEARCH_END, m_searchEnd);
    dx.Check(IDC_ALL_DATE, m_allDate);
}

// Connects only the three check buttons, the two All boxes and Save.
void CFormExpDropEvent::ConnectHandlers() {
    On(IDC_CHECK_WORLDS, ui::Event::Clicked, &C::OnCheckWorlds);
    On(IDC_CHECK_FIELDS, ui::Event::Clicked, &C::OnCheckFields);
    On(IDC_CHECK_KQ_FIELDS, ui::Event::Clicked, &C::OnCheckKQFields);
    On(IDC_ALL_LEVEL, ui::Event::Clicked, &C::OnAllLevel);
    On(IDC_ALL_DATE, ui::Event::Clicked, &C::OnAllDate);
    On(IDC_SAVE, ui::Event::Clicked, &C::OnSave);
}

// A world that GetWorld refuses gets no row.
void CFormExpDropEvent::OnToolInitialUpdate() {
    ui::ReportList& worlds = List(IDC_WORLD_LIST);
    const CServerInfo& info = Context().serverInfo;
    WORLD_INFO world;
    for (int n = 0; n < info.GetWorldCount(); ++n)
        if (info.GetWorld(world, n)) worlds.InsertItem(n, world.name);
    FillFields();
    // Only the second and fourth filters get an entry here; the first and third stay empty.
    for (int id : {IDC_FILTER_2, IDC_FILTER_4}) Combo(id).AddString(kNone);
    // Pushes the defaults into the controls (rates 100, levels 1 to 999, All Level checked);
    // disabling the level edits afterwards matches the checked box.
    UpdateData(false);
    EnableItem(IDC_LEVEL_LOW, false);
    EnableItem(IDC_LEVEL_HIGH, false);
}

// Adds one row per MapInfo record, in table order, with both names converted from game text to
// UTF-8 and the mark shown as Y or N.
void CFormExpDropEvent::FillFields() {
    ui::ReportList& fields = List(IDC_FIELD_LIST);
    const std::uint32_t recordSize = TableLayouts::kMapInfo.recordSize;
    for (std::uint32_t i = 0; i < g_MapInfoTable.RecordCount(); ++i) {
        const std::uint8_t* record = g_MapInfoTable.GetRecord(i);
        const bool kingdomQuest = record[kKingdomQuestOffset] != 0;
        const int row = fields.AddRow(
            {GameTextToUtf8(BoundedText(record + kFieldOffset, kFieldChars)),
             kingdomQuest ? "Y" : "N",
             GameTextToUtf8(BoundedText(record + kNameOffset, recordSize - kNameOffset))});
        // The mark is stored as 1 or 0; ToggleRows in kqOnly mode skips rows whose data is 0.
        fields.SetItemData(row, kingdomQuest);
    }
}

void CFormExpDropEvent::OnCheckWorlds() {
    ToggleRows(m_worldsChecked, IDC_CHECK_WORLDS, "Check", "Uncheck", IDC_WORLD_LIST, false);
}

void CFormExpDropEvent::OnCheckFields() {
    ToggleRows(m_fieldsChecked, IDC_CHECK_FIELDS, "Check", "Uncheck", IDC_FIELD_LIST, false);
}

void CFormExpDropEvent::OnCheckKQFields() {
    ToggleRows(m_kqFieldsChecked, IDC_CHECK_KQ_FIELDS, "KQ Check", "KQ Uncheck", IDC_FIELD_LIST,
               true);
}

// The flag is flipped first, so the button then names the next action: after the first press of
// Check the flag is true, every row is checked and the button reads "Uncheck". The KQ flag and the
// field flag are separate, so pressing Check and then KQ Uncheck clears only the kingdom-quest
// rows and leaves the Check button reading "Uncheck".
void CFormExpDropEvent::ToggleRows(bool& flag, int buttonId, const char* check, const char* uncheck,
                                   int listId, bool kqOnly) {
    flag = !flag;
    SetItemText(buttonId, flag ? uncheck : check);
    ui::ReportList& list = List(listId);
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (!kqOnly || list.GetItemData(row) != 0) list.SetItemCheck(row, flag);
}

void CFormExpDropEvent::OnAllLevel() {
    UpdateData(true);
    // The box decides even when a level typed beside it was refused.
    m_allLevel = Item(IDC_ALL_LEVEL).GetCheck();
    // When checked, the levels reset to the full 1 to 999 range and are shown; when unchecked, the
    // last values stay and the edits become editable again.
    if (m_allLevel) {
        m_levelLow = kMinLevel;
        m_levelHigh = kMaxLevel;
        UpdateData(false);
    }
    EnableItem(IDC_LEVEL_LOW, !m_allLevel);
    EnableItem(IDC_LEVEL_HIGH, !m_allLevel);
}

void CFormExpDropEvent::OnAllDate() {
    UpdateData(true);
    // Reads the box directly, as OnAllLevel does; the search pickers keep their dates while
    // disabled.
    m_allDate = Item(IDC_ALL_DATE).GetCheck();
    EnableItem(IDC_SEARCH_START, !m_allDate);
    EnableItem(IDC_SEARCH_END, !m_allDate);
}

void CFormExpDropEvent::OnSave() {
    // Events are not stored yet: the name is asked for and left unused.
    ui::AskFileName({.open = true,
                     .defaultExtension = "xls",
                     .fileName = "ExpDropEventList.xls",
                     .filter = "Excel Files (*.xls)|*.xls||",
                     .overwritePrompt = true});
}
