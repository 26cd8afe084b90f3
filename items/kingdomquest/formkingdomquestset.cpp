/*
 * Operator page that lists one world's kingdom quests and shows the selected quest in a form.
 * Refresh connects to the chosen world's manager session and asks for the list and the map
 * assignment; list packets reach OnQuestList, which parses them into m_quests and adds report rows
 * whose item data is the record's index there, while map packets become log lines. Picking a row
 * copies its record into m_shown and exchanges it into the controls through the field table; later
 * edits only mark the controls that differ from the record, since no change is sent back. Delete
 * and Clear All send commands to the server, and New and Apply just print a line.
 */
#include "items/kingdomquest/formkingdomquestset.h"

#include <algorithm>
#include <optional>

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/localdatetime.h"
#include "shell/kit/sortlist.h"

namespace {

using Set = CFormKingdomQuestSet;
using Quest = KingdomQuestRecord;
using kit::Number;
using ui::Flag::Hidden;
using ui::Flag::NewRow;
using ui::Flag::Wide;

// Read-only check binding: the getter gives 1 for a cancelled quest and 0 otherwise, within the
// range 0 to 1.
constexpr kit::NumberAccess<Quest> kCancelled = {
    [](const Quest& r) -> long long { return r.status == kingdomquest::kCancelled; },
    // The page changes nothing on the server: the box only shows the status.
    [](Quest&, long long) {}, 0, 1};

constexpr kit::Field<Quest> kFields[] = {
    {Set::IDC_REFRESH, ui::Kind::Button, "Refresh, Get Map Allocate Info."},
    {Set::IDC_NEW, ui::Kind::Button, "New", Hidden},
    {Set::IDC_DELETE, ui::Kind::Button, "Delete", Hidden},
    {Set::IDC_APPLY, ui::Kind::Button, "Apply", Hidden},
    {Set::IDC_CLEAR_ALL, ui::Kind::Button, "Clear All"},
    {Set::IDC_QUESTS, ui::Kind::ReportList, "", Wide | ui::Flag::MultiSelect | NewRow,
     "Handle,50,1;ID,25,2;Name,130,1;Status,70,1;Join Num,55,2;Start Time,120,1;Wait Time,60,2;"
     "Limit Time,60,2"},
    {0, ui::Kind::Group, "Title", NewRow},
    kit::Bound<Quest>({Set::IDC_CANCELLED, ui::Kind::Check, ""}, kit::FieldKind::Check, kCancelled,
                      nullptr),
    // Exchanged by the page: its position is the quest ID.
    {Set::IDC_TITLE, ui::Kind::DropList, "Title"},
    {0, ui::Kind::GroupEnd},
    Number<&Quest::timeLimit>({Set::IDC_TIME_LIMIT, ui::Kind::NumberEdit, "Time Limit (min)"}),
    {Set::IDC_OPEN_DATE, ui::Kind::DatePicker, "Open Time", NewRow},
    {Set::IDC_OPEN_TIME, ui::Kind::TimePicker, ""},
    Number<&Quest::waitTime>({Set::IDC_WAIT, ui::Kind::NumberEdit, "Wait Time (min)"}),
    kit::Choice<Quest>({Set::IDC_NEXT_MODE, ui::Kind::DropList, "Next Time", NewRow},
                       kit::MemberNumber<&Quest::nextMode>()),
    Number<&Quest::nextTime>({Set::IDC_NEXT_TIME, ui::Kind::NumberEdit, "min After"}),
    kit::Choice<Quest>({Set::IDC_REPEAT_MODE, ui::Kind::DropList, "Repeat"},
                       kit::MemberNumber<&Quest::repeatMode>()),
    Number<&Quest::repeatCount>({Set::IDC_REPEAT, ui::Kind::NumberEdit, "times"}),
    Number<&Quest::minLevel>({Set::IDC_MIN_LEVEL, ui::Kind::NumberEdit, "Level", NewRow}),
    Number<&Quest::maxLevel>({Set::IDC_MAX_LEVEL, ui::Kind::NumberEdit, "~"}),
    Number<&Quest::minPersons>({Set::IDC_MIN_PERSONS, ui::Kind::NumberEdit, "Person"}),
    Number<&Quest::maxPersons>({Set::IDC_MAX_PERSONS, ui::Kind::NumberEdit, "~"}),
    kit::Choice<Quest>({Set::IDC_JOIN_MODE, ui::Kind::DropList, "Join Count", NewRow},
                       kit::MemberNumber<&Quest::joinMode>()),
    Number<&Quest::joinCount>({Set::IDC_JOIN_COUNT, ui::Kind::NumberEdit, "times"}),
    // Nothing fills these two: they show no quest's value and change none.
    {Set::IDC_PRE_QUEST, ui::Kind::DropList, "Pre-quest"},
    {Set::IDC_BOUNDARY_ITEM, ui::Kind::DropList, "Boundary Item"},
    {Set::IDC_CLASSES, ui::Kind::ReportList, "Joinable Class",
     NewRow | ui::Flag::CheckBoxes | ui::Flag::NoHeader, "Class,140"},
    {0, ui::Kind::Group, "Gender"},
    kit::Bound<Quest>({Set::IDC_MALE, ui::Kind::Check, "male"}, kit::FieldKind::Check,
                      kingdomquestpage::BitOf<&Quest::gender, 1>(), nullptr),
    kit::Bound<Quest>({Set::IDC_FEMALE, ui::Kind::Check, "Female"}, kit::FieldKind::Check,
                      kingdomquestpage::BitOf<&Quest::gender, 0>(), nullptr),
    {0, ui::Kind::GroupEnd},
    {Set::IDC_REWARD1, ui::Kind::DropList, "Rward 1", NewRow},
    {Set::IDC_REWARD2, ui::Kind::DropList, "Rward 2"},
    {Set::IDC_REWARD3, ui::Kind::DropList, "Rward 3"},
    {Set::IDC_REWARD4, ui::Kind::DropList, "Rward 4"},
    // The map combos hold no entries, so a quest's map names show in none of them.
    {Set::IDC_MAP1, ui::Kind::DropList, "Map 1", NewRow},
    {Set::IDC_MAP2, ui::Kind::DropList, "Map 2"},
    {Set::IDC_MAP3, ui::Kind::DropList, "Map 3"},
    {Set::IDC_MAP4, ui::Kind::DropList, "Map 4"},
    kit::Text<&Quest::script>({Set::IDC_SCRIPT, ui::Kind::Edit, "Script language", Wide | NewRow}),
};

constexpr MsgRow kListSentRow = 180, kMapSentRow = 181, kListDoneRow = 182, kListFailedRow = 362,
                 kMapFailedRow = 363;
// A title name starts after the u16 ID that FillTitles reads from the first two bytes, and runs to
// the end of a kingdom-quest record.
constexpr std::size_t kTitleNameOffset = 2,
                      kTitleNameBytes = TableLayouts::kKingdomQuest.recordSize - kTitleNameOffset;
constexpr std::size_t kClassNameOffset = 5, kClassNameBytes = 48;
// A body of kByteSize zero bytes for the requests and commands that carry no data of their own.
constexpr std::uint8_t kByte[kingdomquest::kByteSize] = {0};

}  // namespace

std::span<const kit::Field<Quest>> CFormKingdomQuestSet::CurrentFields() { return kFields; }

// Uses the default kingdom-quest record size; the other constructor lets m_quests parse records of
// another size.
CFormKingdomQuestSet::CFormKingdomQuestSet(ConsoleContext& console, Host& host)
    : CFormKingdomQuestSet(console, host, kingdomquest::kRecordSize) {}

CFormKingdomQuestSet::CFormKingdomQuestSet(ConsoleContext& console, Host& host,
                                           std::size_t recordSize)
    : kit::OperatorPage("Set", console),
      m_host(host),
      m_quests(recordSize),
      m_session(*this, console.texts.Msg, console.messages) {}

// Built once on first use and shared by every page; Controls, Exchange, ForEachBound and
// MarkChanges all go through this one table.
const kit::FieldTable<Quest>& CFormKingdomQuestSet::Fields() const {
    static const kit::FieldTable<Quest> table{kFields};
    return table;
}

std::span<const ui::ControlSpec> CFormKingdomQuestSet::ControlTable() const {
    return Fields().Controls();
}

// On loading, row n of the class list is checked when bit n of m_shown.classes is set, looking at
// no more than 32 rows; classes 5 checks rows 0 and 2. Saving does not read the checks back.
void CFormKingdomQuestSet::DoDataExchange(ui::DataExchange& dx) {
    ExchangeQuest(dx);
    if (dx.Saving()) return;
    ui::ReportList& classes = List(IDC_CLASSES);
    for (int row = 0; row < classes.GetItemCount() && row < 32; ++row)
        classes.SetItemCheck(row, (m_shown.classes >> row) & 1);
}

// The combo position stands for the ID only because FillTitles adds one entry per ID from 0 upward
// in order. On saving, -1 (nothing selected) leaves the ID as it was.
void CFormKingdomQuestSet::ExchangeQuest(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_shown);
    // An ID without a title (none beyond the table's highest, none at all without the table)
    // selects nothing, and a quest shown so keeps its ID.
    int title = m_shown.id;
    dx.ComboIndex(IDC_TITLE, title);
    if (dx.Saving()) {
        if (title >= 0) m_shown.id = static_cast<std::uint16_t>(title);
        return;
    }
    // Both pickers get the same start time; OpenTime later takes the date from one and the time of
    // day from the other.
    const ui::DateTime open = LocalDateTime(m_shown.startTime);
    DateTime(IDC_OPEN_DATE).SetTime(open);
    DateTime(IDC_OPEN_TIME).SetTime(open);
}

void CFormKingdomQuestSet::ConnectHandlers() {
    ConnectQuestHandlers();
    On(IDC_DELETE, ui::Event::Clicked, &Set::OnDelete);
    On(IDC_CLEAR_ALL, ui::Event::Clicked, &Set::OnClearAll);
    On(IDC_NEW, ui::Event::Clicked,
       [this](const ui::Notify&) { ShowLine("Not Support NEW_KQ.", 1); });
    On(IDC_APPLY, ui::Event::Clicked,
       [this](const ui::Notify&) { ShowLine("Not Support APPLY_KQ.", 1); });
}

void CFormKingdomQuestSet::ConnectQuestHandlers() {
    On(IDC_REFRESH, ui::Event::Clicked, &Set::OnRefresh);
    On(IDC_QUESTS, ui::Event::SelChange, &Set::OnSelectionChange);
    On(IDC_QUESTS, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(IDC_QUESTS), notify.column);
    });
    // Each bound field's change event, and both pickers, rerun MarkChanges so the marks follow the
    // typing.
    Fields().ForEachBound([this](int id, ui::Event event) { On(id, event, &Set::MarkChanges); });
    for (int id : {IDC_OPEN_DATE, IDC_OPEN_TIME}) On(id, ui::Event::Changed, &Set::MarkChanges);
}

// The combos are filled first so that the first exchange finds their entries by position.
void CFormKingdomQuestSet::OnInitDialog() {
    FillTitles();
    FillChoices();
    UpdateData(false);
}

void CFormKingdomQuestSet::FillChoices() {
    FillClasses();
    FillModes(IDC_NEXT_MODE, {"종료 후", "발생 후"});
    for (int id : {IDC_REPEAT_MODE, IDC_JOIN_MODE}) FillModes(id, {"무제한", "1일 횟수 제한"});
}

// ResetContent drops whatever is there, then each mode's item data is its position from 0, so a
// member value of 0 or 1 selects the first or second text.
void CFormKingdomQuestSet::FillModes(int id, std::initializer_list<const char*> modes) {
    ui::ComboCtrl& combo = Combo(id);
    combo.ResetContent();  // the entry the first exchange made for the empty quest's value
    std::uintptr_t position = 0;
    for (const char* mode : modes) combo.SetItemData(combo.AddString(mode), position++);
}

// Finds the highest ID over all records, skipping any shorter than two bytes, then adds one entry
// per ID from 0 to that one. IDs with no record read "<id>-ID_UNNAMED": with records for IDs 1 and
// 3 the combo holds four entries, 0 and 2 unnamed. Without a loaded table the combo is left
// untouched.
void CFormKingdomQuestSet::FillTitles() {
    const TvdFile& table = g_KingdomQuestTable;
    if (!table.IsLoaded()) return;
    int highest = 0;
    for (std::uint32_t n = 0; n < table.RecordCount(); ++n)
        if (table.GetRecordSize(n) >= kTitleNameOffset)
            highest = std::max<int>(highest, ReadU16le(table.GetRecord(n)));
    ui::ComboCtrl& titles = Combo(IDC_TITLE);
    titles.ResetContent();
    for (int id = 0; id <= highest; ++id) {
        const std::uint8_t* record = table.FindById(static_cast<std::uint16_t>(id));
        const std::string name =
            record ? GameTextToUtf8(BoundedText(record + kTitleNameOffset, kTitleNameBytes))
                   : FormatText("%d-ID_UNNAMED", id);
        titles.SetItemData(titles.AddString(name), static_cast<std::uintptr_t>(id));
    }
}

// Rows shorter than the name's end show only "<row>-"; the row index is the bit that
// DoDataExchange tests in m_shown.classes.
void CFormKingdomQuestSet::FillClasses() {
    ui::ReportList& classes = List(IDC_CLASSES);
    classes.DeleteAllItems();
    for (std::uint32_t row = 0; row < g_ClassNameTable.RecordCount(); ++row) {
        std::string name;
        if (g_ClassNameTable.GetRecordSize(row) >= kClassNameOffset + kClassNameBytes)
            name = GameTextToUtf8(
                BoundedText(g_ClassNameTable.GetRecord(row) + kClassNameOffset, kClassNameBytes));
        classes.AddRow({FormatText("%u-%s", row, name.c_str())});
    }
}

// Only a Developer sees "New", "Delete" and "Apply"; the menu-authority row does not widen
// that. "Refresh" and "Clear All" are always there.
void CFormKingdomQuestSet::ApplyOperatorLevel(std::uint8_t level) {
    // Level 0 shows the three buttons; any other level hides them.
    for (int id : {IDC_NEW, IDC_DELETE, IDC_APPLY}) ShowItem(id, level == 0);
}

// The world is remembered so that the first list packet of this session can stamp the list with
// it.
void CFormKingdomQuestSet::Connect(kit::World world, CWorldManagerSession::Commands commands) {
    m_sessionWorld = world;
    m_session.Connect(Console().serverInfo, world.position, std::move(commands));
}

// Starts a fresh empty list of the same record size; the controls are cleared only once the window
// exists.
void CFormKingdomQuestSet::ForgetOperatorWork() {
    m_session.Close();
    m_quests = KingdomQuestList(m_quests.RecordSize());
    m_shown = {};
    m_selected = -1;
    m_sessionWorld = kit::World::None();
    m_listWorld = kit::World::None();
    if (!IsCreated()) return;
    List(IDC_QUESTS).DeleteAllItems();
    UpdateData(false);
}

// The map request goes only after the list request was sent; the callback returns false at the
// first failed send and true when both went.
void CFormKingdomQuestSet::OnRefresh() {
    Connect(m_host.ChosenWorld(), [this](CServerSession& session) {
        if (!session.Send(kingdomquest::kListReq, kByte)) {
            ShowRow(kListFailedRow, 1);
            return false;
        }
        ShowRow(kListSentRow);
        if (!session.Send(kingdomquest::kMapReq, kByte)) {
            ShowRow(kMapFailedRow, 1);
            return false;
        }
        ShowRow(kMapSentRow);
        return true;
    });
}

// The handles belong to the world the list came from; with no list on view nothing is chosen,
// and the chosen world's manager is connected to and sent nothing.
void CFormKingdomQuestSet::OnDelete() {
    // Each selected row's item data is looked up in m_quests and rows whose index no longer finds
    // a record are skipped. Each handle goes as its own command with a four-byte little-endian
    // body, and the first failed send stops the rest.
    std::vector<std::uint32_t> handles;
    ui::ReportList& rows = List(IDC_QUESTS);
    for (int row : rows.GetSelectedRows())
        if (const KingdomQuestRecord* quest = m_quests.At(rows.GetItemData(row)))
            handles.push_back(quest->handle);
    const kit::World world = m_listWorld.IsNone() ? m_host.ChosenWorld() : m_listWorld;
    Connect(world, [this, handles](CServerSession& session) {
        for (std::uint32_t handle : handles) {
            std::uint8_t body[kingdomquest::kHandleSize];
            WriteU32le(body, handle);
            if (!session.Send(kingdomquest::kDeleteCmd, body)) {
                ShowLine("FAILED - Send NC_KORVIX_KQ_DELETE_CMD", 1);
                return false;
            }
            ShowLine(FormatText("OK - Send KQ Delete(Handle=%d)", static_cast<int>(handle)));
        }
        return true;
    });
}

// A reset concerns no quest of the list: it goes to the world chosen now.
void CFormKingdomQuestSet::OnClearAll() {
    Connect(m_host.ChosenWorld(), [this](CServerSession& session) {
        if (!session.Send(kingdomquest::kAllResetCmd, kByte)) {
            ShowLine("FAILED - Send NC_KORVIX_KQ_ALL_RESET_CMD", 1);
            return false;
        }
        ShowLine("OK - Send KQ All Reset");
        return true;
    });
}

// Parse and Take can each report a fault, and any fault ends the packet here. A first packet
// clears the rows and ties the list to the session's world, which Delete then targets.
void CFormKingdomQuestSet::OnQuestList(PacketBody body) {
    std::string fault;
    std::optional<KingdomQuestListPart> part = m_quests.Parse(body, fault);
    if (part) fault = m_quests.Take(*part);
    if (!fault.empty()) {
        ShowLine(fault, 1);
        return;
    }
    if (part->flags & kingdomquest::kFirstPacket) {
        List(IDC_QUESTS).DeleteAllItems();
        m_listWorld = m_sessionWorld;
    }
    AddRows(*part);
    if (part->flags & kingdomquest::kLastPacket) ShowRow(kListDoneRow);
}

// Column 0 holds the handle and columns 1 to 7 the texts in order; the item data part.first + n is
// the record's index across all parts.
void CFormKingdomQuestSet::AddRows(const KingdomQuestListPart& part) {
    ui::ReportList& rows = List(IDC_QUESTS);
    for (std::size_t n = 0; n < part.records.size(); ++n) {
        const KingdomQuestRecord& quest = part.records[n];
        const int row = rows.InsertItem(static_cast<int>(n), FormatText("%2u", quest.handle));
        const std::string texts[] = {std::to_string(quest.id),
                                     quest.name,
                                     KingdomQuestStatusText(quest.status, m_quests.RecordSize()),
                                     std::to_string(quest.joined),
                                     LocalTwelveHourText(quest.startTime),
                                     std::to_string(quest.waitTime),
                                     std::to_string(quest.timeLimit)};
        for (int column = 1; column <= static_cast<int>(std::size(texts)); ++column)
            rows.SetItemText(row, column, texts[column - 1]);
        rows.SetItemData(row, part.first + n);
    }
}

void CFormKingdomQuestSet::OnQuestMap(PacketBody body) {
    std::string fault;
    std::optional<std::vector<std::string>> lines = KingdomQuestMapLines(body, fault);
    if (!lines) {
        ShowLine(fault, 1);
        return;
    }
    ShowLine("<<<< Kingdom Quest Map Assignment Information >>>>");
    for (const std::string& line : *lines) ShowLine(line);
}

// Reselecting the row already shown is ignored, so typed values are not overwritten by the record.
void CFormKingdomQuestSet::OnSelectionChange() {
    const int mark = List(IDC_QUESTS).GetSelectionMark();
    if (mark < 0 || mark == m_selected) return;
    m_selected = mark;
    ShowSelectedQuest();
}

// After the copy every control equals the record, so MarkChanges clears the marks.
void CFormKingdomQuestSet::ShowSelectedQuest() {
    const KingdomQuestRecord* quest = SelectedQuest();
    if (!quest) return;
    m_shown = *quest;
    UpdateData(false);
    MarkChanges();
}

// The selected row's record as the list has it now: a list that came since may hold another.
void CFormKingdomQuestSet::MarkChanges() {
    // Besides the bound fields, the open time is marked when the pickers' combined time cannot be
    // converted or differs from startTime.
    const KingdomQuestRecord* quest = SelectedQuest();
    if (!quest) return;
    Fields().MarkChanges(*this, *quest);
    const std::optional<std::int64_t> seconds = OpenTime();
    kit::detail::Mark(*this, IDC_OPEN_TIME, !seconds || *seconds != quest->startTime);
}

// Takes the date from the date picker and the hour, minute and second from the time picker before
// converting to local seconds.
std::optional<std::int64_t> CFormKingdomQuestSet::OpenTime() {
    ui::DateTime open = DateTime(IDC_OPEN_DATE).GetTime();
    const ui::DateTime time = DateTime(IDC_OPEN_TIME).GetTime();
    open.hour = time.hour;
    open.minute = time.minute;
    open.second = time.second;
    return LocalSeconds(open);
}

// m_selected is checked against the current row count; the row's item data indexes m_quests, and
// At may still find nothing.
KingdomQuestRecord* CFormKingdomQuestSet::SelectedQuest() {
    ui::ReportList& rows = List(IDC_QUESTS);
    if (m_selected < 0 || m_selected >= rows.GetItemCount()) return nullptr;
    return m_quests.At(rows.GetItemData(m_selected));
}
