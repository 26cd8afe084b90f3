/*
 * Shows whether the loaded character has stored client options and deletes them on request.
 * ShowOptions copies the record into m_values, and DoDataExchange moves it to the controls through
 * the field table. OnDeleteOptions calls the character database, then clears the shown flag and
 * writes an operator log line. The Delete button follows the operator level, which may arrive
 * before the page exists.
 */
#include "accounts/chareditor/formchareditormisc.h"

#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"

namespace {

using Page = CFormCharEditorMisc;
using Record = CharacterMiscRecord;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

// The check box is disabled, so the flag is only shown; the Delete button binds no field.
constexpr kit::Field<Record> kFields[] = {
    kit::Text<&Record::charId>({Page::IDC_CHAR_ID, ui::Kind::Edit, "Char ID", ReadOnly}),
    kit::Number<&Record::charNo>({Page::IDC_CHAR_NO, ui::Kind::NumberEdit, "Char No", ReadOnly}),
    kit::Check<&Record::optionsExist>({Page::IDC_OPTIONS_EXIST, ui::Kind::Check,
                                       "Dose options exist?", ui::Flag::Disabled | NewRow}),
    {Page::IDC_DELETE_OPTIONS, ui::Kind::Button, "Delete Options", ui::Flag::Disabled | NewRow},
};

const kit::FieldTable<Record>& MiscFieldTable() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

}  // namespace

CFormCharEditorMisc::CFormCharEditorMisc(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Misc", console), m_host(host), m_fields(MiscFieldTable()) {}

std::span<const ui::ControlSpec> CFormCharEditorMisc::ControlTable() const {
    return m_fields.Controls();
}

void CFormCharEditorMisc::DoDataExchange(ui::DataExchange& dx) { m_fields.Exchange(dx, m_values); }

void CFormCharEditorMisc::ConnectHandlers() {
    On(IDC_DELETE_OPTIONS, ui::Event::Clicked, &CFormCharEditorMisc::OnDeleteOptions);
}

void CFormCharEditorMisc::OnInitDialog() {
    UpdateData(false);
    // m_mayWrite may have been set before the page existed, so it is applied here.
    EnableItem(IDC_DELETE_OPTIONS, m_mayWrite);
}

void CFormCharEditorMisc::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    // Before creation there is no button to change; OnInitDialog applies the stored level later.
    if (IsCreated()) EnableItem(IDC_DELETE_OPTIONS, m_mayWrite);
}

void CFormCharEditorMisc::ShowOptions(const CharacterMiscRecord* record) {
    m_record = record;
    // A null record shows a default-built record instead of the last one.
    m_values = record ? *record : CharacterMiscRecord{};
    if (IsCreated()) UpdateData(false);
}

void CFormCharEditorMisc::OnDeleteOptions() {
    // The delete is refused before any database call when the shown flag is clear.
    if (!m_values.optionsExist) {
        ShowLine("FAIL - Character Options Not Exist.");
        return;
    }
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    if (!db->character.p_Char_DelOptions(*db, m_values.charNo)) {
        ShowLine("ERROR - Delete Character Options .", 1);
        return;
    }
    ShowLine("OK - Delete Character Options .");
    // Clearing the shown flag makes a second click fail at the check above instead of deleting
    // again.
    m_values.optionsExist = 0;
    // The log line names the character by ID and number, under kDeleteType.
    Console().actions.Write(
        m_host.ActionRecord(m_host.LoadedWorld(), kDeleteType, FormatText("Character : %s(%d) Options Deleted!", m_values.charId.c_str(),
                                    static_cast<std::int32_t>(m_values.charNo))),
        OpLogKind::kToUserNo6);
    UpdateData(false);
}
