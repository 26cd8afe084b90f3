/*
 * Hosts the misc-log page: a combo of logs, a sheet for the chosen log's parameter page, and one
 * report list that every log fills. Choosing a log in the combo swaps its parameter page into the
 * sheet, hands it the list and resets its parameters. Get Data passes the host's chosen world on
 * to every log when it has changed, empties the list and runs the chosen log's query, and Save
 * runs the chosen log's export. m_kind is the combo position of the last choice, and Get Data and
 * ForgetOperatorWork use it to find the log.
 */
#include "logs/misclog/formlogviewermisclog.h"

#include "logs/misclog/misclogeventfriend.h"
#include "logs/misclog/misclogmoney.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formhelpers.h"

namespace {

using Page = CFormLogViewerMiscLog;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_KIND, ui::Kind::DropList},
    {Page::IDC_GET_DATA, ui::Kind::Button, "GetData", ui::Flag::Default},
    {Page::IDC_SAVE, ui::Kind::Button, "Save"},
    {Page::IDC_PARAMETERS, ui::Kind::Frame, "", ui::Flag::Wide},
    {Page::IDC_LIST, ui::Kind::ReportList},
};

}  // namespace

CFormLogViewerMiscLog::CFormLogViewerMiscLog(ConsoleContext& console, LogViewerHost& host)
    : kit::OperatorPage("Misc Log", console),
      m_host(host),
      m_items{std::make_unique<MiscLogEventFriend>(console),
              std::make_unique<MiscLogMoney>(console)} {
    m_sheet.AddPage(m_emptyPage);
}

CFormLogViewerMiscLog::~CFormLogViewerMiscLog() = default;

std::span<const ui::ControlSpec> CFormLogViewerMiscLog::ControlTable() const { return kControls; }

void CFormLogViewerMiscLog::ConnectHandlers() {
    On(IDC_KIND, ui::Event::SelChange, &CFormLogViewerMiscLog::OnCbnSelchangeKind);
    On(IDC_GET_DATA, ui::Event::Clicked, &CFormLogViewerMiscLog::OnBnClickedGetData);
    On(IDC_SAVE, ui::Event::Clicked, &CFormLogViewerMiscLog::OnBnClickedSave);
}

void CFormLogViewerMiscLog::OnInitDialog() {
    // The parameter pages are built in this page's face at 8 points, as every sheet's pages are.
    SetPropPageFont(FontFace(), 8);
    m_sheet.Create(*this, IDC_PARAMETERS);
    ui::ComboCtrl& kinds = Combo(IDC_KIND);
    // Each entry's item data is its index in m_items, so ItemAt finds the log through that data
    // and not through the entry's position in the combo.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        kinds.SetItemData(kinds.AddString(m_items[i]->GetName()), i);
}

MiscLogItem* CFormLogViewerMiscLog::ItemAt(int index) const {
    if (index < 0) return nullptr;
    // Data that is no index into m_items, e.g. 5 when there are two logs, yields null instead of
    // an element.
    const std::uintptr_t item = Combo(IDC_KIND).GetItemData(index);
    return item < m_items.size() ? m_items[item].get() : nullptr;
}

void CFormLogViewerMiscLog::OnCbnSelchangeKind() {
    m_kind = Combo(IDC_KIND).GetCurSel();
    MiscLogItem* item = ItemAt(m_kind);
    if (!item) return;
    item->ShowParameterPage(&m_sheet);
    item->AttachList(&List(IDC_LIST));
    item->ResetParameters();
}

void CFormLogViewerMiscLog::OnBnClickedGetData() {
    const kit::World world = m_host.ChosenWorld();
    // Worlds go to the logs only when the choice has changed, and every log's next query then
    // connects to the new world; only the chosen log is queried.
    if (world != m_world) {
        m_world = world;
        for (const auto& item : m_items) item->SetWorld(world);
    }
    MiscLogItem* item = ItemAt(m_kind);
    if (!item) return;
    List(IDC_LIST).DeleteAllItems();
    item->Query();
}

void CFormLogViewerMiscLog::ForgetOperatorWork() {
    // Before the page's window exists there are no controls to empty.
    if (!IsCreated()) return;
    List(IDC_LIST).DeleteAllItems();
    if (MiscLogItem* item = ItemAt(m_kind)) item->ResetParameters();
}

void CFormLogViewerMiscLog::OnBnClickedSave() {
    m_kind = Combo(IDC_KIND).GetCurSel();
    if (MiscLogItem* item = ItemAt(m_kind)) item->Save();
}
