/*
 * Shows the loaded character's charged buffs in a report list, lets the operator change their end
 * times, and writes those changes or a new buff through the host's character database. ShowBuffs
 * takes a list held elsewhere, copies its rows into m_edited and empties the queue of pending
 * indexes. OnChangeEndTime edits m_edited and the shown cell, then queues the row's index. OnApply
 * writes every queued row. OnApply and OnCreate both end in Reload, which asks the host for a
 * fresh list and shows it again. The write buttons follow m_mayWrite, which the operator level
 * sets.
 */
#include "accounts/chareditor/formchareditorchargedbuff.h"

#include <algorithm>

#include "accounts/chareditor/formcommonselecttime.h"
#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"

namespace {

using Page = CFormCharEditorChargedBuff;
using ui::Flag::Disabled;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,30;ID,30;UseTime,100;EndTime,100;Description,300"},
    {Page::IDC_CHANGE_END, ui::Kind::Button, "Change EndTime...", Disabled | ui::Flag::NewRow},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", Disabled},
    {Page::IDC_EFFECT, ui::Kind::DropList, "", ui::Flag::NewRow},
    {Page::IDC_CREATE, ui::Kind::Button, "Create", Disabled},
};
// The buttons that are enabled or disabled together; the effect drop list stays usable at every
// level.
constexpr int kWriteIds[] = {Page::IDC_CHANGE_END, Page::IDC_APPLY, Page::IDC_CREATE};
// Index of EndTime in the kControls header: No. is 0, ID 1, UseTime 2, EndTime 3.
constexpr int kEndColumn = 3;

}  // namespace

std::string CFormCharEditorChargedBuff::PackedText(std::uint32_t packed) {
    const Timestamp t = UnpackDateTime(packed);
    return FormatText("%d-%d-%d %d:%d", t.year, t.month, t.day, t.hour, t.minute);
}

CFormCharEditorChargedBuff::CFormCharEditorChargedBuff(ConsoleContext& console,
                                                       CharEditorHost& host)
    : OperatorPage("Charged Buff", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormCharEditorChargedBuff::ControlTable() const {
    return kControls;
}

void CFormCharEditorChargedBuff::ConnectHandlers() {
    On(IDC_CHANGE_END, ui::Event::Clicked, &CFormCharEditorChargedBuff::OnChangeEndTime);
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorChargedBuff::OnApply);
    On(IDC_CREATE, ui::Event::Clicked, &CFormCharEditorChargedBuff::OnCreate);
}

void CFormCharEditorChargedBuff::OnInitDialog() {
    ui::ComboCtrl& effects = Combo(IDC_EFFECT);
    // Only effects that GetChargedEffectName can name are listed. Each item keeps its effect id,
    // read as the first two bytes of its record in little-endian order.
    for (std::uint32_t row = 0; row < g_ChargedEffectTable.RecordCount(); ++row) {
        const std::uint16_t effectId = ReadU16le(g_ChargedEffectTable.GetRecord(row));
        if (const auto name = GetChargedEffectName(effectId))
            effects.SetItemData(effects.AddString(*name), effectId);
    }
    ShowRows();
    // Applies a level that was set before the dialog existed, since ApplyOperatorLevel only
    // touches controls once IsCreated.
    for (int id : kWriteIds) EnableItem(id, m_mayWrite);
}

void CFormCharEditorChargedBuff::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    if (IsCreated())
        for (int id : kWriteIds) EnableItem(id, m_mayWrite);
}

void CFormCharEditorChargedBuff::ShowBuffs(const ChargedBuffList* buffs) {
    m_buffs = buffs;
    // m_edited is a copy, so end-time changes never reach the host's list; they show there only
    // after a write and a reload.
    m_edited = buffs ? buffs->rows : std::vector<ChargedBuffRow>{};
    m_pending.clear();
    if (IsCreated()) ShowRows();
}

void CFormCharEditorChargedBuff::ShowRows() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    if (!m_buffs) return;
    for (std::size_t i = 0; i < m_buffs->rows.size(); ++i) {
        const ChargedBuffRow& buff = m_buffs->rows[i];
        const int at =
            list.AddRow({std::to_string(i), std::to_string(buff.kind), PackedText(buff.start),
                         PackedText(buff.end), GetChargedEffectName(buff.kind).value_or("???")});
        list.SetItemData(at, i);
    }
}

bool CFormCharEditorChargedBuff::AskTime(const char* caption, Timestamp& time) {
    CFormCommonSelectTime picker;
    picker.SetCaption(caption);
    picker.SetTime(time);
    if (picker.DoModal(this) != 1) return false;
    time = picker.GetTime();
    // Seconds and fraction are zeroed because the list shows times only to the minute.
    time.second = 0;
    time.fraction = 0;
    return true;
}

void CFormCharEditorChargedBuff::OnChangeEndTime() {
    ui::ReportList& list = List(IDC_LIST);
    if (!m_buffs || list.GetSelectedCount() == 0) return;
    // With several rows selected, only the first one is changed.
    const int row = list.GetSelectedRows().front();
    const std::size_t index = list.GetItemData(row);
    ChargedBuffRow& buff = m_edited.at(index);
    Timestamp end = UnpackDateTime(buff.end);
    if (!AskTime("End Time", end)) return;
    buff.end = PackDateTime(end);
    list.SetItemText(row, kEndColumn, PackedText(buff.end));
    // One index is queued per change, so a row changed twice is written twice, both times with its
    // latest end. Nothing reaches the database before Apply.
    m_pending.push_back(index);
}

void CFormCharEditorChargedBuff::OnApply() {
    if (!m_buffs) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    // Each queued index writes its row as it now stands in m_edited, keeping its buffId, kind and
    // start.
    for (std::size_t index : m_pending) {
        const ChargedBuffRow& buff = m_edited.at(index);
        Write(*db,
              {0, buff.buffId, buff.kind, UnpackDateTime(buff.start), UnpackDateTime(buff.end), 0});
    }
    // Reload empties the queue whether or not every write succeeded.
    Reload();
}

void CFormCharEditorChargedBuff::OnCreate() {
    const int chosen = Combo(IDC_EFFECT).GetCurSel();
    if (!m_buffs || chosen < 0) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    // Both pickers start from the time that a freshly made CFormCommonSelectTime holds.
    Timestamp start = CFormCommonSelectTime().GetTime();
    if (!AskTime("Start Time", start)) return;
    Timestamp end = CFormCommonSelectTime().GetTime();
    if (!AskTime("End Time", end)) return;
    // An id no listed buff has, so that the new buff never replaces one.
    std::uint32_t id = 0;
    // Example: with buffIds 3 and 7 the new id is 8; with no rows it is 0.
    for (const ChargedBuffRow& buff : m_buffs->rows) id = std::max(id, buff.buffId + 1);
    const auto kind = static_cast<std::uint16_t>(Combo(IDC_EFFECT).GetItemData(chosen));
    Write(*db, {0, id, kind, start, end, 0});
    Reload();
}

void CFormCharEditorChargedBuff::Write(CGameDB& db, ChargedBuffRecord record) {
    // Every write goes to the character the host has loaded, replacing whatever charNo the record
    // carried.
    record.charNo = m_host.LoadedCharNo();
    if (db.character.p_Char_SetChargedBuffer(db, record))
        ShowLine("SUCCESS - Set Charged buff.");
    else
        ShowLine("FAIL - Set Charged buff.", 1);
}

void CFormCharEditorChargedBuff::Reload() {
    m_pending.clear();
    // If the host cannot reload, the old list stays on show. Its edits remain in m_edited, but the
    // queue is already empty, so Apply writes nothing.
    const ChargedBuffList* fresh = m_host.ReloadChargedBuffs();
    if (!fresh) {
        ShowLine("FAIL - Reload Character Charged Buff.", 1);
        return;
    }
    ShowLine("SUCCESS - Reload Character Charged Buff.");
    ShowBuffs(fresh);
}
