/*
 * Declares the question text, OK as button 1 and Cancel as default button 2, then fills in the
 * caption and question when the dialog opens.
 */
#include "shell/kit/formitemdelete.h"

namespace {
constexpr ui::ControlSpec kControls[] = {
    {CFormItemDelete::IDC_QUESTION, ui::Kind::Static, "?(s) selected, delete now ?", ui::Flag::Center},
    {1, ui::Kind::Button, "OK"},
    {2, ui::Kind::Button, "Cancel", ui::Flag::Default},
};
}

std::span<const ui::ControlSpec> CFormItemDelete::ControlTable() const { return kControls; }

void CFormItemDelete::OnInitDialog() {
    SetWindowText(m_strCaption);
    SetItemText(IDC_QUESTION, m_strQuestion);
}
