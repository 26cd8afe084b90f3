// Answers the guild picker that the next action opens as an operator would: that row chosen, OK.
#pragma once

#include "items/tournament/formguildselect.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/testdriver.h"

inline void AnswerGuildPick(ui::TestDriver& driver, int row) {
    driver.AnswerDialog<CFormGuildSelect>([row](CFormGuildSelect& picker) {
        picker.ListBox(CFormGuildSelect::IDC_GUILDS).SetCurSel(row);
        picker.Item(1).Click();
        return 1;
    });
}
