/*
 * Describes the Skill Options dialog's controls in a single field table. The table both builds the
 * controls and moves m_name and m_experience between them and the dialog.
 */
#include "accounts/chareditor/formchareditorskilloptions.h"

#include "platform/ui/dataexchange.h"
#include "shell/kit/fieldtable.h"

namespace {

using Dialog = FormCharEditorSkillOptions;

constexpr kit::Field<Dialog> kFields[] = {
    kit::Text<&Dialog::m_name>({Dialog::IDC_NAME, ui::Kind::Edit, "", ui::Flag::ReadOnly}),
    kit::Number<&Dialog::m_experience>(
        {Dialog::IDC_EXP, ui::Kind::NumberEdit, "Exp", ui::Flag::NewRow}),
    {1, ui::Kind::Button, "Ok", ui::Flag::Default | ui::Flag::NewRow},
    {2, ui::Kind::Button, "Cancel"},
};

const kit::FieldTable<Dialog>& Fields() {
    static const kit::FieldTable<Dialog> table{kFields};
    return table;
}

}  // namespace

std::span<const ui::ControlSpec> FormCharEditorSkillOptions::ControlTable() const {
    return Fields().Controls();
}

void FormCharEditorSkillOptions::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, *this);
}
