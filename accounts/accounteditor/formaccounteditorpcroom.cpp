/*
 * Lists a world's PC rooms in a report list and sets the grade of the selected rows. ReadList
 * empties the list, reads the rooms through that world's account database and, only on success,
 * remembers the world in m_listWorld. SetGrades works only against that remembered world: it sets
 * each row through SetGrade, logs and shows each success with the room's name and number, then
 * rereads the list. The grade buttons follow the operator level, which is stored so it can be
 * applied once the page's window exists. ForgetOperatorWork clears the remembered world, so grade
 * sets fail until the next list is read.
 */
#include "accounts/accounteditor/formaccounteditorpcroom.h"

#include <charconv>

#include "foundation/db/accountdb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

namespace {

using Room = CFormAccountEditorPCRoom;

// The page's controls as returned by ControlTable; the list's column string names the columns in
// the same order RowTexts fills them, and the two column constants below index into it.
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "PC Room List"},
    {Room::IDC_GET_LIST, ui::Kind::Button, "Get list"},
    {Room::IDC_CONFIRM, ui::Kind::Button, "Confirm"},
    {Room::IDC_PREMIUM_CONFIRM, ui::Kind::Button, "Premium confirm"},
    {Room::IDC_DISCONFIRM, ui::Kind::Button, "Disconfirm"},
    {Room::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::MultiSelect | ui::Flag::Wide,
     "No.,36;Grade,42;Master No,66;Name,180;BusinessNo,36;PhoneNo,36;FaxNo,36;ManagerName,36;"
     "ManagerPhoneNo,36;Address,36;ManagerProgram,36;PCCount,36;Date,36;Location,36"},
};

// Columns read back from a selected row: the room number for the grade call and the log, and the
// name for the log text only.
constexpr int kNumberColumn = 0, kNameColumn = 3;

// Picks the log format for a grade; any grade other than 1 or 2, kNotConfirmed included, gets the
// disconfirmed text. The two %s take the name first and then the number, the order SetGrades
// passes them in.
const char* GradeText(int grade) {
    switch (grade) {
        case Room::kConfirmed:
            return "PCRoom %s(No=%s) Set to confirmed(grade=1)";
        case Room::kPremiumConfirmed:
            return "PCRoom %s(No=%s) Set to premium confirmed(grade=2)";
        default:
            return "PCRoom %s(No=%s) Set to disconfirmed(grade=0)";
    }
}

// Turns a room row into its 14 cell texts in column order. The five address parts are joined with
// one space only between the second and third. The date is shown zero-padded, so a month of 3
// shows as 03.
std::vector<std::string> RowTexts(const PcRoomRow& r) {
    const Timestamp& d = r.date;
    return {std::to_string(r.roomNo),
            std::to_string(r.grade),
            std::to_string(r.masterNo),
            r.name,
            r.businessNo,
            r.phone,
            r.fax,
            r.manager,
            r.managerPhone,
            r.address[0] + r.address[1] + " " + r.address[2] + r.address[3] + r.address[4],
            r.program,
            std::to_string(r.pcCount),
            FormatText("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                       d.second),
            r.location};
}

}  // namespace

CFormAccountEditorPCRoom::CFormAccountEditorPCRoom(ConsoleContext& console, AccountEditorHost& host)
    : OperatorPage("PC Room", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormAccountEditorPCRoom::ControlTable() const {
    return kControls;
}

// Each button goes to its handler; a column click sorts the list by that column through the
// console's shared sorter.
void CFormAccountEditorPCRoom::ConnectHandlers() {
    On(IDC_GET_LIST, ui::Event::Clicked, &CFormAccountEditorPCRoom::OnBnClickedGetList);
    On(IDC_CONFIRM, ui::Event::Clicked, &CFormAccountEditorPCRoom::OnBnClickedConfirm);
    On(IDC_PREMIUM_CONFIRM, ui::Event::Clicked,
       &CFormAccountEditorPCRoom::OnBnClickedPremiumConfirm);
    On(IDC_DISCONFIRM, ui::Event::Clicked, &CFormAccountEditorPCRoom::OnBnClickedDisconfirm);
    On(IDC_LIST, ui::Event::ColumnClick,
       [this](const ui::Notify& n) { Console().sortList.SortColumn(List(IDC_LIST), n.column); });
}

// Applies a level that arrived before the window existed, because ApplyOperatorLevel only stores
// the level while the page is unbuilt.
void CFormAccountEditorPCRoom::OnInitDialog() {
    if (m_level) ApplyOperatorLevel(*m_level);
}

// The level is stored first so that OnInitDialog can apply it later. The three grade buttons are
// enabled only when MayWriteUngated allows this level.
void CFormAccountEditorPCRoom::ApplyOperatorLevel(std::uint8_t level) {
    m_level = level;
    if (!IsCreated()) return;
    for (int id : {IDC_CONFIRM, IDC_PREMIUM_CONFIRM, IDC_DISCONFIRM})
        EnableItem(id, MayWriteUngated(level));
}

// Resetting m_listWorld makes SetGrade refuse writes until a new list is read; the list control is
// cleared only if its window exists.
void CFormAccountEditorPCRoom::ForgetOperatorWork() {
    m_listWorld = kit::World::None();
    if (IsCreated()) List(IDC_LIST).DeleteAllItems();
}

// Writes one operator log entry: the text is fitted to the record's text limit, and the target
// names the world of the current list.
void CFormAccountEditorPCRoom::Record(std::uint16_t type, const std::string& text) const {
    OpLogRecord record =
        Console().actions.ForAction(type, OpLogFitting(text, OpLogRecord::kTextLimit));
    record.targetText = OpLogFitting(m_host.WorldName(m_listWorld), OpLogRecord::kTargetTextLimit);
    Console().actions.Write(record, OpLogKind::kToIP);
}

void CFormAccountEditorPCRoom::OnBnClickedGetList() { ReadList(m_host.ChosenWorld()); }

// Clears the rows and the remembered world before reading, so a missing database or a failed read
// leaves no stale rows that a grade could be written against. A missing database returns without a
// line; a failed read shows an error line. On success the world is remembered, and a count line
// such as "12 game rooms data." is both shown and logged.
void CFormAccountEditorPCRoom::ReadList(kit::World world) {
    ShowLine("---------- Get PC room list ----------");
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    m_listWorld = kit::World::None();
    CAccountDB* db = m_host.AccountDB(world);
    if (!db) return;
    const auto rows = db->GetPcRooms();
    if (!rows) {
        ShowLine("FAILED - Get PC room list.", 1);
        return;
    }
    for (const PcRoomRow& row : *rows) list.AddRow(RowTexts(row));
    m_listWorld = world;
    const std::string count = FormatText("%d game rooms data.", static_cast<int>(rows->size()));
    ShowLine(count);
    Record(kListType, "PCRoom Get list - " + count);
}

// Reads the room number from the row's number column and sets its grade through the list world's
// database. With no list world or no database it returns false without a line; a failed call shows
// the room and the grade.
bool CFormAccountEditorPCRoom::SetGrade(int row, int grade) {
    CAccountDB* db = m_listWorld.IsNone() ? nullptr : m_host.AccountDB(m_listWorld);
    if (!db) return false;
    const std::string number = List(IDC_LIST).GetItemText(row, kNumberColumn);
    std::uint32_t roomNo = 0;
    std::from_chars(number.data(), number.data() + number.size(), roomNo);
    if (db->pcbang.usp_Pcbang_setConfirm(*db, roomNo, grade)) return true;
    ShowLine(FormatText("FAILED - PC room #%d set grade to %d.", static_cast<int>(roomNo), grade),
             1);
    return false;
}

// Sets each selected row in turn, skipping rows that fail and carrying on with the rest. Name and
// number are read from the row before the closing reread replaces the rows, and each success is
// logged and shown with the same fitted text. With no row selected nothing happens, not even the
// reread.
void CFormAccountEditorPCRoom::SetGrades(int grade) {
    ui::ReportList& list = List(IDC_LIST);
    const std::vector<int> rows = list.GetSelectedRows();
    if (rows.empty()) return;
    for (int row : rows) {
        if (!SetGrade(row, grade)) continue;
        const std::string text = OpLogFitting(
            FormatRow(GradeText(grade),
                      {list.GetItemText(row, kNameColumn), list.GetItemText(row, kNumberColumn)}),
            OpLogRecord::kTextLimit);
        Record(kGradeType, text);
        ShowLine(text);
    }
    // Rereads from the same world so that the grade column shows the new values.
    ReadList(m_listWorld);
}
