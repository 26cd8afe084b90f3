/*
 * Implements the guild base page. A field table binds each control to a GuildRecord member, and
 * ShowGuild puts a record into m_loaded and m_values, which the data exchange moves to and from
 * the controls. Apply validates the edits into a changed copy of m_loaded and sends it as a binary
 * data change to the world manager server. It writes the change to the character database only
 * after that server accepts it, or directly when the server cannot be reached. m_pending carries
 * the change from the send to the reply in OnGuildResult, and each write or delete adds action
 * records.
 */
#include "items/formguildeditorbase.h"

#include <algorithm>
#include <ctime>

#include "foundation/codepage.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/messagebox.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = CFormGuildEditorBase;
using Record = GuildRecord;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

// Text for the display-only fields: dates go through TimestampText, counters and the number
// through to_string, and strings are passed as stored.
std::string CreateDateText(const Record& r) { return TimestampText(r.createDate); }
std::string DismissDateText(const Record& r) { return TimestampText(r.dismissDate); }
std::string WarRequestText(const Record& r) { return TimestampText(r.warRequestDate); }
std::string WarStartText(const Record& r) { return TimestampText(r.warStartDate); }
std::string WarEndText(const Record& r) { return TimestampText(r.warEndDate); }
std::string NotifyDateText(const Record& r) { return TimestampText(r.notifyDate); }
std::string WinText(const Record& r) { return std::to_string(r.winCount); }
std::string LoseText(const Record& r) { return std::to_string(r.loseCount); }
std::string DrawText(const Record& r) { return std::to_string(r.drawCount); }
std::string NumberText(const Record& r) { return std::to_string(r.guildNo); }
std::string IntroText(const Record& r) { return r.intro; }
std::string NotifyCharText(const Record& r) { return r.notifyCharId; }
std::string NotifyText(const Record& r) { return r.notify; }

// Each field once. Numbers take their column's range, so that a value the database or the
// manager server cannot hold is refused rather than cut. The dismiss date and the notice can be
// typed in but are not written.
constexpr kit::Field<Record> kFields[] = {
    kit::Shown<Record>({Page::IDC_NUMBER, ui::Kind::Edit, "No.", ReadOnly}, &NumberText),
    kit::Text<&Record::name>({Page::IDC_NAME, ui::Kind::Edit, "Name"}),
    kit::Text<&Record::password>({Page::IDC_PASSWORD, ui::Kind::Edit, "Password"}),
    kit::Shown<Record>({Page::IDC_CREATE_DATE, ui::Kind::Edit, "Create Date", ReadOnly},
                       &CreateDateText),
    kit::Choice<Record>({Page::IDC_TYPE, ui::Kind::DropList, "Type", NewRow},
                        kit::MemberNumber<&Record::type>()),
    kit::Choice<Record>({Page::IDC_GRADE, ui::Kind::DropList, "Grade"},
                        kit::MemberNumber<&Record::grade>()),
    kit::Number<&Record::stoneLevel>({Page::IDC_STONE_LEVEL, ui::Kind::NumberEdit, "Stone Level"}),
    {Page::IDC_MEMBER_COUNT, ui::Kind::Edit, "Cur / Max Member", NewRow | ReadOnly},
    kit::Number<&Record::maxMembers>({Page::IDC_MAX_MEMBERS, ui::Kind::NumberEdit, ""}),
    kit::Number<&Record::money>({Page::IDC_MONEY, ui::Kind::Edit, "Money"}),
    kit::Number<&Record::fame>({Page::IDC_FAME, ui::Kind::Edit, "Fame", NewRow}),
    kit::Number<&Record::experience>({Page::IDC_EXP, ui::Kind::Edit, "Exp"}),
    kit::Choice<Record>({Page::IDC_DISMISS_STATUS, ui::Kind::DropList, "Dismiss Status", NewRow},
                        kit::MemberNumber<&Record::dismissStatus>()),
    kit::Shown<Record>({Page::IDC_DISMISS_DATE, ui::Kind::Edit, "Dismiss Date"}, &DismissDateText),
    kit::Shown<Record>(
        {Page::IDC_WAR_REQUEST_DATE, ui::Kind::Edit, "War Request Date", NewRow | ReadOnly},
        &WarRequestText),
    kit::Shown<Record>({Page::IDC_WAR_START_DATE, ui::Kind::Edit, "War Start Date", ReadOnly},
                       &WarStartText),
    kit::Shown<Record>({Page::IDC_WAR_END_DATE, ui::Kind::Edit, "War End Date", ReadOnly},
                       &WarEndText),
    kit::Number<&Record::enemyGuildNo>({Page::IDC_ENEMY, ui::Kind::Edit, "Enemy Guild ", NewRow}),
    kit::Shown<Record>({Page::IDC_WIN, ui::Kind::Edit, "Win", ReadOnly}, &WinText),
    kit::Shown<Record>({Page::IDC_LOSE, ui::Kind::Edit, "Lose", ReadOnly}, &LoseText),
    kit::Shown<Record>({Page::IDC_DRAW, ui::Kind::Edit, "Draw", ReadOnly}, &DrawText),
    kit::Shown<Record>({Page::IDC_INTRO, ui::Kind::Edit, "Intro", NewRow | ReadOnly}, &IntroText),
    kit::Shown<Record>({Page::IDC_NOTIFY_DATE, ui::Kind::Edit, "Notify Date", NewRow | ReadOnly},
                       &NotifyDateText),
    kit::Shown<Record>({Page::IDC_NOTIFY_CHAR_ID, ui::Kind::Edit, "Notify Char ID", ReadOnly},
                       &NotifyCharText),
    kit::Shown<Record>({Page::IDC_NOTIFY, ui::Kind::Edit, "Notify", NewRow | ui::Flag::Wide},
                       &NotifyText),
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", NewRow},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
};

// Built once on first use from kFields and shared by ControlTable and DoDataExchange, so both use
// the same controls.
const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// Names for the three drop lists, filled in OnInitDialog.
struct ChoiceList {
    int id;
    std::vector<const char*> names;
};
const ChoiceList kChoices[] = {
    {Page::IDC_TYPE, {"Amity", "Belligerence"}},
    {Page::IDC_GRADE, {"Amity", "Battle", "Family", "Cartel", "Union"}},
    {Page::IDC_DISMISS_STATUS, {"None", "Dismiss"}},
};

// Counts code points rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx). For
// example, "aé" is the three bytes 61 C3 A9 but counts 2.
std::size_t CharacterCount(const std::string& utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text in the game's code page when it fits maxBytes whole; nothing otherwise.
std::optional<std::string> GameBytes(const std::string& utf8, std::size_t maxBytes) {
    // Fails both when the text has no form in the game's code page and when the converted text is
    // longer than maxBytes.
    const std::optional<std::string> game = CodePage::ToGame(utf8);
    if (!game || game->size() > maxBytes) return std::nullopt;
    return game;
}

// Seconds since 1970-01-01 00:00 UTC of the stored local date and time; 0 for a date the u32
// cannot hold (an empty date, or one before 1970).
std::uint32_t EpochSeconds(const Timestamp& time) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    // tm_isdst -1 lets mktime decide whether daylight saving applies to the stored local time.
    tm.tm_isdst = -1;
    // Years before 1970, which include the empty date, return 0 before mktime is called.
    if (time.year < 1970) return 0;
    const std::time_t seconds = std::mktime(&tm);
    // mktime's failure value of -1 is caught by the negative check, and values beyond the u32
    // range also become 0.
    return seconds < 0 || seconds > 0xFFFFFFFF ? 0 : static_cast<std::uint32_t>(seconds);
}

Timestamp LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's tm rather than a shared buffer.
    localtime_r(&now, &tm);
    return {static_cast<std::uint16_t>(tm.tm_year + 1900),
            static_cast<std::uint16_t>(tm.tm_mon + 1),
            static_cast<std::uint16_t>(tm.tm_mday),
            static_cast<std::uint16_t>(tm.tm_hour),
            static_cast<std::uint16_t>(tm.tm_min),
            static_cast<std::uint16_t>(tm.tm_sec),
            0};
}

// Fills a fixed-size, zero-initialised byte buffer field by field at the running offset m_at, so
// the order of calls sets the layout.
class BodyWriter {
public:
    explicit BodyWriter(std::size_t size) : m_bytes(size, 0) {}
    BodyWriter& Number(std::uint64_t value, std::size_t width) {
        // Little-endian, low byte first: 0x1234 at width 2 becomes 34 12, and bits above the width
        // are dropped.
        for (std::size_t n = 0; n < width; ++n)
            m_bytes[m_at + n] = static_cast<std::uint8_t>(value >> (8 * n));
        m_at += width;
        return *this;
    }
    // The text in the game's code page, as many whole characters as fit maxBytes, zero-padded
    // to the field's width.
    BodyWriter& Text(const std::string& utf8, std::size_t width, std::size_t maxBytes) {
        // Only the fitting bytes are copied, but the offset advances by the full width, so the
        // rest of the field keeps the buffer's zeros.
        const std::string game = CodePage::ToGameFitting(utf8, maxBytes);
        std::copy(game.begin(), game.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at));
        m_at += width;
        return *this;
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

CFormGuildEditorBase::CFormGuildEditorBase(ConsoleContext& console, GuildEditorHost& host)
    : ui::Page("Base"),
      m_console(console),
      m_host(host),
      m_manager(*this, console.texts.Msg, console.messages) {}

std::span<const ui::ControlSpec> CFormGuildEditorBase::ControlTable() const {
    return Fields().Controls();
}

void CFormGuildEditorBase::DoDataExchange(ui::DataExchange& dx) { Fields().Exchange(dx, m_values); }

void CFormGuildEditorBase::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &CFormGuildEditorBase::OnApply);
    On(IDC_DELETE, ui::Event::Clicked, &CFormGuildEditorBase::OnDelete);
}

void CFormGuildEditorBase::OnInitDialog() {
    for (const ChoiceList& choice : kChoices) {
        ui::ComboCtrl& combo = Combo(choice.id);
        // The first exchange may have added the value it found without a row.
        combo.ResetContent();
        // Each row's item data is its position in the list; for example, Grade "Cartel" carries 3.
        for (std::size_t n = 0; n < choice.names.size(); ++n)
            combo.SetItemData(combo.AddString(choice.names[n]), n);
    }
    // The page starts with no guild, which also fills its dates with the present moment.
    ShowGuild(nullptr, 0);
}

void CFormGuildEditorBase::ShowLine(const std::string& line, int warn) {
    m_console.messages.AddMessage(line, warn);
}

void CFormGuildEditorBase::ApplyOperatorLevel(std::uint8_t level) {
    // One authority covers both Apply and Delete; only those two buttons change here.
    const bool writes = m_console.authority.Allows(MenuAuthorityTable::kCharacterBase, level);
    EnableItem(IDC_APPLY, writes);
    EnableItem(IDC_DELETE, writes);
}

void CFormGuildEditorBase::ShowGuild(const GuildRecord* record, std::size_t memberCount) {
    if (record) {
        m_loaded = *record;
    } else {
        m_loaded = {};
        // An empty page shows the present moment in its dates.
        const Timestamp now = LocalNow();
        for (Timestamp* date :
             {&m_loaded.createDate, &m_loaded.dismissDate, &m_loaded.warRequestDate,
              &m_loaded.warStartDate, &m_loaded.warEndDate, &m_loaded.notifyDate})
            *date = now;
        // The answer to a change of a guild no longer on view must write nothing.
        m_pending.reset();
    }
    // m_values is what the controls show and edit, while m_loaded stays as read: it is the base of
    // TakeEdits and the source of the log's before values.
    m_values = m_loaded;
    // Without a window, the values are only stored.
    if (!IsCreated()) return;
    UpdateData(false);
    SetItemText(IDC_MEMBER_COUNT, std::to_string(memberCount));
}

std::optional<GuildRecord> CFormGuildEditorBase::TakeEdits() {
    // UpdateData(true) fails when a control holds a value its field refuses, such as a number
    // outside its column's range.
    if (!UpdateData(true)) {
        ShowLine("FAILED - Edited guild data something wrong.", 1);
        return std::nullopt;
    }
    if (!GameBytes(m_values.name, kNameBytes)) {
        ShowLine(FormatText("FAILED - Guild name '%s' does not fit: at most %zu bytes in the "
                            "game's code page.",
                            m_values.name.c_str(), kNameBytes),
                 1);
        return std::nullopt;
    }
    if (!GameBytes(m_values.password, kPasswordBytes) ||
        CharacterCount(m_values.password) > kPasswordChars) {
        ShowLine(FormatText("FAILED - Guild password does not fit: at most %zu characters and "
                            "%zu bytes in the game's code page.",
                            kPasswordChars, kPasswordBytes),
                 1);
        return std::nullopt;
    }
    // Starting from m_loaded keeps every field not copied below as read, whatever the controls
    // show. These include the dates, the war record, the intro and the notice.
    GuildRecord applied = m_loaded;
    applied.name = m_values.name;
    applied.password = m_values.password;
    applied.money = m_values.money;
    applied.fame = m_values.fame;
    applied.experience = m_values.experience;
    applied.type = m_values.type;
    applied.stoneLevel = m_values.stoneLevel;
    applied.maxMembers = m_values.maxMembers;
    applied.grade = m_values.grade;
    applied.dismissStatus = m_values.dismissStatus;
    applied.enemyGuildNo = m_values.enemyGuildNo;
    // The dismiss date is stamped with the present moment only when the status changes to 1.
    // Keeping that status, or leaving it, keeps the loaded date.
    if (applied.dismissStatus != m_loaded.dismissStatus && applied.dismissStatus == 1)
        applied.dismissDate = LocalNow();
    return applied;
}

std::vector<std::uint8_t> CFormGuildEditorBase::DataChangeBody(const GuildRecord& loaded,
                                                               const GuildRecord& applied) {
    // The field widths below add up to 735 bytes, written in this order.
    BodyWriter body(guildcmd::kDataChangeSize);
    // The guild number, war record, dismiss status and date, and notice fields come from the
    // loaded record; only the edited name, password and numbers come from applied. The intro and
    // notice fit one byte less than their width, so they always end in a zero byte.
    body.Number(loaded.guildNo, 4)
        .Text(applied.name, 16, 16)
        .Text(applied.password, 12, 12)
        .Number(static_cast<std::uint64_t>(applied.money), 8)
        .Number(applied.type, 1)
        .Number(applied.grade, 1)
        .Number(static_cast<std::uint32_t>(applied.fame), 4)
        .Number(applied.stoneLevel, 2)
        .Number(static_cast<std::uint64_t>(applied.experience), 8)
        .Number(applied.maxMembers, 2)
        .Number(static_cast<std::uint32_t>(loaded.winCount), 4)
        .Number(static_cast<std::uint32_t>(loaded.loseCount), 4)
        .Number(static_cast<std::uint32_t>(loaded.drawCount), 4)
        .Number(loaded.dismissStatus, 1)
        .Number(EpochSeconds(loaded.dismissDate), 4)
        .Number(EpochSeconds(loaded.notifyDate), 4)
        .Text(loaded.notifyCharId, 16, 16)
        .Text(loaded.intro, 128, 127)
        .Text(loaded.notify, 512, 511);
    return body.Take();
}

void CFormGuildEditorBase::OnApply() {
    // A page showing no guild has number 0 and has nothing to apply.
    if (m_loaded.guildNo == 0) {
        ShowLine("FAIL - No guild is loaded.", 1);
        return;
    }
    const std::optional<GuildRecord> applied = TakeEdits();
    if (!applied) return;
    // The world index is taken now, so Write can tell whether another world has been chosen before
    // the reply comes.
    const Change change{m_loaded, *applied, m_host.WorldIndex()};
    // The database follows the manager server: what it refuses is not written.
    m_pending = change;
    // A true result means the request went out; the write then waits for the reply in
    // OnGuildResult.
    if (m_manager.Connect(m_console.serverInfo, change.world, guildcmd::kDataChange,
                          DataChangeBody(change.before, change.after)))
        return;
    m_pending.reset();
    // A refusal from a reachable server writes nothing; only an unreachable one lets the change go
    // straight to the database.
    if (!m_manager.Unreachable()) {
        ShowLine(
            "FAIL - Modify Guild Data. The World Manager did not take the change; the "
            "database is unchanged.",
            1);
        return;
    }
    ShowLine(
        "The World Manager cannot be reached (the world is down): the change goes to the "
        "database only.",
        1);
    Write(change);
}

void CFormGuildEditorBase::OnGuildResult(Netcmd reply, std::uint16_t result) {
    // Any other reply is ignored.
    if (reply != guildcmd::kDataChangeAck) return;
    ShowLine("Receive - NC_KORVIX_GUILD_DATA_CHANGE_ACK - OK");
    // m_pending is taken and cleared in one step, so a second acknowledgement writes nothing.
    const std::optional<Change> change = std::exchange(m_pending, std::nullopt);
    switch (result) {
        case kApplied:
            ShowLine("SUCCESSED - Running World Manager Server apply done.");
            // With no pending change, because ShowGuild(nullptr) cleared it, the acknowledgement
            // writes nothing.
            if (change) Write(*change);
            return;
        case kInvalidGuild:
            ShowLine("Error - Invalid Guild ID Number", 1);
            break;
        case kNotFound:
            ShowLine("Error - Guild Not Found", 1);
            break;
        case kTooManyMembers:
            ShowLine("Error - Too many members", 1);
            break;
        default:
            ShowLine(FormatText("Error - The World Manager answered %u; the database is unchanged.",
                                result),
                     1);
            return;
    }
    // A known refusal rereads the guild, which replaces the operator's edits with the stored
    // values; an unknown code returns before that.
    m_host.LoadGuild();
}

void CFormGuildEditorBase::Write(const Change& change) {
    // Both the reply path and the direct path end here, so this check also catches a change sent
    // before the operator switched worlds.
    if (change.world != m_host.WorldIndex()) {
        ShowLine("FAIL - Modify Guild Data. Another world was chosen meanwhile.", 1);
        return;
    }
    if (!m_host.ConnectGameDB()) return;
    CGameDB& db = m_host.CharDB();
    // p_Guild_Set is given a copy, so change.after stays as it was for the change records.
    GuildRecord written = change.after;
    if (!db.guild.p_Guild_Set(db, written)) {
        ShowLine("FAIL - Modify Guild Data.", 1);
        return;
    }
    // Change records are written only after the database took the record, comparing the sent
    // values with the loaded ones.
    WriteChangeRecords(change.before, change.after);
    m_host.LoadGuild();
    ShowLine("SUCCESS - Modify Guild Data.", 1);
}

void CFormGuildEditorBase::WriteChangeRecords(const GuildRecord& before, const GuildRecord& after) {
    std::vector<std::string> texts;
    // Adds a line only for a field whose value changed, so a save without changes writes no
    // record.
    const auto text = [&](bool changed, std::string line) {
        if (changed) texts.push_back(std::move(line));
    };
    text(before.name != after.name,
         FormatText("Change Guild Name %s -> %s", before.name.c_str(), after.name.c_str()));
    text(before.password != after.password,
         FormatText("Change Guild Password %s -> %s", before.password.c_str(),
                    after.password.c_str()));
    text(before.money != after.money,
         FormatText("Change Guild Money %lld -> %lld", static_cast<long long>(before.money),
                    static_cast<long long>(after.money)));
    text(before.fame != after.fame,
         FormatText("Change Guild Fame %d -> %d", before.fame, after.fame));
    text(before.experience != after.experience,
         FormatText("Change Guild Exp %lld -> %lld", static_cast<long long>(before.experience),
                    static_cast<long long>(after.experience)));
    text(before.type != after.type,
         FormatText("Change Guild Type %d -> %d", before.type, after.type));
    text(before.grade != after.grade,
         FormatText("Change Guild Grade %d -> %d", before.grade, after.grade));
    text(before.stoneLevel != after.stoneLevel,
         FormatText("Change Guild Stone Level %d -> %d", before.stoneLevel, after.stoneLevel));
    text(before.dismissStatus != after.dismissStatus,
         FormatText("Change Guild Dismiss Status %d -> %d", before.dismissStatus,
                    after.dismissStatus));
    text(before.enemyGuildNo != after.enemyGuildNo,
         FormatText("Change Guild Enemy %d -> %d", before.enemyGuildNo, after.enemyGuildNo));
    // Each changed field becomes its own action record, in the order of the checks above.
    for (const std::string& line : texts)
        m_console.actions.Write(m_host.ActionRecord(kChangeType, line), OpLogKind::kToUserNo6);
}

void CFormGuildEditorBase::OnDelete() {
    if (m_loaded.guildNo == 0) return;
    // Only an OK answer goes on.
    if (ui::MessageBox("Are you sure?", "Warning", ui::Buttons::OkCancel, ui::Icon::Warning) !=
        ui::Answer::Ok)
        return;
    if (!m_host.ConnectGameDB()) return;
    CGameDB& db = m_host.CharDB();
    const std::string& name = m_loaded.name;
    // The delete goes to the database only; no request is sent to the manager server.
    if (!db.guild.p_Guild_Delete(db, m_loaded.guildNo)) {
        ShowLine(FormatText("FAIL - Delete Guild %s", name.c_str()), 1);
        return;
    }
    m_console.actions.Write(
        m_host.ActionRecord(kDeleteType,
                            FormatText("Delete Guild %s(%u) Data", name.c_str(), m_loaded.guildNo)),
        OpLogKind::kToUserNo6);
    // The guild list is reread so the deleted guild leaves the combo; this method does not clear
    // the page.
    m_host.LoadGuildList();
    ShowLine(FormatText("SUCCESS - Delete Guild %s", name.c_str()), 1);
}
