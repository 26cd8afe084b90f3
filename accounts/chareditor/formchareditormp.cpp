/*
 * Edits the loaded character's master and three pupils as four rows of ID and number edits.
 * ShowMasterPupils fills the rows and keeps the loaded numbers in m_previous and their IDs in
 * m_loadedIds. Look-ups by ID or by number fill the other edit of a row and remember the confirmed
 * pair, and MarkRows colors each edit that differs from its loaded value. OnApply writes all four
 * links in one transaction through WriteLinks, logs each change through WriteRecords, and only
 * then moves the loaded baseline to the new values.
 */
#include "accounts/chareditor/formchareditormp.h"

#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/worldconnector.h"

namespace {

using Page = CFormCharEditorMP;
using ui::Flag::NewRow;

// Rows of the Msg text table used for the page's messages.
constexpr MsgRow kClearedRow = 124, kMasterSetRow = 125, kPupilSetRow = 126, kNoIdRow = 263,
                 kNoNumberRow = 264, kClearFailedRow = 265, kMasterFailedRow = 266,
                 kPupilFailedRow = 267;

// Indexed like the rows, 0 for the master and 1 to 3 for the pupils; used in the log text.
constexpr const char* kLabels[Page::kRows] = {"Master", "Pupil1", "Pupil2", "Pupil3"};
// The text of a value a look-up confirmed but the database does not hold yet.
constexpr std::uint32_t kConfirmedText = 0x00A000A0;

// The page exchanges its rows itself: its table binds no field.
struct NoRecord {};

// Per row: its caption, the ID and number edits, the two look-ups and Delete.
constexpr kit::Field<NoRecord> kFields[] = {
    {0, ui::Kind::Static, "Master", NewRow},
    {Page::IDC_ID[0], ui::Kind::Edit, "Char ID"},
    {Page::IDC_NUMBER[0], ui::Kind::NumberEdit, "Char No."},
    {Page::IDC_FIND_ID[0], ui::Kind::Button, "Apply"},
    {Page::IDC_FIND_NUMBER[0], ui::Kind::Button, "Apply"},
    {Page::IDC_DELETE[0], ui::Kind::Button, "Delete"},
    {0, ui::Kind::Static, "Pupils 1", NewRow},
    {Page::IDC_ID[1], ui::Kind::Edit, "Char ID"},
    {Page::IDC_NUMBER[1], ui::Kind::NumberEdit, "Char No."},
    {Page::IDC_FIND_ID[1], ui::Kind::Button, "Apply"},
    {Page::IDC_FIND_NUMBER[1], ui::Kind::Button, "Apply"},
    {Page::IDC_DELETE[1], ui::Kind::Button, "Delete"},
    {0, ui::Kind::Static, "Pupils 2", NewRow},
    {Page::IDC_ID[2], ui::Kind::Edit, "Char ID"},
    {Page::IDC_NUMBER[2], ui::Kind::NumberEdit, "Char No."},
    {Page::IDC_FIND_ID[2], ui::Kind::Button, "Apply"},
    {Page::IDC_FIND_NUMBER[2], ui::Kind::Button, "Apply"},
    {Page::IDC_DELETE[2], ui::Kind::Button, "Delete"},
    {0, ui::Kind::Static, "Pupils 3", NewRow},
    {Page::IDC_ID[3], ui::Kind::Edit, "Char ID"},
    {Page::IDC_NUMBER[3], ui::Kind::NumberEdit, "Char No."},
    {Page::IDC_FIND_ID[3], ui::Kind::Button, "Apply"},
    {Page::IDC_FIND_NUMBER[3], ui::Kind::Button, "Apply"},
    {Page::IDC_DELETE[3], ui::Kind::Button, "Delete"},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", NewRow},
};

const kit::FieldTable<NoRecord>& Fields() {
    static const kit::FieldTable<NoRecord> table{kFields};
    return table;
}

// Puts the record's links in row order, master first, the order that m_previous, m_rows and the
// control arrays share.
std::array<std::uint32_t, Page::kRows> NumbersOf(const MasterPupilRecord& record) {
    return {record.masterCharNo, record.pupilCharNos[0], record.pupilCharNos[1],
            record.pupilCharNos[2]};
}

}  // namespace

CFormCharEditorMP::CFormCharEditorMP(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Master and Pupils", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormCharEditorMP::ControlTable() const {
    return Fields().Controls();
}

// Only the two edits of each row are exchanged; the confirmed values stay in m_rows untouched.
void CFormCharEditorMP::DoDataExchange(ui::DataExchange& dx) {
    for (int r = 0; r < kRows; ++r) {
        dx.Text(IDC_ID[r], m_rows[r].id);
        dx.Text(IDC_NUMBER[r], m_rows[r].number);
    }
}

void CFormCharEditorMP::ConnectHandlers() {
    for (int r = 0; r < kRows; ++r) {
        // Each lambda copies its row index, so every button acts on its own row.
        On(IDC_FIND_ID[r], ui::Event::Clicked, [this, r](const ui::Notify&) { OnFindById(r); });
        On(IDC_FIND_NUMBER[r], ui::Event::Clicked,
           [this, r](const ui::Notify&) { OnFindByNumber(r); });
        On(IDC_DELETE[r], ui::Event::Clicked, [this, r](const ui::Notify&) { OnDelete(r); });
        // Any edit of an ID or number recolors the rows at once, without UpdateData.
        for (int id : {IDC_ID[r], IDC_NUMBER[r]})
            On(id, ui::Event::Changed, [this](const ui::Notify&) { MarkRows(); });
    }
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorMP::OnApply);
}

void CFormCharEditorMP::ApplyOperatorLevel(std::uint8_t level) {
    // Only Apply follows the operator level; the look-ups and Delete write nothing to the
    // database.
    EnableItem(IDC_APPLY, MayWriteUngated(level));
}

void CFormCharEditorMP::ShowMasterPupils(const MasterPupilRecord* record) {
    m_rows = {};
    m_record = record;
    // Without a record the character and baseline are forgotten, which makes OnApply refuse and
    // MarkRows do nothing.
    if (!record) {
        m_charNo = 0;
        m_previous = {};
        return;
    }
    // The world is kept with the character so that Apply can refuse once the host has loaded
    // another world.
    m_charNo = m_host.LoadedCharNo();
    m_world = m_host.LoadedWorld();
    m_previous = NumbersOf(*record);
    for (int r = 0; r < kRows; ++r) {
        m_rows[r].number = m_previous[r];
        // A zero number means no link and shows an empty ID; a number whose ID cannot be found
        // also shows an empty ID.
        m_rows[r].id = m_previous[r] ? IdOf(m_previous[r]) : std::string();
        m_loadedIds[r] = m_rows[r].id;
    }
    Show();
}

std::string CFormCharEditorMP::IdOf(std::uint32_t charNo) const {
    std::string id;
    // The ID is emptied on a failed look-up, whatever the call left in it.
    if (!Console().worlds.GetCharIDFromCharNo(&id, charNo, m_world.position)) id.clear();
    return id;
}

void CFormCharEditorMP::OnFindById(int r) {
    UpdateData(true);
    Row& row = m_rows[r];
    std::uint32_t found = 0;
    // A found number of 0 counts as not found; on success the number edit takes the found number
    // and both values of the row are confirmed.
    if (Console().worlds.GetCharNoFromCharID(row.id, &found, m_world.position) && found != 0) {
        row.confirmedId = row.id;
        row.number = row.confirmedNumber = found;
    } else {
        // An empty ID zeroes the number, so Apply will drop that link; otherwise the typed number
        // stays as it was.
        if (row.id.empty()) row.number = 0;
        row.confirmedId.clear();
        row.confirmedNumber = 0;
        ShowLine(FormatRow(Console().texts.Msg.GetText(kNoIdRow), {row.id}),
                                      1);
    }
    Show();
}

void CFormCharEditorMP::OnFindByNumber(int r) {
    UpdateData(true);
    Row& row = m_rows[r];
    std::string found;
    // Number 0 is never looked up and is reported as not found.
    if (row.number != 0 && Console().worlds.GetCharIDFromCharNo(&found, row.number, m_world.position)) {
        row.id = row.confirmedId = found;
        row.confirmedNumber = row.number;
    } else {
        // A zero number empties the ID, matching an emptied row that Apply treats as no link.
        if (row.number == 0) row.id.clear();
        row.confirmedId.clear();
        row.confirmedNumber = 0;
        ShowLine(FormatRow(Console().texts.Msg.GetText(kNoNumberRow),
                                                {static_cast<long long>(row.number)}),
                                      1);
    }
    Show();
}

void CFormCharEditorMP::OnDelete(int r) {
    UpdateData(true);
    // Only the row is emptied; the database changes at Apply, which then drops this link because
    // its number is 0.
    m_rows[r] = {};
    Show();
}

void CFormCharEditorMP::OnApply() {
    // Without a loaded character the edits name no one whose links could be written.
    if (!m_record || m_charNo == 0 || m_host.LoadedWorld() != m_world) {
        ShowLine("FAIL - Load a character first.", 1);
        return;
    }
    if (!UpdateData(true)) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    std::array<std::uint32_t, kRows> to{};
    // The numbers written are those in the edits, whether a look-up confirmed them or not.
    for (int r = 0; r < kRows; ++r) to[r] = m_rows[r].number;
    // After a failed write nothing is logged and the baseline stays, so the rows keep their change
    // colors.
    if (!WriteLinks(*db, m_charNo, to)) return;
    // WriteRecords compares with m_previous, so it must run before m_previous takes the new
    // numbers.
    WriteRecords(to);
    m_previous = to;
    // The written IDs become the baseline too, so MarkRows resets the colors of the written rows.
    for (int r = 0; r < kRows; ++r) m_loadedIds[r] = m_rows[r].id;
    MarkRows();
}

// Replaces the character's links in one transaction: a failure leaves the old links whole, and
// the lines of the writes show only once they are committed, so that none reports a write the
// rollback undid.
bool CFormCharEditorMP::WriteLinks(CGameDB& db, std::uint32_t charNo,
                                   const std::array<std::uint32_t, kRows>& to) {
    // Clearing every old link first makes the four rows the complete new set; a failure to begin
    // or to clear rolls back.
    if (!db.BeginTransaction() || !db.masterPupil.p_MasPup_DelAll(db, charNo)) {
        db.EndTransaction(false);
        ShowRow(kClearFailedRow, 1);
        return false;
    }
    const CTextTable& msg = Console().texts.Msg;
    // Success lines are collected here and shown only after the commit.
    std::vector<std::string> done{msg.GetText(kClearedRow)};
    bool written = true;
    // A zero master stays cleared and is not written.
    if (to[0] != 0) {
        written = db.masterPupil.p_MasPup_SetMaster(db, {charNo, to[0], 0});
        if (written)
            done.push_back(msg.GetText(kMasterSetRow));
        else
            ShowRow(kMasterFailedRow, 1);
    }
    // The loop stops at the first failed write, and a failed master skips every pupil. Example:
    // the master is set and pupil 2 fails, so pupil 3 is not tried and the transaction rolls back.
    for (int r = 1; written && r < kRows; ++r) {
        if (to[r] == 0) continue;
        written = db.masterPupil.p_MasPup_SetPupils(db, {charNo, to[r], 0});
        const std::string line = FormatRow(msg.GetText(written ? kPupilSetRow : kPupilFailedRow),
                                           {static_cast<long long>(to[r])});
        if (written)
            done.push_back(line);
        else
            ShowLine(line, 1);
    }
    // EndTransaction commits only when every write succeeded; a refused commit also returns false,
    // with no success lines shown.
    if (!db.EndTransaction(written) || !written) return false;
    for (const std::string& line : done) ShowLine(line);
    return true;
}

void CFormCharEditorMP::WriteRecords(const std::array<std::uint32_t, kRows>& to) {
    for (int r = 0; r < kRows; ++r) {
        const std::uint32_t from = m_previous[r];
        std::string text;
        // Example: pupil 1 going from 500 to 0 writes a Delete line under kDeleteType, 500 to 600
        // writes a Change line under kChangeType, and an unchanged or still-empty row writes
        // nothing. IDs are looked up from the numbers at this point.
        if (to[r] != 0 && to[r] != from)
            text = FormatText("Change %s From %s(%d) To %s(%d)", kLabels[r], IdOf(from).c_str(),
                              static_cast<int>(from), IdOf(to[r]).c_str(), static_cast<int>(to[r]));
        else if (to[r] == 0 && from != 0)
            text = FormatText("Delete %s(%d) From %s", IdOf(from).c_str(), static_cast<int>(from),
                              kLabels[r]);
        if (!text.empty())
            Console().actions.Write(
                m_host.ActionRecord(m_world, to[r] != 0 ? kChangeType : kDeleteType, std::move(text)),
                OpLogKind::kAll);
    }
}

void CFormCharEditorMP::Show() {
    // The edits are written first, since MarkRows reads their text back.
    UpdateData(false);
    MarkRows();
}

// A value other than the loaded one shows red, or purple when a look-up confirmed it.
void CFormCharEditorMP::MarkRows() {
    // Before a load there is no baseline to compare with.
    if (!m_record) return;
    for (int r = 0; r < kRows; ++r) {
        const Row& row = m_rows[r];
        // Text is read from the controls, since the Changed handler calls this without UpdateData
        // and m_rows may lag the edits.
        const std::string id = GetItemText(IDC_ID[r]);
        const std::string number = GetItemText(IDC_NUMBER[r]);
        auto mark = [&](int control, bool loaded, bool confirmed) {
            if (loaded)
                Item(control).ResetColors();
            else
                Item(control).SetColors(confirmed ? kConfirmedText : kit::kChangedText,
                                        kit::kChangedBackground);
        };
        mark(IDC_ID[r], id == m_loadedIds[r], !row.confirmedId.empty() && id == row.confirmedId);
        // Numbers compare as decimal text, so a loaded 0 matches the edit text "0" but not an
        // empty edit, which shows as changed.
        mark(IDC_NUMBER[r], number == std::to_string(m_previous[r]),
             row.confirmedNumber != 0 && number == std::to_string(row.confirmedNumber));
    }
}

