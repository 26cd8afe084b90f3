#include "shell/kit/example/famepage.h"

#include "foundation/db/gamedb.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = ExampleFamePage;
using Record = CharacterBaseRecord;

// Each field once: its control, the member it shows, its range and the subject of its record.
constexpr kit::Field<Record> kFields[] = {
    kit::Text<&Record::name>({Page::IDC_NAME, ui::Kind::Edit, "Char ID", ui::Flag::ReadOnly}),
    kit::Number<&Record::fame>({Page::IDC_FAME, ui::Kind::NumberEdit, "Fame"}, 0, 1000000,
                               "Character Fame"),
    kit::Number<&Record::flags>({Page::IDC_FLAGS, ui::Kind::NumberEdit, "Flags"},
                                "Character Flags"),
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::NewRow},
};

const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

}  // namespace

ExampleFamePage::ExampleFamePage(ConsoleContext& console, Host& host)
    : ui::Page("Fame"), m_console(console), m_host(host) {}

std::span<const ui::ControlSpec> ExampleFamePage::ControlTable() const {
    return Fields().Controls();
}

void ExampleFamePage::DoDataExchange(ui::DataExchange& dx) { Fields().Exchange(dx, m_shown); }

void ExampleFamePage::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &ExampleFamePage::OnApply);
    for (int id : {IDC_FAME, IDC_FLAGS}) On(id, ui::Event::Changed, &ExampleFamePage::MarkChanges);
}

void ExampleFamePage::ApplyOperatorLevel(std::uint8_t level) {
    EnableItem(IDC_APPLY, m_console.authority.Allows(MenuAuthorityTable::kCharacterBase, level));
}

bool ExampleFamePage::Load(std::uint32_t charNo) {
    CGameDB* db = m_host.CharDB();
    if (!db) return false;
    if (!db->GetBaseData(charNo, m_loaded)) {
        m_console.messages.AddMessage("FAIL - Load Character Base Data.", 1);
        return false;
    }
    m_shown = m_loaded;
    UpdateData(false);
    MarkChanges();
    return true;
}

void ExampleFamePage::MarkChanges() { Fields().MarkChanges(*this, m_loaded); }

void ExampleFamePage::OnApply() {
    CGameDB* db = m_host.CharDB();
    if (m_loaded.charNo == 0 || !db || !UpdateData(true)) return;
    Record pending = m_loaded;
    pending.fame = m_shown.fame;
    pending.flags = m_shown.flags;
    if (!db->character.p_Char_SetAllData(*db, pending)) {
        m_console.messages.AddMessage("FAIL - Write Character Base Data.", 1);
        return;
    }
    for (std::string& text : Fields().ChangeTexts(m_loaded, pending))
        m_console.actions.Write(m_host.ActionRecord(kChangeType, std::move(text)), OpLogKind::kAll);
    Load(pending.charNo);
}
