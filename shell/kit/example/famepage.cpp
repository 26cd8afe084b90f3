#include "shell/kit/example/famepage.h"

#include "foundation/db/gamedb.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/oplogwriter.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = ExampleFamePage;
using Record = CharacterBaseRecord;

// Each field once: its control, the member it shows, its range, the subject of its record, and
// whether it writes. The read-only name is shown but never taken from the control.
constexpr kit::Field<Record> kFields[] = {
    kit::Text<&Record::name>({Page::IDC_NAME, ui::Kind::Edit, "Char ID", ui::Flag::ReadOnly}),
    kit::Number<&Record::fame>({Page::IDC_FAME, ui::Kind::NumberEdit, "Fame"}, 0, 1000000,
                               "Character Fame"),
    kit::Number<&Record::flags>({Page::IDC_FLAGS, ui::Kind::NumberEdit, "Flags"},
                                "Character Flags"),
    kit::Writes<Record>({Page::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::NewRow}),
};

const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

}  // namespace

ExampleFamePage::ExampleFamePage(ConsoleContext& console, Host& host)
    : EditorPage("Fame", console, Fields(), MenuAuthorityTable::kCharacterBase), m_host(host) {}

void ExampleFamePage::ConnectHandlers() {
    EditorPage::ConnectHandlers();
    On(IDC_APPLY, ui::Event::Clicked, &ExampleFamePage::OnApply);
}

OpLogRecord ExampleFamePage::ActionRecord(kit::World world, std::uint16_t typeCode,
                                          std::string text) const {
    return m_host.ActionRecord(world, typeCode, std::move(text));
}

bool ExampleFamePage::Load(kit::World world, std::uint32_t charNo) {
    CGameDB* db = m_host.CharDB(world);
    if (!db) return false;
    Record record;
    if (!db->GetBaseData(charNo, record)) {
        ShowLine("FAIL - Load Character Base Data.", 1);
        return false;
    }
    Show({record, world});
    return true;
}

// The write goes to the world the character was read from, whatever the form shows now.
void ExampleFamePage::OnApply() {
    if (!m_loaded.IsLoaded()) return;
    const std::optional<Record> edited = TakeEdits();
    if (!edited) return;
    CGameDB* db = m_host.CharDB(m_loaded.world);
    if (!db) return;
    Record written = *edited;
    if (!db->character.p_Char_SetAllData(*db, written)) {
        ShowLine("FAIL - Write Character Base Data.", 1);
        return;
    }
    RecordChanges(m_loaded.world, m_loaded.record, *edited, kChangeType, OpLogKind::kAll);
    Load(m_loaded.world, edited->charNo);
}
