#include "items/academy/guildacademyeditorbase.h"

#include <limits>

#include "foundation/codepage.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/messagebox.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = GuildAcademyEditorBase;
using Academy = GuildAcademyRecord;
using kit::Number;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

std::string NotifyDateText(const Academy& a) { return TimestampText(a.notifyDate); }
std::string EndBuffText(const Academy& a) { return TimestampText(a.endBuffTime); }

constexpr kit::Field<Academy> kFields[] = {
    Number<&Academy::guildNo>({Page::IDC_GUILD_NO, ui::Kind::NumberEdit, "No.", ReadOnly}),
    Number<&Academy::masterNo>({Page::IDC_MASTER_NO, ui::Kind::NumberEdit, "Master No"}, 0,
                               std::numeric_limits<std::int32_t>::max()),
    kit::Text<&Academy::masterName>(
        {Page::IDC_MASTER_NAME, ui::Kind::Edit, "Master Name", ReadOnly | NewRow}),
    kit::Text<&Academy::guildMasterName>(
        {Page::IDC_GUILD_MASTER, ui::Kind::Edit, "Guild Master Name", ReadOnly}),
    {Page::IDC_MEMBERS, ui::Kind::Edit, "Cur / Max Member", ReadOnly | NewRow},
    Number<&Academy::maxMembers>({Page::IDC_MAX_MEMBERS, ui::Kind::NumberEdit, "", ReadOnly}),
    Number<&Academy::money>({Page::IDC_MONEY, ui::Kind::Edit, "Money", ReadOnly}),
    Number<&Academy::point>({Page::IDC_POINT, ui::Kind::Edit, "Point", ReadOnly | NewRow}),
    Number<&Academy::rank>({Page::IDC_RANK, ui::Kind::Edit, "Rank", ReadOnly}),
    Number<&Academy::graduates>({Page::IDC_GRADUATES, ui::Kind::Edit, "Graduate Num", ReadOnly}),
    kit::Shown<Academy>({Page::IDC_NOTIFY_DATE, ui::Kind::Edit, "Notify Date", ReadOnly | NewRow},
                        &NotifyDateText),
    kit::Shown<Academy>({Page::IDC_END_BUFF, ui::Kind::Edit, "End Buff Time", ReadOnly},
                        &EndBuffText),
    kit::Text<&Academy::notify>({Page::IDC_NOTIFY, ui::Kind::Edit, "Notify",
                                 ui::Flag::MultiLine | ui::Flag::Wide | NewRow}),
    kit::Text<&Academy::intro>(
        {Page::IDC_INTRO, ui::Kind::Edit, "Intro", ReadOnly | ui::Flag::Wide | NewRow}),
    kit::Writes<Academy>({Page::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::Default | NewRow}),
};

const kit::FieldTable<Academy>& Fields() {
    static const kit::FieldTable<Academy> table{kFields};
    return table;
}

}  // namespace

// The academy has no authority gate of its own: whoever opens the form may apply.
GuildAcademyEditorBase::GuildAcademyEditorBase(ConsoleContext& console, Host& host)
    : EditorPage("Base", console, Fields(), std::nullopt), m_host(host) {}

void GuildAcademyEditorBase::DoDataExchange(ui::DataExchange& dx) {
    EditorPage::DoDataExchange(dx);
    if (!dx.Saving()) SetItemText(IDC_MEMBERS, std::to_string(m_memberCount));
}

void GuildAcademyEditorBase::ConnectHandlers() {
    EditorPage::ConnectHandlers();
    On(IDC_APPLY, ui::Event::Clicked, &GuildAcademyEditorBase::OnBnClickedApply);
}

OpLogRecord GuildAcademyEditorBase::ActionRecord(kit::World, std::uint16_t typeCode,
                                                 std::string text) const {
    return Console().actions.ForAction(typeCode, std::move(text));
}

void GuildAcademyEditorBase::ShowAcademy(const kit::Loaded<GuildAcademyRecord>& academy,
                                         std::size_t memberCount) {
    m_memberCount = memberCount;
    Show(academy);
}

// The master and the notice go to the world the academy was read from (with none read, to the
// world chosen). A value written becomes the loaded one, so that only a later change of it is
// written again; nothing is read back.
void GuildAcademyEditorBase::OnBnClickedApply() {
    const GuildAcademyRecord before = m_loaded.record;
    // The controls are read in the table's order. A number that does not convert ends the read
    // with its message, and Apply goes on: the fields read before it count, it and those after
    // it keep the values last shown or applied.
    m_shown = ShownOf(before);
    UpdateData(true);
    const GuildAcademyRecord& edited = m_shown;
    const std::optional<std::string> notify = CodePage::ToGame(edited.notify);
    if (!notify || notify->size() > kNotifyBytes) {
        ShowLine(FormatText("FAIL - The notice must fit %d bytes of the game's code page.",
                            static_cast<int>(kNotifyBytes)),
                 1);
        return;
    }
    CGameDB* db = m_host.CharDB(m_loaded.IsLoaded() ? m_loaded.world : m_host.ChosenWorld());
    if (!db) return;
    const auto guildNo = static_cast<std::uint32_t>(before.guildNo);
    if (edited.masterNo != before.masterNo) {
        std::int32_t nRet = 0;
        if (db->guild.p_Guild_Academy_SetMaster(*db, guildNo,
                                                static_cast<std::uint32_t>(edited.masterNo), nRet))
            m_loaded.record.masterNo = edited.masterNo;
        else
            ui::MessageBox("Error - SetGuildAcademyMaster");
    }
    if (edited.notify != before.notify) {
        GuildAcademyNotifyRecord record{guildNo, edited.notify, 0};
        if (db->guild.p_Guild_Academy_SetNotify(*db, record))
            m_loaded.record.notify = edited.notify;
        else
            ui::MessageBox("Error - SetGuildAcademyNotify");
    }
    MarkChanges();
}
