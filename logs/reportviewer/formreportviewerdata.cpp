/*
 * Shows one user report on the report viewer's Data page and records an operator's result and GM
 * comment for it. ShowReport keeps the report, with the world it was loaded from, in m_loaded and
 * copies it to m_shown, which the field table exchanges with the controls. Every field is
 * read-only except the result combo and the comment. Apply reads the controls back, checks them in
 * Refusal and writes the report number, result and comment to the account-log database of the
 * loaded world. ApplyOperatorLevel gates the Apply and Delete buttons, and ForgetOperatorWork
 * empties both copies and the controls.
 */
#include "logs/reportviewer/formreportviewerdata.h"

#include "foundation/codepage.h"
#include "foundation/db/dbobject.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/tokenizer.h"
#include "platform/ui/comboctrl.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = CFormReportViewerData;
using Record = ReportRecord;

// A result's number is its index here, which OnInitDialog stores as each entry's item data.
constexpr const char* kResults[] = {"processing", "done", "hold"};

constexpr kit::Field<Record> kFields[] = {
    kit::Shown<Record>({Page::IDC_REPORT_NO, ui::Kind::Edit, "Report No.", ui::Flag::ReadOnly},
                       [](const Record& r) { return std::to_string(r.reportNo); }),
    kit::Shown<Record>({Page::IDC_REPORTER_NO, ui::Kind::Edit, "Reporter No.", ui::Flag::ReadOnly},
                       [](const Record& r) { return std::to_string(r.reporterNo); }),
    kit::Text<&Record::reporterId>(
        {Page::IDC_REPORTER_ID, ui::Kind::Edit, "Reporter ID", ui::Flag::ReadOnly}),
    kit::Text<&Record::harmerId>(
        {Page::IDC_HARMER_ID, ui::Kind::Edit, "Harmer ID", ui::Flag::ReadOnly}),
    kit::Text<&Record::type>({Page::IDC_TYPE, ui::Kind::Edit, "Report Type", ui::Flag::ReadOnly}),
    kit::Shown<Record>({Page::IDC_DATE, ui::Kind::Edit, "Report Date", ui::Flag::ReadOnly},
                       [](const Record& r) { return TimestampText(r.date); }),
    kit::Choice<Record>({Page::IDC_RESULT, ui::Kind::DropList, "Result", ui::Flag::NewRow},
                        kit::MemberNumber<&Record::result>()),
    kit::Text<&Record::comment>({Page::IDC_COMMENT, ui::Kind::Edit, "GM Comment", ui::Flag::Wide}),
    kit::Text<&Record::reason>(
        {Page::IDC_REASON, ui::Kind::Edit, "Reason", ui::Flag::ReadOnly | ui::Flag::Wide}),
    kit::Shown<Record>({Page::IDC_CHAT, ui::Kind::Edit, "Chatting Log",
                        ui::Flag::ReadOnly | ui::Flag::MultiLine | ui::Flag::Wide},
                       [](const Record& r) { return Page::ChatLogText(r.chatLog); }),
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::Default | ui::Flag::NewRow},
    // On the page and without an action.
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
};

const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// Characters of a UTF-8 text: every byte but the continuation bytes starts one.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // For example, é is the bytes C3 A9 and counts once: C3 starts a character, and A9 is a
    // continuation byte, so it does not.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

CFormReportViewerData::CFormReportViewerData(ConsoleContext& console, ReportViewerHost& host)
    : kit::OperatorPage("Data", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormReportViewerData::ControlTable() const {
    return Fields().Controls();
}

// The controls stay empty until a report is shown; a result and comment chosen before are read.
void CFormReportViewerData::DoDataExchange(ui::DataExchange& dx) {
    if (m_loaded.IsLoaded() || dx.Saving()) Fields().Exchange(dx, m_shown);
}

void CFormReportViewerData::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &CFormReportViewerData::OnBnClickedApply);
}

void CFormReportViewerData::OnInitDialog() {
    ui::ComboCtrl& results = Combo(IDC_RESULT);
    for (std::size_t result = 0; result < std::size(kResults); ++result)
        results.SetItemData(results.AddString(kResults[result]), result);
}

void CFormReportViewerData::ApplyOperatorLevel(std::uint8_t level) {
    EnableItem(IDC_APPLY, MayWriteUngated(level));
    EnableItem(IDC_DELETE, MayWriteUngated(level));
}

void CFormReportViewerData::ShowReport(const ReportRecord& report, kit::World world) {
    // m_loaded keeps the report as loaded, for its number and world, while m_shown is what the
    // controls edit.
    m_loaded = {report, world};
    m_shown = report;
    UpdateData(false);
}

void CFormReportViewerData::ForgetOperatorWork() {
    m_loaded = {};
    m_shown = {};
    if (!IsCreated()) return;
    // Only edits are emptied, so the buttons keep their captions; the result combo loses its
    // selection instead.
    for (const ui::ControlSpec& control : Fields().Controls())
        if (control.id != 0 && control.kind == ui::Kind::Edit) SetItemText(control.id, "");
    Combo(IDC_RESULT).SetCurSel(-1);
}

std::string CFormReportViewerData::ChatLogText(const std::vector<std::uint8_t>& chatLog) {
    std::string text;
    std::size_t i = 0;
    while (i < chatLog.size()) {
        const std::size_t start = i;
        while (i < chatLog.size() && chatLog[i] != '\n' && chatLog[i] != '\0')
            i += CTokenizer::IsLeadByte(chatLog[i]) && i + 1 < chatLog.size() ? 2 : 1;
        // Empty lines are dropped: the bytes a b LF LF c d give ab and cd, each ended by CR LF.
        if (i > start) {
            text += GameTextToUtf8(
                std::string_view(reinterpret_cast<const char*>(chatLog.data()) + start, i - start));
            text += "\r\n";
        }
        ++i;  // the newline or zero byte that ended the line
    }
    return text;
}

std::string CFormReportViewerData::Refusal() const {
    if (Combo(IDC_RESULT).GetCurSel() < 0) return "no result is chosen";
    // The limit is counted in characters of the UTF-8 text, not in bytes.
    const std::size_t characters = CharacterCount(m_shown.comment);
    if (characters > ReportDealRecord::kCommentLimit)
        return FormatText("the GM comment has %zu characters, at most %zu are stored", characters,
                          ReportDealRecord::kCommentLimit);
    if (!CodePage::ToGame(m_shown.comment))
        return "the GM comment has a character the game's code page cannot hold";
    // An empty text means nothing is refused; the checks run in this order, and the first one that
    // fails is reported.
    return {};
}

void CFormReportViewerData::OnBnClickedApply() {
    // Copies the combo's result and the typed comment into m_shown before Refusal checks them.
    UpdateData(true);
    if (const std::string refusal = Refusal(); !refusal.empty()) {
        ShowLine("FAIL - Set Dealing for User Report: " + refusal + ".", 1);
        return;
    }
    // The report's number is its world's: the combo may show another world by now.
    const kit::World world = m_loaded.IsLoaded() ? m_loaded.world : m_host.ChosenWorld();
    CAccountLogDB* db = m_host.AccountLogDB(world);
    // No line is written here when the host gives no database.
    if (!db) return;
    const ReportDealRecord deal{static_cast<std::uint32_t>(m_loaded.record.reportNo),
                                m_shown.result, m_shown.comment};
    // Only a failure writes a line; a stored deal leaves the page as it is.
    if (!db->report.p_Report_Deal_KVX(*db, deal))
        ShowLine("FAIL - Set Dealing for User Report.", 1);
}
