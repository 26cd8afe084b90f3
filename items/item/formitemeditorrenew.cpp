/*
 * Lengthens the usable time of charged items and charged buffs in the chosen world. Renew prints
 * progress lines, reads the form and takes the page's own character-database link for the world.
 * RenewItems counts the renew option rows, reads that many, and for each row asks RenewedExpiry
 * for a new expiry from the filter moment and the minutes, then writes it or only counts it. After
 * the items, the charged buffers are renewed by the same minutes unless "Check only" is set. The
 * Renew button follows the operator level kept in m_mayWrite.
 */
#include "items/item/formitemeditorrenew.h"

#include <chrono>
#include <ctime>
#include <limits>

#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "items/item/packeddatetime.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/localdatetime.h"

namespace {

using Page = CFormItemEditorRenew;
using Fields = RenewFields;

// Minutes are limited to 0 through the int32 maximum. The two pickers are not bound here;
// DoDataExchange exchanges them itself.
constexpr kit::Field<Fields> kFields[] = {
    {Page::IDC_FILTER_DATE, ui::Kind::DatePicker, "Filter renew item by expire date"},
    {Page::IDC_FILTER_TIME, ui::Kind::TimePicker, ""},
    kit::Number<&Fields::minutes>(
        {Page::IDC_MINUTES, ui::Kind::NumberEdit, "to renew add minute", ui::Flag::NewRow}, 0,
        std::numeric_limits<std::int32_t>::max()),
    kit::Check<&Fields::checkOnly>({Page::IDC_CHECK_ONLY, ui::Kind::Check, "Check only"}),
    {Page::IDC_RENEW, ui::Kind::Button, "Renew", ui::Flag::Default | ui::Flag::NewRow},
};

const kit::FieldTable<Fields>& FieldRows() {
    static const kit::FieldTable<Fields> table{kFields};
    return table;
}

// Takes the date from one picker and the hour and minute from the other, in local time, dropping
// the seconds. For example, a time of 14:30 gives local midnight of the chosen day plus 14 h 30
// min.
LocalMinutes FilterMoment(const RenewFields& fields) {
    using namespace std::chrono;
    const year_month_day date{year{fields.filterDate.year},
                              month{static_cast<unsigned>(fields.filterDate.month)},
                              day{static_cast<unsigned>(fields.filterDate.day)}};
    return local_days{date} + hours{fields.filterTime.hour} + minutes{fields.filterTime.minute};
}

}  // namespace

CFormItemEditorRenew::CFormItemEditorRenew(ConsoleContext& console, ItemEditorHost& host)
    : OperatorPage("Renew the charged item usable", console), m_host(host) {
    // Both pickers start at the current moment; FilterMoment uses only the date of one and the
    // time of the other.
    m_fields.filterDate = m_fields.filterTime = LocalNow();
}

std::span<const ui::ControlSpec> CFormItemEditorRenew::ControlTable() const {
    return FieldRows().Controls();
}

void CFormItemEditorRenew::DoDataExchange(ui::DataExchange& dx) {
    FieldRows().Exchange(dx, m_fields);
    dx.DateTime(IDC_FILTER_DATE, m_fields.filterDate);
    dx.DateTime(IDC_FILTER_TIME, m_fields.filterTime);
}

void CFormItemEditorRenew::ConnectHandlers() {
    On(IDC_RENEW, ui::Event::Clicked, &CFormItemEditorRenew::OnBnClickedRenew);
}

// The level may have arrived before the window existed; this applies the stored permission then.
void CFormItemEditorRenew::OnInitDialog() { EnableItem(IDC_RENEW, m_mayWrite); }

void CFormItemEditorRenew::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    // Only stored until the window exists, since there is no button to enable before that.
    if (IsCreated()) EnableItem(IDC_RENEW, m_mayWrite);
}

void CFormItemEditorRenew::OnBnClickedRenew() {
    // Printed before the form is read, so a rejected form still leaves the start line.
    ShowLine("Renew work start ---------------------------.");
    if (!UpdateData(true)) return;
    CGameDB* db = m_db.For(m_host.ChosenWorld());
    if (!db) return;
    const std::optional<Tally> tally = RenewItems(*db);
    // When the items cannot be counted or read, or none are found, the run stops here and the
    // buffers are not renewed either.
    if (!tally) return;
    ShowLine(FormatText("%d renew applyed.  %d failed.  %d checked only.", tally->applied,
                        tally->failed, tally->checkedOnly));
    if (!m_fields.checkOnly) {
        const bool buffsRenewed = db->RenewChargedBuffers(m_fields.minutes);
        if (buffsRenewed)
            ShowLine("Charged buffer renew - OK.");
        else
            ShowLine("Charged buffer renew - ERROR.", 1);
    }
    ShowLine("Renew work done.");
}

std::optional<CFormItemEditorRenew::Tally> CFormItemEditorRenew::RenewItems(CGameDB& db) {
    const std::optional<std::int32_t> count = db.CountRenewOptions();
    if (!count) {
        ShowLine("ERROR - Get number of renew items");
        return std::nullopt;
    }
    // Zero or a negative count ends the run with the "not found" line, not the error line.
    if (*count <= 0) {
        ShowLine("DONE - Not found renew items in GameDB.");
        return std::nullopt;
    }
    ShowLine(FormatText("%d charged items found.", *count));
    // The count read just before sets how many rows are requested.
    const auto rows = db.GetRenewOptions(static_cast<std::size_t>(*count));
    if (!rows) {
        ShowLine("ERROR - Get renew items in GameDB.");
        return std::nullopt;
    }
    const LocalMinutes from = FilterMoment(m_fields);
    Tally tally;
    for (const RenewOptionRow& row : *rows) {
        const std::optional<PackedDateTime> renewed =
            RenewedExpiry(static_cast<PackedDateTime>(row.optionData), from,
                          std::chrono::minutes{m_fields.minutes});
        // A row RenewedExpiry gives nothing for is left alone and counted in no tally.
        if (!renewed) continue;
        // "Check only" counts the rows that would be renewed without writing any of them.
        if (m_fields.checkOnly)
            ++tally.checkedOnly;
        else if (db.SetRenewOption(row.itemKey, row.optionType, *renewed))
            ++tally.applied;
        else
            ++tally.failed;
    }
    return tally;
}
