/*
 * Shows the loaded character's holy promise data in a report. The entry itself comes first, marked
 * "Up" with item data -1, followed by one row per member with its index as item data. Four pickers
 * hold the rejoinable and member-acceptable dates and times: they start at the current time, take
 * the entry's dates on each ShowHolyPromise, and go through DoDataExchange only when UpdateData is
 * called. Apply date writes both dates for the entry's character, and Delete removes the chosen
 * entries by character number. Each successful write adds one action record and reloads from the
 * host.
 */
#include "accounts/chareditor/formchareditorholypromise.h"

#include <chrono>
#include <ctime>

#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formitemdelete.h"

namespace {

using Page = CFormCharEditorHolyPromise;

// A character number as the texts print it, "%d".
int Signed(std::uint32_t charNo) { return static_cast<int>(charNo); }
using ui::Flag::NewRow;

// The page exchanges its pickers itself: its table binds no field.
struct NoRecord {};
// Statics carry id 0. Each date gets one row with its date picker, its time picker and its own Set
// Now button.
constexpr kit::Field<NoRecord> kFields[] = {
    {0, ui::Kind::Static, "Rejoinable date", NewRow},
    {Page::IDC_REJOIN_DATE, ui::Kind::DatePicker},
    {Page::IDC_REJOIN_TIME, ui::Kind::TimePicker},
    {Page::IDC_REJOIN_NOW, ui::Kind::Button, "Set Now"},
    {0, ui::Kind::Static, "Member acceptable date", NewRow},
    {Page::IDC_ACCEPT_DATE, ui::Kind::DatePicker},
    {Page::IDC_ACCEPT_TIME, ui::Kind::TimePicker},
    {Page::IDC_ACCEPT_NOW, ui::Kind::Button, "Set Now"},
    {Page::IDC_APPLY_DATE, ui::Kind::Button, "Apply date"},
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::MultiSelect | NewRow | ui::Flag::Wide,
     "Type,38;Flag,38;Lv,38;Member,100;Regist,100;Lastlogin,100;Rejoinable,100;"
     "MemberAcceptable,100"},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", NewRow},
};

const kit::FieldTable<NoRecord>& Fields() {
    static const kit::FieldTable<NoRecord> table{kFields};
    return table;
}

// Fields are printed unpadded, so 5 minutes past 9 shows as "9:5"; PickedText pads them for the
// record text.
std::string DateText(const Timestamp& t) {
    return FormatText("%d-%d-%d %d:%d", t.year, t.month, t.day, t.hour, t.minute);
}

// localtime_r gives years since 1900 and months from 0, hence the two additions; tm_mon 0 becomes
// month 1.
ui::DateTime Now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ui::DateTime DateOf(const Timestamp& t) { return {t.year, t.month, t.day}; }
// Picked reads only the hour and minute of a time picker's value, so the fixed date part given
// here never reaches a write.
ui::DateTime TimeOf(const Timestamp& t) { return {1899, 12, 30, t.hour, t.minute}; }

std::string PickedText(const ui::DateTime& date, const ui::DateTime& time) {
    return FormatText("%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day, time.hour,
                      time.minute);
}

// The date of one picker and the time of the other; nothing when either is not valid.
std::optional<Timestamp> Picked(const ui::DateTime& date, const ui::DateTime& time) {
    // The date is checked through year_month_day::ok, so month 2 with day 30 gives nothing, as
    // does hour 24 or minute 60. Seconds are not read.
    const std::chrono::year_month_day day{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    if (!day.ok() || time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59)
        return std::nullopt;
    Timestamp t;
    t.year = static_cast<std::uint16_t>(date.year);
    t.month = static_cast<std::uint16_t>(date.month);
    t.day = static_cast<std::uint16_t>(date.day);
    t.hour = static_cast<std::uint16_t>(time.hour);
    t.minute = static_cast<std::uint16_t>(time.minute);
    return t;
}

}  // namespace

CFormCharEditorHolyPromise::CFormCharEditorHolyPromise(ConsoleContext& console,
                                                       CharEditorHost& host)
    : OperatorPage("Holy Promise", console), m_host(host) {
    // All four pickers start at the local time of creation, until a character's dates replace
    // them.
    m_acceptDate = m_rejoinDate = m_acceptTime = m_rejoinTime = Now();
}

std::span<const ui::ControlSpec> CFormCharEditorHolyPromise::ControlTable() const {
    return Fields().Controls();
}

void CFormCharEditorHolyPromise::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_ACCEPT_DATE, m_acceptDate);
    dx.DateTime(IDC_REJOIN_DATE, m_rejoinDate);
    dx.DateTime(IDC_ACCEPT_TIME, m_acceptTime);
    dx.DateTime(IDC_REJOIN_TIME, m_rejoinTime);
}

void CFormCharEditorHolyPromise::ConnectHandlers() {
    On(IDC_REJOIN_NOW, ui::Event::Clicked,
       [this](const ui::Notify&) { SetNow(m_rejoinDate, m_rejoinTime); });
    On(IDC_ACCEPT_NOW, ui::Event::Clicked,
       [this](const ui::Notify&) { SetNow(m_acceptDate, m_acceptTime); });
    On(IDC_APPLY_DATE, ui::Event::Clicked, &CFormCharEditorHolyPromise::OnApplyDate);
    On(IDC_DELETE, ui::Event::Clicked, &CFormCharEditorHolyPromise::OnDelete);
}

void CFormCharEditorHolyPromise::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    EnableItem(IDC_APPLY_DATE, m_mayWrite);
    EnableItem(IDC_DELETE, m_mayWrite);
}

void CFormCharEditorHolyPromise::SetNow(ui::DateTime& date, ui::DateTime& time) {
    // Reading the controls first keeps unsaved edits in the other picker pair, because
    // UpdateData(false) writes all four pickers back.
    UpdateData(true);
    date = time = Now();
    UpdateData(false);
}

void CFormCharEditorHolyPromise::ShowHolyPromise(const HolyPromiseData* data) {
    List(IDC_LIST).DeleteAllItems();
    m_data = data;
    // On null the list is emptied, but the pickers keep their last values.
    if (!data) return;
    const HolyPromiseRecord& up = data->record;
    AddRow("Up", -1, up.value2, up.value3, up.value6, up.text, up.dates[0], up.date7, up.dates[1],
           up.dates[2]);
    // dates[1] is the rejoinable date and dates[2] the member-acceptable one, matching the last
    // two columns of the Up row.
    m_acceptDate = DateOf(up.dates[2]);
    m_acceptTime = TimeOf(up.dates[2]);
    m_rejoinDate = DateOf(up.dates[1]);
    m_rejoinTime = TimeOf(up.dates[1]);
    for (std::size_t i = 0; i < data->members.size(); ++i) {
        const HolyPromiseMember& m = data->members[i];
        AddRow(std::to_string(i), static_cast<std::intptr_t>(i), m.charNo, m.flag, m.level,
               m.charId, m.dates[0], m.lastLogin, m.dates[1], m.dates[2]);
    }
    UpdateData(false);
}

void CFormCharEditorHolyPromise::AddRow(const std::string& type, std::intptr_t index,
                                        std::int32_t charNo, std::uint8_t flag, std::uint16_t level,
                                        const std::string& name, const Timestamp& regist,
                                        const Timestamp& lastLogin, const Timestamp& rejoin,
                                        const Timestamp& accept) {
    ui::ReportList& list = List(IDC_LIST);
    const int row = list.AddRow({type, std::to_string(flag), std::to_string(level),
                                 FormatText("%s(%d)", name.c_str(), charNo), DateText(regist),
                                 DateText(lastLogin), DateText(rejoin), DateText(accept)});
    // The -1 of the entry row is stored as an unsigned value, and it turns back into -1 when
    // OnDelete casts it to intptr_t.
    list.SetItemData(row, static_cast<std::uintptr_t>(index));
}

void CFormCharEditorHolyPromise::OnApplyDate() {
    if (!m_mayWrite) return;
    // Without a loaded character the dates would land on whoever was loaded before.
    if (!m_data) {
        ShowLine("FAIL - Load a character first.", 1);
        return;
    }
    // These are taken before UpdateData(true) reads the pickers, so they are the values last
    // shown, which the record gives as the old ones.
    const std::string oldAccept = PickedText(m_acceptDate, m_acceptTime);
    const std::string oldRejoin = PickedText(m_rejoinDate, m_rejoinTime);
    UpdateData(true);
    const std::uint32_t charNo = m_data->record.charNo;
    HolyPromiseDateRecord record;
    record.charNo = charNo;
    // Both dates are checked before any write, so one bad picker leaves the entry unchanged.
    const auto rejoin = Picked(m_rejoinDate, m_rejoinTime);
    const auto accept = Picked(m_acceptDate, m_acceptTime);
    if (!rejoin || !accept) {
        ShowLine("FAIL - Invalid date.", 1);
        return;
    }
    record.rejoinable = *rejoin;
    record.memberAcceptable = *accept;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db || !db->holyPromise.p_HolyPromise_SetDate(*db, record)) {
        ShowLine(FormatText("FAILED - Set HolyPromise DateTime, nCharNo=%d", Signed(charNo)));
        return;
    }
    const std::string newAccept = PickedText(m_acceptDate, m_acceptTime);
    const std::string newRejoin = PickedText(m_rejoinDate, m_rejoinTime);
    // The world is read before ReloadHolyPromise, and charNo earlier still, so the line and the
    // record written after the reload use the values the write was made with.
    const kit::World world = m_host.LoadedWorld();
    // Only the holy promise is read again: the other pages keep their unapplied edits.
    m_host.ReloadHolyPromise();
    ShowLine(FormatText("SUCCESS - Set HolyPromise DateTime, nCharNo=%d", Signed(charNo)));
    Console().actions.Write(
        m_host.ActionRecord(world, kDateType,
                            FormatText("HolyPromise Date, MAD %s->%s, RJD %s->%s",
                                       oldAccept.c_str(), newAccept.c_str(), oldRejoin.c_str(),
                                       newRejoin.c_str())),
        OpLogKind::kAll);
}

void CFormCharEditorHolyPromise::OnDelete() {
    if (!m_mayWrite || !m_data) return;
    ui::ReportList& list = List(IDC_LIST);
    const std::vector<int> rows = list.GetSelectedRows();
    if (rows.empty()) return;
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", static_cast<int>(rows.size()));
    // A result of 2 from the confirmation ends the delete without touching the database.
    if (confirm.DoModal(this) == 2) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    const HolyPromiseData& data = *m_data;
    const std::uint32_t loaded = data.record.charNo;
    int deleted = 0;
    for (int row : rows) {
        const auto index = static_cast<std::intptr_t>(list.GetItemData(row));
        // Indexes past the members are skipped, and the entry row's -1 resolves to the loaded
        // character itself.
        if (index >= static_cast<std::intptr_t>(data.members.size())) continue;
        const std::uint32_t charNo =
            index < 0 ? loaded : static_cast<std::uint32_t>(data.members[index].charNo);
        // The first failure stops the loop: rows before it stay deleted and counted, and rows
        // after it are not tried.
        if (!db->holyPromise.p_HolyPromise_Del(*db, charNo)) {
            ShowLine(FormatText("HolyPromise Index=%d, nCharNo=%d delete error, stopped",
                                static_cast<int>(index), Signed(charNo)),
                1);
            break;
        }
        ++deleted;
        Console().actions.Write(
            m_host.ActionRecord(m_host.LoadedWorld(), kDeleteType, FormatText("HolyPromise Delete nCharNo=%d", Signed(charNo))),
            OpLogKind::kAll);
    }
    // The reload runs even when nothing was deleted, and the count shown is only of successful
    // deletes.
    m_host.ReloadCharacter();
    ShowLine(FormatText("%d HolyPromise up/member(s) deleted ok.", deleted), 0);
}
