/*
 * Lists the loaded character's abnormal states, with each row's item data holding the index of its
 * state record. Choosing a row copies that record into m_values, and data exchange pushes it into
 * the edits. Apply reads the edits back and writes them under the chosen state's number, and
 * Delete removes the chosen state. Each success writes an action record, clears the fields and
 * asks the host to reload the character. Apply is enabled only while writes are allowed and a row
 * is chosen.
 */
#include "accounts/chareditor/formchareditorstate.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"

namespace {

using Page = CFormCharEditorState;
using Record = StateRecord;
using Field = kit::Field<Record>;
using kit::Number;
using ui::Flag::Disabled;
using ui::Flag::NewRow;

// Number fields bind the edits to StateRecord's members for data exchange. The type drop list
// binds nothing, and the buttons start disabled until EnableWrites runs.
constexpr Field kFields[] = {
    {Page::IDC_TYPE, ui::Kind::DropList, "Abnormality Type", ui::Flag::Sort},
    Number<&Record::L>({Page::IDC_LEVEL, ui::Kind::NumberEdit, "Skill Level", NewRow}),
    Number<&Record::T>({Page::IDC_KEEP_TIME, ui::Kind::NumberEdit, "Keep Time"}),
    Number<&Record::C>({Page::IDC_COUNT, ui::Kind::NumberEdit, "Count"}),
    {0, ui::Kind::Group, "Power", NewRow},
    Number<&Record::PD>({Page::IDC_DAMAGE, ui::Kind::NumberEdit, "Damage", NewRow}),
    Number<&Record::PS>({Page::IDC_SP, ui::Kind::NumberEdit, "SP"}),
    Number<&Record::PK>({Page::IDC_POWER_KEEP, ui::Kind::NumberEdit, "KeepTime"}),
    Number<&Record::PC>({Page::IDC_POWER_COOL, ui::Kind::NumberEdit, "CoolTime"}),
    {0, ui::Kind::GroupEnd},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", Disabled | NewRow},
    {Page::IDC_CREATE, ui::Kind::Button, "Create", Disabled},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", Disabled},
    {Page::IDC_LIST, ui::Kind::ReportList, "Abnormality List", ui::Flag::Wide | NewRow,
     "No,30,1;StateNo,30,2;StateName,100,0;StateLevel,60,0;KeepTime,100,1;StateCount,100,1;"
     "PowerDamage,30,2;PowerSP,40,1;PowerKeepTime,30,2;PowerCoolTime,30,1"},
    {Page::IDC_NOTE, ui::Kind::Edit, "", NewRow},
};

const kit::FieldTable<Record>& StateFieldTable() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// The edits that ClearFields empties, the same seven that are bound above.
constexpr int kEditIds[] = {Page::IDC_LEVEL,     Page::IDC_KEEP_TIME, Page::IDC_COUNT,
                            Page::IDC_DAMAGE,    Page::IDC_SP,        Page::IDC_POWER_KEEP,
                            Page::IDC_POWER_COOL};

// Shows "(null)" when the state table has no name for the number.
std::string StateName(std::uint16_t stateNo) {
    return g_AbStateTable.asdb_GetName(stateNo).value_or("(null)");
}

}  // namespace

CFormCharEditorState::CFormCharEditorState(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("State", console), m_host(host), m_fields(StateFieldTable()) {}

std::span<const ui::ControlSpec> CFormCharEditorState::ControlTable() const {
    return m_fields.Controls();
}

void CFormCharEditorState::DoDataExchange(ui::DataExchange& dx) { m_fields.Exchange(dx, m_values); }

void CFormCharEditorState::ConnectHandlers() {
    On(IDC_LIST, ui::Event::ItemClick, [this](const ui::Notify& notify) {
        // Clicks that land on no row are ignored.
        if (notify.row >= 0) Choose(notify.row);
    });
    On(IDC_LIST, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        int row = m_chosenRow;
        // Starts from the chosen row and lets the sorter move it for the key. Choose accepts
        // whatever row comes back; a -1 clears the choice and disables Apply.
        m_sorter.GetKeyTargetRow(List(IDC_LIST), notify.key, &row);
        Choose(row);
    });
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        // The chosen state stays chosen at its new place.
        const StateRecord* chosen = ChosenState();
        ui::ReportList& list = List(IDC_LIST);
        m_sorter.SortColumn(list, notify.column);
        m_chosenRow = -1;
        // Finds the chosen record again by its address. If rows[3] was shown at row 0 and the sort
        // moves it to row 5, m_chosenRow becomes 5.
        for (int row = 0; chosen && row < list.GetItemCount(); ++row)
            if (&m_states->rows.at(list.GetItemData(row)) == chosen) m_chosenRow = row;
    });
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorState::OnApply);
    On(IDC_DELETE, ui::Event::Clicked, &CFormCharEditorState::OnDelete);
}

void CFormCharEditorState::OnInitDialog() {
    // States handed over before the window existed are shown now, because ShowStates fills the
    // list only once the window has been created.
    ShowRows();
    EnableWrites();
}

void CFormCharEditorState::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    EnableWrites();
}

void CFormCharEditorState::EnableWrites() {
    // May run before the window exists, for example from ApplyOperatorLevel.
    if (!IsCreated()) return;
    EnableItem(IDC_DELETE, m_mayWrite);
    EnableItem(IDC_APPLY, m_mayWrite && ChosenState());
}

void CFormCharEditorState::ShowStates(const CharacterStateList* states) {
    m_states = states;
    if (IsCreated()) ShowRows();
}

void CFormCharEditorState::ShowRows() {
    // Every refill drops the choice and empties the edits, so Apply stays disabled until a row is
    // chosen again.
    m_chosenRow = -1;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    ClearFields();
    EnableWrites();
    if (!m_states) return;
    // Bounded by both the stated count (negative counts as 0) and the rows actually present: count
    // 5 with 3 rows lists 3, and count -1 lists none.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(m_states->count, 0)), m_states->rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const StateRecord& state = m_states->rows[i];
        const int at =
            list.AddRow({std::to_string(i), std::to_string(state.stateNo), StateName(state.stateNo),
                         std::to_string(state.L), std::to_string(state.T), std::to_string(state.C),
                         std::to_string(state.PD), std::to_string(state.PS),
                         std::to_string(state.PK), std::to_string(state.PC)});
        // The row names its state, so that a sort keeps every row with its own state.
        list.SetItemData(at, i);
    }
}

const StateRecord* CFormCharEditorState::ChosenState() const {
    const ui::ReportList& list = List(IDC_LIST);
    if (!m_states || m_chosenRow < 0 || m_chosenRow >= list.GetItemCount()) return nullptr;
    return &m_states->rows.at(list.GetItemData(m_chosenRow));
}

void CFormCharEditorState::Choose(int row) {
    m_chosenRow = row;
    if (const StateRecord* state = ChosenState()) {
        // The record is copied into m_values and UpdateData(false) pushes it into the edits. A row
        // with no state leaves the edits as they were.
        m_values = *state;
        UpdateData(false);
    }
    EnableWrites();
}

void CFormCharEditorState::ClearFields() {
    Combo(IDC_TYPE).SetCurSel(-1);
    for (int id : kEditIds) SetItemText(id, "");
}

void CFormCharEditorState::OnApply() {
    const StateRecord* chosen = ChosenState();
    // UpdateData(true) reads the edits into m_values; if the exchange fails, nothing is written.
    if (!chosen || !UpdateData(true)) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    StateRecord record = m_values;
    record.charNo = m_host.LoadedCharNo();
    // Keeps the edited numbers but takes the character and state numbers from the loaded character
    // and the chosen row, and zeroes value5 and setItems.
    record.stateNo = chosen->stateNo;
    record.value5 = 0;
    record.setItems = {};
    if (!db->character.p_Char_SetStateWithSetItem(*db, record)) {
        ShowLine(FormatText("FAIL - Modify State Data Error !!! - State id %d", record.stateNo), 1);
        return;
    }
    Written(kModifyType, "Modify", record.stateNo);
}

void CFormCharEditorState::OnDelete() {
    const StateRecord* chosen = ChosenState();
    if (!chosen) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    // Kept by value, so the failure line and Written use the number rather than a pointer into the
    // shown list.
    const std::uint16_t stateNo = chosen->stateNo;
    if (!db->character.p_Char_DelState(*db, m_host.LoadedCharNo(), stateNo)) {
        ShowLine(FormatText("FAIL - Delete State Data Error !!! - State id %d", stateNo), 1);
        return;
    }
    Written(kDeleteType, "Delete", stateNo);
}

void CFormCharEditorState::Written(std::uint16_t typeCode, const char* action,
                                   std::uint16_t stateNo) {
    // Writes the action record, shows the success line, empties the edits and reloads the whole
    // character, in that order.
    const std::string name = StateName(stateNo);
    Console().actions.Write(
        m_host.ActionRecord(m_host.LoadedWorld(), typeCode, FormatText("%s Abnormal State '%s(%d)'", action, name.c_str(), stateNo)),
        OpLogKind::kAll);
    ShowLine(FormatText("SUCCESS - %s State Data !!! - State id %d", action, stateNo));
    ClearFields();
    m_host.ReloadCharacter();
}
