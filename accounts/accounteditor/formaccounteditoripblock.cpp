/*
 * Manages the blocked address ranges in the chosen world's account-log database. A field table
 * lays out the controls and exchanges the text edits, and the three address controls are exchanged
 * separately as numbers. Add, Check and Get List each use the database of the world chosen at the
 * moment of the click. Listing records that world in m_listWorld; Delete acts on the selected rows
 * against that recorded world and then lists it again. Translate only fills the start and end
 * addresses on the form and does not touch the database.
 */
#include "accounts/accounteditor/formaccounteditoripblock.h"

#include "accounts/accounteditor/cidrrange.h"
#include "foundation/codepage.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/worldlink.h"

namespace {

using Block = CFormAccountEditorIPBlock;
using Record = IPBlockFields;

// Columns of the block list that hold the start and end addresses, in the order of the list's
// header text; column 0 is the row number.
constexpr int kStartColumn = 1, kEndColumn = 2;

// One entry per control, in layout order. Only the CIDR and description edits are bound to record
// members here, so the three address controls need their own exchange in DoDataExchange.
constexpr kit::Field<Record> kFields[] = {
    {Block::IDC_CHECK, ui::Kind::Button, "IP Block Check"},
    {Block::IDC_CHECK_IP, ui::Kind::IpAddress, "Check IP"},
    {Block::IDC_ADD, ui::Kind::Button, "Add Block IP", ui::Flag::NewRow},
    {Block::IDC_START_IP, ui::Kind::IpAddress, "Start IP"},
    {Block::IDC_END_IP, ui::Kind::IpAddress, "~"},
    kit::Text<&Record::cidr>({Block::IDC_CIDR, ui::Kind::Edit, "", ui::Flag::NewRow}),
    {Block::IDC_TRANSLATE, ui::Kind::Button, "Translate"},
    kit::Text<&Record::description>(
        {Block::IDC_DESCRIPTION, ui::Kind::Edit, "IP Desc.", ui::Flag::NewRow}),
    {Block::IDC_GET_LIST, ui::Kind::Button, "Get Block IP List", ui::Flag::NewRow},
    {Block::IDC_DELETE, ui::Kind::Button, "Delete Selected Block IP"},
    {Block::IDC_LIST, ui::Kind::ReportList, "Block IP List", ui::Flag::MultiSelect | ui::Flag::Wide,
     "No.,60;Start,100;End,100;Date,120;Desc.,1500"},
    {Block::IDC_STATUS, ui::Kind::Edit, "", ui::Flag::ReadOnly | ui::Flag::Wide},
};

const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

}  // namespace

CFormAccountEditorIPBlock::CFormAccountEditorIPBlock(ConsoleContext& console,
                                                     AccountEditorHost& host)
    : OperatorPage("IP Block", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormAccountEditorIPBlock::ControlTable() const {
    return Fields().Controls();
}

void CFormAccountEditorIPBlock::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_fields);
    dx.IpAddress(IDC_CHECK_IP, m_fields.checkIp);
    dx.IpAddress(IDC_START_IP, m_fields.startIp);
    dx.IpAddress(IDC_END_IP, m_fields.endIp);
}

void CFormAccountEditorIPBlock::ConnectHandlers() {
    On(IDC_CHECK, ui::Event::Clicked, &CFormAccountEditorIPBlock::OnBnClickedCheckIP);
    On(IDC_ADD, ui::Event::Clicked, &CFormAccountEditorIPBlock::OnBnClickedAddBlockIP);
    On(IDC_GET_LIST, ui::Event::Clicked, &CFormAccountEditorIPBlock::OnBnClickedGetBlockIPList);
    On(IDC_DELETE, ui::Event::Clicked, &CFormAccountEditorIPBlock::OnBnClickedDeleteBlockIP);
    On(IDC_TRANSLATE, ui::Event::Clicked, &CFormAccountEditorIPBlock::OnBnClickedTranslate);
}

void CFormAccountEditorIPBlock::OnInitDialog() {
    if (m_level) ApplyOperatorLevel(*m_level);
}

void CFormAccountEditorIPBlock::ApplyOperatorLevel(std::uint8_t level) {
    // The level is kept even before the window exists, so OnInitDialog can apply it later; after
    // that, the add and delete buttons follow it at once.
    m_level = level;
    if (!IsCreated()) return;
    EnableItem(IDC_ADD, MayWriteUngated(level));
    EnableItem(IDC_DELETE, MayWriteUngated(level));
}

void CFormAccountEditorIPBlock::ForgetOperatorWork() {
    m_fields = {};
    // Clearing the list world leaves a later Delete no world to act on until the list is read
    // again.
    m_listWorld = kit::World::None();
    if (!IsCreated()) return;
    UpdateData(false);
    List(IDC_LIST).DeleteAllItems();
}

CAccountLogDB* CFormAccountEditorIPBlock::ChosenWorldDB() {
    return m_logDB.For(m_host.ChosenWorld());
}

void CFormAccountEditorIPBlock::OnBnClickedAddBlockIP() {
    if (!UpdateData(true)) return;
    CAccountLogDB* db = ChosenWorldDB();
    if (!db) return;
    IPBlockRecord record;
    record.startIp = PaddedAddress(m_fields.startIp);
    record.endIp = PaddedAddress(m_fields.endIp);
    // The description is cut to kDescriptionLimit bytes before it is sent. The added range appears
    // in the list only after the list is read again.
    record.description = CodePage::Fitting(m_fields.description, kDescriptionLimit);
    if (!db->accountLog.p_IPBlock_Add(*db, record)) {
        ShowLine("Failed - Add Block IP.", 1);
        return;
    }
    ShowLine(FormatText("SUCCESSED - Add Block IP. '%s'~'%s' Desc=%s ", record.startIp.c_str(),
                        record.endIp.c_str(), record.description.c_str()));
}

void CFormAccountEditorIPBlock::OnBnClickedGetBlockIPList() {
    const kit::World world = m_host.ChosenWorld();
    if (CAccountLogDB* db = m_logDB.For(world)) ReadList(*db, world);
}

void CFormAccountEditorIPBlock::ReadList(CAccountLogDB& db, kit::World world) {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    // The world is cleared before the read and set only after every row is added, so a failed read
    // leaves an empty list that is tied to no world.
    m_listWorld = kit::World::None();
    const auto rows = db.GetIPBlocks();
    if (!rows) {
        ShowLine("Failed - Get IP block list form DB.", 1);
        return;
    }
    int number = 0;
    for (const IPBlockRow& row : *rows) {
        const Timestamp& d = row.date;
        list.AddRow({std::to_string(++number), row.startIp, row.endIp,
                     FormatText("%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                                d.minute, d.second),
                     row.description});
    }
    m_listWorld = world;
    ShowLine(FormatText("%d IP Block list(s) taked from DB.", number));
}

void CFormAccountEditorIPBlock::OnBnClickedCheckIP() {
    if (!UpdateData(true)) return;
    CAccountLogDB* db = ChosenWorldDB();
    if (!db) return;
    const std::string text = PaddedAddress(m_fields.checkIp);
    std::uint8_t blocked = 0;
    if (!db->accountLog.p_IPBlock_IsBlock(*db, text, 0, blocked)) {
        ShowLine("Failed - Check IP block.", 1);
        return;
    }
    if (!blocked) {
        ShowLine(FormatText("IP '%s' is NOT BLOCKED", text.c_str()));
        return;
    }
    ShowLine(FormatText("IP '%s' is BLOCKED", text.c_str()));
    ui::ReportList& list = List(IDC_LIST);
    // Only the rows now in the list are searched, comparing the address as a string against each
    // row's start and end columns. The first row that contains it becomes the only selection and
    // is scrolled into view; with no match, the selection stays as it was.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemText(row, kStartColumn) <= text &&
            text <= list.GetItemText(row, kEndColumn)) {
            list.ClearSelection();
            list.SetItemSelected(row, true);
            list.EnsureVisible(row);
            return;
        }
    }
}

void CFormAccountEditorIPBlock::OnBnClickedDeleteBlockIP() {
    ui::ReportList& list = List(IDC_LIST);
    const std::vector<int> rows = list.GetSelectedRows();
    // The ranges are deleted where they were listed from, whatever world is chosen now.
    const kit::World world = m_listWorld;
    // With no selected rows, no database is looked up and only the zero count is shown. With rows
    // selected but no reachable database, nothing is shown.
    CAccountLogDB* db = rows.empty() ? nullptr : m_logDB.For(world);
    if (!rows.empty() && !db) return;
    int deleted = 0;
    for (int row : rows) {
        const std::string start = list.GetItemText(row, kStartColumn);
        std::int32_t result = 0;
        // Each range is named by its start address alone, and success is judged only by the call's
        // return.
        if (db->accountLog.p_IPBlock_Delete(*db, start, result)) {
            ShowLine("SUCCESSED - Delete Block IP = " + start);
            ++deleted;
        } else {
            ShowLine("Failed - Delete Block IP = " + start, 1);
        }
    }
    ShowLine(FormatText("%d IPs Deleted.", deleted));
    // The list is read again only when something was deleted, from the same world, which also sets
    // m_listWorld again.
    if (deleted > 0) ReadList(*db, world);
}

void CFormAccountEditorIPBlock::OnBnClickedTranslate() {
    if (!UpdateData(true)) return;
    std::string error;
    // On a parse failure the form stays unchanged and the parser's message is shown. On success
    // the start and end fields are replaced and shown, but nothing is stored until Add.
    const auto range = CidrRange::Parse(m_fields.cidr, error);
    if (!range) {
        ShowLine("FAILED - Translate '" + m_fields.cidr + "': " + error + ".", 1);
        return;
    }
    m_fields.startIp = range->start;
    m_fields.endIp = range->end;
    UpdateData(false);
}
