/*
 * Edits a character's marriage record through a field table of controls plus four date and time
 * pickers. ShowValues copies a record into m_values, splits its two timestamps into date and time
 * parts, refills the status lists and pushes everything to the controls. OnApply reads the
 * controls back and reverts statuses the lists do not know. It then joins each date with its time
 * again and hands the record to the host to write. SetWeddingData may come before the page exists;
 * OnInitDialog then shows whatever was set.
 */
#include "accounts/chareditor/formchareditorwedding.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/messagebox.h"

namespace {

using Page = CFormCharEditorWedding;
using Record = WeddingData;
using Field = kit::Field<Record>;
using ui::Flag::NewRow;

// The partner's number, shown signed so that "no partner" reads -1.
constexpr kit::NumberAccess<Record> kPartnerNumber{
    [](const Record& r) {
        // Example: a stored 0xFFFFFFFF reads as -1, and writing -1 stores 0xFFFFFFFF again. The
        // allowed range is -1 to the int32 maximum.
        return static_cast<long long>(static_cast<std::int32_t>(r.partnerCharNo));
    },
    [](Record& r, long long value) { r.partnerCharNo = static_cast<std::uint32_t>(value); }, -1,
    std::numeric_limits<std::int32_t>::max()};

// The date and time pickers carry no binding here; DoDataExchange exchanges them itself. The
// disagree count accepts 0 to 3, and the married count has no range given.
constexpr Field kFields[] = {
    kit::Text<&Record::partnerId>(
        {Page::IDC_PARTNER_ID, ui::Kind::Edit, "Partner", ui::Flag::ReadOnly}),
    kit::Bound<Record>({Page::IDC_PARTNER_NO, ui::Kind::NumberEdit, ""}, kit::FieldKind::Number,
                       kPartnerNumber, nullptr),
    {0, ui::Kind::Group, "Status", NewRow},
    kit::Choice<Record>({Page::IDC_MAIN_STATUS, ui::Kind::DropList, "Main"},
                        kit::MemberNumber<&Record::mainStatus>()),
    kit::Choice<Record>({Page::IDC_SUB_STATUS, ui::Kind::DropList, "Sub", ui::Flag::Wide},
                        kit::MemberNumber<&Record::subStatus>()),
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Date", NewRow},
    {Page::IDC_MAIN_DATE, ui::Kind::DatePicker, "Main"},
    {Page::IDC_MAIN_TIME, ui::Kind::TimePicker, ""},
    {Page::IDC_SUB_DATE, ui::Kind::DatePicker, "Sub", NewRow},
    {Page::IDC_SUB_TIME, ui::Kind::TimePicker, ""},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Etc", NewRow},
    kit::Number<&Record::marriedCount>(
        {Page::IDC_MARRIED, ui::Kind::NumberEdit, "Marriaged time(s)"}),
    kit::Number<&Record::disagreeCount>(
        {Page::IDC_DISAGREE, ui::Kind::NumberEdit, "Disagree time(s)"}, 0, 3),
    {0, ui::Kind::GroupEnd},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::Disabled | NewRow},
};

// Built once on first use and shared by every wedding page.
const kit::FieldTable<Record>& WeddingFieldTable() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// Each name's position is its status value, and FillStatuses stores that value as the item's data.
constexpr const char* kMainStatuses[] = {"0-None", "1-Engagement", "2-Married", "3-Divorced"};
constexpr const char* kSubStatuses[] = {
    "0-None",
    "1-Seek a divorce(by agreement)/Divorce procedure(Remove skills and etc.)",
    "2-Be asked divorce(by agreement)",
    "3-Seek a divorce(by suit)",
    "4-Be asked divorce(by suit)",
    "5-Can't Get rejection notice yet(by agreement)",
    "6-Can't Get divorce notice yet(by agreement)",
    "7-Can't Get rejection notice yet(by suit)",
    "8-Can't Get divorce notice yet(by suit)"};

// These are 4 and 9: the first values past each list, standing for a status the list does not
// know.
constexpr std::uint8_t kUnknownMain = std::size(kMainStatuses),
                       kUnknownSub = std::size(kSubStatuses);

// The known statuses, then "Unknown Status". That last row stands for a stored status outside
// the list, so that the stored value is kept unless the operator chooses another.
template <std::size_t N>
void FillStatuses(ui::ComboCtrl& list, const char* const (&names)[N], std::uint8_t stored) {
    list.ResetContent();
    for (std::size_t value = 0; value < N; ++value)
        list.SetItemData(list.AddString(names[value]), value);
    // Example: a stored main status of 7 gives the Unknown row data 7, so choosing that row keeps
    // 7. A stored 2 gives it data 4, which Revert treats as unknown.
    list.SetItemData(list.AddString("Unknown Status"), std::max<std::size_t>(stored, N));
}

// A status read from the list that lies outside it goes back to the kept one; true when it did.
bool Revert(std::uint8_t& status, std::uint8_t kept, std::uint8_t unknown, const char* text) {
    if (status < unknown) return false;
    ui::MessageBox(text);
    // kept is the value from before the read. It may itself lie past the list, such as 7, and is
    // then written as it is.
    status = kept;
    return true;
}

}  // namespace

ui::DateTime CFormCharEditorWedding::DatePart(const Timestamp& t) {
    return {t.year, t.month, t.day, 0, 0, 0};
}

ui::DateTime CFormCharEditorWedding::TimePart(const Timestamp& t) {
    // The fixed date only fills the picker; CombineDateTime takes just the hour, minute and second
    // from it.
    return {1996, 1, 1, t.hour, t.minute, t.second};
}

Timestamp CFormCharEditorWedding::CombineDateTime(const ui::DateTime& date,
                                                  const ui::DateTime& time) {
    // Each field is cast to 16 bits, and the fraction is always 0.
    const auto part = [](int value) { return static_cast<std::uint16_t>(value); };
    return {part(date.year),
            part(date.month),
            part(date.day),
            part(time.hour),
            part(time.minute),
            part(time.second),
            0};
}

CFormCharEditorWedding::CFormCharEditorWedding(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Wedding", console), m_host(host), m_fields(WeddingFieldTable()) {}

std::span<const ui::ControlSpec> CFormCharEditorWedding::ControlTable() const {
    return m_fields.Controls();
}

// The dates go before the counts: a count refused for its range stops the reading there, and
// every other edit has been read by then.
void CFormCharEditorWedding::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_MAIN_DATE, m_mainDate);
    dx.DateTime(IDC_MAIN_TIME, m_mainTime);
    dx.DateTime(IDC_SUB_DATE, m_subDate);
    dx.DateTime(IDC_SUB_TIME, m_subTime);
    m_fields.Exchange(dx, m_values);
}

void CFormCharEditorWedding::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorWedding::OnApply);
}

void CFormCharEditorWedding::OnInitDialog() {
    Show();
    EnableItem(IDC_APPLY, m_mayWrite);
}

void CFormCharEditorWedding::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    if (IsCreated()) EnableItem(IDC_APPLY, m_mayWrite);
}

// Only the pointer is kept, so the record must outlive its showing. The controls change only once
// the page is created.
void CFormCharEditorWedding::SetWeddingData(const WeddingData* wedding) {
    m_wedding = wedding;
    if (IsCreated()) Show();
}

void CFormCharEditorWedding::Show() {
    if (!m_wedding) {
        ResetFields();
        return;
    }
    ShowValues(*m_wedding);
}

void CFormCharEditorWedding::ResetFields() {
    // With nothing loaded the page shows defaults. OnApply writes nothing then, because m_wedding
    // is null.
    WeddingData initial;
    // Nothing loaded has no known status.
    initial.mainStatus = kUnknownMain;
    initial.subStatus = kUnknownSub;
    ShowValues(initial);
}

void CFormCharEditorWedding::ShowValues(const WeddingData& values) {
    m_values = values;
    m_mainDate = DatePart(m_values.mainDate);
    m_mainTime = TimePart(m_values.mainDate);
    m_subDate = DatePart(m_values.subDate);
    m_subTime = TimePart(m_values.subDate);
    // The lists are filled before UpdateData(false) so that the stored status has a row to select.
    FillStatuses(Combo(IDC_MAIN_STATUS), kMainStatuses, m_values.mainStatus);
    FillStatuses(Combo(IDC_SUB_STATUS), kSubStatuses, m_values.subStatus);
    UpdateData(false);
}

void CFormCharEditorWedding::OnApply() {
    if (!m_wedding) return;
    // The statuses from before the read, for Revert to fall back to.
    const std::uint8_t keptMain = m_values.mainStatus, keptSub = m_values.subStatus;
    // A value outside its range has shown its message and keeps the value shown before, as a
    // disagree count above 3 does; the write goes on with it.
    const bool read = UpdateData(true);
    const bool mainReverted =
        Revert(m_values.mainStatus, keptMain, kUnknownMain, "Invalid main status. Revert.");
    const bool subReverted =
        Revert(m_values.subStatus, keptSub, kUnknownSub, "Invalid sub status. Revert.");
    // The controls are refreshed when a value was refused or reverted, so that they show what gets
    // written.
    if (!read || mainReverted || subReverted) UpdateData(false);
    WeddingData record = m_values;
    // The dates come from the pickers; the timestamps in m_values stay as they were shown.
    record.mainDate = CombineDateTime(m_mainDate, m_mainTime);
    record.subDate = CombineDateTime(m_subDate, m_subTime);
    m_host.WriteWedding(record);
}
