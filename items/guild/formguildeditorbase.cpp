/*
 * Shows one guild record through the field table, checks the edits, and on Apply sends a
 * data-change body to the world's manager server and writes the record to the character database,
 * recording each changed field. Delete removes the guild after a confirmation. The host supplies
 * the database, the reloads and the action records. m_loaded holds the guild on view, and guild
 * number 0 means none is loaded. OnDataChangeResult handles the manager's answer and reloads the
 * guild on the errors it knows.
 */
#include "items/guild/formguildeditorbase.h"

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
#include "shell/kit/localdatetime.h"

namespace {

using Page = CFormGuildEditorBase;
using Record = GuildRecord;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

// The read-only fields: each turns one member of the record into its display text.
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
// typed in but are not written. The maximum of members is written without a change record.
constexpr kit::Field<Record> kFields[] = {
    kit::Shown<Record>({Page::IDC_NUMBER, ui::Kind::Edit, "No.", ReadOnly}, &NumberText),
    kit::Text<&Record::name>({Page::IDC_NAME, ui::Kind::Edit, "Name"}, "Name"),
    kit::Text<&Record::password>({Page::IDC_PASSWORD, ui::Kind::Edit, "Password"}, "Password"),
    kit::Shown<Record>({Page::IDC_CREATE_DATE, ui::Kind::Edit, "Create Date", ReadOnly},
                       &CreateDateText),
    kit::Choice<Record>({Page::IDC_TYPE, ui::Kind::DropList, "Type", NewRow},
                        kit::MemberNumber<&Record::type>(), "Type"),
    kit::Choice<Record>({Page::IDC_GRADE, ui::Kind::DropList, "Grade"},
                        kit::MemberNumber<&Record::grade>(), "Grade"),
    kit::Number<&Record::stoneLevel>({Page::IDC_STONE_LEVEL, ui::Kind::NumberEdit, "Stone Level"},
                                     "Stone Level"),
    {Page::IDC_MEMBER_COUNT, ui::Kind::Edit, "Cur / Max Member", NewRow | ReadOnly},
    kit::Number<&Record::maxMembers>({Page::IDC_MAX_MEMBERS, ui::Kind::NumberEdit, ""}),
    kit::Number<&Record::money>({Page::IDC_MONEY, ui::Kind::Edit, "Money"}, "Money"),
    kit::Number<&Record::fame>({Page::IDC_FAME, ui::Kind::Edit, "Fame", NewRow}, "Fame"),
    kit::Number<&Record::experience>({Page::IDC_EXP, ui::Kind::Edit, "Exp"}, "Exp"),
    kit::Choice<Record>({Page::IDC_DISMISS_STATUS, ui::Kind::DropList, "Dismiss Status", NewRow},
                        kit::MemberNumber<&Record::dismissStatus>(), "Dismiss Status"),
    kit::Shown<Record>({Page::IDC_DISMISS_DATE, ui::Kind::Edit, "Dismiss Date"}, &DismissDateText),
    kit::Shown<Record>(
        {Page::IDC_WAR_REQUEST_DATE, ui::Kind::Edit, "War Request Date", NewRow | ReadOnly},
        &WarRequestText),
    kit::Shown<Record>({Page::IDC_WAR_START_DATE, ui::Kind::Edit, "War Start Date", ReadOnly},
                       &WarStartText),
    kit::Shown<Record>({Page::IDC_WAR_END_DATE, ui::Kind::Edit, "War End Date", ReadOnly},
                       &WarEndText),
    kit::Number<&Record::enemyGuildNo>({Page::IDC_ENEMY, ui::Kind::Edit, "Enemy Guild ", NewRow},
                                       "Enemy"),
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
    kit::Writes<Record>({Page::IDC_APPLY, ui::Kind::Button, "Apply", NewRow}),
    kit::Writes<Record>({Page::IDC_DELETE, ui::Kind::Button, "Delete"}),
};

// The order in which Apply records its changes, which is not the controls' order.
constexpr int kRecordOrder[] = {Page::IDC_NAME,  Page::IDC_PASSWORD,    Page::IDC_MONEY,
                                Page::IDC_FAME,  Page::IDC_EXP,         Page::IDC_TYPE,
                                Page::IDC_GRADE, Page::IDC_STONE_LEVEL, Page::IDC_DISMISS_STATUS,
                                Page::IDC_ENEMY};

// "Change Guild Fame 10 -> 20".
const kit::FieldTable<Record>& Fields() {
    // Built once, the first time a page is made.
    static const kit::FieldTable<Record> table{
        {kFields}, {"Change Guild ", " ", " -> "}, kRecordOrder};
    return table;
}

struct ChoiceList {
    int id;
    std::vector<const char*> names;
};
// Lists for the choice fields; OnInitDialog gives each row its index as data.
const ChoiceList kChoices[] = {
    {Page::IDC_TYPE, {"Amity", "Belligerence"}},
    {Page::IDC_GRADE, {"Amity", "Battle", "Family", "Cartel", "Union"}},
    {Page::IDC_DISMISS_STATUS, {"None", "Dismiss"}},
};

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one per code
// point. For example, "aé" is 3 bytes but 2 characters.
std::size_t CharacterCount(const std::string& utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text in the game's code page when it fits maxBytes whole; nothing otherwise.
std::optional<std::string> GameBytes(const std::string& utf8, std::size_t maxBytes) {
    // Fails both when the text has no form in the game's code page and when it is longer than
    // maxBytes.
    const std::optional<std::string> game = CodePage::ToGame(utf8);
    if (!game || game->size() > maxBytes) return std::nullopt;
    return game;
}

// Seconds since 1970-01-01 00:00 UTC of the stored local date and time; 0 for a date the u32
// cannot hold (an empty date, or one before 1970).
std::uint32_t EpochSeconds(const Timestamp& time) {
    // Years before 1970 stop here before any conversion is tried.
    if (time.year < 1970) return 0;
    const auto seconds =
        LocalSeconds({time.year, time.month, time.day, time.hour, time.minute, time.second});
    // A local time early on the first day of 1970 can land before the UTC epoch, for example
    // -32400 at nine hours east, and that also gives 0.
    return !seconds || *seconds < 0 || *seconds > 0xFFFFFFFF ? 0
                                                             : static_cast<std::uint32_t>(*seconds);
}

// The trailing 0 is the last Timestamp member.
Timestamp NowStamp() {
    const ui::DateTime now = LocalNow();
    return {static_cast<std::uint16_t>(now.year),
            static_cast<std::uint16_t>(now.month),
            static_cast<std::uint16_t>(now.day),
            static_cast<std::uint16_t>(now.hour),
            static_cast<std::uint16_t>(now.minute),
            static_cast<std::uint16_t>(now.second),
            0};
}

// Fills a zeroed byte buffer of fixed size field by field. Every call moves the cursor by the
// field's width, so the call order fixes the layout.
class BodyWriter {
public:
    explicit BodyWriter(std::size_t size) : m_bytes(size, 0) {}
    // Little-endian: 0x01020304 with width 4 writes 04 03 02 01. Bits above the width are dropped.
    BodyWriter& Number(std::uint64_t value, std::size_t width) {
        for (std::size_t n = 0; n < width; ++n)
            m_bytes[m_at + n] = static_cast<std::uint8_t>(value >> (8 * n));
        m_at += width;
        return *this;
    }
    // The text in the game's code page, as many whole characters as fit maxBytes, zero-padded
    // to the field's width.
    BodyWriter& Text(const std::string& utf8, std::size_t width, std::size_t maxBytes) {
        // The bytes after the text stay zero from the constructor. When maxBytes is smaller than
        // the width, at least one zero byte is kept at the end.
        const std::string game = CodePage::ToGameFitting(utf8, maxBytes);
        std::copy(game.begin(), game.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at));
        m_at += width;
        return *this;
    }
    // Moves the buffer out, so the writer is spent afterwards.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

CFormGuildEditorBase::CFormGuildEditorBase(ConsoleContext& console, GuildEditorHost& host)
    : EditorPage("Base", console, Fields(), MenuAuthorityTable::kCharacterBase),
      m_host(host),
      m_manager(*this, console.texts.Msg, console.messages) {}

// Calls the base handlers first so the field table's own events stay wired.
void CFormGuildEditorBase::ConnectHandlers() {
    EditorPage::ConnectHandlers();
    On(IDC_APPLY, ui::Event::Clicked, &CFormGuildEditorBase::OnApply);
    On(IDC_DELETE, ui::Event::Clicked, &CFormGuildEditorBase::OnDelete);
}

void CFormGuildEditorBase::OnInitDialog() {
    for (const ChoiceList& choice : kChoices) {
        ui::ComboCtrl& combo = Combo(choice.id);
        // The first exchange may have added the value it found without a row.
        combo.ResetContent();
        // Each row's data is its index, so Grade "Family" carries 2.
        for (std::size_t n = 0; n < choice.names.size(); ++n)
            combo.SetItemData(combo.AddString(choice.names[n]), n);
    }
    // Starts the page empty, with the present moment in every date.
    ShowGuild({}, 0);
}

// The host decides how the world and type are turned into a log record.
OpLogRecord CFormGuildEditorBase::ActionRecord(kit::World world, std::uint16_t typeCode,
                                               std::string text) const {
    return m_host.ActionRecord(world, typeCode, std::move(text));
}

// The member count has no field of its own, so it is written after Show, and only once the window
// exists.
void CFormGuildEditorBase::ShowGuild(const kit::Loaded<GuildRecord>& guild,
                                     std::size_t memberCount) {
    kit::Loaded<GuildRecord> shown = guild;
    if (!guild.IsLoaded()) {
        shown = {};
        // An empty page shows the present moment in its dates.
        const Timestamp now = NowStamp();
        GuildRecord& empty = shown.record;
        for (Timestamp* date : {&empty.createDate, &empty.dismissDate, &empty.warRequestDate,
                                &empty.warStartDate, &empty.warEndDate, &empty.notifyDate})
            *date = now;
    }
    Show(std::move(shown));
    if (IsCreated()) SetItemText(IDC_MEMBER_COUNT, std::to_string(memberCount));
}

// Checks run in order, and the first failure shows its own line and returns nullopt: the field
// table's parse, then the name's size in bytes, then the password's bytes and character count.
std::optional<GuildRecord> CFormGuildEditorBase::TakeGuildEdits() {
    std::optional<GuildRecord> applied = TakeEdits();
    if (!applied) {
        ShowLine("FAILED - Edited guild data something wrong.", 1);
        return std::nullopt;
    }
    if (!GameBytes(applied->name, kNameBytes)) {
        ShowLine(FormatText("FAILED - Guild name '%s' does not fit: at most %zu bytes in the "
                            "game's code page.",
                            applied->name.c_str(), kNameBytes),
                 1);
        return std::nullopt;
    }
    if (!GameBytes(applied->password, kPasswordBytes) ||
        CharacterCount(applied->password) > kPasswordChars) {
        ShowLine(FormatText("FAILED - Guild password does not fit: at most %zu characters and "
                            "%zu bytes in the game's code page.",
                            kPasswordChars, kPasswordBytes),
                 1);
        return std::nullopt;
    }
    // Only a change into status 1 stamps the dismiss date with the present moment.
    if (applied->dismissStatus != m_loaded.record.dismissStatus && applied->dismissStatus == 1)
        applied->dismissDate = NowStamp();
    return applied;
}
// The widths add up to 735 bytes, which guildcmd::kDataChangeSize must cover because the writes
// are not bounds-checked. Identity, win/lose/draw counts, dismiss data, notify and intro come from
// the loaded record, and the editable fields come from the edits.
std::vector<std::uint8_t> CFormGuildEditorBase::DataChangeBody(const GuildRecord& loaded,
                                                               const GuildRecord& applied) {
    BodyWriter body(guildcmd::kDataChangeSize);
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

// The manager server and the database each take the change on their own: the database is
// written whatever the server's path gave, and a refusal only shows the database again.
void CFormGuildEditorBase::OnApply() {
    // Guild number 0 is the empty page that ShowGuild shows.
    if (m_loaded.record.guildNo == 0) {
        ShowLine("FAIL - No guild is loaded.", 1);
        return;
    }
    const std::optional<GuildRecord> applied = TakeGuildEdits();
    if (!applied) return;
    // The change is fixed here, so the manager body and the change records compare against the
    // same loaded guild.
    const Change change{m_loaded, *applied};
    // The manager connection is given the world position of the loaded guild, not of the host's
    // current choice.
    m_manager.Connect(Console().serverInfo, change.before.world.position, guildcmd::kDataChange,
                      DataChangeBody(change.before.record, change.after));
    Write(change);
}

// A success needs no reload. The three known errors reload the guild from the database so the page
// matches what is stored. Any other code returns after the receipt line.
void CFormGuildEditorBase::OnDataChangeResult(std::uint16_t result) {
    ShowLine("Receive - NC_KORVIX_GUILD_DATA_CHANGE_ACK - OK");
    switch (result) {
        case kApplied:
            ShowLine("SUCCESSED - Running World Manager Server apply done.");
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
            return;
    }
    m_host.LoadGuild();
}

// Records are written only after the database call succeeds, and the reload follows them.
void CFormGuildEditorBase::Write(const Change& change) {
    // A connection that a restart of the database server dropped unseen is made again here,
    // rather than losing the change to the first call.
    CGameDB* db = m_host.LiveCharDB(change.before.world);
    if (!db) return;
    // The write gets a copy, so whatever the stored procedure does to its argument leaves
    // change.after as the operator's values for RecordChanges.
    GuildRecord written = change.after;
    if (!db->guild.p_Guild_Set(*db, written)) {
        ShowLine("FAIL - Modify Guild Data.", 1);
        return;
    }
    RecordChanges(change.before.world, change.before.record, change.after, kChangeType,
                  OpLogKind::kToUserNo6);
    m_host.LoadGuild();
    ShowLine("SUCCESS - Modify Guild Data.", 1);
}

// The guild and world are copied first, so the messages after LoadGuildList still carry the
// deleted guild's name and number.
void CFormGuildEditorBase::OnDelete() {
    const GuildRecord guild = m_loaded.record;
    const kit::World world = m_loaded.world;
    if (guild.guildNo == 0) return;
    // Anything but OK cancels without touching the database.
    if (ui::MessageBox("Are you sure?", "Warning", ui::Buttons::OkCancel, ui::Icon::Warning) !=
        ui::Answer::Ok)
        return;
    CGameDB* db = m_host.CharDB(world);
    if (!db) return;
    const std::string& name = guild.name;
    if (!db->guild.p_Guild_Delete(*db, guild.guildNo)) {
        ShowLine(FormatText("FAIL - Delete Guild %s", name.c_str()), 1);
        return;
    }
    // The action is logged only after the delete succeeds, with the guild's name and number.
    Console().actions.Write(
        ActionRecord(world, kDeleteType,
                     FormatText("Delete Guild %s(%u) Data", name.c_str(), guild.guildNo)),
        OpLogKind::kToUserNo6);
    m_host.LoadGuildList();
    ShowLine(FormatText("SUCCESS - Delete Guild %s", name.c_str()), 1);
}
